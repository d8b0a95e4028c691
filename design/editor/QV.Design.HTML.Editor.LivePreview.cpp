// The live preview beside the source: a rendered view that follows the text
// a moment after typing stops, shown while its check box is checked.
#include "design/editor/QV.Design.HTML.Editor.h"

#include <QLocale>

namespace QV::Design::HTML {

using namespace Platform;

namespace {

// Typing restarts the wait, so the view renders once a pause comes.
constexpr int LivePreviewDelay = 300;

// The page is rendered on a worker, but Qt lays the rendered page out and
// lets go of the old one on the window's thread: beyond this many characters
// that takes more than a tenth of a second, long enough for a person to feel
// each refresh, so the view shows a note in place of the page.
constexpr int LivePreviewLimit = 250'000;
// Up to this many characters the view has the page as soon as it is shown;
// bigger pages come from the worker.
constexpr int RenderAtOnce = 50'000;

String TooLongNote(int Length) {
    return QStringLiteral("<p><i>The live preview follows texts of up to %1 characters; this one "
                          "has %2.</i></p><p><i>The Preview page shows it.</i></p>")
        .arg(QLocale().toString(LivePreviewLimit), QLocale().toString(Length));
}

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
    if (HtmlEdit->TextLength() <= RenderAtOnce)
        LivePreview->SetHTMLText(HtmlEdit->Text());
    else
        RefreshLivePreview();
}

// The view follows the caret: the part of the page near it comes into view,
// and a refresh keeps that place.
void TfrmQVHTMLEditor::LiveTimerTimer(TObject*) {
    LiveTimer->SetEnabled(false);
    RefreshLivePreview();
}

void TfrmQVHTMLEditor::RefreshLivePreview() {
    const int Length = HtmlEdit->TextLength();
    if (Length > LivePreviewLimit) {
        const String Note = TooLongNote(Length);
        if (LivePreview->GetHTMLText() != Note)
            LivePreview->SetHTMLText(Note);
        return;
    }
    LivePreview->ShowNear(double(HtmlEdit->SelStart()) / std::max(1, Length));
    LivePreview->RefreshHTMLText(HtmlEdit->Text());
}

} // namespace QV::Design::HTML
