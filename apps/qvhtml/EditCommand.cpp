// qvhtml edit: the source editor on a file, or on an empty pane in a pipe.
#include "apps/qvhtml/Commands.h"

#include "design/editor/QV.Design.HTML.Editor.h"
#include "design/wysiwyg/QV.Design.HTML.EditorX.h"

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

// What the package's start-up and shut-down do for the WYSIWYG unit: the
// browser engine runs while the editor may open it.
class TWysiwygUnit {
public:
    TWysiwygUnit() { Design::HTML::EditorX::Initialization(); }
    ~TWysiwygUnit() { Design::HTML::EditorX::Finalization(); }
    TWysiwygUnit(const TWysiwygUnit&) = delete;
    TWysiwygUnit& operator=(const TWysiwygUnit&) = delete;
};

} // namespace

int RunEdit(const QStringList& Args) {
    QString FileName;
    bool Wysiwyg = false;
    for (const QString& A : Args) {
        if (A == QLatin1String("--wysiwyg")) {
            Wysiwyg = true;
            continue;
        }
        if (A.startsWith(QLatin1String("--"))) {
            PrintError(QStringLiteral("unknown option '%1' for edit").arg(A));
            return 2;
        }
        if (!FileName.isEmpty()) {
            PrintError(QStringLiteral("edit takes one file"));
            return 2;
        }
        FileName = A;
    }

    TStringList Source;
    if (!FileName.isEmpty()) {
        try {
            Source.LoadFromFile(FileName);
        } catch (const Exception& E) {
            PrintError(E.Message());
            return 2;
        }
    }

    std::optional<TWysiwygUnit> WysiwygUnit;
    if (Wysiwyg)
        WysiwygUnit.emplace();
    const auto Dialog = std::make_unique<TfrmQVHTMLEditor>(nullptr);
    // The "Editor" button is hidden unless a caller shows it.
    Dialog->EditorXButton->SetVisible(Wysiwyg);
    if (!FileName.isEmpty()) {
        Dialog->SetCaption(Dialog->Caption() + QStringLiteral(" - ") + FileName);
        Dialog->HtmlEdit->Lines()->Assign(Source);
    }
    if (Dialog->ShowModal() != mrOk)
        return 1;

    if (FileName.isEmpty()) {
        const QByteArray Text = Dialog->HtmlEdit->Text().toUtf8();
        std::fwrite(Text.constData(), 1, std::size_t(Text.size()), stdout);
        return 0;
    }
    TStringList Edited;
    Edited.Assign(*Dialog->HtmlEdit->Lines());
    try {
        Edited.SaveToFile(FileName);
    } catch (const Exception& E) {
        // The file is as it was; the edits go to standard output, not lost.
        PrintError(E.Message());
        const QByteArray Text = Edited.Text().toUtf8();
        std::fwrite(Text.constData(), 1, std::size_t(Text.size()), stdout);
        return 2;
    }
    return 0;
}

} // namespace QV::Apps
