// The browser control as the editing commands use it: commands and their
// states, the command-state event, the find dialog, documents that were
// replaced, and the runtime the control needs.
#include "WysiwygFixture.h"

#include "platform/browser/FindDialog.h"

#include <QCheckBox>
#include <QLabel>
#include <QLineEdit>

namespace QV::Tests {
namespace {

using namespace Platform;

struct Command {
    const char* Name;
    bool ShowUI;
    OleVariant Value;
    const char* State; // queried afterwards; nullptr when the command has none
    const char* Body;  // the paragraph afterwards
};

void PrintTo(const Command& Case, std::ostream* Os) {
    *Os << Case.Name;
}

// Colours go in the platform layout 0x00BBGGRR, red in the low byte.
const Command Commands[] = {
    {"Bold", false, true, "Bold", "<p>one <b>two</b></p>"},
    {"ForeColor", true, 255, nullptr, "<p>one <font color=\"#ff0000\">two</font></p>"},
    {"BackColor", true, 16711680, nullptr,
     "<p>one <span style=\"background-color: rgb(0, 0, 255);\">two</span></p>"},
    {"insertorderedlist", false, 0, "insertorderedlist", "<p><ol><li>one two</li></ol></p>"},
    {"JustifyCenter", true, 0, "JustifyCenter", "<p style=\"text-align: center;\">one two</p>"},
};

class CommandTest : public WysiwygTest, public testing::WithParamInterface<Command> {};

TEST_P(CommandTest, CommandChangesTheSelectionAndReportsItsState) {
    Dialog->EditText(QStringLiteral("<p>one two</p>"));
    int StateEvents = 0;
    Dialog->wbBrowser->OnCommandStateChange = [&](TObject*, qint32 Command, bool) {
        StateEvents += Command == CSC_UPDATECOMMANDS;
    };
    Probe(Dialog->wbBrowser, QStringLiteral(R"(
        const text = document.querySelector('p').firstChild;
        const range = document.createRange();
        range.setStart(text, 4);
        range.setEnd(text, 7);
        getSelection().removeAllRanges();
        getSelection().addRange(range);)"));
    const auto Document = Supports<IHTMLDocument2>(Dialog->wbBrowser->Document());
    ASSERT_TRUE(Document);
    StateEvents = 0;
    EXPECT_TRUE(Document->execCommand(QString::fromLatin1(GetParam().Name), GetParam().ShowUI,
                                      GetParam().Value));
    EXPECT_EQ(Dialog->GetText(), QString::fromUtf8(GetParam().Body) + QLatin1Char('\n'));
    if (GetParam().State) {
        EXPECT_TRUE(Document->queryCommandState(QString::fromLatin1(GetParam().State)));
    }
    EXPECT_FALSE(Document->queryCommandState(QStringLiteral("Underline")));
    EXPECT_TRUE(QTest::qWaitFor([&] { return StateEvents > 0; }, 5000));
}

INSTANTIATE_TEST_SUITE_P(Commands, CommandTest, testing::ValuesIn(Commands),
                         [](const auto& Info) { return std::string(Info.param.Name); });

TEST_F(WysiwygTest, FindCommandOpensADialogThatSearchesTheText) {
    Dialog->EditText(QStringLiteral("<p>needle, hay, Needle</p>"));
    const auto Target = Supports<IOleCommandTarget>(Dialog->wbBrowser->Document());
    ASSERT_TRUE(Target);
    const TGUID OtherGroup = TGUID::createUuid();
    EXPECT_EQ(Target->Exec(&OtherGroup, HTMLID_FIND, 0, {}, nullptr), OLECMDERR_E_UNKNOWNGROUP);
    EXPECT_EQ(Target->Exec(&CGID_WebBrowser, 99, 0, {}, nullptr), OLECMDERR_E_NOTSUPPORTED);
    EXPECT_EQ(Target->Exec(&CGID_WebBrowser, HTMLID_FIND, OLECMDEXECOPT_DODEFAULT, {}, nullptr),
              S_OK);

    auto* Find = Dialog->wbBrowser->Widget()->findChild<TFindDialog*>();
    ASSERT_TRUE(Find);
    EXPECT_TRUE(Find->isVisible());
    Find->FindWhat()->setText(QStringLiteral("needle"));
    Find->FindNext();
    EXPECT_TRUE(QTest::qWaitFor([&] { return Find->Status()->text() == "1 of 2"; }, 10000))
        << Find->Status()->text().toStdString();
    Find->MatchCase()->setChecked(true);
    Find->FindWhat()->setText(QStringLiteral("Needle"));
    Find->FindNext();
    EXPECT_TRUE(QTest::qWaitFor([&] { return Find->Status()->text() == "1 of 1"; }, 10000))
        << Find->Status()->text().toStdString();
}

// Escape in the find box closes the find box alone.
TEST_F(WysiwygTest, EscapeInTheFindBoxClosesOnlyTheFindBox) {
    Dialog->EditText(QStringLiteral("<p>needle</p>"));
    const TModalResult Result = RunModal([&](TQVHTMLWysiwygEditDlg& D) {
        D.btnFind->Click();
        auto* Find = D.wbBrowser->Widget()->findChild<TFindDialog*>();
        ASSERT_TRUE(Find);
        ASSERT_TRUE(QTest::qWaitForWindowActive(Find));
        QTest::keyClick(Find->FindWhat(), Qt::Key_Escape);
        QTest::qWait(50);
        EXPECT_FALSE(Find->isVisible());
        EXPECT_EQ(D.ModalResult(), mrNone);
        D.OKButton->Click();
    });
    EXPECT_EQ(Result, mrOk);
}

// An interface of a document that has been replaced must not reach into the
// new one.
TEST_F(WysiwygTest, ReplacedDocumentIsDisconnected) {
    Dialog->EditText(QStringLiteral("<p>first</p>"));
    const auto Document = Supports<IHTMLDocument2>(Dialog->wbBrowser->Document());
    ASSERT_TRUE(Document);
    const auto Body = Document->body();
    ASSERT_TRUE(Body);
    TestSeam::QueueMessageAnswer(TMsgDlgBtn::mbYes);
    Dialog->Action1->Execute();
    ASSERT_TRUE(WaitForEditable(Dialog->wbBrowser, QStringLiteral("about:blank")));
    for (const auto& Call : std::vector<std::function<void()>>{
             [&] { Body->setAttribute(QStringLiteral("title"), QStringLiteral("x"), 0); },
             [&] { Body->innerHTML(); },
             [&] { Document->execCommand(QStringLiteral("Bold"), false, true); }}) {
        try {
            Call();
            ADD_FAILURE() << "a call on the replaced document went through";
        } catch (const EOleException& E) {
            EXPECT_EQ(E.ErrorCode(), RPC_E_DISCONNECTED);
        }
    }
    // A state report of the old page that is read late finds nothing on.
    EXPECT_FALSE(Document->queryCommandState(QStringLiteral("Bold")));
    EXPECT_EQ(Dialog->GetText(), QString());
}

// The control needs the OLE runtime, as the platform's does; the runtime
// counts its starts and stops.
TEST_F(WysiwygTest, ControlNeedsTheRuntime) {
    EXPECT_EQ(OleInitialize(nullptr), S_FALSE);
    OleUninitialize();
    OleUninitialize();
    try {
        TWebBrowser Browser(nullptr);
        ADD_FAILURE() << "a browser control was created without the runtime";
    } catch (const EOleSysError& E) {
        EXPECT_EQ(E.ErrorCode(), CO_E_NOTINITIALIZED);
    }
    EXPECT_EQ(OleInitialize(nullptr), S_OK);
    // Controls work again, and the one that lived through the stop still does.
    TWebBrowser Browser(nullptr);
    Dialog->EditText(QStringLiteral("<p>still</p>"));
    EXPECT_EQ(Dialog->GetText(), QStringLiteral("<p>still</p>\n"));
}

} // namespace
} // namespace QV::Tests
