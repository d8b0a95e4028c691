// qvhtml highlight: the text coloured as the source editor colours it, with the
// highlighter's default colours in the light theme, for a terminal or as HTML.
#include "apps/qvhtml/CommandLine.h"
#include "apps/qvhtml/Commands.h"
#include "apps/qvhtml/InputText.h"
#include "design/highlighter/QV.Design.HTML.Highlighter.DefaultColors.h"
#include "design/highlighter/QV.Design.HTML.Highlighter.Tokenizer.h"

#include <cstdio>
#include <string>
#include <unistd.h>

namespace QV::Apps {

using Design::HTML::THtmlTokenizer;
using Platform::TColor;

namespace {

enum class TColorMode { Auto, Always, Never };

struct TOptions {
    QString FileName = QStringLiteral("-");
    bool Html = false;
    TColorMode Color = TColorMode::Auto;
};

bool ParseOptions(const QStringList& Args, TOptions& Options) {
    QCommandLineParser Parser;
    const QCommandLineOption Html(QStringLiteral("html"));
    const QCommandLineOption Color(QStringLiteral("color"), QString(), QStringLiteral("when"));
    Parser.addOptions({Html, Color});
    if (!ParseCommand(Parser, Args, 1))
        return false;
    Options.Html = Parser.isSet(Html);
    Options.FileName = Parser.positionalArguments().value(0, Options.FileName);
    if (!Parser.isSet(Color))
        return true;
    // The comparison is case-sensitive, so --color=Always is refused. A bad value is refused with
    // --html too, although a page ignores the setting.
    const QString When = Parser.value(Color);
    if (When == QLatin1String("always"))
        Options.Color = TColorMode::Always;
    else if (When == QLatin1String("never"))
        Options.Color = TColorMode::Never;
    else if (When == QLatin1String("auto"))
        Options.Color = TColorMode::Auto;
    else
        return false;
    return true;
}

std::string Utf8(const char16_t* Start, const char16_t* End) {
    return QString::fromUtf16(Start, End - Start).toStdString();
}

std::string HexColor(TColor Color) {
    const TColor Rgb = Platform::ColorToRGB(Color);
    // A result such as #FF8000 takes seven characters and the closing zero.
    char Buffer[8];
    std::snprintf(Buffer, sizeof Buffer, "#%02X%02X%02X", Platform::GetRValue(Rgb),
                  Platform::GetGValue(Rgb), Platform::GetBValue(Rgb));
    return Buffer;
}

// Works byte by byte on UTF-8: the bytes of a multi-byte character are all 0x80 or above, so none
// can be mistaken for one of the four escaped characters.
std::string EscapeHtml(const std::string& Text) {
    std::string Out;
    Out.reserve(Text.size());
    for (char C : Text) {
        switch (C) {
        case '&':
            Out += "&amp;";
            break;
        case '<':
            Out += "&lt;";
            break;
        case '>':
            Out += "&gt;";
            break;
        case '"':
            Out += "&quot;";
            break;
        default:
            Out += C;
        }
    }
    return Out;
}

// Calls Run for each non-empty run with its text and its colour.
template <class TRun> void ForEachRun(const Platform::String& Text, TRun&& Run) {
    // Parse is given a start but no length, so the end comes from the terminating zero that
    // utf16() supplies. The pointers passed to the lambda lie in Text, and Utf8 copies each run
    // out.
    THtmlTokenizer::Parse(
        reinterpret_cast<const char16_t*>(Text.utf16()), THtmlTokenizer::tOther,
        [&](const char16_t* Start, const char16_t* End, THtmlTokenizer::TToken Token) {
            // An empty run, such as the closing tEOf, would only add an empty span or a needless
            // colour change.
            if (Start != End)
                Run(Utf8(Start, End), Design::HTML::DefaultColors[Token]);
        });
}

// Without colour the text is returned unsplit. With colour an escape is written only where the
// colour changes, so neighbouring runs of one colour share it; a run in RGB 0, 0, 255 starts with
// ESC[38;2;0;0;255m.
std::string Terminal(const Platform::String& Text, bool Colored) {
    if (!Colored)
        return Text.toStdString();
    std::string Out;
    TColor Current = Platform::clNone;
    ForEachRun(Text, [&](const std::string& Run, TColor Color) {
        const TColor Rgb = Platform::ColorToRGB(Color);
        if (Rgb != Current) {
            Out += "\x1b[38;2;" + std::to_string(Platform::GetRValue(Rgb)) + ';' +
                   std::to_string(Platform::GetGValue(Rgb)) + ';' +
                   std::to_string(Platform::GetBValue(Rgb)) + 'm';
            Current = Rgb;
        }
        Out += Run;
    });
    // Gives the terminal its own colours back; an empty text prints nothing at all.
    if (!Out.empty())
        Out += "\x1b[0m";
    return Out;
}

// The title is escaped because it can be a file name holding an ampersand or angle bracket. Each
// run gets its own span, even next to one of the same colour. An HTML parser drops a line break
// directly after the pre tag, but here a span tag comes between, so an empty first line survives.
std::string Page(const Platform::String& Text, const QString& Title) {
    std::string Out = "<!DOCTYPE html>\n<html>\n<head>\n<meta charset=\"utf-8\">\n<title>" +
                      EscapeHtml(Title.toStdString()) +
                      "</title>\n<style>body { background: " + HexColor(Platform::clWindow) +
                      "; color: " + HexColor(Platform::clWindowText) +
                      "; }</style>\n</head>\n<body>\n<pre>";
    ForEachRun(Text, [&](const std::string& Run, TColor Color) {
        Out += "<span style=\"color: " + HexColor(Color) + "\">" + EscapeHtml(Run) + "</span>";
    });
    Out += "</pre>\n</body>\n</html>\n";
    return Out;
}

} // namespace

int RunHighlight(const QStringList& Args) {
    TOptions Options;
    if (!ParseOptions(Args, Options)) {
        std::fputs("usage: qvhtml highlight [FILE|-] [--html] [--color=always|never|auto]\n",
                   stderr);
        return 2;
    }
    const std::optional<Platform::String> Text = ReadInputText(Options.FileName);
    if (!Text)
        return 2;

    std::string Out;
    if (Options.Html) {
        const QString Title = Options.FileName == QLatin1String("-")
                                  ? QStringLiteral("standard input")
                                  : Options.FileName;
        Out = Page(*Text, Title);
    } else {
        // Auto keeps escapes out of pipes and files, while Always writes them there too.
        const bool Colored = Options.Color == TColorMode::Always ||
                             (Options.Color == TColorMode::Auto && isatty(fileno(stdout)));
        Out = Terminal(*Text, Colored);
    }
    // Written by length, so a zero character in the result does not cut the output short.
    std::fwrite(Out.data(), 1, Out.size(), stdout);
    return 0;
}

} // namespace QV::Apps
