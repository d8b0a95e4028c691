// qvhtml edit: the source editor on a file (made on OK when it is new), or on
// an empty pane in a pipe.
#include "apps/qvhtml/CommandLine.h"
#include "apps/qvhtml/Commands.h"

#include "design/dclqvhtml.h"
#include "design/editor/QV.Design.HTML.Editor.h"
#include "library/QVIdeTheming.h"

#include <QApplication>
#include <QDir>
#include <QFileInfo>
#include <cstdio>
#include <memory>
#include <optional>

namespace QV::Apps {

using namespace Platform;
using Design::HTML::TfrmQVHTMLEditor;

namespace {

void PrintError(const QString& Text) {
    std::fprintf(stderr, "qvhtml: %s\n", Text.toLocal8Bit().constData());
}

void WriteOut(const String& Text) {
    const QByteArray Bytes = Text.toUtf8();
    std::fwrite(Bytes.constData(), 1, std::size_t(Bytes.size()), stdout);
    std::fflush(stdout);
}

} // namespace

int RunEdit(const QStringList& Args) {
    QCommandLineParser Parser;
    const QCommandLineOption WysiwygOption(QStringLiteral("wysiwyg"));
    const QCommandLineOption ThemeOption(QStringLiteral("theme"), QString(), QStringLiteral("NAME"),
                                         QStringLiteral("light"));
    Parser.addOption(WysiwygOption);
    Parser.addOption(ThemeOption);
    if (!ParseCommand(Parser, Args, 1)) {
        if (Parser.positionalArguments().size() > 1)
            PrintError(QStringLiteral("edit takes one file"));
        else if (Parser.unknownOptionNames().isEmpty())
            PrintError(Parser.errorText());
        else
            PrintError(
                QStringLiteral("unknown option '%1' for edit").arg(UnknownArgument(Parser, Args)));
        return 2;
    }
    const QString Theme = Parser.value(ThemeOption);
    if (Theme != QLatin1String("light") && Theme != QLatin1String("dark")) {
        PrintError(QStringLiteral("unknown theme '%1' for edit: light or dark").arg(Theme));
        return 2;
    }
    const bool Wysiwyg = Parser.isSet(WysiwygOption);
    const QString FileName = Parser.positionalArguments().value(0);

    // A file that does not exist yet, in a folder that does, is made on OK.
    TStringList Source;
    const QFileInfo Info(FileName);
    const bool NewFile =
        !FileName.isEmpty() && !Info.exists() && !Info.isSymLink() && Info.absoluteDir().exists();
    if (!FileName.isEmpty() && !NewFile) {
        try {
            Source.LoadFromFile(FileName);
        } catch (const Exception& E) {
            PrintError(E.Message());
            return 2;
        }
    }

    // The editors and the file and colour dialogs they open share the theme.
    Library::TQVIdeTheming::SetDarkTheme(Theme == QLatin1String("dark"));
    QApplication::setPalette(Library::TQVIdeTheming::Palette());

    // The package starts as in a designer; the browser engine then runs
    // while the editor may open it.
    std::optional<Design::HTML::TPackageSession> Package;
    if (Wysiwyg)
        Package.emplace();
    const auto Dialog = std::make_unique<TfrmQVHTMLEditor>(nullptr);
    // The "Editor" button is hidden unless a caller shows it.
    Dialog->EditorXButton->SetVisible(Wysiwyg);
    if (!FileName.isEmpty()) {
        Dialog->SetCaption(Dialog->Caption() + QStringLiteral(" - ") + FileName);
        Dialog->HtmlEdit->Lines()->Assign(Source);
    }
    // A failed write shows its error and opens the same editor again, with the
    // edits and their undo history, so that they can be saved elsewhere.
    std::optional<String> Unsaved;
    while (Dialog->ShowModal() == mrOk) {
        if (FileName.isEmpty()) {
            WriteOut(Dialog->HtmlEdit->Text());
            return 0;
        }
        TStringList Edited;
        Edited.Assign(*Dialog->HtmlEdit->Lines());
        try {
            Edited.SaveToFile(FileName);
            return 0;
        } catch (const Exception& E) {
            PrintError(E.Message());
            Application()->HandleException(E);
            Unsaved = Edited.Text();
        }
    }
    // Cancelled after a failed write: the file is as it was, and the last
    // confirmed text goes to standard output rather than being lost.
    if (Unsaved) {
        WriteOut(*Unsaved);
        return 2;
    }
    return 1;
}

} // namespace QV::Apps
