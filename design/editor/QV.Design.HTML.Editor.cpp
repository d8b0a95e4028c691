#include "design/editor/QV.Design.HTML.Editor.h"

#include "design/wysiwyg/QV.Design.HTML.EditorX.h"

namespace QV::Design::HTML {

using namespace Platform;

TfrmQVHTMLEditor::TfrmQVHTMLEditor(TComponent* AOwner) : TForm(AOwner) {
    CreateComponents();
    OnCreate = [this](TObject* Sender) { FormCreate(Sender); };
    OnDestroy = [this](TObject* Sender) { FormDestroy(Sender); };
    OnKeyDown = [this](TObject* Sender, quint16& Key, TShiftState Shift) {
        FormKeyDown(Sender, Key, Shift);
    };
    DoCreate();
}

TfrmQVHTMLEditor::~TfrmQVHTMLEditor() {
    DoDestroy();
}

void TfrmQVHTMLEditor::FormCreate(TObject*) {
    FActions = std::make_unique<std::map<String, TAction>>();
    FSyntax = std::make_unique<THtmlHighlighter>(HtmlEdit);
    FTheming = Library::TQVIdeTheming::ThemeComponent(
        this, [this](Library::TQVIdeTheming* Theming) { IdeThemeChanged(Theming); });
    InitActions();
}

void TfrmQVHTMLEditor::FormDestroy(TObject*) {
    FSyntax.reset();
    FActions.reset();
}

// The theme's colours for the dialog arrive with the editor theme.
void TfrmQVHTMLEditor::IdeThemeChanged(Library::TQVIdeTheming*) {}

void TfrmQVHTMLEditor::FormKeyDown(TObject*, quint16& Key, TShiftState Shift) {
    if (Key == VK_RETURN && Shift.Contains(ssCtrl)) {
        SetModalResult(mrOk);
        Key = 0;
    } else if (Key == VK_ESCAPE) {
        SetModalResult(mrCancel);
        Key = 0;
    }
}

String TfrmQVHTMLEditor::Execute() {
    String Result;
    const std::unique_ptr<TfrmQVHTMLEditor> Dialog = std::make_unique<TfrmQVHTMLEditor>(nullptr);
    if (Dialog->ShowModal() == mrOk)
        Result = Dialog->HtmlEdit->Text();
    return Result;
}

void TfrmQVHTMLEditor::OpenClick(TObject*) {
    if (!OpenDialog->Execute())
        return;
    TStringList List;
    List.LoadFromFile(OpenDialog->FileName);
    HtmlEdit->Lines()->Assign(List);
}

void TfrmQVHTMLEditor::SaveClick(TObject*) {
    if (!SaveDialog->Execute())
        return;
    TStringList List;
    List.Assign(*HtmlEdit->Lines());
    List.SaveToFile(SaveDialog->FileName);
}

void TfrmQVHTMLEditor::CutClick(TObject*) {
    HtmlEdit->CutToClipboard();
}
void TfrmQVHTMLEditor::CopyClick(TObject*) {
    HtmlEdit->CopyToClipboard();
}
void TfrmQVHTMLEditor::PasteClick(TObject*) {
    HtmlEdit->PasteFromClipboard();
}

void TfrmQVHTMLEditor::PreviewPageShow(TObject*) {
    Preview->SetHTMLText(HtmlEdit->Text());
}

void TfrmQVHTMLEditor::WordWrapClick(TObject*) {
    Preview->SetWordWrap(WordWrap->Checked());
}

// The WYSIWYG dialog works on the whole source; a confirmed result replaces
// it. The dialog goes away however the edit ends.
void TfrmQVHTMLEditor::EditorXClick(TObject*) {
    const auto Dialog = std::make_unique<TQVHTMLWysiwygEditDlg>(Application());
    Dialog->EditText(HtmlEdit->Text());
    if (Dialog->ShowModal() == mrOk)
        HtmlEdit->Lines()->SetText(Dialog->GetText());
}

} // namespace QV::Design::HTML
