// The modal round trip of the caption and string-list property editors:
// what reaches the dialog, what comes back, and what a cancel or an error
// leaves behind.
#include "tests/design/register/HTMLEditFixture.h"

#include "ide/PropertyGrid.h"
#include "library/QVHTMLLabel.h"
#include "library/QVHTMLView.h"

#include <QDialog>
#include <QToolButton>

namespace QV::Tests {
namespace {

using namespace Platform;
using Design::HTML::TQVHTMLCaptionProperty;
using Design::HTML::TQVHTMLStringsProperty;
using Library::TQVHTMLLabel;
using Library::TQVHTMLView;

// One way to leave the dialog without confirming it. Close is called while the dialog is running.
struct CancelCase {
    const char* Name;
    std::function<void(TfrmQVHTMLEditor&)> Close;
};

// Test listings name a case by its name.
void PrintTo(const CancelCase& Case, std::ostream* Os) {
    *Os << Case.Name;
}

// Joins the shared dialog fixture with a parameter, so that the test below runs once for each way
// of closing.
class CancelTest : public HTMLEditTest, public testing::WithParamInterface<CancelCase> {};

TEST_P(CancelTest, LeavesBothKindsOfPropertyUnchangedAndTellsNobody) {
    auto* Label = new TQVHTMLLabel(&Form);
    Label->SetHTMLCaption(QStringLiteral("<b>old</b>"));
    auto* View = new TQVHTMLView(&Form);
    View->HTML()->SetText(QStringLiteral("line 1\r\nline 2"));
    // CountChanges is given this counter for the list, which can then show a write even where the
    // text would stay the same.
    int Changes = 0;
    CountChanges(View->HTML(), Changes);

    // The first pass edits the caption, the second the string list, both with the same script.
    for (int Run = 0; Run < 2; ++Run) {
        Next([](TfrmQVHTMLEditor& D) {
            // The edit comes before the close, so unchanged properties show that it was discarded
            // and not that there was nothing to write.
            D.HtmlEdit->Lines()->SetText(QStringLiteral("<i>edited</i>"));
            GetParam().Close(D);
        });
        if (Run == 0)
            EditorFor<TQVHTMLCaptionProperty>({Label}, "Caption")->Edit();
        else
            EditorFor<TQVHTMLStringsProperty>({View}, "HTML")->Edit();
    }
    EXPECT_EQ(Label->HTMLCaption(), "<b>old</b>");
    // The closing line break comes from the list, which ends each line with one; it is not a trace
    // of the edit.
    EXPECT_EQ(View->HTML()->Text(), "line 1\r\nline 2\r\n");
    EXPECT_EQ(Changes, 0);
    EXPECT_EQ(Designer.ModifiedCount, 0);
}

// The last two cases set the modal result directly, without a button, and neither 2 nor 3 may
// write. The final lambda turns Name into part of the test's name, so it has to be unique and made
// of letters, digits or underscores.
INSTANTIATE_TEST_SUITE_P(
    Ways, CancelTest,
    testing::Values(
        CancelCase{"CancelButton", [](TfrmQVHTMLEditor& D) { D.CancelButton->Click(); }},
        CancelCase{"CloseBox", [](TfrmQVHTMLEditor& D) { D.Window()->close(); }},
        CancelCase{"ResultTwo", [](TfrmQVHTMLEditor& D) { D.SetModalResult(2); }},
        CancelCase{"AnyResultButOne", [](TfrmQVHTMLEditor& D) { D.SetModalResult(3); }}),
    [](const auto& Info) { return std::string(Info.param.Name); });

TEST_F(HTMLEditTest, ConfirmingWithoutChangeStillWritesTheCaptionAndReassignsTheList) {
    auto* Label = new TQVHTMLLabel(&Form);
    Label->SetHTMLCaption(QStringLiteral("<b>same</b>"));
    // Prepared before Edit, which does not return until the dialog has been closed.
    Confirm();
    EditorFor<TQVHTMLCaptionProperty>({Label}, "Caption")->Edit();
    EXPECT_EQ(Label->HTMLCaption(), "<b>same</b>");
    EXPECT_EQ(Designer.ModifiedCount, 1);

    auto* View = new TQVHTMLView(&Form);
    View->HTML()->SetText(QStringLiteral("<p>same</p>"));
    // Kept to show that the new text is assigned into the existing list object and the object is
    // not replaced.
    Library::TQVHTMLStrings* Before = View->HTML();
    int Changes = 0;
    CountChanges(View->HTML(), Changes);
    Confirm();
    EditorFor<TQVHTMLStringsProperty>({View}, "HTML")->Edit();
    // The text is the same, so only the counter can show that the list was reassigned.
    EXPECT_EQ(Changes, 1);
    EXPECT_EQ(View->HTML(), Before);
    EXPECT_EQ(View->HTML()->Text(), "<p>same</p>\r\n");
    // The string-list editor leaves telling the designer to its host.
    EXPECT_EQ(Designer.ModifiedCount, 1);
}

TEST_F(HTMLEditTest, AnEmptyCaptionOpensAnEmptyPaneAndAnEmptyTextIsWritten) {
    auto* Label = new TQVHTMLLabel(&Form);
    // A value the dialog cannot deliver here, so that an empty Seen proves the script ran.
    QString Seen = QStringLiteral("unset");
    Next([&](TfrmQVHTMLEditor& D) {
        Seen = D.HtmlEdit->Text();
        D.OKButton->Click();
    });
    EditorFor<TQVHTMLCaptionProperty>({Label}, "Caption")->Edit();
    EXPECT_EQ(Seen, "");
    EXPECT_TRUE(Label->HTMLCaption().isEmpty());

    Label->SetHTMLCaption(QStringLiteral("<b>x</b>"));
    Next([](TfrmQVHTMLEditor& D) {
        // An empty text is a value like any other: with OK it replaces the caption.
        D.HtmlEdit->Lines()->SetText(QString());
        D.OKButton->Click();
    });
    EditorFor<TQVHTMLCaptionProperty>({Label}, "Caption")->Edit();
    EXPECT_TRUE(Label->HTMLCaption().isEmpty());
    // Both confirmations count, also the first, which wrote an empty caption over an empty one.
    EXPECT_EQ(Designer.ModifiedCount, 2);
}

TEST_F(HTMLEditTest, CaptionEditorStartsFromTheFirstSelectedAndWritesAll) {
    std::vector<QObject*> Labels;
    for (const char* Caption : {"<b>first</b>", "second", "third"}) {
        auto* Label = new TQVHTMLLabel(&Form);
        Label->SetHTMLCaption(QString::fromLatin1(Caption));
        Labels.push_back(Label);
    }
    QString Seen;
    Next([&](TfrmQVHTMLEditor& D) {
        Seen = D.HtmlEdit->Text();
        D.HtmlEdit->Lines()->SetText(QStringLiteral("<u>all</u>"));
        D.OKButton->Click();
    });
    // One editor serves the whole selection. It reads from the first label and writes to all
    // three.
    EditorFor<TQVHTMLCaptionProperty>(Labels, "Caption")->Edit();
    EXPECT_EQ(Seen, "<b>first</b>");
    for (QObject* L : Labels)
        EXPECT_EQ(static_cast<TQVHTMLLabel*>(L)->HTMLCaption(), "<u>all</u>");
    // Three labels were written, but the designer is told once.
    EXPECT_EQ(Designer.ModifiedCount, 1);
}

TEST_F(HTMLEditTest, AListReachesTheDialogAsOneTextAndComesBackSplitIntoItsLines) {
    auto* View = new TQVHTMLView(&Form);
    View->HTML()->SetText(QStringLiteral("<b>a</b>\r\n\r\nc"));
    Library::TQVHTMLStrings* List = View->HTML();
    QString Seen;
    Next([&](TfrmQVHTMLEditor& D) {
        Seen = D.HtmlEdit->Text();
        // Mixes the three kinds of line break: \n, \r\n and a lone \r each end a line, which gives
        // four lines.
        D.HtmlEdit->Lines()->SetText(QStringLiteral("<i>x</i>\ny\r\nz\rw"));
        D.OKButton->Click();
    });
    EditorFor<TQVHTMLStringsProperty>({View}, "HTML")->Edit();
    // The blank line in the middle survives, and the last line gains a break.
    EXPECT_EQ(Seen, "<b>a</b>\r\n\r\nc\r\n");
    EXPECT_EQ(View->HTML(), List);
    EXPECT_EQ(List->Items(), QStringList({"<i>x</i>", "y", "z", "w"}));
    // Shown at once: the view renders the new lines.
    EXPECT_EQ(View->RenderedText().simplified(), "x y z w");
}

TEST_F(HTMLEditTest, EveryCallMarksItsOwnPreviewBeforeTheDialogRuns) {
    auto* Label = new TQVHTMLLabel(&Form);
    std::vector<QString> Marks;
    std::vector<TfrmQVHTMLEditor*> Dialogs;
    for (int I = 0; I < 2; ++I) {
        Next([&](TfrmQVHTMLEditor& D) {
            // Read inside the script, while the dialog is running, so the mark must have been set
            // before that.
            Marks.push_back(D.Preview->NamedValue(QStringLiteral("EditorPreview")));
            Dialogs.push_back(&D);
            D.CancelButton->Click();
        });
        EditorFor<TQVHTMLCaptionProperty>({Label}, "Caption")->Edit();
    }
    EXPECT_EQ(Marks, (std::vector<QString>{"1", "1"}));
    // Only the addresses are compared; the dialogs may not be used after their scripts. The first
    // still exists while the second runs, so the addresses cannot coincide by reuse.
    EXPECT_NE(Dialogs[0], Dialogs[1]);
}

TEST_F(HTMLEditTest, TheDialogLivesUntilTheMessageLoopAndASecondEditGetsItsOwn) {
    auto* Label = new TQVHTMLLabel(&Form);
    // QPointers let the test ask whether a dialog still exists without touching a deleted one.
    QPointer<TfrmQVHTMLEditor> First;
    QPointer<TfrmQVHTMLEditor> Second;
    Next([&](TfrmQVHTMLEditor& D) {
        First = &D;
        D.HtmlEdit->Lines()->SetText(QStringLiteral("first"));
        D.OKButton->Click();
    });
    EditorFor<TQVHTMLCaptionProperty>({Label}, "Caption")->Edit();
    // After Edit returns the dialog is hidden and has no owner, but it is still alive until the
    // releases are flushed.
    ASSERT_FALSE(First.isNull());
    EXPECT_FALSE(First->Showing());
    EXPECT_EQ(First->Owner(), nullptr);

    QString SecondSaw;
    Next([&](TfrmQVHTMLEditor& D) {
        Second = &D;
        SecondSaw = D.HtmlEdit->Text();
        D.HtmlEdit->Lines()->SetText(QStringLiteral("second"));
        D.OKButton->Click();
    });
    EditorFor<TQVHTMLCaptionProperty>({Label}, "Caption")->Edit();
    EXPECT_NE(Second.data(), nullptr);
    EXPECT_NE(static_cast<QObject*>(Second.data()), static_cast<QObject*>(First.data()));
    // The second dialog starts from the caption that the first one wrote, although the first
    // dialog still exists.
    EXPECT_EQ(SecondSaw, "first");
    EXPECT_EQ(Label->HTMLCaption(), "second");
    // Both dialogs go here, not when their Edit returned.
    FlushReleased();
    EXPECT_TRUE(First.isNull());
    EXPECT_TRUE(Second.isNull());
}

TEST_F(HTMLEditTest, ADialogThatRaisesIsReleasedAndBothPropertiesKeepTheirText) {
    auto* Label = new TQVHTMLLabel(&Form);
    Label->SetHTMLCaption(QStringLiteral("<b>kept</b>"));
    auto* View = new TQVHTMLView(&Form);
    View->HTML()->SetText(QStringLiteral("kept"));
    int Changes = 0;
    CountChanges(View->HTML(), Changes);
    std::vector<QPointer<TfrmQVHTMLEditor>> Dialogs;
    // Changes the text before throwing, so that a write on the error path would be noticed in the
    // checks below.
    auto Raise = [&](TfrmQVHTMLEditor& D) {
        Dialogs.emplace_back(&D);
        D.HtmlEdit->Lines()->SetText(QStringLiteral("lost"));
        throw EInOutError(QStringLiteral("dialog failed"));
    };
    // Queued again for the second property, as each script serves one dialog.
    Next(Raise);
    EXPECT_THROW(EditorFor<TQVHTMLStringsProperty>({View}, "HTML")->Edit(), EInOutError);
    Next(Raise);
    EXPECT_THROW(EditorFor<TQVHTMLCaptionProperty>({Label}, "Caption")->Edit(), EInOutError);
    EXPECT_EQ(View->HTML()->Text(), "kept\r\n");
    EXPECT_EQ(Label->HTMLCaption(), "<b>kept</b>");
    EXPECT_EQ(Changes, 0);
    EXPECT_EQ(Designer.ModifiedCount, 0);
    // The dialogs are released on the error path as well, and by the same deferred way.
    FlushReleased();
    ASSERT_EQ(Dialogs.size(), 2u);
    EXPECT_TRUE(Dialogs[0].isNull());
    EXPECT_TRUE(Dialogs[1].isNull());
}

TEST_F(HTMLEditTest, AListPropertyThatHoldsNoListRaisesAnInvalidCastBeforeAnyDialog) {
    auto* View = new TQVHTMLView(&Form);
    // "WordWrap" is a Boolean: its value is no object, let alone a string list.
    auto Editor = EditorFor<TQVHTMLStringsProperty>({View}, "WordWrap");
    // No script is queued, because the cast has to fail before a dialog is opened.
    EXPECT_THROW(Editor->Edit(), EInvalidCast);
    EXPECT_TRUE(View->WordWrap());
}

TEST_F(HTMLEditTest, ASetterThatRaisesReachesTheHostsReportAndTheCaptionStays) {
    auto* Component = new TRefusingComponent(&Form);
    Component->SetCaption(QStringLiteral("<b>kept</b>"));
    Ide::TPropertyGrid Grid;
    // Goes through the property grid instead of calling Edit directly, since here the host has to
    // catch the exception and report it.
    Grid.SetSelection(&Designer, {Component});
    Ide::TPropertyRow* Row = Grid.Row("Caption");
    ASSERT_NE(Row, nullptr);
    ASSERT_NE(Row->DialogButton(), nullptr);
    QPointer<TfrmQVHTMLEditor> Dialog;
    Next([&](TfrmQVHTMLEditor& D) {
        Dialog = &D;
        D.HtmlEdit->Lines()->SetText(QStringLiteral("raise"));
        D.OKButton->Click();
    });
    // The click runs the whole modal round trip, so the outcome can be checked right after it.
    Row->DialogButton()->click();
    // The exception ends up in the host's report and does not leave click.
    EXPECT_EQ(Errors, QStringList({"Caption refused"}));
    EXPECT_EQ(Component->Caption(), "<b>kept</b>");
    // A refused write is not a modification, although the dialog was confirmed.
    EXPECT_EQ(Designer.ModifiedCount, 0);
    FlushReleased();
    EXPECT_TRUE(Dialog.isNull());
}

TEST_F(HTMLEditTest, ALargeCaptionWithControlCharactersRoundTripsUnchanged) {
    QString Caption;
    const QString Chunk = QStringLiteral("<b>bold</b>") + QChar(0) + QStringLiteral("\t\x01\x1b") +
                          QChar(0x7F) + QString::fromUtf16(u"\u00e9\u4e2d") +
                          QStringLiteral("\r\n");
    // The size counts UTF-16 units. A chunk has 20, so the loop stops after 157287 of them at
    // 3145740, just past the limit of 3145728.
    while (Caption.size() < 3 * 1024 * 1024)
        Caption += Chunk;
    auto* Label = new TQVHTMLLabel(&Form);
    Label->SetHTMLCaption(Caption);
    Confirm();
    EditorFor<TQVHTMLCaptionProperty>({Label}, "Caption")->Edit();
    // Compared inside EXPECT_TRUE so that a failure does not print two texts of several megabytes.
    EXPECT_TRUE(Label->HTMLCaption() == Caption);
    EXPECT_EQ(Designer.ModifiedCount, 1);
}

} // namespace
} // namespace QV::Tests
