// The rich edit's notifications to its owner and its marks layer, and the
// timer component.
#include "platform/controls/ExtCtrls.h"
#include "platform/controls/Forms.h"
#include "platform/richedit/RichEdit.h"

#include <QSignalSpy>
#include <QTest>
#include <QTextBlock>
#include <QTextEdit>
#include <gtest/gtest.h>

namespace {

using namespace Platform;

// Drives a TRichEdit on a shown form with key events and program calls, then checks how often its
// handlers run and what its marks, visible range and wrapping come to. The fixture builds a new
// form and edit for each test and focuses the edit; a test then assigns a handler that counts into
// a local variable, acts, and compares. Layout and timed work may still be pending after an
// action, so some tests run the event loop before they look. The last test needs no form and
// drives a TTimer alone.
class RichEditEventsTest : public testing::Test {
protected:
    void SetUp() override {
        Edit->SetParent(&Form);
        Form.SetClientSize(300, 200);
        Edit->SetAlign(TAlign::alClient);
        Form.Show();
        Edit->SetFocus();
    }
    TForm Form{nullptr};
    // Declared after Form, because the form has to be built before it is handed over as the owner.
    // The fixture does not delete the edit itself.
    TRichEdit* Edit = new TRichEdit(&Form);
};

TEST_F(RichEditEventsTest, ChangesFromTypingProgramsAndUndoAreReported) {
    int Changes = 0;
    Edit->OnChange = [&](TObject* Sender) {
        EXPECT_EQ(Sender, Edit);
        ++Changes;
    };
    QTest::keyClicks(Edit->Widget(), QStringLiteral("ab"));
    // One report for each typed character. The later numbers are running totals: 3 after the
    // program's insertion, 4 after one undo.
    EXPECT_EQ(Changes, 2);
    Edit->SetSelText(QStringLiteral("c"));
    EXPECT_EQ(Changes, 3);
    Edit->Editor()->undo();
    EXPECT_EQ(Changes, 4);
}

TEST_F(RichEditEventsTest, AKeyPressHandlerSeesTypedCharactersAndMayDropOrChangeThem) {
    QString Seen;
    // Key is a reference, so what the handler leaves in it is what gets typed: a null QChar drops
    // the x, and a becomes A. Seen is extended first and so holds the keys as typed.
    Edit->OnKeyPress = [&](TObject*, QChar& Key) {
        Seen += Key;
        if (Key == QLatin1Char('x'))
            Key = QChar();
        else if (Key == QLatin1Char('a'))
            Key = QLatin1Char('A');
    };
    QTest::keyClicks(Edit->Widget(), QStringLiteral("axb"));
    // An arrow key types no character, so the handler must not run and Seen stays at axb.
    QTest::keyClick(Edit->Widget(), Qt::Key_Left);
    EXPECT_EQ(Seen, QStringLiteral("axb"));
    EXPECT_EQ(Edit->Text(), QStringLiteral("Ab"));
}

TEST_F(RichEditEventsTest, CaretMovesAndSelectionsAreReported) {
    Edit->SetText(QStringLiteral("abc"));
    int Moves = 0;
    Edit->OnSelectionChange = [&](TObject*) { ++Moves; };
    QTest::keyClick(Edit->Widget(), Qt::Key_Right);
    EXPECT_GE(Moves, 1);
    Moves = 0;
    Edit->SetSelStart(0);
    Edit->SetSelLength(2);
    EXPECT_GE(Moves, 1);
    // Extending a selection moves the caret and changes the selection: once.
    Moves = 0;
    QTest::keyClick(Edit->Widget(), Qt::Key_Right, Qt::ShiftModifier);
    EXPECT_EQ(Moves, 1);
}

TEST_F(RichEditEventsTest, MarksAreLayeredFollowEditsAndStayOutOfTheText) {
    Edit->SetText(QStringLiteral("one two three"));
    // Layer 1 is set before layer 0, so the order checked below can only come from the layer
    // numbers, not from the order of the calls.
    Edit->SetMarks(1, {{4, 3, clYellow}});
    Edit->SetMarks(0, {{0, 3, clRed}, {8, 100, clRed}});
    const auto Selections = Edit->Editor()->extraSelections();
    ASSERT_EQ(Selections.size(), 3);
    // Lower layers first, so that higher ones are drawn over them; a mark past
    // the end is cut at the end.
    EXPECT_EQ(Selections[0].cursor.selectedText(), QStringLiteral("one"));
    EXPECT_EQ(Selections[1].cursor.selectedText(), QStringLiteral("three"));
    EXPECT_EQ(Selections[2].cursor.selectedText(), QStringLiteral("two"));

    Edit->SetSelStart(0);
    Edit->SetSelText(QStringLiteral(">"));
    // The insertion shifts the word from position 4 to 5, and the mark has to move with it.
    EXPECT_EQ(Edit->Editor()->extraSelections()[2].cursor.selectedText(), QStringLiteral("two"));
    EXPECT_EQ(Edit->Text(), QStringLiteral(">one two three"));
    // Marks written into the text as character formats would add to the document's format list.
    EXPECT_TRUE(Edit->Editor()->document()->allFormats().size() <= 3);

    Edit->RecreateWnd();
    // Marks do not survive a new window, so an owner has to set them again after it.
    EXPECT_TRUE(Edit->Marks(1).empty());
    EXPECT_TRUE(Edit->Editor()->extraSelections().isEmpty());
}

TEST_F(RichEditEventsTest, TheVisibleRangeFollowsScrolling) {
    QStringList Lines;
    for (int I = 0; I < 500; ++I)
        Lines << QStringLiteral("line %1").arg(I);
    Edit->SetText(Lines.join(QLatin1Char('\n')));
    int Scrolls = 0;
    Edit->OnScroll = [&](TObject*) { ++Scrolls; };
    QApplication::processEvents();
    const auto Top = Edit->VisibleRange();
    EXPECT_EQ(Top.first, 0);
    // The whole text has 4389 characters, so a range that ends below 2000 shows that only a part
    // is reported.
    EXPECT_LT(Top.second, 2000);
    // The character count includes the closing paragraph mark, so the last caret position is one
    // less.
    Edit->SetSelStart(Edit->Editor()->document()->characterCount() - 1);
    Edit->Editor()->ensureCursorVisible();
    EXPECT_GE(Scrolls, 1);
    const auto Bottom = Edit->VisibleRange();
    EXPECT_GT(Bottom.first, Top.second);
    EXPECT_EQ(Bottom.second, Edit->Editor()->document()->characterCount());
}

// A long text keeps its wrapping while the window is dragged to another
// width, is wrapped once the size rests, and keeps the paragraph that was at
// the top of the view there.
TEST_F(RichEditEventsTest, ALongTextIsWrappedAnewOnceTheSizeRestsAtTheSamePlace) {
    QStringList Lines;
    for (int I = 0; I < 4000; ++I)
        Lines << QStringLiteral("paragraph %1 with words enough to wrap in a narrow window").arg(I);
    Edit->SetText(Lines.join(QLatin1Char('\n')));
    QTextDocument* Text = Edit->Editor()->document();
    Edit->SetSelStart(Text->findBlockByNumber(3000).position());
    Edit->Editor()->ensureCursorVisible();
    QApplication::processEvents();
    const auto TopParagraph = [&] {
        // Paragraph numbers do not depend on the wrapping, so they can be compared across widths
        // where line numbers could not.
        return Text->findBlock(Edit->VisibleRange().first).blockNumber();
    };
    const int Top = TopParagraph();
    ASSERT_GT(Top, 2900);
    const qreal Wrapped = Text->textWidth();

    for (const int Width : {280, 260, 240}) {
        Form.SetClientSize(Width, 200);
        QApplication::processEvents();
        EXPECT_EQ(Text->textWidth(), Wrapped) << "no rewrap while the size changes";
    }
    // Waiting runs the event loop, which lets the delayed wrapping happen; it is done when the
    // text is as wide as the viewport.
    ASSERT_TRUE(
        QTest::qWaitFor([&] { return Text->textWidth() == Edit->Editor()->viewport()->width(); }));
    QApplication::processEvents();
    EXPECT_EQ(TopParagraph(), Top);
}

TEST(TimerTest, FiresWhileEnabledAndRestartsWhenEnabledAgain) {
    TTimer Timer(nullptr);
    Timer.SetEnabled(false);
    int Fired = 0;
    Timer.OnTimer = [&](TObject*) {
        ++Fired;
        // The handler stops its own timer, so the count rests at 1 while the test polls for it.
        Timer.SetEnabled(false);
    };
    // Setting an interval must not start a disabled timer; the wait is three intervals long.
    Timer.SetInterval(10);
    QTest::qWait(30);
    EXPECT_EQ(Fired, 0);
    Timer.SetEnabled(true);
    EXPECT_TRUE(QTest::qWaitFor([&] { return Fired == 1; }));
}

} // namespace
