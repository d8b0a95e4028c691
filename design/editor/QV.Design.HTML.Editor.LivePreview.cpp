// The live preview beside the source: a rendered view that follows the text
// a moment after typing stops, shown while its check box is checked.
#include "design/editor/QV.Design.HTML.Editor.h"

namespace QV::Design::HTML {

using namespace Platform;

namespace {

// Typing restarts the wait, so the view renders once a pause comes.
constexpr int LivePreviewDelay = 300;

} // namespace

void TfrmQVHTMLEditor::CreateLivePreview() {
    LivePreviewBox = new TCheckBox(this);
    LivePreviewBox->SetName(QStringLiteral("LivePreviewBox"));
    LivePreviewBox->SetParent(EditorPage);
    LivePreviewBox->SetCaption(QStringLiteral("&Live preview"));
    LivePreviewBox->SetHeight(17);
    LivePreviewBox->SetMargins(16, 8, 16, 8);
    LivePreviewBox->SetAlign(TAlign::alBottom);
    LivePreviewBox->SetTabOrder(2);
    LivePreviewBox->OnClick = [this](TObject* Sender) { LivePreviewBoxClick(Sender); };

    // Right-aligned controls take their strips from the right edge inwards:
    // the view first, then the splitter that resizes it.
    LivePreview = new Library::TQVHTMLView(this);
    LivePreview->SetName(QStringLiteral("LivePreview"));
    LivePreview->SetParent(EditorPage);
    LivePreview->SetVisible(false);
    LivePreview->SetAlign(TAlign::alRight);
    LivePreview->SetBorderNone();
    LivePreview->SetTransparent(false);
    LivePreview->SetWordWrap(true);
    LivePreview->SetGradient(clBlack, clBlack);

    LiveSplitter = new TSplitter(this);
    LiveSplitter->SetName(QStringLiteral("LiveSplitter"));
    LiveSplitter->SetParent(EditorPage);
    LiveSplitter->SetVisible(false);
    LiveSplitter->SetAlign(TAlign::alRight);
    LiveSplitter->SetWidth(8);

    LiveTimer = new TTimer(this);
    LiveTimer->SetName(QStringLiteral("LiveTimer"));
    LiveTimer->SetEnabled(false);
    LiveTimer->SetInterval(LivePreviewDelay);
    LiveTimer->OnTimer = [this](TObject* Sender) { LiveTimerTimer(Sender); };
}

// Each change, and each move of the caret, puts the refresh off until typing
// pauses.
void TfrmQVHTMLEditor::LivePreviewSourceChanged() {
    if (LivePreview->Visible())
        LiveTimer->SetEnabled(true);
}

// The view comes in at two fifths of the room beside the tag list, whatever
// width it had when it was last hidden, and with the text as it is now, from
// its top: it gets the text once it is shown at its width, as a hidden view
// would be laid out anew and scrolled on the way in.
void TfrmQVHTMLEditor::LivePreviewBoxClick(TObject*) {
    const bool Shown = LivePreviewBox->Checked();
    LiveTimer->SetEnabled(false);
    if (Shown) {
        const int Room = EditorPage->Width() - TagList->Width() - Splitter->Width();
        LivePreview->SetWidth(Room * 2 / 5);
    }
    LivePreview->SetVisible(Shown);
    LiveSplitter->SetVisible(Shown);
    if (!Shown)
        return;
    // Both views render alike: the settings the Preview page was given (by
    // the dialog's caller) go to the live one too.
    const Library::TQVNamedValues& Values = Preview->NamedValues();
    for (auto It = Values.begin(); It != Values.end(); ++It)
        LivePreview->SetNamedValue(It.key(), It.value());
    LivePreview->SetHTMLText(HtmlEdit->Text());
}

// The view follows the caret: the part of the page near it comes into view,
// and a refresh keeps that place.
void TfrmQVHTMLEditor::LiveTimerTimer(TObject*) {
    LiveTimer->SetEnabled(false);
    LivePreview->ShowNear(double(HtmlEdit->SelStart()) / std::max(1, HtmlEdit->TextLength()));
    LivePreview->RefreshHTMLText(HtmlEdit->Text());
}

} // namespace QV::Design::HTML
