// The line numbers beside the source pane: one number per paragraph at its
// first line however it wraps, following scrolling, edits and a new window,
// sized to the largest number, and placed between the splitter and the margin.
#include "tests/design/editor/EditorFixture.h"

#include <QApplication>
#include <QScrollBar>
#include <QTextBlock>
#include <QTextEdit>

namespace QV::Tests {
namespace {

using Platform::TLineNumbers;

class EditorLineNumbersTest : public EditorTest {
protected:
    void SetUp() override {
        EditorTest::SetUp();
        Dialog->Show();
        Settle();
    }
    static void Settle() {
        for (int I = 0; I < 3; ++I)
            QApplication::processEvents();
    }
    QTextEdit* Pane() const { return Dialog->HtmlEdit->Editor(); }
    std::vector<int> Numbers() const {
        std::vector<int> Result;
        for (const TLineNumbers::TLine& Line : Dialog->LineNumbers->VisibleLines())
            Result.push_back(Line.Number);
        return Result;
    }
    // Where the top of paragraph Number's first line shows, in the margin's
    // coordinates, as the caret there says.
    int FirstLineTop(int Number) const {
        QTextCursor At(Pane()->document()->findBlockByNumber(Number - 1));
        const QPoint Top = Pane()->viewport()->mapToGlobal(Pane()->cursorRect(At).topLeft());
        return Dialog->LineNumbers->Widget()->mapFromGlobal(Top).y();
    }
    void ExpectEachNumberAtItsFirstLine() const {
        for (const TLineNumbers::TLine& Line : Dialog->LineNumbers->VisibleLines())
            EXPECT_EQ(Line.Top, FirstLineTop(Line.Number)) << "line " << Line.Number;
    }
};

TEST_F(EditorLineNumbersTest, AWrappedParagraphHasOneNumberAndTheNextOneStartsAtItsFirstLine) {
    const QString Long = QStringLiteral("<p>wrapped words</p> ").repeated(16);
    Dialog->HtmlEdit->SetText(QStringLiteral("first\r\n") + Long + QStringLiteral("\r\nthird"));
    Settle();
    ASSERT_GT(Pane()->document()->findBlockByNumber(1).layout()->lineCount(), 3);
    EXPECT_EQ(Numbers(), (std::vector<int>{1, 2, 3}));
    ExpectEachNumberAtItsFirstLine();

    // A narrower pane wraps the paragraph into more lines and moves the third down.
    const int ThirdBefore = Dialog->LineNumbers->VisibleLines()[2].Top;
    Dialog->SetClientSize(Dialog->Widget()->width() - 150, Dialog->Widget()->height());
    Settle();
    EXPECT_EQ(Numbers(), (std::vector<int>{1, 2, 3}));
    EXPECT_GT(Dialog->LineNumbers->VisibleLines()[2].Top, ThirdBefore);
    ExpectEachNumberAtItsFirstLine();
}

TEST_F(EditorLineNumbersTest, OnlyTheParagraphsInViewAreNumberedWhereverTheTextIsScrolled) {
    QStringList Lines;
    for (int I = 1; I <= 2000; ++I)
        Lines << QStringLiteral("<b>line</b> %1").arg(I);
    Dialog->HtmlEdit->SetText(Lines.join(QStringLiteral("\r\n")));
    // Qt's hit test, the reference here, is exact once the layout is done.
    const QTextDocument* Document = Pane()->document();
    ASSERT_TRUE(
        QTest::qWaitFor([Document] { return Document->lastBlock().layout()->lineCount() > 0; }));
    QScrollBar* Scroll = Pane()->verticalScrollBar();
    for (const int Percent : {0, 37, 100}) {
        Scroll->setValue(Scroll->maximum() * Percent / 100);
        Settle();
        const std::vector<int> Shown = Numbers();
        ASSERT_FALSE(Shown.empty()) << Percent << "%";
        EXPECT_LT(Shown.size(), 100u) << Percent << "%";
        for (std::size_t I = 1; I < Shown.size(); ++I)
            EXPECT_EQ(Shown[I], Shown[I - 1] + 1);
        const QTextCursor TopLeft = Pane()->cursorForPosition(QPoint(0, 0));
        EXPECT_LE(std::abs(Shown.front() - (TopLeft.blockNumber() + 1)), 1) << Percent << "%";
        if (Percent == 100) {
            EXPECT_EQ(Shown.back(), 2000);
        }
        ExpectEachNumberAtItsFirstLine();
    }
}

// The margin keeps room for a digit more than the numbers need: an Enter
// into the next digit leaves the text beside it as wide as it was (a new
// width lays the whole text out anew). It widens when the numbers no longer
// fit and narrows once two digits are spare.
TEST_F(EditorLineNumbersTest, EditsRenumberWidenTheMarginAndTheCaretsLineIsTheCurrentOne) {
    const auto LinesUpTo = [](int Count) {
        QStringList Lines;
        for (int I = 1; I <= Count; ++I)
            Lines << QString::number(I);
        return Lines.join(QStringLiteral("\r\n"));
    };
    Dialog->HtmlEdit->SetText(LinesUpTo(9));
    Settle();
    const int TwoDigits = Dialog->LineNumbers->Width();
    EXPECT_EQ(Numbers().size(), 9u);
    Dialog->HtmlEdit->SetSelStart(4);
    Settle();
    EXPECT_EQ(Dialog->LineNumbers->CurrentLine(), 3);

    Key(Dialog->HtmlEdit, Qt::Key_Return);
    Settle();
    EXPECT_EQ(Numbers().size(), 10u);
    EXPECT_EQ(Dialog->LineNumbers->CurrentLine(), 4);
    EXPECT_EQ(Dialog->LineNumbers->Width(), TwoDigits) << "room for the next digit";
    ExpectEachNumberAtItsFirstLine();
    // The margin takes its width from the text beside it.
    EXPECT_EQ(Dialog->MemoMarginShape->Left(),
              Dialog->LineNumbers->Left() + Dialog->LineNumbers->Width());
    Key(Dialog->HtmlEdit, Qt::Key_Z, Qt::ControlModifier);
    Settle();
    EXPECT_EQ(Numbers().size(), 9u);
    EXPECT_EQ(Dialog->LineNumbers->Width(), TwoDigits);

    Dialog->HtmlEdit->SetText(LinesUpTo(99));
    Dialog->HtmlEdit->SetSelStart(Dialog->HtmlEdit->TextLength());
    Settle();
    EXPECT_EQ(Dialog->LineNumbers->Width(), TwoDigits);
    Key(Dialog->HtmlEdit, Qt::Key_Return);
    Settle();
    const int FourDigits = Dialog->LineNumbers->Width();
    EXPECT_GT(FourDigits, TwoDigits);
    EXPECT_EQ(Dialog->MemoMarginShape->Left(), Dialog->LineNumbers->Left() + FourDigits);
    Key(Dialog->HtmlEdit, Qt::Key_Z, Qt::ControlModifier);
    Settle();
    EXPECT_EQ(Dialog->LineNumbers->Width(), FourDigits);
    Dialog->HtmlEdit->SetText(LinesUpTo(9));
    Settle();
    EXPECT_EQ(Dialog->LineNumbers->Width(), TwoDigits) << "narrower once two digits are spare";
}

TEST_F(EditorLineNumbersTest, SitsBetweenTheSplitterAndTheBlankMarginAndFollowsANewWindow) {
    const TfrmQVHTMLEditor& D = *Dialog;
    EXPECT_EQ(D.LineNumbers->Left(), D.Splitter->Left() + D.Splitter->Width());
    EXPECT_EQ(D.MemoMarginShape->Left(), D.LineNumbers->Left() + D.LineNumbers->Width());
    EXPECT_EQ(D.MemoMarginShape->Width(), 8);
    EXPECT_EQ(D.HtmlEdit->Left(), D.MemoMarginShape->Left() + 8);
    EXPECT_EQ(D.LineNumbers->Height(), D.HtmlEdit->Height());

    Dialog->HtmlEdit->SetText(QStringLiteral("a\r\nb"));
    Dialog->HtmlEdit->RecreateWnd();
    Dialog->HtmlEdit->Lines()->Add(QStringLiteral("c"));
    Pane()->viewport()->repaint();
    Settle();
    EXPECT_EQ(Numbers(), (std::vector<int>{1, 2, 3}));
    ExpectEachNumberAtItsFirstLine();
}

} // namespace
} // namespace QV::Tests
