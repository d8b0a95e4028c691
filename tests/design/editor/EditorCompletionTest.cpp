// Completion and matching tags in the source pane, driven by keys as a person
// types: the list under the caret, what Enter, Tab and Escape do while it is
// open, "</" closing the innermost tag, variables, text that comes from
// elsewhere, and the marks on a tag and its partner.
#include "tests/design/editor/EditorFixture.h"

#include "design/editor/QV.Design.HTML.Editor.Vocabulary.h"
#include "platform/controls/Clipbrd.h"

#include <QListWidget>

namespace QV::Tests {
namespace {

using namespace Platform;
using Design::HTML::THtmlVocabulary;

class EditorCompletionTest : public EditorTest {
protected:
    QListWidget* List() const {
        return Dialog->Window()->findChild<QListWidget*>(QStringLiteral("CompletionList"));
    }
    bool ListOpen() const { return List() && List()->isVisible(); }
    QStringList Listed() const {
        QStringList Items;
        if (ListOpen())
            for (int I = 0; I < List()->count(); ++I)
                Items << List()->item(I)->text();
        return Items;
    }
    void SetPane(const QString& Text) {
        Dialog->HtmlEdit->SetText(Text);
        Dialog->HtmlEdit->SetSelStart(int(Text.size()));
    }
    void Type(const QString& Keys) { QTest::keyClicks(Dialog->HtmlEdit->Widget(), Keys); }
    void Press(Qt::Key K, Qt::KeyboardModifiers M = Qt::NoModifier) { Key(Dialog->HtmlEdit, K, M); }
    QString Text() const { return Dialog->HtmlEdit->Text(); }
    int Caret() const { return Dialog->HtmlEdit->SelStart(); }
};

TEST_F(EditorCompletionTest, LessThanListsTheTagsAndEnterOrTabWritesTheChosenOneIn) {
    for (const Qt::Key Accept : {Qt::Key_Return, Qt::Key_Tab}) {
        const TModalResult Result = RunModal([&](TfrmQVHTMLEditor& D) {
            SetPane(QStringLiteral("x"));
            Type(QStringLiteral("<"));
            EXPECT_EQ(Listed(), THtmlVocabulary::Catalogue().Tags());
            Type(QStringLiteral("S"));
            EXPECT_EQ(Listed(), (QStringList{"s", "strong", "sub", "sup"}));
            Press(Qt::Key_Down);
            Press(Accept);
            EXPECT_FALSE(ListOpen());
            EXPECT_EQ(Text(), QStringLiteral("x<strong"));
            EXPECT_EQ(Caret(), 8);
            EXPECT_EQ(D.ModalResult(), mrNone);
            // Undo takes back the completion and nothing else.
            Press(Qt::Key_Z, Qt::ControlModifier);
            EXPECT_EQ(Text(), QStringLiteral("x<S"));
            Press(Qt::Key_Escape);
        });
        EXPECT_EQ(Result, mrCancel);
    }
}

TEST_F(EditorCompletionTest, TheKeysMoveThroughTheListWhileTypingGoesToThePane) {
    RunModal([&](TfrmQVHTMLEditor& D) {
        Type(QStringLiteral("<"));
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
        EXPECT_EQ(Text(), QStringLiteral("<"));
        EXPECT_EQ(D.Window()->focusWidget(), D.HtmlEdit->Widget());
        // A click takes the entry clicked.
        QListWidgetItem* Clicked = List()->item(List()->currentRow() + 1);
        QTest::mouseClick(List()->viewport(), Qt::LeftButton, {},
                          List()->visualItemRect(Clicked).center());
        EXPECT_FALSE(ListOpen());
        EXPECT_EQ(Text(), QStringLiteral("<") + Clicked->text());
        D.SetModalResult(mrCancel);
    });
}

TEST_F(EditorCompletionTest, EscapeAndEnterWithTheListOpenStayInThePaneAndCtrlEnterConfirms) {
    EXPECT_EQ(RunModal([&](TfrmQVHTMLEditor& D) {
                  Type(QStringLiteral("<b"));
                  Press(Qt::Key_Escape);
                  EXPECT_FALSE(ListOpen());
                  EXPECT_EQ(D.ModalResult(), mrNone);
                  EXPECT_EQ(Text(), QStringLiteral("<b"));
                  Press(Qt::Key_Escape);
              }),
              mrCancel);
    EXPECT_EQ(RunModal([&](TfrmQVHTMLEditor& D) {
                  SetPane(QString());
                  Type(QStringLiteral("<bo"));
                  Press(Qt::Key_Return);
                  EXPECT_EQ(D.ModalResult(), mrNone);
                  EXPECT_EQ(Text(), QStringLiteral("<body"));
                  Press(Qt::Key_Return);
                  EXPECT_EQ(D.ModalResult(), mrNone);
                  EXPECT_EQ(Text(), QStringLiteral("<body\r\n"));
                  Type(QStringLiteral("><i"));
                  ASSERT_TRUE(ListOpen());
                  Press(Qt::Key_Return, Qt::ControlModifier);
              }),
              mrOk);
    EXPECT_EQ(Text(), QStringLiteral("<body\r\n><i"));
}

TEST_F(EditorCompletionTest, ASpaceInAKnownTagListsItsAttributesNotYetWritten) {
    RunModal([&](TfrmQVHTMLEditor& D) {
        SetPane(QStringLiteral("<font"));
        Type(QStringLiteral(" "));
        EXPECT_EQ(Listed(), (QStringList{"face", "size", "color", "bgcolor"}));
        Type(QStringLiteral("c"));
        Press(Qt::Key_Tab);
        EXPECT_EQ(Text(), QStringLiteral("<font color=\"\""));
        Type(QStringLiteral("red"));
        EXPECT_FALSE(ListOpen());
        Press(Qt::Key_End);
        Type(QStringLiteral(" "));
        EXPECT_EQ(Listed(), (QStringList{"face", "size", "bgcolor"}));
        Press(Qt::Key_Escape);
        Type(QStringLiteral(">x<b "));
        EXPECT_FALSE(ListOpen());
        EXPECT_EQ(Text(), QStringLiteral("<font color=\"red\" >x<b "));
        D.SetModalResult(mrCancel);
    });
}

TEST_F(EditorCompletionTest, SlashAfterLessThanClosesTheInnermostOpenTag) {
    RunModal([&](TfrmQVHTMLEditor& D) {
        SetPane(QStringLiteral("<p><br><B>x"));
        Type(QStringLiteral("</"));
        EXPECT_TRUE(QTest::qWaitFor([&] { return Text() == QStringLiteral("<p><br><B>x</B>"); }));
        EXPECT_EQ(Caret(), 15);
        Type(QStringLiteral("</"));
        EXPECT_TRUE(QTest::qWaitFor([&] { return Text().endsWith(QStringLiteral("</B></p>")); }));
        // With nothing open there is nothing to close.
        Type(QStringLiteral("</"));
        QCoreApplication::processEvents();
        EXPECT_EQ(Text(), QStringLiteral("<p><br><B>x</B></p></"));
        // The closings joined the typing they came with, and go with it.
        Press(Qt::Key_Z, Qt::ControlModifier);
        EXPECT_EQ(Text(), QStringLiteral("<p><br><B>x"));
        EXPECT_FALSE(ListOpen());
        D.SetModalResult(mrCancel);
    });
}

TEST_F(EditorCompletionTest, TildesAfterLessThanListTheVariablesOfTheText) {
    RunModal([&](TfrmQVHTMLEditor& D) {
        SetPane(QStringLiteral("<~~Name> <~~Age> <~~Name>\n"));
        Type(QStringLiteral("<~~"));
        EXPECT_EQ(Listed(), (QStringList{"Age", "Name"}));
        Type(QStringLiteral("n"));
        Press(Qt::Key_Return);
        EXPECT_EQ(Text(), QStringLiteral("<~~Name> <~~Age> <~~Name>\r\n<~~Name>"));
        D.SetModalResult(mrCancel);
    });
}

TEST_F(EditorCompletionTest, PastedTextAndSnippetsOpenNoList) {
    RunModal([&](TfrmQVHTMLEditor& D) {
        Clipboard()->SetAsText(QStringLiteral("a<"));
        Press(Qt::Key_V, Qt::ControlModifier);
        EXPECT_EQ(Text(), QStringLiteral("a<"));
        Clipboard()->SetAsText(QStringLiteral("<font "));
        Press(Qt::Key_V, Qt::ControlModifier);
        Clipboard()->SetAsText(QStringLiteral("</"));
        Press(Qt::Key_V, Qt::ControlModifier);
        QCoreApplication::processEvents();
        EXPECT_EQ(Text(), QStringLiteral("a<<font </"));
        EXPECT_FALSE(ListOpen());

        SetPane(QStringLiteral("<b>"));
        for (const char* Entry : {"Body", "Variable", "Bold"}) {
            auto& Items = D.TagList->GetItems();
            for (int I = 0; I < Items.Count(); ++I)
                if (Items[I].endsWith(QLatin1String(Entry)))
                    D.TagList->SetItemIndex(I);
            D.TagListDblClick(D.TagList);
            QCoreApplication::processEvents();
            EXPECT_FALSE(ListOpen()) << Entry;
        }
        EXPECT_EQ(Text(), QStringLiteral("<b><body bgColor=\"\" bgGolorTo=\"\" "
                                         "borderColor=\"\"><~~MyVariable><b></b>"));
        D.SetModalResult(mrCancel);
    });
}

TEST_F(EditorCompletionTest, TheListClosesWhenTheCaretLeavesTheWordNothingMatchesOrFocusGoes) {
    RunModal([&](TfrmQVHTMLEditor& D) {
        Type(QStringLiteral("<fo"));
        Press(Qt::Key_Backspace);
        EXPECT_EQ(Listed(), QStringList{"font"});
        Press(Qt::Key_Left);
        EXPECT_TRUE(ListOpen());
        Press(Qt::Key_Left);
        EXPECT_FALSE(ListOpen());

        SetPane(QString());
        Type(QStringLiteral("<fz"));
        EXPECT_FALSE(ListOpen());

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
        SetPane(QStringLiteral("first line\n  "));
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
    SetPane(QStringLiteral("<p><b><b>x</b></b></P><i>"));
    const auto Marked = [&](int Caret) {
        Edit->SetSelStart(Caret);
        std::vector<std::pair<int, int>> Spans;
        for (const TTextMark& M : Edit->Marks(1))
            Spans.emplace_back(M.Start, M.Length);
        return Spans;
    };
    using TSpans = std::vector<std::pair<int, int>>;
    EXPECT_EQ(Marked(5), (TSpans{{3, 2}, {14, 3}}));
    EXPECT_EQ(Marked(8), (TSpans{{6, 2}, {10, 3}}));
    EXPECT_EQ(Marked(12), (TSpans{{6, 2}, {10, 3}}));
    EXPECT_EQ(Marked(1), (TSpans{{0, 2}, {18, 3}}));
    EXPECT_EQ(Marked(9), TSpans{});
    EXPECT_EQ(Marked(24), (TSpans{{22, 2}}));
    const TColor Unmatched = Edit->Marks(1)[0].Color;
    Marked(1);
    EXPECT_EQ(Edit->Marks(1)[0].Color, Edit->Marks(1)[1].Color);
    EXPECT_NE(Edit->Marks(1)[0].Color, Unmatched);

    // An edit is followed: a new partner, then none.
    Edit->SetSelStart(25);
    Type(QStringLiteral("</i>"));
    EXPECT_EQ(Marked(23), (TSpans{{22, 2}, {25, 3}}));
    Edit->SetSelStart(27);
    Press(Qt::Key_Backspace);
    EXPECT_TRUE(QTest::qWaitFor([&] { return Edit->Marks(1).size() == 1; }));
}

} // namespace
} // namespace QV::Tests
