// The source editor's keys, closing paths, Execute, preview, word wrap and
// tool bar images.
#include "tests/design/editor/EditorFixture.h"

#include "platform/controls/Clipbrd.h"
#include "platform/controls/ImgList.h"

#include <QApplication>
#include <QDialog>
#include <QImage>
#include <QPixmap>
#include <QTextEdit>
#include <algorithm>

namespace QV::Tests {
namespace {

using namespace Platform;

// One key chord and the modal result it must close the dialog with.
struct KeyCase {
    const char* Name;
    Qt::Key Key;
    Qt::KeyboardModifiers Modifiers;
    TModalResult Expected;
};

// Test listings name a case by its name.
void PrintTo(const KeyCase& Case, std::ostream* Os) {
    *Os << Case.Name;
}

// Joins the dialog fixture with the parameter, so the test body runs once per KeyCase with Dialog
// at hand.
class EditorKeyTest : public EditorTest, public testing::WithParamInterface<KeyCase> {};

// The dialog is run once for each target, and the key goes straight to that control's widget. The
// tag list must pass it on just as the source pane does.
TEST_P(EditorKeyTest, ClosesFromTheSourcePaneAndFromTheTagList) {
    for (TControl* Target :
         {static_cast<TControl*>(Dialog->HtmlEdit), static_cast<TControl*>(Dialog->TagList)}) {
        const TModalResult R =
            RunModal([&](TfrmQVHTMLEditor&) { Key(Target, GetParam().Key, GetParam().Modifiers); });
        EXPECT_EQ(R, GetParam().Expected) << GetParam().Name;
    }
}

// The keypad's Enter arrives as Key_Enter with the keypad modifier, not as Key_Return, so it needs
// a case of its own. Shift must not change what Ctrl+Enter or Escape does.
INSTANTIATE_TEST_SUITE_P(
    Keys, EditorKeyTest,
    testing::Values(
        KeyCase{"CtrlEnter", Qt::Key_Return, Qt::ControlModifier, mrOk},
        KeyCase{"CtrlShiftEnter", Qt::Key_Return, Qt::ControlModifier | Qt::ShiftModifier, mrOk},
        KeyCase{"CtrlKeypadEnter", Qt::Key_Enter, Qt::ControlModifier | Qt::KeypadModifier, mrOk},
        KeyCase{"Escape", Qt::Key_Escape, Qt::NoModifier, mrCancel},
        KeyCase{"ShiftEscape", Qt::Key_Escape, Qt::ShiftModifier, mrCancel}),
    [](const auto& Info) { return std::string(Info.param.Name); });

TEST_F(EditorTest, EnterAloneIsANewLineAndKeepsTheDialogOpen) {
    // With the caret between the two letters, Enter splits them, so the text ends as "a\r\nb". A
    // key that was ignored or that closed the dialog would leave "ab".
    Dialog->HtmlEdit->SetText(QStringLiteral("ab"));
    Dialog->HtmlEdit->SetSelStart(1);
    const TModalResult R = RunModal([](TfrmQVHTMLEditor& D) {
        D.HtmlEdit->SetFocus();
        Key(D.HtmlEdit, Qt::Key_Return);
        EXPECT_EQ(D.ModalResult(), mrNone);
        EXPECT_TRUE(D.Showing());
        D.CancelButton->Click();
    });
    EXPECT_EQ(R, mrCancel);
    EXPECT_EQ(Dialog->HtmlEdit->Text(), QStringLiteral("a\r\nb"));
}

// Ctrl+G asks for a line and puts the caret at its start; a number past the
// end goes to the last line, and what is no number says so and moves nothing.
TEST_F(EditorTest, CtrlGGoesToALine) {
    Dialog->HtmlEdit->SetText(QStringLiteral("one\r\ntwo\r\nthree"));
    RunModal([](TfrmQVHTMLEditor& D) {
        const std::pair<const char*, int> Asked[] = {{"2", 4}, {" 3 ", 8}, {"99", 8}, {"1", 0}};
        for (const auto& [Answer, Caret] : Asked) {
            // The answer is queued before the key is sent, because the prompt has to find it while
            // the key is being handled.
            Platform::TestSeam::QueueInputAnswer(QString::fromLatin1(Answer));
            Key(D.HtmlEdit, Qt::Key_G, Qt::ControlModifier);
            EXPECT_EQ(D.HtmlEdit->SelStart(), Caret) << Answer;
        }
        // The prompt names the range, which comes from the three lines in the pane.
        EXPECT_EQ(Platform::TestSeam::LastMessage(), QStringLiteral("Line (1 to 3):"));
        // Position 5 is inside the second line, so a jump to the start of any line would show in
        // the check further down.
        D.HtmlEdit->SetSelStart(5);
        Platform::TestSeam::QueueInputAnswer(QStringLiteral("two"));
        // Two boxes come up for a bad answer, the prompt and then the message, so an answer is
        // queued for each.
        Platform::TestSeam::QueueMessageAnswer(Platform::TMsgDlgBtn::mbOK);
        Key(D.HtmlEdit, Qt::Key_G, Qt::ControlModifier);
        EXPECT_EQ(Platform::TestSeam::LastMessage(),
                  QStringLiteral("\"two\" is not a line number."));
        // An empty optional stands for a cancelled prompt. The caret check after it covers both
        // this case and the answer that was no number.
        Platform::TestSeam::QueueInputAnswer(std::nullopt);
        Key(D.HtmlEdit, Qt::Key_G, Qt::ControlModifier);
        EXPECT_EQ(D.HtmlEdit->SelStart(), 5);
        EXPECT_EQ(D.HtmlEdit->Text(), QStringLiteral("one\r\ntwo\r\nthree"));
        D.SetModalResult(Platform::mrCancel);
    });
}

TEST_F(EditorTest, ButtonsAndCloseBoxSetTheirResults) {
    EXPECT_EQ(RunModal([](TfrmQVHTMLEditor& D) { D.OKButton->Click(); }), mrOk);
    EXPECT_EQ(RunModal([](TfrmQVHTMLEditor& D) { D.CancelButton->Click(); }), mrCancel);
    // Closing the window counts as cancelling, so a caller has just the two results to handle.
    EXPECT_EQ(RunModal([](TfrmQVHTMLEditor& D) { D.Window()->close(); }), mrCancel);
    // A real mouse click goes through the button's widget, which Click in the first two checks
    // need not do.
    EXPECT_EQ(RunModal([](TfrmQVHTMLEditor& D) {
                  QTest::mouseClick(D.OKButton->Widget(), Qt::LeftButton);
              }),
              mrOk);
}

TEST_F(EditorTest, OpensOnTheEditPageWithTheSourcePaneFocusedAndTheEditorButtonHidden) {
    RunModal([](TfrmQVHTMLEditor& D) {
        EXPECT_EQ(D.Tabs->ActivePage(), D.EditorPage);
        EXPECT_EQ(D.Window()->focusWidget(), D.HtmlEdit->Widget());
        // QWidget::isVisible is false for everything in a hidden window, so this is asked while
        // the dialog is up, with the OK button as the counterpart that must be visible.
        EXPECT_FALSE(D.EditorXButton->Widget()->isVisible());
        EXPECT_TRUE(D.OKButton->Widget()->isVisible());
        D.CancelButton->Click();
    });
    // After closing, the control's own flag is asked, as the widget's answer would prove nothing
    // by then.
    EXPECT_FALSE(Dialog->EditorXButton->Visible());
}

TEST_F(EditorTest, ExecuteReturnsTheTextOnlyWhenConfirmed) {
    // Execute is static and runs a dialog of its own, not the fixture's Dialog. It returns once
    // that dialog is closed, so the script has to be queued first; the cast relies on the form
    // being the editor.
    auto Execute = [](std::function<void(TfrmQVHTMLEditor&)> Script) {
        TestSeam::QueueModalScript(
            [Script](TForm& F) { Script(static_cast<TfrmQVHTMLEditor&>(F)); });
        return TfrmQVHTMLEditor::Execute();
    };
    EXPECT_EQ(Execute([](TfrmQVHTMLEditor& D) {
                  D.HtmlEdit->SetText(QStringLiteral("<b>x</b>"));
                  D.OKButton->Click();
              }),
              QStringLiteral("<b>x</b>"));
    EXPECT_EQ(Execute([](TfrmQVHTMLEditor& D) {
                  D.HtmlEdit->SetText(QStringLiteral("<b>x</b>"));
                  Key(D.HtmlEdit, Qt::Key_Escape);
              }),
              QString());
    EXPECT_EQ(Execute([](TfrmQVHTMLEditor& D) { D.Window()->close(); }), QString());
    // Confirming an empty pane gives an empty string, the same as cancelling, so the caller cannot
    // tell the two apart. It also shows that no text is left over from the earlier runs.
    EXPECT_EQ(Execute([](TfrmQVHTMLEditor& D) { D.OKButton->Click(); }), QString());
}

TEST_F(EditorTest, PreviewIsASnapshotTakenWhenThePageIsShown) {
    Dialog->HtmlEdit->SetText(QStringLiteral("<b>first</b>"));
    RunModal([](TfrmQVHTMLEditor& D) {
        D.Tabs->SetActivePage(D.PreviewPage);
        EXPECT_EQ(D.Preview->GetHTMLText(), QStringLiteral("<b>first</b>"));
        EXPECT_EQ(D.Preview->RenderedText(), QStringLiteral("first"));
        // Changing the pane while the preview page is up must not reach the preview. Leaving the
        // page and coming back takes the new snapshot.
        D.HtmlEdit->SetText(QStringLiteral("second"));
        EXPECT_EQ(D.Preview->GetHTMLText(), QStringLiteral("<b>first</b>"));
        D.Tabs->SetActivePage(D.EditorPage);
        D.Tabs->SetActivePage(D.PreviewPage);
        EXPECT_EQ(D.Preview->RenderedText(), QStringLiteral("second"));
        D.CancelButton->Click();
    });
}

TEST_F(EditorTest, WordWrapTogglesAtOnceWithoutHandingTheTextOver) {
    EXPECT_TRUE(Dialog->WordWrap->Checked());
    EXPECT_TRUE(Dialog->Preview->WordWrap());
    Dialog->HtmlEdit->SetText(QStringLiteral("<p>kept</p>"));
    // Showing the page hands over "kept"; the text set afterwards stays in the pane. The preview
    // must then still hold the first text after the toggle, which proves that wrapping alone was
    // changed.
    Dialog->Tabs->SetActivePage(Dialog->PreviewPage);
    Dialog->HtmlEdit->SetText(QStringLiteral("not handed over"));
    // Aims at the box itself, 4 pixels from the left edge and at half height.
    QTest::mouseClick(Dialog->WordWrap->Widget(), Qt::LeftButton, {},
                      QPoint(4, Dialog->WordWrap->Height() / 2));
    EXPECT_FALSE(Dialog->WordWrap->Checked());
    EXPECT_FALSE(Dialog->Preview->WordWrap());
    EXPECT_EQ(Dialog->Preview->GetHTMLText(), QStringLiteral("<p>kept</p>"));
    // Setting the box from code must reach the preview too, not just a click.
    Dialog->WordWrap->SetChecked(true);
    EXPECT_TRUE(Dialog->Preview->WordWrap());
}

TEST_F(EditorTest, EveryDialogStartsFresh) {
    Dialog->WordWrap->SetChecked(false);
    Dialog->Tabs->SetActivePage(Dialog->PreviewPage);
    // The second dialog is made while the first one still has its changed settings, so state
    // shared between instances would show here.
    TfrmQVHTMLEditor Second(nullptr);
    EXPECT_TRUE(Second.WordWrap->Checked());
    EXPECT_EQ(Second.Tabs->ActivePage(), Second.EditorPage);
    EXPECT_TRUE(Second.HtmlEdit->Text().isEmpty());
}

TEST_F(EditorTest, ClipboardButtonsCutCopyAndPasteTheSelection) {
    Dialog->HtmlEdit->SetText(QStringLiteral("hello world"));
    Dialog->HtmlEdit->SetSelStart(0);
    Dialog->HtmlEdit->SetSelLength(5);
    Dialog->CopyBtn->Click();
    EXPECT_EQ(Clipboard()->AsText(), QStringLiteral("hello"));
    Dialog->CutBtn->Click();
    EXPECT_EQ(Dialog->HtmlEdit->Text(), QStringLiteral(" world"));
    // The cut left six characters, " world", so 6 is the end of the text and "hello" is pasted
    // behind it.
    Dialog->HtmlEdit->SetSelStart(6);
    Dialog->PasteBtn->Click();
    EXPECT_EQ(Dialog->HtmlEdit->Text(), QStringLiteral(" worldhello"));
}

// Counts the paints of every widget in one window.
class TPaintCounter : public QObject {
public:
    // The filter sits on the application, so it sees the events of all widgets, children made
    // later included, and FWindow picks out those that belong to the window.
    explicit TPaintCounter(QWidget* Window) : FWindow(Window) {
        QApplication::instance()->installEventFilter(this);
    }
    ~TPaintCounter() override { QApplication::instance()->removeEventFilter(this); }
    int Paints = 0;

protected:
    // Returns false so that the event goes on to its widget; counting must not change what is
    // painted. The type is checked before the cast because an application filter also sees objects
    // that are no widgets.
    bool eventFilter(QObject* Watched, QEvent* Event) override {
        if (Event->type() == QEvent::Paint && Watched->isWidgetType() &&
            static_cast<QWidget*>(Watched)->window() == FWindow)
            ++Paints;
        return false;
    }

private:
    QWidget* FWindow;
};

// Once a resize has been drawn, the dialog has nothing left to paint: no
// paint or layout may ask for the next one.
TEST_F(EditorTest, TheDialogGoesIdleAfterAResize) {
    QString Text;
    for (int I = 0; I < 200; ++I)
        Text += QStringLiteral("<p align=\"center\">line <b>%1</b> <~~Var></p>\n").arg(I);
    Dialog->HtmlEdit->SetText(Text);
    // A blinking caret would paint twice a second on its own.
    const int FlashTime = QApplication::cursorFlashTime();
    // Zero turns the blinking off for the whole application, which is why the old value is put
    // back after the run.
    QApplication::setCursorFlashTime(0);
    const TModalResult R = RunModal([](TfrmQVHTMLEditor& D) {
        TPaintCounter Counter(D.Window());
        for (const QSize Size : {QSize(900, 700), QSize(500, 400), QSize(700, 600)}) {
            D.Window()->resize(Size);
            // The first wait lets the resize be laid out and drawn. The count is then reset, and
            // the second wait must pass without a single paint.
            QTest::qWait(300);
            Counter.Paints = 0;
            QTest::qWait(300);
            EXPECT_EQ(Counter.Paints, 0) << Size.width() << "x" << Size.height();
        }
        D.CancelButton->Click();
    });
    QApplication::setCursorFlashTime(FlashTime);
    EXPECT_EQ(R, mrCancel);
}

// The images are red and grey glyphs; any opaque white would show as a patch
// on a tool bar that is not white.
TEST_F(EditorTest, ToolBarImagesHaveNoWhiteOnTheirTransparentBackground) {
    const TImageList& Images = *Dialog->ToolbarImages;
    ASSERT_EQ(Images.Count(), 6);
    for (int I = 0; I < Images.Count(); ++I)
        for (int Size : {16, 32}) {
            // The size of the image itself bounds the loops, as an icon may return a pixmap that
            // differs from the size asked for.
            const QImage Image = Images.Icon(I).pixmap(Size).toImage();
            int Opaque = 0;
            int White = 0;
            for (int Y = 0; Y < Image.height(); ++Y)
                for (int X = 0; X < Image.width(); ++X) {
                    const QColor C = Image.pixelColor(X, Y);
                    // Pixels less than half opaque belong to the background or to soft edges and
                    // are left out.
                    if (C.alpha() < 128)
                        continue;
                    ++Opaque;
                    // A pixel is white when its weakest channel is at least 224. Light grey (230,
                    // 230, 230) counts, pure red (255, 0, 0) does not, since its weakest channel
                    // is 0.
                    if (std::min({C.red(), C.green(), C.blue()}) >= 224)
                        ++White;
                }
            // An image with nothing on it would pass the white check, so more opaque pixels than
            // one row of the asked size are required.
            EXPECT_GT(Opaque, Size) << "image " << I << " at " << Size;
            EXPECT_EQ(White, 0) << "image " << I << " at " << Size;
        }
}

} // namespace
} // namespace QV::Tests
