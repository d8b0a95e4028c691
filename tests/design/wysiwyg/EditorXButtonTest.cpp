// The source editor's "Editor" button runs the WYSIWYG dialog over the whole
// source text; the source dialog closes with OK whatever that dialog's outcome.
#include "WysiwygFixture.h"

#include "design/editor/QV.Design.HTML.Editor.h"

#include <QDialog>
#include <csignal>

namespace QV::Tests {
namespace {

using namespace Platform;
using Design::HTML::TfrmQVHTMLEditor;

struct Outcome {
    const char* Name;
    std::function<void(TQVHTMLWysiwygEditDlg&)> Wysiwyg;
    const char* Source; // the source text afterwards
    bool Reported;      // an error reached the application's report
};

void PrintTo(const Outcome& Case, std::ostream* Os) {
    *Os << Case.Name;
}

void TypeAndConfirm(TQVHTMLWysiwygEditDlg& D) {
    Probe(D.wbBrowser, QStringLiteral("getSelection().selectAllChildren(document.body)"));
    Supports<IHTMLDocument2>(D.wbBrowser->Document())
        ->execCommand(QStringLiteral("insertText"), false, QStringLiteral("typed"));
    D.OKButton->Click();
}

// The render process dies under the confirmed dialog: GetText finds no
// document, and its assertion stops the write-back.
void LoseDocumentAndConfirm(TQVHTMLWysiwygEditDlg& D) {
    ::kill(pid_t(PageOf(D.wbBrowser)->renderProcessPid()), SIGKILL);
    ASSERT_TRUE(QTest::qWaitFor([&] { return !D.wbBrowser->Document(); }, 20000));
    D.OKButton->Click();
}

const Outcome Outcomes[] = {
    // The source keeps its own ending: the browser's added line end is not
    // the person's edit.
    {"Ok", TypeAndConfirm, "<p>typed</p>", false},
    {"Cancel", [](TQVHTMLWysiwygEditDlg& D) { D.CancelButton->Click(); }, "<p>source</p>", false},
    {"CloseBox", [](TQVHTMLWysiwygEditDlg& D) { D.Window()->close(); }, "<p>source</p>", false},
    {"DocumentLost", LoseDocumentAndConfirm, "<p>source</p>", true},
};

class EditorXButtonTest : public WysiwygTest, public testing::WithParamInterface<Outcome> {};

TEST_P(EditorXButtonTest, SourceDialogClosesWithOkAndTheConfirmedText) {
    const auto Source = std::make_unique<TfrmQVHTMLEditor>(nullptr);
    Source->HtmlEdit->Lines()->SetText(QStringLiteral("<p>source</p>"));
    Source->EditorXButton->SetVisible(true);
    TestSeam::QueueModalScript(
        [](TForm& F) { static_cast<TfrmQVHTMLEditor&>(F).EditorXButton->Click(); });
    TestSeam::QueueModalScript([](TForm& F) {
        GetParam().Wysiwyg(static_cast<TQVHTMLWysiwygEditDlg&>(F));
        if (F.ModalResult() == mrNone)
            F.SetModalResult(ScriptStopped);
    });
    EXPECT_EQ(Source->ShowModal(), mrOk);
    EXPECT_EQ(Source->HtmlEdit->Text(), QString::fromUtf8(GetParam().Source));
    EXPECT_EQ(Errors.empty(), !GetParam().Reported);
    // Only the fixture's own dialog is left: the button's dialog was freed.
    EXPECT_EQ(Application()->findChildren<TQVHTMLWysiwygEditDlg*>().size(), 1);
}

INSTANTIATE_TEST_SUITE_P(Outcomes, EditorXButtonTest, testing::ValuesIn(Outcomes),
                         [](const auto& Info) { return std::string(Info.param.Name); });

} // namespace
} // namespace QV::Tests
