// qvhtml edit: the source editor on a file (made on OK when it is new), or on
// an empty pane in a pipe.
#include "apps/qvhtml/CommandLine.h"
#include "apps/qvhtml/Commands.h"
#include "apps/qvhtml/EditedFile.h"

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

// Writes the pane's lines in the file's form; a form whose encoding cannot
// hold them becomes UTF-8, which is said on standard error.
void SaveEdited(TEditedFile& File, TfrmQVHTMLEditor& Dialog, const QString& FileName) {
    TStringList Edited;
    Edited.Assign(*Dialog.HtmlEdit->Lines());
    if (File.Save(FileName, Edited.Items()))
        PrintError(QStringLiteral("%1: Windows-1252 cannot hold every character; saved as UTF-8")
                       .arg(FileName));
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
    // An existing file keeps its form: encoding, byte-order mark and line
    // breaks.
    const QFileInfo Info(FileName);
    const bool NewFile =
        !FileName.isEmpty() && !Info.exists() && !Info.isSymLink() && Info.absoluteDir().exists();
    TEditedFile File;
    if (!FileName.isEmpty() && !NewFile) {
        try {
            File.Load(FileName);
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
        String Caption = Dialog->Caption() + QStringLiteral(" - ") + FileName;
        if (File.Form().Repaired)
            Caption += QStringLiteral(" (bytes that were not UTF-8 read as Windows-1252; "
                                      "a changed text is saved as UTF-8)");
        Dialog->SetCaption(Caption);
        Dialog->HtmlEdit->Lines()->Assign(File.Lines());
    }
    // Ctrl+S writes the file and the editor stays open.
    if (!FileName.isEmpty()) {
        const TKeyEvent DialogKeys = Dialog->OnKeyDown;
        Dialog->OnKeyDown = [&, DialogKeys](TObject* Sender, quint16& Key, TShiftState Shift) {
            if (Key == 'S' && Shift == (TShiftState() << ssCtrl)) {
                Key = 0;
                try {
                    SaveEdited(File, *Dialog, FileName);
                } catch (const Exception& E) {
                    Application()->HandleException(E);
                }
                return;
            }
            DialogKeys(Sender, Key, Shift);
        };
    }
    // A failed write shows its error and opens the same editor again, with the
    // edits and their undo history, so that they can be saved elsewhere.
    std::optional<String> Unsaved;
    while (Dialog->ShowModal() == mrOk) {
        if (FileName.isEmpty()) {
            WriteOut(Dialog->HtmlEdit->Text());
            return 0;
        }
        try {
            SaveEdited(File, *Dialog, FileName);
            return 0;
        } catch (const Exception& E) {
            PrintError(E.Message());
            Application()->HandleException(E);
            TStringList Edited;
            Edited.Assign(*Dialog->HtmlEdit->Lines());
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
