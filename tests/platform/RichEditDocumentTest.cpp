// The rich edit's text object model: text and positions, colours outside the
// document and its undo history, freezing, the notifications and re-creation.
#include "platform/richedit/RichEditDocument.h"
#include "platform/controls/Clipbrd.h"
#include "platform/richedit/RichEdit.h"
#include "platform/richedit/TextObjectModel.h"

#include <QAbstractTextDocumentLayout>
#include <QApplication>
#include <QDropEvent>
#include <QElapsedTimer>
#include <QMimeData>
#include <QTest>
#include <QTextBlock>
#include <QTextCursor>
#include <QTextEdit>
#include <QTextLayout>
#include <gtest/gtest.h>

namespace {

using namespace Platform;

// Colours hold red in the lowest byte and blue in the third. This one is QColor(255, 0, 0) on
// screen, and Navy is QColor(0, 0, 128).
constexpr qint32 Red = 0x0000FF;
constexpr qint32 Navy = 0x800000;

// A handler that copies each message before passing it on, so its parameters can be checked
// afterwards. Old must be set before it is installed.
struct TRecorder {
    TWndMethod Old;
    std::vector<TMessage> Seen;
    void WndProc(TMessage& M) {
        Seen.push_back(M);
        Old(M);
    }
    // Picks out the CN_COMMAND messages in the order they came. The notification code is in the
    // high word of WParam.
    std::vector<quint16> Notifications() const {
        std::vector<quint16> Codes;
        for (const TMessage& M : Seen)
            if (M.Msg == CN_COMMAND)
                Codes.push_back(HiWord(M.WParam));
        return Codes;
    }
};

// Works through the interfaces a client would use: the document is fetched by message, a range
// from the document and a font from the range. Shown looks at the Qt layout instead, so a test can
// tell a stored colour from a displayed one.
class RichEditDocumentTest : public testing::Test {
protected:
    // The widget is given a size and shown because the tests depend on layout, painting and key
    // input.
    void SetUp() override {
        Edit.Widget()->resize(400, 300);
        Edit.Widget()->show();
    }

    // The message stores a shared pointer through LParam. The returned pointer refers to the
    // ITextDocument part but shares ownership with Ole, so the object stays alive after that local
    // is gone.
    std::shared_ptr<ITextDocument> Document() {
        std::shared_ptr<TObject> Ole;
        EXPECT_EQ(
            SendMessageW(Edit.Handle(), EM_GETOLEINTERFACE, 0, reinterpret_cast<LPARAM>(&Ole)), 1);
        ITextDocument& Doc = InterfaceCast<ITextDocument>(Ole.get());
        return std::shared_ptr<ITextDocument>(Ole, &Doc);
    }
    std::shared_ptr<ITextRange> Range(int Start, int End) {
        std::shared_ptr<ITextRange> R;
        EXPECT_EQ(Document()->Range(Start, End, &R), S_OK);
        return R;
    }
    // Answers the colour that the whole range has, tomUndefined when it is mixed, or tomAutoColor
    // when none is set.
    qint32 ForeColor(int Start, int End) {
        std::shared_ptr<ITextFont> Font;
        EXPECT_EQ(Range(Start, End)->GetFont(&Font), S_OK);
        qint32 Color = 0;
        EXPECT_EQ(Font->GetForeColor(&Color), S_OK);
        return Color;
    }
    // Hands back the result code unchecked, since one test expects a colour to be refused.
    HRESULT SetForeColor(int Start, int End, qint32 Color) {
        std::shared_ptr<ITextFont> Font;
        EXPECT_EQ(Range(Start, End)->GetFont(&Font), S_OK);
        return Font->SetForeColor(Color);
    }
    // The colour the user sees at a position: the layout format over it.
    std::optional<QColor> Shown(int Position) {
        // Layout formats count from the start of their block, so the block's position is
        // subtracted. A range covers its start but not its end, and a position that no format
        // covers has no overlay colour.
        const QTextBlock Block = Edit.Editor()->document()->findBlock(Position);
        for (const QTextLayout::FormatRange& R : Block.layout()->formats())
            if (Position - Block.position() >= R.start &&
                Position - Block.position() < R.start + R.length)
                return R.format.foreground().color();
        return std::nullopt;
    }
    // Sends real key events, so the text passes through the message handler and enters the undo
    // history as a user's typing would.
    void Type(const QString& Text) { QTest::keyClicks(Edit.Widget(), Text); }

    TRichEdit Edit{nullptr};
};

// CR LF, CR and LF each become a single mark, and a final mark closes the document. The text set
// here therefore ends in two: one for its own LF and the closing one.
TEST_F(RichEditDocumentTest, TextCountsOneUnitPerParagraphMark) {
    Edit.SetText(QStringLiteral("ab\r\ncd\re\n"));
    String Text;
    // An end far beyond the text is cut back to the text's length.
    EXPECT_EQ(Range(0, 0x7FFFFFFF)->GetText(&Text), S_OK);
    EXPECT_EQ(Text, QStringLiteral("ab\rcd\re\r\r"));
    // A range given backwards is put in order: from 1 up to 4 lie b, the mark and c.
    EXPECT_EQ(Range(4, 1)->GetText(&Text), S_OK);
    EXPECT_EQ(Text, QStringLiteral("b\rc"));

    // The text follows edits, the final paragraph mark stays.
    QTextCursor C(Edit.Editor()->document());
    C.setPosition(1);
    C.insertText(QStringLiteral("X\nY"));
    EXPECT_EQ(Range(0, 0x7FFFFFFF)->GetText(&Text), S_OK);
    EXPECT_EQ(Text, QStringLiteral("aX\rYb\rcd\re\r\r"));
    // Even an empty document holds its final mark.
    Edit.SetText(QString());
    EXPECT_EQ(Range(0, 0x7FFFFFFF)->GetText(&Text), S_OK);
    EXPECT_EQ(Text, QStringLiteral("\r"));
}

TEST_F(RichEditDocumentTest, ColoursReadBackPerRangeAndShowOnScreen) {
    Edit.SetText(QStringLiteral("<b>x</b>"));
    EXPECT_EQ(ForeColor(0, 3), tomAutoColor);
    EXPECT_EQ(SetForeColor(0, 3, Navy), S_OK);
    EXPECT_EQ(SetForeColor(3, 4, Red), S_OK);
    EXPECT_EQ(ForeColor(0, 3), Navy);
    EXPECT_EQ(ForeColor(1, 2), Navy);
    // Unit 2 is Navy and unit 3 is Red, so the range has no single colour.
    EXPECT_EQ(ForeColor(2, 4), tomUndefined);
    EXPECT_EQ(ForeColor(4, 8), tomAutoColor);
    EXPECT_EQ(Shown(0), QColor(0, 0, 128));
    EXPECT_EQ(Shown(3), QColor(255, 0, 0));
    EXPECT_EQ(Shown(4), std::nullopt);
    // A system colour is refused with an error, while a plain colour is accepted.
    EXPECT_EQ(SetForeColor(0, 1, SystemColor(8)), E_INVALIDARG);
    // Automatic is not a colour of its own: setting it takes the overlay away over the whole tag
    // text.
    EXPECT_EQ(SetForeColor(0, 8, tomAutoColor), S_OK);
    EXPECT_EQ(Shown(0), std::nullopt);
}

// Here the red is part of the document's character format. An overlay colour hides it when read,
// and removing the overlay brings it back, so the document's format was not overwritten.
TEST_F(RichEditDocumentTest, TheDocumentsOwnColoursReadUnderTheOverlay) {
    QTextCursor C(Edit.Editor()->document());
    QTextCharFormat Format;
    Format.setForeground(QColor(255, 0, 0));
    C.insertText(QStringLiteral("red"), Format);
    C.insertText(QStringLiteral("plain"), QTextCharFormat());
    EXPECT_EQ(ForeColor(0, 3), Red);
    EXPECT_EQ(ForeColor(2, 4), tomUndefined);
    EXPECT_EQ(ForeColor(3, 8), tomAutoColor);
    SetForeColor(0, 3, Navy);
    EXPECT_EQ(ForeColor(0, 3), Navy);
    SetForeColor(0, 3, tomAutoColor);
    EXPECT_EQ(ForeColor(0, 3), Red);
}

TEST_F(RichEditDocumentTest, ColouringStaysOutOfTheTextAndItsUndoHistory) {
    Type(QStringLiteral("<i>"));
    QTextDocument* Doc = Edit.Editor()->document();
    // Typing first gives the history a step to preserve. With an empty one, equal counts before
    // and after would prove little.
    const int Steps = Doc->availableUndoSteps();
    ASSERT_GT(Steps, 0);
    int Changes = 0;
    QObject::connect(Doc, &QTextDocument::contentsChange, [&] { ++Changes; });
    SetForeColor(0, 3, Navy);
    SetForeColor(1, 2, Red);
    // Colours live in the layout's formats and not in the document, so no change is signalled and
    // no undo step is added. Otherwise undoing would take back colouring before it reached the
    // user's typing.
    EXPECT_EQ(Changes, 0);
    EXPECT_EQ(Doc->availableUndoSteps(), Steps);
    EXPECT_FALSE(Doc->isModified() && Doc->availableRedoSteps() > 0);

    std::shared_ptr<ITextDocument> Tom = Document();
    qint32 Done = -1;
    // One step takes back the typed tag as a whole, because Qt joins consecutive typing. Had the
    // two colour changes become steps, the text would still be there.
    EXPECT_EQ(Tom->Undo(1, &Done), S_OK);
    EXPECT_EQ(Done, 1);
    EXPECT_EQ(Edit.Text(), QString());
    const auto& Model = dynamic_cast<const TRichEditDocument&>(*Tom);
    // tomSuspend and tomResume are passed in place of a count and switch undo recording off and
    // on. Another negative number is an error, and the pointer for the number of steps done may be
    // null.
    EXPECT_EQ(Tom->Undo(tomSuspend, nullptr), S_OK);
    EXPECT_TRUE(Model.UndoSuspended());
    EXPECT_EQ(Tom->Undo(tomResume, nullptr), S_OK);
    EXPECT_FALSE(Model.UndoSuspended());
    EXPECT_EQ(Tom->Undo(-5, nullptr), E_INVALIDARG);
}

// Positions are those after the latest edit. The tag starts at 2 to 5, moves to 5 to 8 when three
// units go in before it, and grows to 5 to 9 with the X.
TEST_F(RichEditDocumentTest, EditsCarryColoursAlongAndTypedTextTakesTheColourBeforeIt) {
    Edit.SetText(QStringLiteral("ab<b>cd"));
    SetForeColor(2, 5, Navy);
    QTextCursor C(Edit.Editor()->document());
    C.setPosition(0);
    C.insertText(QStringLiteral("123")); // before: the tag moves
    EXPECT_EQ(ForeColor(5, 8), Navy);
    EXPECT_EQ(ForeColor(3, 5), tomAutoColor);
    C.setPosition(6);
    C.insertText(QStringLiteral("X")); // inside: the tag grows
    EXPECT_EQ(ForeColor(5, 9), Navy);
    EXPECT_EQ(Shown(8), QColor(0, 0, 128));
    EXPECT_EQ(Shown(9), std::nullopt);
    C.setPosition(4);
    C.setPosition(7, QTextCursor::KeepAnchor);
    // Removes units 4 to 7 of "123ab<Xb>cd", which are the b before the tag, the < and the X. The
    // tag's remaining b and > move to 4 to 6 and stay Navy.
    C.removeSelectedText(); // across its start: what is left keeps its colour
    EXPECT_EQ(Edit.Text(), QStringLiteral("123ab>cd"));
    EXPECT_EQ(ForeColor(4, 6), Navy);
    EXPECT_EQ(ForeColor(6, 8), tomAutoColor);
    EXPECT_EQ(Shown(3), std::nullopt);
    EXPECT_EQ(Shown(4), QColor(0, 0, 128));
    // A format change is no text change: the colours stay.
    C.setPosition(0);
    C.setPosition(8, QTextCursor::KeepAnchor);
    QTextCharFormat Bold;
    Bold.setFontWeight(QFont::Bold);
    // Qt reports a format change through the same signal as an edit. Taken as a replacement of all
    // eight units, it would give them one inherited colour and the tag would lose its own.
    C.mergeCharFormat(Bold);
    EXPECT_EQ(ForeColor(4, 6), Navy);
    EXPECT_EQ(ForeColor(6, 8), tomAutoColor);
}

TEST_F(RichEditDocumentTest, FrozenColoursShowTogetherAtTheLastUnfreeze) {
    Edit.SetText(QStringLiteral("one\ntwo\nthree"));
    // Finishes pending layout and painting first, so the updates counted below come from the
    // colouring alone.
    QApplication::processEvents();
    int LayoutUpdates = 0;
    QObject::connect(Edit.Editor()->document()->documentLayout(),
                     &QAbstractTextDocumentLayout::update, [&] { ++LayoutUpdates; });
    std::shared_ptr<ITextDocument> Tom = Document();
    qint32 Count = 0;
    // Freezes nest: each call adds one to the count, and the display waits until as many unfreezes
    // have followed.
    EXPECT_EQ(Tom->Freeze(&Count), S_OK);
    EXPECT_EQ(Tom->Freeze(&Count), S_OK);
    EXPECT_EQ(Count, 2);
    SetForeColor(0, 1, Red);
    SetForeColor(4, 5, Red);
    SetForeColor(8, 9, Red);
    // Reading a colour gives the new value even while frozen; it is just the display that lags
    // behind.
    EXPECT_EQ(ForeColor(4, 5), Red);
    EXPECT_EQ(Shown(4), std::nullopt);
    // S_FALSE says that the document is still frozen, S_OK that this call was the last one needed.
    EXPECT_EQ(Tom->Unfreeze(&Count), S_FALSE);
    EXPECT_EQ(Shown(4), std::nullopt);
    EXPECT_EQ(LayoutUpdates, 0);
    EXPECT_EQ(Tom->Unfreeze(&Count), S_OK);
    EXPECT_EQ(Count, 0);
    // Three colours in three different lines cause one layout update together, where updating for
    // each would cost three.
    EXPECT_EQ(LayoutUpdates, 1);
    for (int P : {0, 4, 8})
        EXPECT_EQ(Shown(P), QColor(255, 0, 0)) << P;
}

TEST_F(RichEditDocumentTest, BlocksNotLaidOutYetShowTheirColoursWhenPainted) {
    Document();
    QString Text;
    for (int I = 0; I < 20000; ++I)
        Text += QStringLiteral("line\n");
    Edit.SetText(Text);
    QTextDocument* Doc = Edit.Editor()->document();
    // Qt lays out a long document bit by bit. If the last block already had lines here, the test
    // would not reach the case it is about, so it stops.
    ASSERT_EQ(Doc->lastBlock().layout()->lineCount(), 0) << "laid out at once";
    // The text ends in a line break, which leaves the last block empty. The one before it holds
    // the last "line".
    const int Last = Doc->lastBlock().previous().position();
    SetForeColor(0, 2, Red);
    SetForeColor(Last, Last + 2, Red);
    EXPECT_EQ(Shown(0), QColor(255, 0, 0));
    // The colour is stored but not yet applied, because its block has no layout to carry it. The
    // first block is laid out and shows its colour straight away.
    EXPECT_EQ(Shown(Last), std::nullopt);

    // Laying out the first block must not stop Qt's layout of the rest.
    QElapsedTimer Waited;
    Waited.start();
    // Gives up after 20 seconds, so a layout that has stalled fails the next check instead of
    // hanging the run.
    while (Doc->lastBlock().layout()->lineCount() == 0 && Waited.elapsed() < 20000)
        QApplication::processEvents(QEventLoop::WaitForMoreEvents, 50);
    EXPECT_GT(Doc->lastBlock().layout()->lineCount(), 0);

    Edit.SetSelStart(Last);
    Edit.Editor()->ensureCursorVisible();
    // Scrolling puts the block in view and repaint() paints it before returning. The colour has to
    // be on the layout by then, without being set again.
    Edit.Editor()->viewport()->repaint();
    EXPECT_EQ(Shown(Last), QColor(255, 0, 0));
}

TEST_F(RichEditDocumentTest, ChangesAndRepaintsComeBackAsCnCommandThroughTheHandler) {
    TRecorder Recorder;
    Recorder.Old = Edit.WindowProc();
    Edit.SetWindowProc(TWndMethod::Of<TRecorder, &TRecorder::WndProc>(&Recorder));
    // Events left over from showing the widget are handled and their messages dropped, so the
    // counts below start from zero.
    QApplication::processEvents();
    Recorder.Seen.clear();
    Type(QStringLiteral("a"));
    // The change is about to be shown: EN_UPDATE follows it at once.
    EXPECT_EQ(Recorder.Notifications(), (std::vector<quint16>{EN_CHANGE, EN_UPDATE}));
    // A repaint without a change sends EN_UPDATE alone.
    Edit.Editor()->viewport()->repaint();
    EXPECT_EQ(Recorder.Notifications(), (std::vector<quint16>{EN_CHANGE, EN_UPDATE, EN_UPDATE}));
    for (const TMessage& M : Recorder.Seen) {
        if (M.Msg == CN_COMMAND) {
            // LParam carries the control's own handle, by which a handler can tell where the
            // notification comes from.
            EXPECT_EQ(M.LParam, reinterpret_cast<LPARAM>(Edit.Handle()));
        }
    }
    // Recorder is gone when the test ends but the fixture's Edit is not, so the old handler is put
    // back.
    Edit.SetWindowProc(Recorder.Old);
}

// The text survives, while the document, its undo history and the colours start afresh. Whoever
// colours the text has to fetch the new document and colour it again.
TEST_F(RichEditDocumentTest, RecreateWndKeepsTheTextInANewDocument) {
    Type(QStringLiteral("<p>"));
    std::shared_ptr<ITextDocument> Old = Document();
    SetForeColor(0, 3, Navy);
    // Kept for comparing addresses and not used to reach the document after RecreateWnd.
    QTextDocument* OldDocument = Edit.Editor()->document();
    TRecorder Recorder;
    Recorder.Old = Edit.WindowProc();
    Edit.SetWindowProc(TWndMethod::Of<TRecorder, &TRecorder::WndProc>(&Recorder));

    Edit.RecreateWnd();
    // Put back before the assertion below, which leaves the test at once if it fails and would
    // otherwise leave Edit calling a destroyed Recorder.
    Edit.SetWindowProc(Recorder.Old);
    ASSERT_FALSE(Recorder.Seen.empty());
    // WM_DESTROY comes before any other message, so a hook learns that the old document is going
    // before anything else happens.
    EXPECT_EQ(Recorder.Seen.front().Msg, WM_DESTROY);
    EXPECT_EQ(Edit.Text(), QStringLiteral("<p>"));
    EXPECT_NE(Edit.Editor()->document(), OldDocument);
    EXPECT_FALSE(Edit.Editor()->document()->isUndoAvailable());
    std::shared_ptr<ITextRange> Dead;
    // The test still holds the old object, so calling it is valid. It no longer has a document
    // behind it and answers with an error code instead.
    EXPECT_EQ(Old->Range(0, 1, &Dead), CO_E_RELEASED);
    EXPECT_EQ(Old->Freeze(nullptr), CO_E_RELEASED);
    EXPECT_NE(Document(), Old);
    EXPECT_EQ(ForeColor(0, 3), tomAutoColor);
}

TEST_F(RichEditDocumentTest, ADropInsertsWhatWasDroppedNotTheClipboard) {
    // Clipboard and dropped data differ, so a drop carried out as a paste would show in the text.
    Clipboard()->SetAsText(QStringLiteral("clipboard"));
    Edit.SetText(QStringLiteral("ab"));
    // The drag events keep a pointer to this object, so it must outlive both of them.
    QMimeData Data;
    Data.setText(QStringLiteral("dropped"));
    QWidget* Viewport = Edit.Editor()->viewport();
    // The middle of the caret at the start of the document, a point that surely lies inside the
    // text.
    const QPoint At = Edit.Editor()->cursorRect(QTextCursor(Edit.Editor()->document())).center();
    QDragEnterEvent Enter(At, Qt::CopyAction, &Data, Qt::LeftButton, Qt::NoModifier);
    // A drag enters a widget before it drops there, and the events follow that order. They go to
    // the viewport, which is where a Qt scroll area receives them.
    QApplication::sendEvent(Viewport, &Enter);
    QDropEvent Drop(At, Qt::CopyAction, &Data, Qt::LeftButton, Qt::NoModifier);
    QApplication::sendEvent(Viewport, &Drop);
    // Checks what was inserted but not where, since the exact place depends on how the point maps
    // to the text.
    EXPECT_TRUE(Edit.Text().contains(QStringLiteral("dropped")));
    EXPECT_FALSE(Edit.Text().contains(QStringLiteral("clipboard")));
}

} // namespace
