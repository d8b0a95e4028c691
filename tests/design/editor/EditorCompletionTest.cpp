// Completion and matching tags in the source pane, driven by keys as a person
// types: the list under the caret, which keys it takes when it offers itself
// and when it is asked for, "</" offering the innermost tag, variables, text
// that comes from elsewhere, and the marks on a tag and its partner.
#include "tests/design/editor/EditorFixture.h"

#include "design/editor/QV.Design.HTML.Editor.Vocabulary.h"
#include "platform/controls/Clipbrd.h"

#include <QListWidget>

namespace QV::Tests {
namespace {

using namespace Platform;
using Design::HTML::THtmlVocabulary;

// The tests below reach the dialog through Dialog, which the base fixture supplies, and these
// helpers read or drive its source pane and completion list. The list is looked up by object name
// on each call and no pointer to it is kept.
class EditorCompletionTest : public EditorTest {
protected:
    // findChild gives null when the window has no child of that name, so check ListOpen before
    // using the result.
    QListWidget* List() const {
        return Dialog->Window()->findChild<QListWidget*>(QStringLiteral("CompletionList"));
    }
    bool ListOpen() const { return List() && List()->isVisible(); }
    // A hidden list gives no items, so an expected list of names also proves that the list is
    // showing. An empty result cannot tell a closed list from an open one without rows.
    QStringList Listed() const {
        QStringList Items;
        if (ListOpen())
            for (int I = 0; I < List()->count(); ++I)
                Items << List()->item(I)->text();
        return Items;
    }
    // Sets the text from code, without key events, and puts the caret behind it. Caret positions
    // count a line break as one, so pass "\n" and not "\r\n", or the size would point past the
    // end.
    void SetPane(const QString& Text) {
        Dialog->HtmlEdit->SetText(Text);
        Dialog->HtmlEdit->SetSelStart(int(Text.size()));
    }
    // Braces mean keys to TypeAsAPerson alone; here "{Tab}" would be typed as five characters. Use
    // Press for keys that have no character.
    void Type(const QString& Keys) { QTest::keyClicks(Dialog->HtmlEdit->Widget(), Keys); }
    void Press(Qt::Key K, Qt::KeyboardModifiers M = Qt::NoModifier) { Key(Dialog->HtmlEdit, K, M); }
    QString Text() const { return Dialog->HtmlEdit->Text(); }
    int Caret() const { return Dialog->HtmlEdit->SelStart(); }
};

// Typed at a person's pace with every comfort on (the live preview too), a
// fragment ends in the pane exactly as typed: a list that offers itself
// changes the meaning of no key but Tab and Escape.
TEST_F(EditorCompletionTest, WhatAPersonTypesIsExactlyWhatThePaneHolds) {
    // Typed is in the notation of TypeAsAPerson and Held is the text read back, where a line break
    // is "\r\n". In "ab{Enter}<{Up}{End}x" the caret goes from behind "<" up to the first line,
    // End puts it behind "b", and the x lands there: "abx\r\n<".
    const struct {
        const char* Typed;
        const char* Held;
    } Cases[] = {
        {"<b>bold</b> and <i>it</i>", "<b>bold</b> and <i>it</i>"},
        {"<font color=\"red\" {Enter}size=\"2\">x</font>",
         "<font color=\"red\" \r\nsize=\"2\">x</font>"},
        {"x <{Enter}y", "x <\r\ny"},
        {"<table><tr><td>a</td></tr></table>", "<table><tr><td>a</td></tr></table>"},
        {"<ul>{Enter}<li>one{Enter}</ul>", "<ul>\r\n<li>one\r\n</ul>"},
        {"<p align=\"center\">{Enter}</p>", "<p align=\"center\">\r\n</p>"},
        {"<font {Enter}color=\"red\">", "<font \r\ncolor=\"red\">"},
        {"<~~Name> and <~~Name>", "<~~Name> and <~~Name>"},
        {"<!-- <b> note -->{Enter}<p>", "<!-- <b> note -->\r\n<p>"},
        {"<control type=\"TEdit\" name=\"E\">", "<control type=\"TEdit\" name=\"E\">"},
        // The caret keys move the caret while a list shows.
        {"ab{Enter}<{Up}{End}x", "abx\r\n<"},
        {"<p>ab{Enter}</{Up}{Home}x", "x<p>ab\r\n</"},
        {"<b>{Enter}{Enter}{Up}<i{Down}{End}z", "<b>\r\n<i\r\nz"},
        {"<p>a{Enter}b</{PgUp}{End}!", "<p>a!\r\nb</"},
        {"<b{Backspace}i>x</i>", "<i>x</i>"},
    };
    Dialog->LivePreviewBox->SetChecked(true);
    Dialog->LivePreviewBoxClick(Dialog->LivePreviewBox);
    for (const auto& C : Cases) {
        QString Held;
        // The same dialog is run again for each case, so the pane is emptied first. The result
        // must still be mrNone after typing, which shows that an Enter among the keys did not
        // confirm the dialog; then Ctrl+Enter closes it and the text is read from the closed
        // dialog.
        const TModalResult Result = RunModal([&](TfrmQVHTMLEditor& D) {
            SetPane(QString());
            TypeAsAPerson(D.HtmlEdit, QString::fromUtf8(C.Typed));
            EXPECT_EQ(D.ModalResult(), mrNone) << C.Typed;
            Press(Qt::Key_Return, Qt::ControlModifier);
        });
        EXPECT_EQ(Result, mrOk) << C.Typed;
        EXPECT_EQ(Text(), QString::fromUtf8(C.Held)) << C.Typed;
    }
}

TEST_F(EditorCompletionTest, AnOfferedListIsTakenWithTabOrAClick) {
    RunModal([&](TfrmQVHTMLEditor& D) {
        SetPane(QStringLiteral("x"));
        TypeAsAPerson(D.HtmlEdit, QStringLiteral("<"));
        // A bare "<" narrows nothing, so the list shows the whole catalogue of tags in its own
        // order.
        EXPECT_EQ(Listed(), THtmlVocabulary::Catalogue().Tags());
        // Case does not matter for the match: "Su" finds sub and sup. Tab then replaces the typed
        // letters with the first entry in the catalogue's spelling, giving "x<sub" with the caret
        // at its end, 5.
        TypeAsAPerson(D.HtmlEdit, QStringLiteral("Su"));
        EXPECT_EQ(Listed(), (QStringList{"sub", "sup"}));
        TypeAsAPerson(D.HtmlEdit, QStringLiteral("{Tab}"));
        EXPECT_FALSE(ListOpen());
        EXPECT_EQ(Text(), QStringLiteral("x<sub"));
        EXPECT_EQ(Caret(), 5);
        // Tab was used up by the list, so it must not have moved the focus as well.
        EXPECT_EQ(D.Window()->focusWidget(), D.HtmlEdit->Widget());
        // Undo takes back the completion and nothing else.
        Press(Qt::Key_Z, Qt::ControlModifier);
        EXPECT_EQ(Text(), QStringLiteral("x<Su"));

        // The undo left "x<Su", so the pane now reads "x<Su>y<s". Clicking an entry replaces the
        // "s" and leaves everything before it alone.
        TypeAsAPerson(D.HtmlEdit, QStringLiteral(">y<s"));
        ASSERT_TRUE(ListOpen());
        QListWidgetItem* Clicked = List()->item(2);
        // The click goes to the viewport because visualItemRect gives its rectangle in viewport
        // coordinates.
        QTest::mouseClick(List()->viewport(), Qt::LeftButton, {},
                          List()->visualItemRect(Clicked).center());
        EXPECT_FALSE(ListOpen());
        EXPECT_EQ(Text(), QStringLiteral("x<Su>y<") + Clicked->text());
        D.SetModalResult(mrCancel);
    });
}

// Asked for with Ctrl+Space, the list completes the word before the caret and
// takes the keys that move through it and Enter, as lists do.
TEST_F(EditorCompletionTest, CtrlSpaceAsksForTheListWhichTakesTheListKeys) {
    RunModal([&](TfrmQVHTMLEditor& D) {
        SetPane(QStringLiteral("<"));
        Press(Qt::Key_Space, Qt::ControlModifier);
        ASSERT_EQ(Listed(), THtmlVocabulary::Catalogue().Tags());
        // The rows follow on from one another, starting at row 0. A page is seven rows: from 2
        // PageDown goes to 9, Up to 8 and PageUp back to 1. Up on row 0 stays there and does not
        // wrap round. Reaching row 14 takes a catalogue of at least fifteen tags.
        const struct {
            Qt::Key Key;
            int Row;
        } Moves[] = {{Qt::Key_Down, 1}, {Qt::Key_Down, 2},     {Qt::Key_PageDown, 9},
                     {Qt::Key_Up, 8},   {Qt::Key_PageUp, 1},   {Qt::Key_Up, 0},
                     {Qt::Key_Up, 0},   {Qt::Key_PageDown, 7}, {Qt::Key_PageDown, 14}};
        for (const auto& M : Moves) {
            Press(M.Key);
            EXPECT_EQ(List()->currentRow(), M.Row);
        }
        const QString Chosen = List()->currentItem()->text();
        // Enter belongs to the list here: it writes the current entry, adds no line break and
        // leaves the dialog open.
        Press(Qt::Key_Return);
        EXPECT_FALSE(ListOpen());
        EXPECT_EQ(Text(), QStringLiteral("<") + Chosen);
        EXPECT_EQ(D.ModalResult(), mrNone);

        // The word typed so far narrows it; attributes, variables and the
        // closing tag are asked for the same way.
        const struct {
            const char* Pane;
            // Names match from their beginning: "co" finds color but not bgcolor, although font
            // has both.
            QStringList Listed;
            // What is written depends on the kind of entry. A tag gets its name alone, an
            // attribute gets an empty pair of quotes, and a variable or a closing tag is finished
            // with ">".
            const char* Taken;
        } Asked[] = {
            {"<fo", {"font"}, "<font"},
            {"<font co", {"color"}, "<font color=\"\""},
            {"<~~Age> <~~", {"Age"}, "<~~Age> <~~Age>"},
            {"<p><i>x</", {"i"}, "<p><i>x</i>"},
        };
        for (const auto& A : Asked) {
            SetPane(QString::fromUtf8(A.Pane));
            Press(Qt::Key_Space, Qt::ControlModifier);
            EXPECT_EQ(Listed(), A.Listed) << A.Pane;
            Press(Qt::Key_Return);
            EXPECT_EQ(Text(), QString::fromUtf8(A.Taken)) << A.Pane;
        }
        // Nothing to complete in plain text: no list, and no space typed.
        SetPane(QStringLiteral("plain"));
        Press(Qt::Key_Space, Qt::ControlModifier);
        EXPECT_FALSE(ListOpen());
        EXPECT_EQ(Text(), QStringLiteral("plain"));
        D.SetModalResult(mrCancel);
    });
}

TEST_F(EditorCompletionTest, EscapeClosesTheListFirstAndCtrlEnterConfirmsWithItOpen) {
    EXPECT_EQ(RunModal([&](TfrmQVHTMLEditor& D) {
                  TypeAsAPerson(D.HtmlEdit, QStringLiteral("<b"));
                  ASSERT_TRUE(ListOpen());
                  Press(Qt::Key_Escape);
                  EXPECT_FALSE(ListOpen());
                  EXPECT_EQ(D.ModalResult(), mrNone);
                  EXPECT_EQ(Text(), QStringLiteral("<b"));
                  // With the list gone, the second Escape reaches the dialog and cancels it.
                  Press(Qt::Key_Escape);
              }),
              mrCancel);
    EXPECT_EQ(RunModal([&](TfrmQVHTMLEditor& D) {
                  // Both runs use one dialog, and the first left "<b" in the pane.
                  SetPane(QString());
                  TypeAsAPerson(D.HtmlEdit, QStringLiteral("<i"));
                  ASSERT_TRUE(ListOpen());
                  Press(Qt::Key_Return, Qt::ControlModifier);
              }),
              mrOk);
    // Confirming with the list open takes no entry from it: the pane keeps the two characters that
    // were typed.
    EXPECT_EQ(Text(), QStringLiteral("<i"));
}

// The pane does not want tabs: with no list showing, Tab moves the focus on
// in the tab order and Shift+Tab back.
TEST_F(EditorCompletionTest, TabWithoutAListMovesTheFocus) {
    RunModal([&](TfrmQVHTMLEditor& D) {
        SetPane(QStringLiteral("a"));
        Press(Qt::Key_Tab);
        EXPECT_EQ(Text(), QStringLiteral("a"));
        EXPECT_NE(D.Window()->focusWidget(), D.HtmlEdit->Widget());
        // The focus has to return to the pane first, so that Shift+Tab starts from there. The tag
        // list is the control before the pane in the tab order.
        D.HtmlEdit->SetFocus();
        Press(Qt::Key_Tab, Qt::ShiftModifier);
        EXPECT_EQ(D.Window()->focusWidget(), D.TagList->Widget());
        EXPECT_EQ(Text(), QStringLiteral("a"));
        D.SetModalResult(mrCancel);
    });
}

TEST_F(EditorCompletionTest, ASpaceInAKnownTagListsItsAttributesNotYetWritten) {
    RunModal([&](TfrmQVHTMLEditor& D) {
        SetPane(QStringLiteral("<font"));
        Type(QStringLiteral(" "));
        EXPECT_EQ(Listed(), (QStringList{"face", "size", "color", "bgcolor"}));
        // Of the four attributes only color begins with "c". Taking it leaves the caret between
        // the new quotes, which is why "red" ends up inside them.
        Type(QStringLiteral("c"));
        Press(Qt::Key_Tab);
        EXPECT_EQ(Text(), QStringLiteral("<font color=\"\""));
        Type(QStringLiteral("red"));
        EXPECT_FALSE(ListOpen());
        // End steps over the closing quote; a space typed before it would belong to the value.
        Press(Qt::Key_End);
        Type(QStringLiteral(" "));
        // color is left out because the tag now has it, while bgcolor stays: written names are
        // compared whole.
        EXPECT_EQ(Listed(), (QStringList{"face", "size", "bgcolor"}));
        Press(Qt::Key_Escape);
        // A space after "<b" offers nothing, unlike the one after "<font".
        Type(QStringLiteral(">x<b "));
        EXPECT_FALSE(ListOpen());
        EXPECT_EQ(Text(), QStringLiteral("<font color=\"red\" >x<b "));
        D.SetModalResult(mrCancel);
    });
}

// "</" offers the innermost open tag; nothing is written until it is taken.
TEST_F(EditorCompletionTest, SlashAfterLessThanOffersTheInnermostOpenTag) {
    RunModal([&](TfrmQVHTMLEditor& D) {
        // The br is not counted as open, so B is innermost here and p comes next once B is closed.
        // The offered name keeps the spelling of the opening tag, a capital B.
        SetPane(QStringLiteral("<p><br><B>x"));
        TypeAsAPerson(D.HtmlEdit, QStringLiteral("</"));
        EXPECT_EQ(Listed(), QStringList{"B"});
        EXPECT_EQ(Text(), QStringLiteral("<p><br><B>x</"));
        TypeAsAPerson(D.HtmlEdit, QStringLiteral("{Tab}"));
        EXPECT_EQ(Text(), QStringLiteral("<p><br><B>x</B>"));
        EXPECT_EQ(Caret(), 15);
        TypeAsAPerson(D.HtmlEdit, QStringLiteral("</"));
        EXPECT_EQ(Listed(), QStringList{"p"});
        // Finishing the tag by hand closes the list and adds nothing to what was typed.
        TypeAsAPerson(D.HtmlEdit, QStringLiteral("p>"));
        EXPECT_FALSE(ListOpen());
        EXPECT_EQ(Text(), QStringLiteral("<p><br><B>x</B></p>"));
        // With nothing open there is nothing to offer.
        TypeAsAPerson(D.HtmlEdit, QStringLiteral("</"));
        EXPECT_FALSE(ListOpen());
        EXPECT_EQ(Text(), QStringLiteral("<p><br><B>x</B></p></"));
        D.SetModalResult(mrCancel);
    });
}

TEST_F(EditorCompletionTest, TildesAfterLessThanListTheVariablesOfTheText) {
    RunModal([&](TfrmQVHTMLEditor& D) {
        // Name stands twice in the text but is listed once, and the names come sorted, not in the
        // order of the text. The "n" finds Name despite its case, and Tab writes the closing ">"
        // too.
        SetPane(QStringLiteral("<~~Name> <~~Age> <~~Name>\n"));
        TypeAsAPerson(D.HtmlEdit, QStringLiteral("<~~"));
        EXPECT_EQ(Listed(), (QStringList{"Age", "Name"}));
        TypeAsAPerson(D.HtmlEdit, QStringLiteral("n{Tab}"));
        EXPECT_EQ(Text(), QStringLiteral("<~~Name> <~~Age> <~~Name>\r\n<~~Name>"));
        D.SetModalResult(mrCancel);
    });
}

TEST_F(EditorCompletionTest, PastedTextAndSnippetsOpenNoList) {
    RunModal([&](TfrmQVHTMLEditor& D) {
        // Each pasted piece ends in characters that open a list when typed, here "<", then "<font
        // " and "</". The pane grows to "a<<font </" with no list.
        Clipboard()->SetAsText(QStringLiteral("a<"));
        Press(Qt::Key_V, Qt::ControlModifier);
        EXPECT_EQ(Text(), QStringLiteral("a<"));
        Clipboard()->SetAsText(QStringLiteral("<font "));
        Press(Qt::Key_V, Qt::ControlModifier);
        Clipboard()->SetAsText(QStringLiteral("</"));
        Press(Qt::Key_V, Qt::ControlModifier);
        // Pending events are handled before the check, so a list whose opening was merely queued
        // would be noticed.
        QCoreApplication::processEvents();
        EXPECT_EQ(Text(), QStringLiteral("a<<font </"));
        EXPECT_FALSE(ListOpen());

        SetPane(QStringLiteral("<b>"));
        for (const char* Entry : {"Body", "Variable", "Bold"}) {
            auto& Items = D.TagList->GetItems();
            // Entries are found by how their text ends. The loop runs on after a match, so if
            // several fit, the last one stays selected.
            for (int I = 0; I < Items.Count(); ++I)
                if (Items[I].endsWith(QLatin1String(Entry)))
                    D.TagList->SetItemIndex(I);
            D.TagListDblClick(D.TagList);
            QCoreApplication::processEvents();
            EXPECT_FALSE(ListOpen()) << Entry;
        }
        // The three snippets stand one behind the other after "<b>", in the order of the loop.
        EXPECT_EQ(Text(), QStringLiteral("<b><body bgColor=\"\" bgGolorTo=\"\" "
                                         "borderColor=\"\"><~~MyVariable><b></b>"));
        D.SetModalResult(mrCancel);
    });
}

TEST_F(EditorCompletionTest, TheListClosesWhenTheCaretLeavesTheWordNothingMatchesOrFocusGoes) {
    RunModal([&](TfrmQVHTMLEditor& D) {
        Type(QStringLiteral("<fo"));
        // Shortening the word to "<f" keeps the list open and matches again.
        Press(Qt::Key_Backspace);
        EXPECT_EQ(Listed(), QStringList{"font"});
        // The first Left puts the caret between "<" and "f", still at the start of the word; the
        // second moves it before "<", which leaves the word and closes the list.
        Press(Qt::Key_Left);
        EXPECT_TRUE(ListOpen());
        Press(Qt::Key_Left);
        EXPECT_FALSE(ListOpen());

        SetPane(QString());
        // No tag begins with "fz", so the list that "<" and "f" opened goes away.
        Type(QStringLiteral("<fz"));
        EXPECT_FALSE(ListOpen());

        // Focus changes reach the widgets of an active window, so the window must be active before
        // the focus part means anything.
        D.Window()->activateWindow();
        ASSERT_TRUE(QTest::qWaitForWindowActive(D.Window()));
        Type(QStringLiteral("> <"));
        ASSERT_TRUE(ListOpen());
        D.TagList->SetFocus();
        EXPECT_FALSE(ListOpen());
        D.SetModalResult(mrCancel);
    });
}

TEST_F(EditorCompletionTest, TheListSitsUnderTheCaret) {
    RunModal([&](TfrmQVHTMLEditor& D) {
        // A second line with an indent keeps the caret away from the pane's top left corner, where
        // a list placed without regard to the caret might also match.
        SetPane(QStringLiteral("first line\n  "));
        // Measured before "<" is typed, so the list must line up with the left of that character
        // and not with the caret behind it.
        const TRect Caret = D.HtmlEdit->CaretRect();
        Type(QStringLiteral("<"));
        ASSERT_TRUE(ListOpen());
        EXPECT_EQ(List()->geometry().topLeft(), QPoint(Caret.Left, Caret.Bottom));
        D.SetModalResult(mrCancel);
    });
}

TEST_F(EditorCompletionTest, TheTagUnderTheCaretAndItsPartnerAreMarked) {
    Dialog->Show();
    TRichEdit* Edit = Dialog->HtmlEdit;
    // Positions in this text: "<p>" at 0, the two "<b>" at 3 and 6, x at 9, the two "</b>" at 10
    // and 14, "</P>" at 18 and "<i>" at 22.
    SetPane(QStringLiteral("<p><b><b>x</b></b></P><i>"));
    // Moves the caret and returns the marks as start and length. A mark covers the bracket and the
    // name but not the closing ">", so "<b" has length 2 and "</b" length 3.
    const auto Marked = [&](int Caret) {
        Edit->SetSelStart(Caret);
        std::vector<std::pair<int, int>> Spans;
        for (const TTextMark& M : Edit->Marks(1))
            Spans.emplace_back(M.Start, M.Length);
        return Spans;
    };
    using TSpans = std::vector<std::pair<int, int>>;
    // Nesting decides the partner: the outer "<b>" at 3 pairs with the "</b>" at 14, the inner one
    // at 6 with that at 10. The pair is the same from either end, as carets 8 and 12 show, and p
    // pairs with P.
    EXPECT_EQ(Marked(5), (TSpans{{3, 2}, {14, 3}}));
    EXPECT_EQ(Marked(8), (TSpans{{6, 2}, {10, 3}}));
    EXPECT_EQ(Marked(12), (TSpans{{6, 2}, {10, 3}}));
    EXPECT_EQ(Marked(1), (TSpans{{0, 2}, {18, 3}}));
    // Position 9 is behind the ">" of the inner tag and before the x, so the caret is in no tag.
    EXPECT_EQ(Marked(9), TSpans{});
    EXPECT_EQ(Marked(24), (TSpans{{22, 2}}));
    // The "<i>" has no partner yet; its lone mark has a colour of its own, compared below with the
    // colour that both tags of a pair share.
    const TColor Unmatched = Edit->Marks(1)[0].Color;
    // Called to move the caret back into the paired p; the spans it returns are not needed.
    Marked(1);
    EXPECT_EQ(Edit->Marks(1)[0].Color, Edit->Marks(1)[1].Color);
    EXPECT_NE(Edit->Marks(1)[0].Color, Unmatched);

    // An edit is followed: a new partner, then none.
    Edit->SetSelStart(25);
    Type(QStringLiteral("</i>"));
    EXPECT_EQ(Marked(23), (TSpans{{22, 2}, {25, 3}}));
    // Position 27 lies between "/" and "i", so Backspace turns "</i>" into a second "<i>". Neither
    // has a partner then, and one mark remains. The wait allows for marks that follow an edit a
    // little later.
    Edit->SetSelStart(27);
    Press(Qt::Key_Backspace);
    EXPECT_TRUE(QTest::qWaitFor([&] { return Edit->Marks(1).size() == 1; }));
}

} // namespace
} // namespace QV::Tests
