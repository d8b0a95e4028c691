// The live preview beside the source: hidden at first, showing the text when
// its box is checked, following edits once typing pauses and not before,
// keeping its place, still when unchecked; the Preview page and the text
// handed back are as they were.
#include "tests/design/editor/EditorFixture.h"

#include <QScrollBar>
#include <QTextBlock>
#include <QTextEdit>

namespace QV::Tests {
namespace {

class EditorLivePreviewTest : public EditorTest {
protected:
    static void Click(Platform::TCheckBox* Box) {
        QTest::mouseClick(Box->Widget(), Qt::LeftButton, {}, QPoint(4, Box->Height() / 2));
    }
    static void Type(TfrmQVHTMLEditor& D, const QString& Text) {
        QTest::keyClicks(D.HtmlEdit->Widget(), Text);
    }
    // Waits for the pause after typing to end in a refresh that has reached
    // the view.
    static bool Refreshed(TfrmQVHTMLEditor& D) {
        return QTest::qWaitFor(
            [&D] { return !D.LiveTimer->Enabled() && !D.LivePreview->Refreshing(); });
    }
};

TEST_F(EditorLivePreviewTest, HiddenAtOpenThenBesideTheSourceWithTheTextWhenChecked) {
    Dialog->HtmlEdit->SetText(QStringLiteral("<b>shown</b> at once"));
    RunModal([](TfrmQVHTMLEditor& D) {
        EXPECT_FALSE(D.LivePreviewBox->Checked());
        EXPECT_FALSE(D.LivePreview->Widget()->isVisible());
        EXPECT_FALSE(D.LiveSplitter->Widget()->isVisible());
        EXPECT_EQ(D.LivePreview->GetHTMLText(), QString());

        Click(D.LivePreviewBox);
        EXPECT_TRUE(D.LivePreview->Widget()->isVisible());
        EXPECT_EQ(D.LivePreview->RenderedText(), QStringLiteral("shown at once"));
        EXPECT_EQ(D.LiveSplitter->Left(), D.HtmlEdit->Left() + D.HtmlEdit->Width());
        EXPECT_EQ(D.LivePreview->Left(), D.LiveSplitter->Left() + D.LiveSplitter->Width());
        EXPECT_EQ(D.LiveSplitter->Target(), D.LivePreview);
        const int Room = D.EditorPage->Width() - D.TagList->Width() - D.Splitter->Width();
        EXPECT_GE(D.LivePreview->Width() * 3, Room);
        EXPECT_LE(D.LivePreview->Width() * 2, Room);
        EXPECT_EQ(D.LivePreviewBox->Top() + D.LivePreviewBox->Height() + 8, D.EditorPage->Height());
        D.CancelButton->Click();
    });
}

// The caller's settings of the Preview page (EditHTML's "EditorPreview")
// reach the live preview too: both render alike.
TEST_F(EditorLivePreviewTest, RendersWithTheSettingsOfThePreviewPage) {
    Dialog->HtmlEdit->SetText(QStringLiteral("in <~~EditorPreview> editor"));
    Dialog->Preview->SetNamedValue(QStringLiteral("EditorPreview"), QStringLiteral("the"));
    RunModal([](TfrmQVHTMLEditor& D) {
        Click(D.LivePreviewBox);
        EXPECT_EQ(D.LivePreview->RenderedText(), QStringLiteral("in the editor"));
        D.Tabs->SetActivePage(D.PreviewPage);
        EXPECT_EQ(D.Preview->RenderedText(), D.LivePreview->RenderedText());
        D.CancelButton->Click();
    });
}

TEST_F(EditorLivePreviewTest, FollowsEditsOnceTypingPausesAndStopsWhenUnchecked) {
    Dialog->HtmlEdit->SetText(QStringLiteral("<b>one</b>"));
    RunModal([](TfrmQVHTMLEditor& D) {
        Click(D.LivePreviewBox);
        D.HtmlEdit->SetSelStart(10);
        Type(D, QStringLiteral(" two"));
        EXPECT_EQ(D.LivePreview->RenderedText(), QStringLiteral("one")) << "not on a keystroke";
        EXPECT_TRUE(D.LiveTimer->Enabled());
        ASSERT_TRUE(Refreshed(D));
        EXPECT_EQ(D.LivePreview->RenderedText(), QStringLiteral("one two"));

        Click(D.LivePreviewBox);
        EXPECT_FALSE(D.LivePreview->Widget()->isVisible());
        EXPECT_FALSE(D.LiveSplitter->Widget()->isVisible());
        Type(D, QStringLiteral(" three"));
        EXPECT_FALSE(D.LiveTimer->Enabled());
        EXPECT_EQ(D.LivePreview->GetHTMLText(), QStringLiteral("<b>one</b> two"));

        // Shown again, it shows the text as it is now.
        Click(D.LivePreviewBox);
        EXPECT_EQ(D.LivePreview->RenderedText(), QStringLiteral("one two three"));
        D.CancelButton->Click();
    });
}

// The part of the page near the caret comes into view once the caret
// rests, and a refresh stays there.
TEST_F(EditorLivePreviewTest, FollowsTheCaretAndARefreshKeepsThePlace) {
    QStringList Lines;
    for (int I = 1; I <= 400; ++I)
        Lines << QStringLiteral("<p>paragraph %1</p>").arg(I);
    Dialog->HtmlEdit->SetText(Lines.join(QStringLiteral("\r\n")));
    RunModal([](TfrmQVHTMLEditor& D) {
        Click(D.LivePreviewBox);
        auto* View = static_cast<QTextEdit*>(D.LivePreview->Widget());
        QScrollBar* Scroll = View->verticalScrollBar();
        ASSERT_TRUE(QTest::qWaitFor([Scroll] { return Scroll->maximum() > 2000; }));
        EXPECT_EQ(Scroll->value(), 0) << "a preview comes in at the top of the text";
        // The paragraph in the middle of the view.
        const auto Shown = [View] {
            return View->cursorForPosition(View->viewport()->rect().center()).block().text();
        };
        const auto Near = [&](int Paragraph) {
            const int Number = Shown().mid(10).toInt();
            return std::abs(Number - Paragraph) <= 5;
        };
        D.HtmlEdit->SetSelStart(int(D.HtmlEdit->Perform(Platform::EM_LINEINDEX, 199)));
        ASSERT_TRUE(Refreshed(D));
        EXPECT_TRUE(Near(200)) << Shown().toStdString();
        const int Place = Scroll->value();
        QString Typed;
        for (const QString& Letters : {QStringLiteral("x"), QStringLiteral("yz")}) {
            Type(D, Letters);
            Typed += Letters;
            ASSERT_TRUE(Refreshed(D));
            EXPECT_TRUE(D.LivePreview->RenderedText().contains(Typed));
            // The new line above the caret's may move it by a line or two.
            EXPECT_NEAR(Scroll->value(), Place, 60);
        }
        Key(D.HtmlEdit, Qt::Key_End, Qt::ControlModifier);
        ASSERT_TRUE(Refreshed(D));
        EXPECT_TRUE(Near(400)) << Shown().toStdString();
        Key(D.HtmlEdit, Qt::Key_Home, Qt::ControlModifier);
        ASSERT_TRUE(Refreshed(D));
        EXPECT_EQ(Scroll->value(), 0);
        D.CancelButton->Click();
    });
}

// A long text comes from the worker when the view is switched on; beyond the
// size the view follows, it shows a note in place of the page until the text
// is short enough again.
TEST_F(EditorLivePreviewTest, LongTextsRenderOnTheWorkerAndTooLongOnesGetANote) {
    const auto Paragraphs = [](int Count) {
        QStringList Lines;
        for (int I = 1; I <= Count; ++I)
            Lines << QStringLiteral("<p>paragraph %1 of the page</p>").arg(I);
        return Lines.join(QStringLiteral("\r\n"));
    };
    Dialog->HtmlEdit->SetText(Paragraphs(3000));
    RunModal([&](TfrmQVHTMLEditor& D) {
        Click(D.LivePreviewBox);
        ASSERT_TRUE(Refreshed(D));
        EXPECT_TRUE(D.LivePreview->RenderedText().startsWith(QStringLiteral("paragraph 1 of")));
        EXPECT_TRUE(D.LivePreview->RenderedText().contains(QStringLiteral("paragraph 3000 of")));

        D.HtmlEdit->SetText(Paragraphs(20000));
        ASSERT_TRUE(Refreshed(D));
        EXPECT_TRUE(D.LivePreview->RenderedText().startsWith(
            QStringLiteral("The live preview follows texts of up to")))
            << D.LivePreview->RenderedText().left(200).toStdString();
        EXPECT_TRUE(D.LivePreview->RenderedText().contains(QStringLiteral("The Preview page")));

        D.HtmlEdit->SetText(QStringLiteral("<b>short</b> again"));
        ASSERT_TRUE(Refreshed(D));
        EXPECT_EQ(D.LivePreview->RenderedText(), QStringLiteral("short again"));
        D.CancelButton->Click();
    });
}

// The view narrows the source beside it, whose lines then wrap anew: the
// paragraph at the top of the source stays there, on the way in and out.
TEST_F(EditorLivePreviewTest, ShowingAndHidingItKeepsTheSourceWhereItWas) {
    QStringList Lines;
    for (int I = 1; I <= 2000; ++I)
        Lines << QStringLiteral("<p>paragraph %1, long enough to wrap once the preview narrows "
                                "the source beside it</p>")
                     .arg(I);
    Dialog->HtmlEdit->SetText(Lines.join(QStringLiteral("\r\n")));
    RunModal([](TfrmQVHTMLEditor& D) {
        D.HtmlEdit->SetSelStart(int(D.HtmlEdit->Perform(Platform::EM_LINEINDEX, 1499)));
        QTest::qWait(50);
        const auto TopLine = [&D] {
            const QTextDocument* Text = D.HtmlEdit->Editor()->document();
            return Text->findBlock(D.HtmlEdit->VisibleRange().first).blockNumber() + 1;
        };
        const int Before = TopLine();
        ASSERT_GT(Before, 1400);
        Click(D.LivePreviewBox);
        QTest::qWait(50);
        EXPECT_EQ(TopLine(), Before);
        Click(D.LivePreviewBox);
        QTest::qWait(50);
        EXPECT_EQ(TopLine(), Before);
        D.CancelButton->Click();
    });
}

TEST_F(EditorLivePreviewTest, PreviewPageStaysASnapshotAndTheConfirmedTextIsAsTyped) {
    Dialog->HtmlEdit->SetText(QStringLiteral("<i>a</i>\r\nb"));
    const auto Result = RunModal([](TfrmQVHTMLEditor& D) {
        Click(D.LivePreviewBox);
        D.Tabs->SetActivePage(D.PreviewPage);
        D.Tabs->SetActivePage(D.EditorPage);
        D.HtmlEdit->SetSelStart(0);
        Type(D, QStringLiteral("<u>c</u>"));
        Key(D.HtmlEdit, Qt::Key_Return);
        ASSERT_TRUE(Refreshed(D));
        EXPECT_EQ(D.Preview->GetHTMLText(), QStringLiteral("<i>a</i>\r\nb"));
        EXPECT_EQ(D.LivePreview->GetHTMLText(), D.HtmlEdit->Text());
        Key(D.HtmlEdit, Qt::Key_Return, Qt::ControlModifier);
    });
    EXPECT_EQ(Result, Platform::mrOk);
    EXPECT_EQ(Dialog->HtmlEdit->Text(), QStringLiteral("<u>c</u>\r\n<i>a</i>\r\nb"));
}

} // namespace
} // namespace QV::Tests
