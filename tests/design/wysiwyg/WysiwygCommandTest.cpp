// The tool bar's editing commands, the find button and the check buttons
// that follow the caret, through the dialog's handlers and the keys.
#include "WysiwygFixture.h"

#include "platform/browser/FindDialog.h"

#include <QApplication>
#include <QFile>
#include <QImage>
#include <QToolButton>

namespace QV::Tests {
namespace {

using namespace Platform;

// Presses the dialog's tool buttons or sends keys, then checks which commands reach the document,
// what the text becomes and which check buttons are down. One group of tests puts a recorder in
// front of the engine's document, so commands are noted but the text stays as it was; the other
// lets the engine run them and reads the text back. The text has to be loaded before recording
// starts, because the recorder keeps the first engine document it meets. It comes into being only
// when a document is next asked for, so a test that needs it earlier asks for one itself.
struct SentCommand {
    QString Name;
    bool ShowUI;
    OleVariant Value;
};

// Stands in front of the engine's document: records the commands instead of
// running them, and passes the state queries on, recording them too.
class TRecordingDocument : public IHTMLDocument2, public IOleCommandTarget {
public:
    explicit TRecordingDocument(std::shared_ptr<IHTMLDocument2> Engine)
        : FEngine(std::move(Engine)) {}
    std::shared_ptr<IHTMLElement> body() override { return FEngine->body(); }
    bool execCommand(const String& cmdID, bool showUI, const OleVariant& value) override {
        // Noted before the failure is thrown, so a command that fails still counts as sent.
        Sent.push_back({cmdID, showUI, value});
        if (Failure)
            throw EOleException(QStringLiteral("Invalid argument"), E_INVALIDARG);
        return true;
    }
    bool queryCommandState(const String& cmdID) override {
        Queried.push_back(cmdID);
        // The answer comes from the real document, so the check buttons still show the formatting
        // at the caret while commands are held back.
        return FEngine->queryCommandState(cmdID);
    }
    HRESULT Exec(const TGUID*, quint32, quint32, const OleVariant&, OleVariant*) override {
        return S_OK;
    }

    std::vector<SentCommand> Sent;
    QStringList Queried;
    // Once set, each later execCommand throws, until the flag is cleared.
    bool Failure = false;

private:
    std::shared_ptr<IHTMLDocument2> FEngine;
};

// An HTML document that offers no command target.
class TPlainDocument : public IHTMLDocument2 {
public:
    std::shared_ptr<IHTMLElement> body() override { return nullptr; }
    bool execCommand(const String&, bool, const OleVariant&) override { return false; }
    bool queryCommandState(const String&) override { return false; }
};

class CommandTest : public WysiwygTest {
protected:
    void TearDown() override {
        // The wrapper from Record captures this fixture, so it has to go before the fixture does.
        TestSeam::WrapDocuments({});
        WysiwygTest::TearDown();
    }
    // Every document handed out from now on is the one recorder.
    void Record() {
        TestSeam::WrapDocuments([this](std::shared_ptr<IDispatch> Engine) {
            // Made on the first request and reused afterwards, so Sent and Queried gather
            // everything across requests. A later engine document would be ignored here.
            if (!Recorder)
                Recorder =
                    std::make_shared<TRecordingDocument>(InterfaceCast<IHTMLDocument2>(Engine));
            // The cast names IHTMLDocument2 as the base through which IDispatch is reached. The
            // pointer handed out shares ownership with the fixture, which can therefore read the
            // record afterwards.
            return std::static_pointer_cast<IDispatch>(
                std::static_pointer_cast<IHTMLDocument2>(Recorder));
        });
    }
    // Null after Record until a document is requested.
    std::shared_ptr<TRecordingDocument> Recorder;
};

// Clicks a tool button as a person does: a check button changes its state.
void Press(TToolButton* Button) {
    // A checkable QToolButton toggles before it emits clicked, so the handler already sees the new
    // state; Bold therefore sends true on the first press.
    static_cast<QToolButton*>(Button->Widget())->click();
}

struct ButtonCommand {
    const char* Button;
    const char* Command;
    bool ShowUI;
    // In the two colour rows this is also the answer given to the colour dialog. 16711680 is
    // 0xFF0000, which is blue because red sits in the low byte; 255 is red.
    OleVariant Value;
};

void PrintTo(const ButtonCommand& Case, std::ostream* Os) {
    *Os << Case.Button;
}

const ButtonCommand ButtonCommands[] = {
    {"btnIndentRight", "Indent", true, 0},
    {"btnIndentLeft", "Outdent", true, 0},
    {"btnBulletedList", "insertunorderedlist", false, 0},
    {"btnNumberedList", "insertorderedlist", false, 0},
    {"btnAlignLeft", "JustifyLeft", true, 0},
    {"btnAlignCenter", "JustifyCenter", true, 0},
    {"btnAlignRight", "JustifyRight", true, 0},
    {"btnBold", "Bold", false, true}, // the button went down with the click
    {"btnItalic", "Italic", false, 0},
    {"btnUnderline", "Underline", true, 0},
    {"btnBGColor", "BackColor", true, 16711680}, // blue
    {"btnFGColor", "ForeColor", true, 255},      // red
    {"btnCut", "Cut", true, 0},
    {"btnCopy", "Copy", true, 0},
    {"btnPaste", "Paste", true, 0},
    {"btnUndo", "Undo", true, 0},
    {"btnRedo", "Redo", true, 0},
    {"btnInsertLink", "createlink", true, 0},
    {"btnInsertImage", "InsertImage", true, 0},
};

class ButtonCommandTest : public CommandTest, public testing::WithParamInterface<ButtonCommand> {};

TEST_P(ButtonCommandTest, ButtonSendsItsCommandOnce) {
    Dialog->EditText(QStringLiteral("<p>text</p>"));
    Record();
    // Queued before the press because the dialog is answered during the click. Every row queues
    // its own value, so the colour rows must send back exactly the number that was picked.
    TestSeam::QueueColorAnswer(GetParam().Value.toInt());
    auto* Button = Dialog->findChild<TToolButton*>(QString::fromLatin1(GetParam().Button));
    ASSERT_TRUE(Button);
    Press(Button);
    // Still null if the handler never asked for a document, which would make the next lines
    // dereference nothing.
    ASSERT_TRUE(Recorder);
    ASSERT_EQ(Recorder->Sent.size(), 1u);
    const SentCommand& Sent = Recorder->Sent.front();
    EXPECT_EQ(Sent.Name, QString::fromLatin1(GetParam().Command));
    EXPECT_EQ(Sent.ShowUI, GetParam().ShowUI);
    // The type is checked apart from the value, so a bool false sent in place of the integer 0
    // fails here, however the comparison below treats the two.
    EXPECT_EQ(Sent.Value.typeId(), GetParam().Value.typeId());
    EXPECT_EQ(Sent.Value, GetParam().Value);
    EXPECT_TRUE(Errors.empty());
}

INSTANTIATE_TEST_SUITE_P(Buttons, ButtonCommandTest, testing::ValuesIn(ButtonCommands),
                         [](const auto& Info) { return std::string(Info.param.Button); });

// Reads the same with red or blue in the low byte, so the test does not depend on the byte order.
constexpr TColor Green = 0x00FF00;

TEST_F(CommandTest, ColourDialogIsSharedAndRemembersOnlyConfirmedColours) {
    Dialog->EditText(QStringLiteral("<p>text</p>"));
    Record();
    // Brings the recorder into being now, so the check after the cancelled press does not rely on
    // that press asking for a document.
    Dialog->wbBrowser->Document();
    TestSeam::QueueColorAnswer(std::nullopt);
    Press(Dialog->btnFGColor);
    EXPECT_EQ(TestSeam::LastColorOffered(), clBlack);
    ASSERT_TRUE(Recorder);
    EXPECT_TRUE(Recorder->Sent.empty()) << "a cancelled dialog sends nothing";

    TestSeam::QueueColorAnswer(Green);
    // Confirmed through the background button; the text button must then be offered the same
    // green, which shows that both share one dialog.
    Press(Dialog->btnBGColor);
    EXPECT_EQ(TestSeam::LastColorOffered(), clBlack);
    TestSeam::QueueColorAnswer(std::nullopt);
    Press(Dialog->btnFGColor);
    EXPECT_EQ(TestSeam::LastColorOffered(), Green);
    TestSeam::QueueColorAnswer(std::nullopt);
    Press(Dialog->btnFGColor);
    EXPECT_EQ(TestSeam::LastColorOffered(), Green) << "a cancel keeps the colour";
    // Four presses, of which only the second was confirmed.
    ASSERT_EQ(Recorder->Sent.size(), 1u);
    EXPECT_EQ(Recorder->Sent.front().Value, OleVariant(qint32(0x00FF00)));
}

TEST_F(CommandTest, WithoutADocumentNoHandlerDoesAnything) {
    Dialog->EditText(QStringLiteral("<p>text</p>"));
    TestSeam::WrapDocuments([](std::shared_ptr<IDispatch>) { return nullptr; });
    // One answer for each of the two colour buttons in the loop. A cancel would send nothing
    // anyway and so would prove nothing about the missing document.
    TestSeam::QueueColorAnswer(clRed);
    TestSeam::QueueColorAnswer(clRed);
    for (TToolButton* B : Dialog->tlb_Edit->Buttons())
        if (B != Dialog->ToolButton5 && B != Dialog->ToolButton2)
            Press(B);
    // The state handler is called directly, since it too must cope with a null document.
    Dialog->wbBrowserCommandStateChange(Dialog->wbBrowser, CSC_UPDATECOMMANDS, true);
    // GetText needs the real document, so the wrapper goes before the text is compared.
    TestSeam::WrapDocuments({});
    EXPECT_TRUE(Errors.empty());
    EXPECT_EQ(Dialog->GetText(), QStringLiteral("<p>text</p>\n"));
    EXPECT_EQ(Dialog->wbBrowser->Widget()->findChild<TFindDialog*>(), nullptr);
}

TEST_F(CommandTest, FindWithoutACommandTargetDoesNothing) {
    Dialog->EditText(QStringLiteral("<p>text</p>"));
    TestSeam::WrapDocuments(
        [](std::shared_ptr<IDispatch>) { return std::make_shared<TPlainDocument>(); });
    Press(Dialog->btnFind);
    EXPECT_TRUE(Errors.empty());
    EXPECT_EQ(Dialog->wbBrowser->Widget()->findChild<TFindDialog*>(), nullptr);
    // With the engine's document back, the same button opens the dialog, so the silence above came
    // from the missing command target.
    TestSeam::WrapDocuments({});
    Press(Dialog->btnFind);
    auto* Find = Dialog->wbBrowser->Widget()->findChild<TFindDialog*>();
    ASSERT_TRUE(Find);
    EXPECT_TRUE(Find->isVisible());
}

// The error goes to the error display; the dialog stays open.
TEST_F(CommandTest, FailingCommandIsReportedAndTheDialogStaysOpen) {
    Dialog->EditText(QStringLiteral("<p>text</p>"));
    Record();
    // Starts at a value other than mrNone, so the check fails if the script never gets as far as
    // reading the result.
    TModalResult WhileOpen = -1;
    const TModalResult Result = RunModal([&](TQVHTMLWysiwygEditDlg& D) {
        // Creates the recorder; without this request the next line would dereference null.
        D.wbBrowser->Document();
        Recorder->Failure = true;
        Press(D.btnItalic);
        // Read before OK is clicked, because that click sets the result itself.
        WhileOpen = D.ModalResult();
        D.OKButton->Click();
    });
    EXPECT_EQ(WhileOpen, mrNone);
    EXPECT_EQ(Result, mrOk);
    ASSERT_EQ(Errors.size(), 1u);
    EXPECT_TRUE(Errors.front().contains(QStringLiteral("Invalid argument")));
}

// A report about the navigation buttons re-reads the states all the same.
TEST_F(CommandTest, EveryStateEventReadsAllEightStatesInOrder) {
    Dialog->EditText(QStringLiteral("<p style=\"text-align: right\"><b>text</b></p>"));
    Probe(Dialog->wbBrowser, QStringLiteral("getSelection().collapse(document.querySelector('b')."
                                            "firstChild, 2)"));
    // Only the call below reads the states.
    Dialog->wbBrowser->OnCommandStateChange = nullptr;
    Record();
    // Put down by hand although the caret is not in italic text, so the handler must also release
    // buttons and not just press them.
    Dialog->btnItalic->SetDown(true);
    Dialog->wbBrowserCommandStateChange(Dialog->wbBrowser, CSC_NAVIGATEBACK, false);
    ASSERT_TRUE(Recorder);
    // The whole list is compared, so a state that is skipped, repeated or read out of turn fails.
    EXPECT_EQ(Recorder->Queried,
              QStringList({"Bold", "Underline", "Italic", "JustifyLeft", "JustifyRight",
                           "JustifyCenter", "insertunorderedlist", "insertorderedlist"}));
    EXPECT_TRUE(Dialog->btnBold->Down());
    EXPECT_FALSE(Dialog->btnItalic->Down());
    EXPECT_TRUE(Dialog->btnAlignRight->Down());
    EXPECT_FALSE(Dialog->btnAlignLeft->Down());
}

// The down states of the eight check buttons, in the order of the tool bar.
QString DownStates(TQVHTMLWysiwygEditDlg& D) {
    QString States;
    for (TToolButton* B : {D.btnBulletedList, D.btnNumberedList, D.btnAlignLeft, D.btnAlignCenter,
                           D.btnAlignRight, D.btnBold, D.btnItalic, D.btnUnderline})
        States += B->Down() ? QLatin1Char('1') : QLatin1Char('0');
    return States;
}

// Moving the caret is enough: the engine reports the change itself.
TEST_F(WysiwygTest, CheckButtonsFollowTheCaret) {
    Dialog->EditText(QStringLiteral(
        "<ol><li>item</li></ol><p>plain</p><p style=\"text-align: center\"><i>centred</i></p>"));
    struct Place {
        const char* Selector;
        const char* States; // lists, alignment, bold italic underline
    };
    // In "01100000" the numbered list and left alignment are down; in "00010010" it is centre and
    // italic. The list item comes up again at the end to show that the buttons also return from
    // centred italic.
    for (const Place& P : {Place{"li", "01100000"}, Place{"p", "00100000"}, Place{"i", "00010010"},
                           Place{"li", "01100000"}}) {
        SCOPED_TRACE(P.Selector);
        Probe(Dialog->wbBrowser,
              QStringLiteral("getSelection().collapse(document.querySelector('%1').firstChild, 2)")
                  .arg(QLatin1String(P.Selector)));
        // The engine's report arrives some time after the caret moves, so the states are polled
        // rather than read once.
        EXPECT_TRUE(
            QTest::qWaitFor([&] { return DownStates(*Dialog) == QLatin1String(P.States); }, 5000))
            << DownStates(*Dialog).toStdString();
    }
    EXPECT_TRUE(Errors.empty());
}

// Sends a key to whatever has the focus inside the document.
void Key(Qt::Key K, Qt::KeyboardModifiers Modifiers = Qt::NoModifier) {
    // Looks up the focus widget for each key, so the document must already have the focus.
    QTest::keyClick(QApplication::focusWidget(), K, Modifiers);
}

TEST_F(WysiwygTest, KeysInTheDocumentEditAndEscapeCancels) {
    Dialog->EditText(QStringLiteral("<p>one</p>"));
    QString AfterEnter;
    const TModalResult Result = RunModal([&](TQVHTMLWysiwygEditDlg& D) {
        FocusDocument(D, QStringLiteral(
                             "getSelection().collapse(document.querySelector('p').firstChild, 3)"));
        Key(Qt::Key_Return);
        // The page handles keys asynchronously; the new paragraph must exist before typing goes
        // on.
        ASSERT_TRUE(QTest::qWaitFor(
            [&] {
                return Probe(D.wbBrowser, QStringLiteral("document.querySelectorAll('p').length"))
                           .toInt() == 2;
            },
            5000));
        ASSERT_EQ(D.ModalResult(), mrNone) << "Enter in the document closed the dialog";
        // Nothing is selected, so the three shortcuts set the formatting for the letters typed
        // next.
        Key(Qt::Key_B, Qt::ControlModifier);
        Key(Qt::Key_I, Qt::ControlModifier);
        Key(Qt::Key_U, Qt::ControlModifier);
        QTest::keyClicks(QApplication::focusWidget(), QStringLiteral("two"));
        EXPECT_TRUE(QTest::qWaitFor([&] { return DownStates(D).endsWith("111"); }, 5000))
            << DownStates(D).toStdString();
        // Waits for the last letter as well, so the copy taken below holds the complete word.
        EXPECT_TRUE(
            QTest::qWaitFor([&] { return D.GetText().contains(QStringLiteral("two</u>")); }, 5000));
        // Copied while the dialog is still open, before Escape cancels it.
        AfterEnter = D.GetText();
        Key(Qt::Key_Escape);
        EXPECT_TRUE(QTest::qWaitFor([&] { return D.ModalResult() != mrNone; }, 5000));
    });
    EXPECT_EQ(Result, mrCancel);
    EXPECT_EQ(AfterEnter, QStringLiteral("<p>one</p><p><b><i><u>two</u></i></b></p>\n"));
    EXPECT_TRUE(Errors.empty());
}

TEST_F(WysiwygTest, LinkAndImageComeFromTheEnginesDialogs) {
    const QString Picture = TempDir.filePath(QStringLiteral("picture.png"));
    // The width of 7 is what the page must report at the end; an image that failed to load would
    // report 0.
    QImage Image(7, 5, QImage::Format_RGB32);
    Image.fill(Qt::red);
    ASSERT_TRUE(Image.save(Picture));
    Dialog->EditText(QStringLiteral("<p>one two</p>"));
    // "one " fills offsets 0 to 3, so 4 to 7 covers "two".
    const QString SelectTwo = QStringLiteral(R"(
        const text = document.querySelector('p').firstChild;
        getSelection().setBaseAndExtent(text, 4, text, 7);)");
    Probe(Dialog->wbBrowser, SelectTwo);
    TestSeam::QueueLinkAnswer(std::nullopt);
    Dialog->btnInsertLink->Click();
    EXPECT_EQ(Dialog->GetText(), QStringLiteral("<p>one two</p>\n")) << "a cancel links nothing";
    TestSeam::QueueLinkAnswer(QStringLiteral("https://example.com/two"));
    // Relies on the selection having survived the cancelled dialog, as it is not set again.
    Dialog->btnInsertLink->Click();
    EXPECT_EQ(Dialog->GetText(),
              QStringLiteral("<p>one <a href=\"https://example.com/two\">two</a></p>\n"));

    // Puts the caret before the first child of the paragraph, so the image must land ahead of
    // "one".
    Probe(Dialog->wbBrowser,
          QStringLiteral("getSelection().collapse(document.querySelector('p'), 0)"));
    TestSeam::QueueImageAnswer(std::nullopt);
    Dialog->btnInsertImage->Click();
    EXPECT_FALSE(Dialog->GetText().contains(QStringLiteral("<img")));
    TestSeam::QueueImageAnswer(Picture);
    Dialog->btnInsertImage->Click();
    EXPECT_TRUE(Dialog->GetText().startsWith(
        QStringLiteral("<p><img src=\"%1\">one").arg(QUrl::fromLocalFile(Picture).toString())))
        << Dialog->GetText().toStdString();
    // The tag appears in the text at once, but the file loads later, so the width is polled.
    EXPECT_TRUE(QTest::qWaitFor(
        [&] {
            return Probe(Dialog->wbBrowser,
                         QStringLiteral("document.querySelector('img').naturalWidth"))
                       .toInt() == 7;
        },
        5000))
        << "the picked file shows in the document";
    // Both queues must be empty, which shows that the four presses used up the four queued
    // answers.
    EXPECT_FALSE(TestSeam::HasLinkAnswer() || TestSeam::HasImageAnswer());
    EXPECT_TRUE(Errors.empty());
}

} // namespace
} // namespace QV::Tests
