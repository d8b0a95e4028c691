// The source editor's find bar, driven from the keyboard: finding with each
// option and direction, replacing with undo, the marks of the matches in
// view, and which of Escape and Ctrl+Enter the bar keeps from the dialog.
#include "tests/design/editor/EditorFixture.h"

#include <QTextBlock>
#include <QTextCursor>
#include <QTextDocument>
#include <QTextEdit>

namespace QV::Tests {
namespace {

using namespace Platform;
using Design::HTML::THtmlFindBar;

// Each test fills the source pane, then hands RunActive a script that runs inside the dialog's
// modal loop and sends key and mouse events to the pane and the bar. What came of them is read
// back from the selection, the status label, the marks and the text. Marks are set on a timer, so
// a script lets that timer run out, or pauses between keys, before it looks for new ones. Two
// derived fixtures run the same script over a table: one for the keys that step through matches,
// one for the keys that close the bar or the dialog. RunActive returns the modal result, by which
// the second table tells a confirmed dialog from a cancelled one.
class EditorFindTest : public EditorTest {
protected:
    // Runs Script in the dialog as the active window, where the focus is
    // real; a script that stops early still closes the dialog.
    TModalResult RunActive(std::function<void(TfrmQVHTMLEditor&)> Script) {
        return RunModal([Script](TfrmQVHTMLEditor& D) {
            D.Window()->activateWindow();
            EXPECT_TRUE(QTest::qWaitForWindowActive(D.Window()));
            Script(D);
            // A failed ASSERT returns from Script alone, so control still comes here. With the
            // result left at mrNone the modal loop would go on and ShowModal would not return.
            if (D.ModalResult() == mrNone)
                D.SetModalResult(mrCancel);
        });
    }
    static void Type(TControl* Target, const QString& Text) {
        QTest::keyClicks(Target->Widget(), Text);
    }
    // Opens the bar from the source pane and types the pattern.
    static void Search(TfrmQVHTMLEditor& D, const QString& Pattern, bool Replace = false) {
        // Call this with nothing selected in the source pane: a selection within one line becomes
        // the pattern when the bar opens, and the typed text would then meet a box already filled.
        D.HtmlEdit->SetFocus();
        Key(D.HtmlEdit, Replace ? Qt::Key_H : Qt::Key_F, Qt::ControlModifier);
        Type(D.FindBar->FindEdit, Pattern);
    }
    // Ticks a check box with the space bar, as from the keyboard.
    static void Tick(TCheckBox* Box) {
        // The space bar toggles, so a second Tick on the same box clears it again. The focus stays
        // on the box afterwards; later keys still reach the find box because Key and Type send
        // them to the widget they are given.
        Box->SetFocus();
        Key(Box, Qt::Key_Space);
    }
    // Positions count a line break as one character although the text holds "\r\n". In "ab
    // Ab\r\naB" the first line takes 0 to 4 and the break 5, so "aB" starts at 6.
    static std::pair<int, int> Selection(TfrmQVHTMLEditor& D) {
        return {D.HtmlEdit->SelStart(), D.HtmlEdit->SelLength()};
    }
    static void WaitForMarks(TfrmQVHTMLEditor& D) {
        // Turns the message loop until the timer has stopped, which is when the marks fit the
        // latest change. If no change has started the timer it returns at once, so call it after
        // the step whose marks are wanted.
        while (D.FindBar->MarkTimer->Enabled())
            Application()->HandleMessage();
    }
    // Types a letter, replaces every "total" of Lines lines by "Sum", then undoes:
    // one undo takes back the whole replacement and no more, the next the letter.
    void ReplaceAllAndUndo(int Lines) {
        // Each line holds two matches, "Total" and "total", which differ in case, so the count
        // also shows that case is ignored by default: 6 lines give "12 replaced".
        const QString Text = QStringLiteral("<b>Total</b> items: total\r\n").repeated(Lines);
        const QString Replaced = QStringLiteral("<b>Sum</b> items: Sum\r\n").repeated(Lines);
        Dialog->HtmlEdit->SetText(Text);
        RunActive([&](TfrmQVHTMLEditor& D) {
            D.HtmlEdit->SetFocus();
            // This letter is an undo step of its own from before the replacement. If the first
            // Ctrl+Z took back too much, the "X" would be gone as well.
            Type(D.HtmlEdit, QStringLiteral("X"));
            Search(D, QStringLiteral("total"), true);
            Type(D.FindBar->ReplaceEdit, QStringLiteral("Sum"));
            QTest::mouseClick(D.FindBar->ReplaceAllButton->Widget(), Qt::LeftButton);
            // Read straight after the click with no waiting, so the click may return only when the
            // last part of a long text has been replaced.
            EXPECT_EQ(D.FindBar->StatusLabel->Caption(),
                      QStringLiteral("%1 replaced").arg(2 * Lines));
            EXPECT_EQ(D.HtmlEdit->Text(), QStringLiteral("X") + Replaced);
            // A second press finds nothing, since "Sum" holds no "total". It must not leave an
            // empty undo step either, or the first Ctrl+Z below would change nothing.
            QTest::mouseClick(D.FindBar->ReplaceAllButton->Widget(), Qt::LeftButton);
            EXPECT_EQ(D.FindBar->StatusLabel->Caption(), QStringLiteral("No matches"));
            EXPECT_EQ(D.HtmlEdit->Text(), QStringLiteral("X") + Replaced);
            D.HtmlEdit->SetFocus();
            Key(D.HtmlEdit, Qt::Key_Z, Qt::ControlModifier);
            EXPECT_EQ(D.HtmlEdit->Text(), QStringLiteral("X") + Text);
            Key(D.HtmlEdit, Qt::Key_Z, Qt::ControlModifier);
            EXPECT_EQ(D.HtmlEdit->Text(), Text);
            D.CancelButton->Click();
        });
    }
    // Keeps the order in which Marks gives them; the callers take front() as the first mark in the
    // text and back() as the last.
    static std::vector<int> MarkStarts(TfrmQVHTMLEditor& D) {
        std::vector<int> Starts;
        for (const TTextMark& M : D.HtmlEdit->Marks(0))
            Starts.push_back(M.Start);
        return Starts;
    }
};

TEST_F(EditorFindTest, CtrlFOpensTheBarOnTheEditPageWithTheSelectedLine) {
    Dialog->HtmlEdit->SetText(QStringLiteral("<b>bold</b> text\r\nnext"));
    RunActive([](TfrmQVHTMLEditor& D) {
        EXPECT_FALSE(D.FindBar->Visible());
        // Characters 3 to 6 are "bold", just after the "<b>" tag.
        D.HtmlEdit->SetSelStart(3);
        D.HtmlEdit->SetSelLength(4);
        // With the Preview page in front, the shortcut has to bring the Edit page back before the
        // bar can be seen.
        D.Tabs->SetActivePage(D.PreviewPage);
        Key(D.HtmlEdit, Qt::Key_F, Qt::ControlModifier);
        EXPECT_EQ(D.Tabs->ActivePage(), D.EditorPage);
        // Qt's isVisible() is true only when every ancestor is shown too, so this also covers the
        // page the bar sits on.
        EXPECT_TRUE(D.FindBar->Widget()->isVisible());
        EXPECT_EQ(D.FindBar->FindEdit->Text(), QStringLiteral("bold"));
        EXPECT_TRUE(D.FindBar->FindEdit->Focused());
        EXPECT_FALSE(D.FindBar->ReplaceEdit->Visible());
        // The bar spans the page under the source pane.
        EXPECT_EQ(D.FindBar->Width(), D.EditorPage->ClientWidget()->width());
        EXPECT_EQ(D.FindBar->Top(), D.HtmlEdit->Top() + D.HtmlEdit->Height());

        // A selection over two lines leaves the pattern as it was; Ctrl+H
        // shows the replace box and, with a pattern there, focuses it.
        D.HtmlEdit->SetFocus();
        // The first line has 16 characters, so the break is at 16 and "next" begins at 17.
        // Selecting 8 from 10 covers 10 to 17 and so takes in the break and the "n".
        D.HtmlEdit->SetSelStart(10);
        D.HtmlEdit->SetSelLength(8);
        Key(D.HtmlEdit, Qt::Key_H, Qt::ControlModifier);
        EXPECT_EQ(D.FindBar->FindEdit->Text(), QStringLiteral("bold"));
        EXPECT_TRUE(D.FindBar->ReplaceEdit->Widget()->isVisible());
        EXPECT_TRUE(D.FindBar->ReplaceEdit->Focused());
        D.CancelButton->Click();
    });
}

TEST_F(EditorFindTest, RegularExpressionModeTakesTheSelectionLiterally) {
    Dialog->HtmlEdit->SetText(QStringLiteral("a.b axb a.b"));
    RunActive([](TfrmQVHTMLEditor& D) {
        Key(D.HtmlEdit, Qt::Key_F, Qt::ControlModifier);
        // The option has to be on before the second Ctrl+F, as that is when the selection becomes
        // the pattern.
        Tick(D.FindBar->RegularExpression);
        D.HtmlEdit->SetFocus();
        D.HtmlEdit->SetSelStart(0);
        D.HtmlEdit->SetSelLength(3);
        Key(D.HtmlEdit, Qt::Key_F, Qt::ControlModifier);
        Key(D.FindBar->FindEdit, Qt::Key_Return);
        // The search goes on from the end of the selection at 3. Taken as an expression, "a.b"
        // would match "axb" at 4; taken literally, the next match is the one at 8.
        EXPECT_EQ(Selection(D), std::make_pair(8, 3));
        D.CancelButton->Click();
    });
}

// Bits, so that one Options value can hold several of them; 0 leaves all three boxes unticked.
enum TOption { oCase = 1, oWord = 2, oRegex = 4 };

// One row of the table: the caret is set before the bar opens, the options are ticked after the
// pattern is typed, and LastStatus is compared only after the last step.
struct FindCase {
    const char* Name;
    const char* Text;
    const char* Pattern;
    int Options;
    int Caret;
    // Each key pressed in the find box and the selection it leaves.
    std::vector<std::pair<QKeyCombination, std::pair<int, int>>> Steps;
    const char* LastStatus;
};

// GoogleTest finds this by argument-dependent lookup, so it has to stay in the namespace of
// FindCase. Without it a failure would print the bytes of the struct instead of the name.
void PrintTo(const FindCase& Case, std::ostream* Os) {
    *Os << Case.Name;
}

// WithParamInterface adds GetParam() to a fixture that is also used by plain TEST_F tests.
class EditorFindKeysTest : public EditorFindTest, public testing::WithParamInterface<FindCase> {};

const QKeyCombination Enter(Qt::Key_Return);
const QKeyCombination ShiftEnter(Qt::ShiftModifier, Qt::Key_Return);
const QKeyCombination F3(Qt::Key_F3);
const QKeyCombination ShiftF3(Qt::ShiftModifier, Qt::Key_F3);

TEST_P(EditorFindKeysTest, SelectsEachMatchInTurn) {
    const FindCase& C = GetParam();
    Dialog->HtmlEdit->SetText(QString::fromUtf8(C.Text));
    RunActive([&](TfrmQVHTMLEditor& D) {
        D.HtmlEdit->SetSelStart(C.Caret);
        Search(D, QString::fromUtf8(C.Pattern));
        if (C.Options & oCase)
            Tick(D.FindBar->MatchCase);
        if (C.Options & oWord)
            Tick(D.FindBar->WholeWord);
        if (C.Options & oRegex)
            Tick(D.FindBar->RegularExpression);
        int Step = 0;
        for (const auto& [Combination, Expected] : C.Steps) {
            Key(D.FindBar->FindEdit, Combination.key(), Combination.keyboardModifiers());
            EXPECT_EQ(Selection(D), Expected) << "step " << Step++;
        }
        EXPECT_EQ(D.FindBar->StatusLabel->Caption(), QString::fromUtf8(C.LastStatus));
        // Enter in the find box must search and not press the dialog's default button, so after
        // all the steps the dialog is still open.
        EXPECT_EQ(D.ModalResult(), mrNone);
        D.CancelButton->Click();
    });
}

// In the regular expression case "a1" has one digit too few and "b22" is not at a line start, so
// only "c333" at 7 matches, which needs ^ to match at each line; Shift+Enter then wraps round to
// the same match. In the backward case the caret at 4 stands inside the match at 3, which counts
// as previous because it starts before the caret; then come 0 and, wrapped, 6. The last argument
// makes test names from Name, so names must be unique and hold only letters, digits and
// underscores.
INSTANTIATE_TEST_SUITE_P(
    Cases, EditorFindKeysTest,
    testing::Values(
        FindCase{"NextWrapsAround",
                 "ab Ab\r\naB",
                 "ab",
                 0,
                 0,
                 {{Enter, {0, 2}}, {Enter, {3, 2}}, {F3, {6, 2}}, {Enter, {0, 2}}},
                 "Wrapped around"},
        FindCase{"MatchCase",
                 "Ab ab AB",
                 "AB",
                 oCase,
                 0,
                 {{Enter, {6, 2}}, {Enter, {6, 2}}},
                 "Wrapped around"},
        FindCase{"WholeWord",
                 "cart art <b>art</b>",
                 "art",
                 oWord,
                 0,
                 {{Enter, {5, 3}}, {Enter, {12, 3}}},
                 ""},
        FindCase{"RegularExpression",
                 "a1 b22\r\nc333",
                 "^[a-z]\\d{2,}",
                 oRegex,
                 0,
                 {{Enter, {7, 4}}, {ShiftEnter, {7, 4}}},
                 "Wrapped around"},
        FindCase{"PreviousFromTheCaretWrapsToTheEnd",
                 "ab ab ab",
                 "ab",
                 0,
                 4,
                 {{ShiftEnter, {3, 2}}, {ShiftF3, {0, 2}}, {ShiftEnter, {6, 2}}},
                 "Wrapped around"},
        FindCase{"NoMatchLeavesTheSelection", "abc", "z", 0, 1, {{Enter, {1, 0}}}, "No matches"}),
    [](const auto& Info) { return std::string(Info.param.Name); });

TEST_F(EditorFindTest, BadRegularExpressionSaysWhyAndChangesNothing) {
    Dialog->HtmlEdit->SetText(QStringLiteral("a(b a(b"));
    RunActive([](TfrmQVHTMLEditor& D) {
        D.HtmlEdit->SetSelStart(2);
        Search(D, QStringLiteral("a(b"), true);
        // As plain text the pattern occurs at 0 and 4. The marks are awaited first so that their
        // going below is the work of the bad expression.
        WaitForMarks(D);
        EXPECT_EQ(D.HtmlEdit->Marks(0).size(), 2u);
        const TColor Normal = D.FindBar->StatusLabel->Font().Color;
        Tick(D.FindBar->RegularExpression);
        // The message appears on the tick itself, without Enter and without waiting for the timer;
        // only the marks need the wait below.
        EXPECT_TRUE(
            D.FindBar->StatusLabel->Caption().startsWith(QStringLiteral("Bad regular expression")));
        EXPECT_NE(D.FindBar->StatusLabel->Font().Color, Normal);
        WaitForMarks(D);
        EXPECT_TRUE(D.HtmlEdit->Marks(0).empty());
        for (const QKeyCombination K : {Enter, ShiftEnter}) {
            Key(D.FindBar->FindEdit, K.key(), K.keyboardModifiers());
            EXPECT_EQ(Selection(D), std::make_pair(2, 0));
        }
        // The replace box is empty, so a replacement that went through would delete text.
        QTest::mouseClick(D.FindBar->ReplaceAllButton->Widget(), Qt::LeftButton);
        EXPECT_EQ(D.HtmlEdit->Text(), QStringLiteral("a(b a(b"));
        EXPECT_TRUE(D.FindBar->StatusLabel->Caption().startsWith(QStringLiteral("Bad")));
        // Fixed, the pattern finds again and the message goes.
        Type(D.FindBar->FindEdit, QStringLiteral(")?"));
        EXPECT_TRUE(D.FindBar->StatusLabel->Caption().isEmpty());
        Key(D.FindBar->FindEdit, Qt::Key_Return);
        // The pattern is now "a(b)?". From the caret at 2 the next "a" is at 4, and as "(" follows
        // it the optional group stays empty, which leaves a match of one character.
        EXPECT_EQ(Selection(D), std::make_pair(4, 1));
        D.CancelButton->Click();
    });
}

TEST_F(EditorFindTest, F3FindsWithTheLastSearchWhileTheBarIsClosed) {
    Dialog->HtmlEdit->SetText(QStringLiteral("x ab ab"));
    RunActive([](TfrmQVHTMLEditor& D) {
        // Before any search F3 opens the bar to ask for one.
        Key(D.HtmlEdit, Qt::Key_F3);
        EXPECT_TRUE(D.FindBar->Visible());
        Type(D.FindBar->FindEdit, QStringLiteral("ab"));
        Key(D.FindBar->FindEdit, Qt::Key_Escape);
        EXPECT_FALSE(D.FindBar->Visible());
        // The caret goes back to the start so that the matches at 2 and 5 are both ahead of it.
        D.HtmlEdit->SetSelStart(0);
        Key(D.HtmlEdit, Qt::Key_F3);
        EXPECT_EQ(Selection(D), std::make_pair(2, 2));
        Key(D.HtmlEdit, Qt::Key_F3);
        EXPECT_EQ(Selection(D), std::make_pair(5, 2));
        Key(D.HtmlEdit, Qt::Key_F3, Qt::ShiftModifier);
        EXPECT_EQ(Selection(D), std::make_pair(2, 2));
        EXPECT_FALSE(D.FindBar->Visible());
        EXPECT_TRUE(D.HtmlEdit->Marks(0).empty());
        D.CancelButton->Click();
    });
}

TEST_F(EditorFindTest, ReplaceTakesTheSelectedMatchOneUndoStepEach) {
    Dialog->HtmlEdit->SetText(QStringLiteral("a-b-c\r\n-d"));
    RunActive([](TfrmQVHTMLEditor& D) {
        Search(D, QStringLiteral("-"), true);
        Type(D.FindBar->ReplaceEdit, QStringLiteral("+="));
        // The caret is no match: the first press only finds one.
        Key(D.FindBar->ReplaceEdit, Qt::Key_Return);
        EXPECT_EQ(Selection(D), std::make_pair(1, 1));
        // Now the match is selected, so this press replaces it and selects the next. "+=" is one
        // character longer than "-", which moves the second "-" from 3 to 4.
        Key(D.FindBar->ReplaceEdit, Qt::Key_Return);
        EXPECT_EQ(D.HtmlEdit->Text(), QStringLiteral("a+=b-c\r\n-d"));
        EXPECT_EQ(Selection(D), std::make_pair(4, 1));
        QTest::mouseClick(D.FindBar->ReplaceButton->Widget(), Qt::LeftButton);
        QTest::mouseClick(D.FindBar->ReplaceButton->Widget(), Qt::LeftButton);
        EXPECT_EQ(D.HtmlEdit->Text(), QStringLiteral("a+=b+=c\r\n+=d"));
        D.HtmlEdit->SetFocus();
        // The undo steps come back newest first: the "-" of the second line, then the one before
        // "c", then the first.
        for (const char* Expected : {"a+=b+=c\r\n-d", "a+=b-c\r\n-d", "a-b-c\r\n-d"}) {
            Key(D.HtmlEdit, Qt::Key_Z, Qt::ControlModifier);
            EXPECT_EQ(D.HtmlEdit->Text(), QString::fromUtf8(Expected));
        }
        D.CancelButton->Click();
    });
}

TEST_F(EditorFindTest, ReplaceWithGroupsOfARegularExpression) {
    Dialog->HtmlEdit->SetText(QStringLiteral("<font color=red size=2>"));
    RunActive([](TfrmQVHTMLEditor& D) {
        Search(D, QStringLiteral("(\\w+)=(\\w+)"), true);
        Tick(D.FindBar->RegularExpression);
        EXPECT_TRUE(D.FindBar->ReplaceEdit->TextHint().contains(QStringLiteral("\\1")));
        Type(D.FindBar->ReplaceEdit, QStringLiteral("\\1=\"\\2\""));
        // The first press only selects color=red, the second replaces it and fills \1 and \2 from
        // its groups.
        Key(D.FindBar->ReplaceEdit, Qt::Key_Return);
        Key(D.FindBar->ReplaceEdit, Qt::Key_Return);
        EXPECT_EQ(D.HtmlEdit->Text(), QStringLiteral("<font color=\"red\" size=2>"));
        QTest::mouseClick(D.FindBar->ReplaceAllButton->Widget(), Qt::LeftButton);
        EXPECT_EQ(D.HtmlEdit->Text(), QStringLiteral("<font color=\"red\" size=\"2\">"));
        // Only size=2 is left to count: in color="red" a quote follows the "=", where the pattern
        // wants a word character.
        EXPECT_EQ(D.FindBar->StatusLabel->Caption(), QStringLiteral("1 replaced"));
        D.CancelButton->Click();
    });
}

TEST_F(EditorFindTest, ReplaceAllIsOneUndoStepAndCountsTheMatches) {
    ReplaceAllAndUndo(6);
}

// A long text is replaced in parts, with the window repainted between them;
// keys pressed meanwhile wait, and the parts are still one undo step.
TEST_F(EditorFindTest, ReplaceAllOfALongTextGoesInPartsThatAreOneUndoStep) {
    // Two matches a line make 60000 replacements, and the same checks hold as for the short text.
    ReplaceAllAndUndo(30000);
}

// Marks come as a background over the matches in view, outside the text's
// formats, and follow the pattern, the options and edits.
// Typed at a person's pace, the matches are marked as the search grows, before
// any Enter; Tab takes the person from the search to the replacement and
// Shift+Tab back.
TEST_F(EditorFindTest, MarksFollowTheSearchAsItIsTypedAndTabGoesToTheReplacement) {
    Dialog->HtmlEdit->SetText(QStringLiteral("cat catalog cot\r\ncat"));
    RunActive([](TfrmQVHTMLEditor& D) {
        D.HtmlEdit->SetFocus();
        Key(D.HtmlEdit, Qt::Key_H, Qt::ControlModifier);
        // The number of matches after each letter: "c" is in all four words, "ca" and "cat" leave
        // out "cot", and "cata" is only in "catalog".
        const std::pair<const char*, std::size_t> Steps[] = {
            {"c", 4}, {"a", 3}, {"t", 3}, {"a", 1}};
        for (const auto& [Letter, Marked] : Steps) {
            // The marks are counted with no further wait, so the 60 ms after each key must be
            // enough for the mark timer to fire.
            TypeAsAPerson(D.FindBar->FindEdit, QString::fromLatin1(Letter), 60);
            EXPECT_EQ(D.HtmlEdit->Marks(0).size(), Marked) << Letter;
        }
        EXPECT_EQ(D.HtmlEdit->SelLength(), 0) << "nothing is selected before Enter";
        TypeAsAPerson(D.FindBar->FindEdit, QStringLiteral("{Tab}"));
        EXPECT_EQ(D.Window()->focusWidget(), D.FindBar->ReplaceEdit->Widget());
        Key(D.FindBar->ReplaceEdit, Qt::Key_Tab, Qt::ShiftModifier);
        EXPECT_EQ(D.Window()->focusWidget(), D.FindBar->FindEdit->Widget());
        // Without the replacement row Tab goes on to the row's buttons.
        Key(D.FindBar->FindEdit, Qt::Key_Escape);
        Key(D.HtmlEdit, Qt::Key_F, Qt::ControlModifier);
        Key(D.FindBar->FindEdit, Qt::Key_Tab);
        EXPECT_EQ(D.Window()->focusWidget(), D.FindBar->PreviousButton->Widget());
    });
}

TEST_F(EditorFindTest, MarksTheMatchesInViewOnly) {
    QString Text;
    for (int I = 0; I < 3000; ++I)
        Text += QStringLiteral("<p>line <b>%1</b> item</p>\r\n").arg(I);
    Dialog->HtmlEdit->SetText(Text);
    RunActive([](TfrmQVHTMLEditor& D) {
        Search(D, QStringLiteral("ITEM"));
        WaitForMarks(D);
        const std::vector<TTextMark> Marks = D.HtmlEdit->Marks(0);
        ASSERT_FALSE(Marks.empty());

        // The text has 3000 matches, one a line, so a count this low shows that the rest was left
        // unmarked.
        EXPECT_LT(Marks.size(), 1000u);
        // In the first line "<p>line " takes 8 characters and "<b>0</b> " another 9, so "item"
        // starts at 17.
        EXPECT_EQ(Marks.front().Start, 17);
        EXPECT_EQ(Marks.front().Length, 4);
        const auto [First, Last] = D.HtmlEdit->VisibleRange();
        // The marks reach at least to the end of the visible range, so no match in view is left
        // out at the bottom.
        EXPECT_GE(Marks.back().Start, Last);
        QTextCursor At(D.HtmlEdit->Editor()->document());
        // charFormat() describes the character before the cursor, so one past the start asks about
        // the first character of the match. A mark kept in the document's formats would show up
        // here as a background brush.
        At.setPosition(Marks.front().Start + 1);
        EXPECT_EQ(At.charFormat().background().style(), Qt::NoBrush);

        // With case matched, "ITEM" finds none of the lower-case words. The second Tick below
        // clears the option again.
        Tick(D.FindBar->MatchCase);
        WaitForMarks(D);
        EXPECT_TRUE(D.HtmlEdit->Marks(0).empty());
        Tick(D.FindBar->MatchCase);
        // Leaves "ITE", which occurs once a line just as "ITEM" did, so the same number of marks
        // is expected.
        Key(D.FindBar->FindEdit, Qt::Key_Backspace);
        WaitForMarks(D);
        EXPECT_EQ(D.HtmlEdit->Marks(0).size(), Marks.size());

        // An edit in view and a scroll to the end.
        D.HtmlEdit->SetFocus();
        D.HtmlEdit->SetSelStart(0);
        // The edit makes a new match at the very start of the text, before the one in the first
        // line.
        Type(D.HtmlEdit, QStringLiteral("ite"));
        WaitForMarks(D);
        EXPECT_EQ(MarkStarts(D).front(), 0);
        Key(D.HtmlEdit, Qt::Key_End, Qt::ControlModifier);
        WaitForMarks(D);
        const int End = D.HtmlEdit->VisibleRange().second;
        // The lines are over 25 characters long, so the last ones begin far beyond 10000; marks
        // left over from the top of the text would fail this.
        EXPECT_GT(MarkStarts(D).front(), First + 10000);
        EXPECT_LE(MarkStarts(D).back(), End);

        D.FindBar->FindEdit->SetFocus();
        Key(D.FindBar->FindEdit, Qt::Key_Escape);
        EXPECT_TRUE(D.HtmlEdit->Marks(0).empty());
        D.CancelButton->Click();
    });
}

// Where the focus is when the key is pressed. With fNoBar the bar is never opened and the key goes
// to the source pane.
enum TFocus { fFindBox, fReplaceBox, fOption, fSourcePane, fNoBar };

struct EscapeCase {
    const char* Name;
    TFocus Focus;
    Qt::KeyboardModifiers Modifiers;
    Qt::Key Key;
    // What ShowModal returns in the end, whether the key itself set it or the OK button did after
    // the key had closed the bar.
    TModalResult Expected;
};

void PrintTo(const EscapeCase& Case, std::ostream* Os) {
    *Os << Case.Name;
}

class EditorFindEscapeTest : public EditorFindTest,
                             public testing::WithParamInterface<EscapeCase> {};

TEST_P(EditorFindEscapeTest, EscapeClosesOnlyTheFocusedBar) {
    const EscapeCase& C = GetParam();
    Dialog->HtmlEdit->SetText(QStringLiteral("kept"));
    const TModalResult R = RunActive([&](TfrmQVHTMLEditor& D) {
        if (C.Focus != fNoBar)
            Search(D, QStringLiteral("e"), true);
        // The default serves both fSourcePane and fNoBar, which differ only in whether the bar was
        // opened above.
        TControl* Target = D.HtmlEdit;
        if (C.Focus == fFindBox)
            Target = D.FindBar->FindEdit;
        else if (C.Focus == fReplaceBox)
            Target = D.FindBar->ReplaceEdit;
        else if (C.Focus == fOption)
            Target = D.FindBar->WholeWord;
        Target->SetFocus();
        Key(Target, C.Key, C.Modifiers);
        // A result already set means that the key got through to the dialog and is closing it.
        // Otherwise the bar kept the key, and it must have closed and given the focus back to the
        // source.
        if (D.ModalResult() != mrNone)
            return;
        EXPECT_FALSE(D.FindBar->Visible());
        EXPECT_TRUE(D.HtmlEdit->Focused());
        EXPECT_TRUE(D.HtmlEdit->Marks(0).empty());
        D.OKButton->Click();
    });
    EXPECT_EQ(R, C.Expected);
    // Neither the key nor the closing may change the text, whichever control had the focus.
    EXPECT_EQ(Dialog->HtmlEdit->Text(), QStringLiteral("kept"));
}

INSTANTIATE_TEST_SUITE_P(
    Cases, EditorFindEscapeTest,
    testing::Values(
        // mrOk here is the OK button pressed after the bar closed.
        EscapeCase{"FindBoxClosesTheBar", fFindBox, {}, Qt::Key_Escape, mrOk},
        EscapeCase{"ReplaceBoxClosesTheBar", fReplaceBox, {}, Qt::Key_Escape, mrOk},
        EscapeCase{"OptionClosesTheBar", fOption, {}, Qt::Key_Escape, mrOk},
        EscapeCase{"SourcePaneCancelsWithTheBarOpen", fSourcePane, {}, Qt::Key_Escape, mrCancel},
        EscapeCase{"SourcePaneCancelsWithoutTheBar", fNoBar, {}, Qt::Key_Escape, mrCancel},
        EscapeCase{"CtrlEnterConfirmsFromTheFindBox", fFindBox, Qt::ControlModifier, Qt::Key_Return,
                   mrOk},
        EscapeCase{"CtrlEnterConfirmsFromTheReplaceBox", fReplaceBox, Qt::ControlModifier,
                   Qt::Key_Return, mrOk}),
    [](const auto& Info) { return std::string(Info.param.Name); });

} // namespace
} // namespace QV::Tests
