// qvhtml: edit HTML in the source editor, or show how it is tokenized.
#include "apps/qvhtml/Commands.h"

#include <QApplication>
#include <QCommandLineParser>
#include <cstdio>

namespace {

// This text and the Commands table are kept apart, so a new command needs an entry in both.
const char* const Usage = R"(usage: qvhtml COMMAND [OPTIONS] [FILE]

Commands:
  edit [--wysiwyg] [--theme=light|dark] [FILE]
                     Open FILE in the HTML source editor. On OK the edited text
                     is written back to FILE (exit 0); on Cancel the file is left
                     untouched (exit 1). Without FILE the editor starts empty and
                     the confirmed text is printed to standard output. With
                     --wysiwyg the editor shows its "Editor" button, which opens
                     the text in the WYSIWYG editor. --theme shows the editors
                     in the light (the default) or the dark theme.
  tokens [FILE|-]    Print the tokenizer's runs of FILE (or standard input), one
                     line "OFFSET LENGTH TOKEN" per run, counted in UTF-16 code
                     units, ending with the empty tEOf run.
  highlight [FILE|-] [--html] [--color=always|never|auto]
                     Print FILE coloured as the source editor colours it: with
                     24-bit terminal colours (only to a terminal unless
                     --color=always), or as a standalone HTML page with --html.
  --help             Show this text.

A file that cannot be read is reported on standard error with exit status 2.
)";

struct Command {
    const char* Name;
    bool NeedsGui;
    int (*Run)(const QStringList& Args);
};

const Command Commands[] = {
    {"edit", true, QV::Apps::RunEdit},
    {"tokens", false, QV::Apps::RunTokens},
    {"highlight", false, QV::Apps::RunHighlight},
};

} // namespace

int main(int argc, char** argv) {
    QStringList Arguments;
    // Converted by hand because the command's name has to be read before it is known which Qt
    // application object to create.
    for (int I = 0; I < argc; ++I)
        Arguments << QString::fromLocal8Bit(argv[I]);
    // Everything after the command's name belongs to the command.
    QCommandLineParser Parser;
    // In qvhtml edit --theme=dark a.html the parser stops at edit and hands over the rest as plain
    // words. Without this mode --theme would be an unknown option here, and edit --help would
    // print the general help instead of reaching edit.
    Parser.setOptionsAfterPositionalArgumentsMode(QCommandLineParser::ParseAsPositionalArguments);
    const QCommandLineOption Help(QStringList{QStringLiteral("h"), QStringLiteral("help")});
    Parser.addOption(Help);
    const bool Parsed = Parser.parse(Arguments);
    const QStringList Words = Parser.positionalArguments();
    if (Parsed && Parser.isSet(Help) && Parser.unknownOptionNames().isEmpty()) {
        std::fputs(Usage, stdout);
        return 0;
    }
    // With no arguments only the usage text appears. Otherwise the first argument is named, so
    // qvhtml --bogus reports --bogus.
    if (!Parsed || Words.isEmpty()) {
        if (argc >= 2)
            std::fprintf(stderr, "qvhtml: unknown command '%s'\n\n", argv[1]);
        std::fputs(Usage, stderr);
        return 2;
    }
    for (const Command& C : Commands) {
        if (Words.first() != QLatin1String(C.Name))
            continue;
        // Taken from the copy made at the start, so options that Qt removes from argv still reach
        // the command's own parser.
        const QStringList Args = Words.mid(1);
        if (!C.NeedsGui) {
            // Needs no display, so tokens and highlight also run where no window can be opened.
            QCoreApplication App(argc, argv);
            return C.Run(Args);
        }
        // Has to exist before RunEdit creates a widget, and lives until RunEdit returns.
        QApplication App(argc, argv);
        QApplication::setApplicationDisplayName(QStringLiteral("QV HTML"));
        return C.Run(Args);
    }
    // Names are compared exactly, so Edit with a capital ends here too.
    std::fprintf(stderr, "qvhtml: unknown command '%s'\n\n%s", qPrintable(Words.first()), Usage);
    return 2;
}
