#include "design/editor/QV.Design.HTML.Editor.h"

#include "design/editor/QV.Design.HTML.Editor.Completion.h"
#include "design/editor/QV.Design.HTML.Editor.TagMatching.h"
#include "design/wysiwyg/QV.Design.HTML.EditorX.h"

namespace QV::Design::HTML {

using namespace Platform;

TfrmQVHTMLEditor::TfrmQVHTMLEditor(TComponent* AOwner) : TForm(AOwner) {
    CreateComponents();
    OnCreate = [this](TObject* Sender) { FormCreate(Sender); };
    OnDestroy = [this](TObject* Sender) { FormDestroy(Sender); };
    OnShow = [this](TObject* Sender) { FormShow(Sender); };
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
    FCompletion = std::make_unique<TTagCompletion>(HtmlEdit, THtmlVocabulary::Catalogue());
    FTagMatch = std::make_unique<TTagMatcher>(HtmlEdit, THtmlVocabulary::Catalogue());
    FTheming = Library::TQVIdeTheming::ThemeComponent(
        this, [this](Library::TQVIdeTheming* Theming) { IdeThemeChanged(Theming); });
    InitActions();
}

void TfrmQVHTMLEditor::FormDestroy(TObject*) {
    FTagMatch.reset();
    FCompletion.reset();
    FSyntax.reset();
    FActions.reset();
}

// The text the dialog opens with is where undo stops: its caller put it in,
// the person did not. A dialog shown again (after a failed save) keeps the
// steps made since.
void TfrmQVHTMLEditor::FormShow(TObject*) {
    if (!std::exchange(FShownBefore, true))
        HtmlEdit->ClearUndo();
    if (const std::optional<TPlace> Place = std::exchange(FShowPlace, std::nullopt)) {
        HtmlEdit->SetSelStart(LineStart(Place->Line) + Place->Column);
        HtmlEdit->SetSelLength(Place->Length);
    }
}

int TfrmQVHTMLEditor::LineCount() const {
    return std::max(1, int(HtmlEdit->Perform(EM_GETLINECOUNT)));
}

int TfrmQVHTMLEditor::LineStart(int Line) const {
    return int(HtmlEdit->Perform(EM_LINEINDEX, std::clamp(Line, 1, LineCount()) - 1));
}

void TfrmQVHTMLEditor::SelectOnShow(int Line, int Column, int Length) {
    FShowPlace = TPlace{Line, Column, Length};
}

// Every colour is asked of the service each time, so a theme always ends in
// the same colours however often it is applied. The source pane itself takes
// the form's themed palette; only its token colours are set here.
void TfrmQVHTMLEditor::IdeThemeChanged(Library::TQVIdeTheming* Theming) {
    TagList->SetColor(Theming->GetSystemColor(clWindow));
    TFont TagFont = TagList->Font();
    TagFont.Color = Theming->GetSystemColor(clWindowText);
    TagList->SetFont(TagFont);
    Preview->SetColor(Theming->GetSystemColor(clWindow));
    PreviewPanel->SetColor(Theming->GetSystemColor(clWindow));
    Preview->SetFontColor(Theming->GetSystemColor(clWindowText));
    Splitter->SetColor(Theming->GetSystemColor(clBtnFace));
    Splitter->OnPaint = Theming->GetDialogSplitterPaint();
    MemoMarginShape->SetBrushColor(Theming->GetSystemColor(clWindow));
    MemoMarginShape->SetPenColor(Theming->GetSystemColor(clWindow));

    const bool Dark = Theming->IsDarkTheme();
    FSyntax->SetColor(THtmlHighlighter::tOther, Theming->GetSystemColor(clWindowText));
    FSyntax->SetColor(THtmlHighlighter::tTagInside, Dark ? Theming->Blend(0xDFB68C, 0xFFBC6C, 50)
                                                         : Theming->Blend(0x944C00, 0x703A00, 50));
    FSyntax->SetColor(THtmlHighlighter::tStringS, Dark ? Theming->Blend(0x4959D7, 0x5366FF, 100)
                                                       : Theming->Blend(0x4959D7, 0x0014A8, 100));
    const TColor VariableText = Theming->GetSystemColor(clWindowText);
    FSyntax->SetColor(THtmlHighlighter::tVariable,
                      Theming->Blend(Theming->GetSystemColor(clWindow), VariableText, 60));
    FSyntax->SetColor(THtmlHighlighter::tComment, Dark ? Theming->Blend(0x759E4C, 0xBEFF7D, 40)
                                                       : Theming->Blend(0x759E4C, 0x358000, 100));
    const TColor Window = Theming->GetSystemColor(clWindow);
    const TColor Selected = Theming->GetSystemColor(clHighlight);
    FCompletion->SetColors(Window, VariableText, Selected,
                           Theming->GetSystemColor(clHighlightText));
    const TColor Matched = Theming->Blend(clWindow, clHighlight, Dark ? 45 : 25);
    FTagMatch->SetColors(Matched, Theming->Blend(clWindow, clRed, Dark ? 45 : 30));

    // Numbers halfway between the text and its background read in either theme.
    LineNumbers->SetColor(Theming->GetSystemColor(clWindow));
    LineNumbers->SetNumberColor(Theming->Blend(clWindow, clWindowText, 50));
    LineNumbers->SetCurrentNumberColor(Theming->GetSystemColor(clWindowText));
    LivePreview->SetColor(Theming->GetSystemColor(clWindow));
    LivePreview->SetFontColor(Theming->GetSystemColor(clWindowText));
    LiveSplitter->SetColor(Theming->GetSystemColor(clBtnFace));
    LiveSplitter->OnPaint = Theming->GetDialogSplitterPaint();
    const TColor FindMatch =
        Dark ? Theming->Blend(clWindow, 0x00A5FF, 35) : Theming->Blend(clWindow, clYellow, 70);
    FindBar->SetColors(FindMatch, Theming->GetSystemColor(clWindowText),
                       Dark ? 0x6B6BFF : 0x0000C0);
}

void TfrmQVHTMLEditor::FormKeyDown(TObject*, quint16& Key, TShiftState Shift) {
    if (FindBar->FormKey(Key, Shift)) {
        Key = 0;
        return;
    }
    // An open completion list takes Escape (and Enter when it was asked
    // for); Ctrl+Enter still confirms.
    if (FCompletion && FCompletion->TakesKey(Key, Shift))
        return;
    if (Key == VK_SPACE && Shift.Contains(ssCtrl) && FCompletion && HtmlEdit->Focused()) {
        FCompletion->Invoke();
        Key = 0;
        return;
    }
    if (Key == 'G' && Shift == (TShiftState() << ssCtrl)) {
        Key = 0;
        GoToLine();
        return;
    }
    if (Key == VK_RETURN && Shift.Contains(ssCtrl)) {
        SetModalResult(mrOk);
        Key = 0;
    } else if (Key == VK_ESCAPE) {
        SetModalResult(mrCancel);
        Key = 0;
    }
}

void TfrmQVHTMLEditor::HtmlEditChange(TObject*) {
    LivePreviewSourceChanged();
    FindBar->SourceChanged();
    if (!FCompletion)
        return;
    FCompletion->TextChanged();
    FTagMatch->TextChanged();
}

void TfrmQVHTMLEditor::HtmlEditSelectionChange(TObject*) {
    LivePreviewSourceChanged();
    if (!FCompletion)
        return;
    FCompletion->SelectionChanged();
    FTagMatch->SelectionChanged();
}

void TfrmQVHTMLEditor::HtmlEditKeyPress(TObject*, QChar& Key) {
    if (FCompletion)
        FCompletion->KeyPress(Key);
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

void TfrmQVHTMLEditor::HtmlEditScroll(TObject*) {
    FindBar->SourceChanged();
}

// Lines count as the line numbers beside the pane do; a number past the
// last line goes to the last one.
void TfrmQVHTMLEditor::GoToLine() {
    String Value;
    if (!InputQuery(QStringLiteral("Go to Line"),
                    QStringLiteral("Line (1 to %1):").arg(LineCount()), Value))
        return;
    bool Ok = false;
    const int Line = Value.trimmed().toInt(&Ok);
    if (!Ok || Line < 1) {
        MessageDlg(QStringLiteral("\"%1\" is not a line number.").arg(Value.trimmed()),
                   {TMsgDlgBtn::mbOK});
        return;
    }
    Tabs->SetActivePage(EditorPage);
    HtmlEdit->SetSelStart(LineStart(Line));
    HtmlEdit->SetFocus();
}

void TfrmQVHTMLEditor::WordWrapClick(TObject*) {
    Preview->SetWordWrap(WordWrap->Checked());
}

// The WYSIWYG dialog works on the whole source; a confirmed result replaces
// it, with the edits carried onto the source as it was. The dialog goes away
// however the edit ends.
void TfrmQVHTMLEditor::EditorXClick(TObject*) {
    const auto Dialog = std::make_unique<TQVHTMLWysiwygEditDlg>(Application());
    Dialog->EditText(HtmlEdit->Text());
    // Only what the person changed there changes in the source.
    if (Dialog->ShowModal() == mrOk)
        HtmlEdit->Lines()->SetText(Dialog->MergedText());
}

} // namespace QV::Design::HTML
