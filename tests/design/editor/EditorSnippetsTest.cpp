// The tag list: every entry's template inserted around or in place of the
// selection, headings that do nothing, and colours inserted as #RRGGBB.
#include "tests/design/editor/EditorFixture.h"

#include "library/QVHTMLRender.h"

#include <QListWidget>
#include <set>

namespace QV::Tests {
namespace {

using namespace Platform;

// Drives the dialog's tag list as a person would and checks what lands in the source pane. The
// table pairs an entry's visible name with the text it must insert. The fixture finds the entry by
// that name, puts a known text and selection into the pane, double-clicks the entry, then reads
// back text, caret and selection. Colours take a second route: a queued answer stands for the
// colour dialog, so it must be queued before the click that opens it.
struct Snippet {
    const char* Name;
    const char* Opening; // the whole template when there is no closing part
    const char* Closing;
};

// An empty Closing means the template replaces the selection; otherwise the selected text is kept
// between the two parts. For the list tags the second part holds more than the end tag, so a
// selected word lands before "<li></li>".
const Snippet Snippets[] = {
    {"Body", R"(<body bgColor="" bgGolorTo="" borderColor="">)", ""},
    {"Font", R"(<font face="" size="" color="" bgcolor="">)", "</font>"},
    {"Font (color)", R"(<font color="">)", "</font>"},
    {"Font (size)", R"(<font size="+1">)", "</font>"},
    {"Image (index)", R"(<img src="index:0" valign="middle">)", ""},
    {"Image (file)", R"(<img src="file:fileName" valign="middle">)", ""},
    {"Image (resource)", R"(<img src="res:resourceName" valign="middle">)", ""},
    {"Indentation", R"(<ind width="" pos="abs">)", ""},
    {"Paragraph", "<p>", "</p>"},
    {"Paragraph (left)", R"(<p align="left">)", "</p>"},
    {"Paragraph (center)", R"(<p align="center">)", "</p>"},
    {"Paragraph (right)", R"(<p align="right">)", "</p>"},
    {"Line break", "<br>", ""},
    {"Horizontal line", R"(<hr width="" height="" lightcolor="" shadowcolor="">)", ""},
    {"Horizontal line (default)", "<hr>", ""},
    {"Bold", "<b>", "</b>"},
    {"Citation", "<cite>", "</cite>"},
    {"Emphasize", "<em>", "</em>"},
    {"Italic", "<i>", "</i>"},
    {"Strike", "<s>", "</s>"},
    {"Strong", "<strong>", "</strong>"},
    {"Subscript", "<sub>", "</sub>"},
    {"Superscript", "<sup>", "</sup>"},
    {"Underline", "<u>", "</u>"},
    {"Ordered", "<ol>", "<li></li></ol>"},
    {"Unordered", "<ul>", "<li></li></ul>"},
    {"Link", R"(<a href="">)", "</a>"},
    {"Mail", R"(<a href="mailto:">)", "</a>"},
    {"Variable", "<~~MyVariable>", ""},
    {"Control", R"(<control type="TEdit" name="MyEdit" valign="middle">)", ""},
    {"Control (size)", R"(<control type="TEdit" name="MyEdit" width="25" height="75">)", ""},
};

class EditorSnippetsTest : public EditorTest {
protected:
    // The base set-up comes first because Dialog is used right after it. The dialog has to be
    // shown for the item rectangles and the focus that the tests rely on.
    void SetUp() override {
        EditorTest::SetUp();
        Dialog->Show();
    }
    // Items are stored as HTML, so they are compared by their rendered plain text, trimmed of
    // surrounding spaces. Returns -1 when no item matches.
    int ItemOf(const QString& PlainText) {
        auto& Items = Dialog->TagList->GetItems();
        for (int I = 0; I < Items.Count(); ++I)
            if (Library::QVHTMLToText(Items[I]).trimmed() == PlainText)
                return I;
        return -1;
    }
    // A double-click on an item, as the mouse makes it.
    void DoubleClick(int Index) {
        QListWidget* List = Dialog->TagList->List();
        // Scrolling comes before the rectangle is taken: an item further down the list would
        // otherwise lie outside the viewport and the click would miss it.
        List->scrollToItem(List->item(Index));
        const QPoint At = List->visualItemRect(List->item(Index)).center();
        QTest::mouseDClick(List->viewport(), Qt::LeftButton, {}, At);
    }
    // The text goes in first, since the start and length count in the new text.
    void SetPane(const QString& Text, int SelStart, int SelLength) {
        Dialog->HtmlEdit->SetText(Text);
        Dialog->HtmlEdit->SetSelStart(SelStart);
        Dialog->HtmlEdit->SetSelLength(SelLength);
    }
    QString Text() const { return Dialog->HtmlEdit->Text(); }
    // This is the start of the selection, so it tells the caret's place only while nothing is
    // selected; the tests therefore check SelLength beside it.
    int Caret() const { return Dialog->HtmlEdit->SelStart(); }
};

TEST_F(EditorSnippetsTest, EveryEntryWrapsTheSelectionOrReplacesIt) {
    for (const Snippet& S : Snippets) {
        const QString Name = QString::fromUtf8(S.Name);
        const QString Open = QString::fromUtf8(S.Opening), Close = QString::fromUtf8(S.Closing);
        const int Index = ItemOf(Name);
        ASSERT_GE(Index, 0) << S.Name;

        // With no selection the caret ends between the two parts: Bold turns "ab" into "a<b></b>b"
        // with the caret at 1 + 3 = 4.
        SetPane(QStringLiteral("ab"), 1, 0);
        DoubleClick(Index);
        EXPECT_EQ(Text(), QStringLiteral("a") + Open + Close + QStringLiteral("b")) << S.Name;
        EXPECT_EQ(Caret(), 1 + Open.size()) << S.Name;
        EXPECT_EQ(Dialog->HtmlEdit->SelLength(), 0) << S.Name;

        // With "word" selected, Bold gives "a <b>word</b> b" and the caret stands after the word,
        // at 2 + 3 + 4 = 9. Line break drops the word, giving "a <br> b" with the caret at 2 + 4 =
        // 6.
        SetPane(QStringLiteral("a word b"), 2, 4);
        DoubleClick(Index);
        const bool Wraps = !Close.isEmpty();
        EXPECT_EQ(Text(), QStringLiteral("a ") + Open +
                              (Wraps ? QStringLiteral("word") : QString()) + Close +
                              QStringLiteral(" b"))
            << S.Name;
        EXPECT_EQ(Caret(), 2 + Open.size() + (Wraps ? 4 : 0)) << S.Name;
        EXPECT_EQ(Dialog->HtmlEdit->SelLength(), 0) << S.Name;
    }
}

TEST_F(EditorSnippetsTest, TheListHasHeadingsAndOneEntryPerAction) {
    auto& Items = Dialog->TagList->GetItems();
    ASSERT_EQ(Items.Count(), 37);
    std::set<QString> Inserted;
    int Headings = 0;
    for (int I = 0; I < Items.Count(); ++I) {
        // Starting from an empty pane, whatever is there after the click is exactly what the item
        // inserted.
        SetPane(QString(), 0, 0);
        // The loop doesn't know which item asks for a colour, so an answer is queued before each
        // click. They are all the same red, so it makes no difference which one is taken.
        TestSeam::QueueColorAnswer(clRed);
        DoubleClick(I);
        const bool Heading = Items[I].startsWith(QLatin1String("<b>"));
        // Checks both directions: a heading inserts nothing, and an item that isn't a heading
        // inserts something.
        EXPECT_EQ(Text().isEmpty(), Heading) << Items[I].toStdString();
        if (Heading) {
            ++Headings;
            TestSeam::Reset();
        } else {
            // insert() reports false for a text already in the set, which reveals two items with
            // the same result.
            EXPECT_TRUE(Inserted.insert(Text()).second)
                << "reached twice: " << Items[I].toStdString();
        }
    }
    EXPECT_EQ(Headings, 5);
    // The extra one is the colour entry, which isn't in the table: 31 snippets + 1 colour + 5
    // headings make the 37 items.
    EXPECT_EQ(Inserted.size(), std::size(Snippets) + 1);
    EXPECT_TRUE(Inserted.count(QStringLiteral("#FF0000")));
}

TEST_F(EditorSnippetsTest, NoCurrentItemAndHeadingsChangeNothing) {
    // A selection in the middle of the text makes a stray insertion, a deletion or a moved caret
    // show up.
    SetPane(QStringLiteral("keep"), 2, 1);
    Dialog->TagList->SetItemIndex(-1);
    // The handler is called directly, because a mouse double-click on an item would give the list
    // a current item.
    Dialog->TagListDblClick(Dialog->TagList);
    Dialog->TagList->SetItemIndex(ItemOf(QStringLiteral("Format Tags")));
    Dialog->TagListDblClick(Dialog->TagList);
    EXPECT_EQ(Text(), QStringLiteral("keep"));
    EXPECT_EQ(Caret(), 2);
    EXPECT_EQ(Dialog->HtmlEdit->SelLength(), 1);
}

TEST_F(EditorSnippetsTest, EnterOnAnEntryRunsItAndTheSourcePaneGetsTheFocus) {
    SetPane(QStringLiteral("word"), 0, 4);
    Dialog->TagList->SetItemIndex(ItemOf(QStringLiteral("Bold")));
    Dialog->TagList->SetFocus();
    Key(Dialog->TagList, Qt::Key_Return);
    EXPECT_EQ(Text(), QStringLiteral("<b>word</b>"));
    // The caret stands after the kept word and before "</b>": 3 + 4 = 7.
    EXPECT_EQ(Caret(), 7);
    EXPECT_EQ(Dialog->Window()->focusWidget(), Dialog->HtmlEdit->Widget());
}

TEST_F(EditorSnippetsTest, ColoursGoInAsRedGreenBlue) {
    // Gives the system highlight colour a known value, so that the clHighlight case has a fixed
    // result on any machine.
    SetSysColor(13, RGB(0x12, 0x34, 0x56));
    // Red and blue would trade results if the two bytes were swapped, and 1, 2, 3 also shows that
    // each part is padded to two digits.
    const struct {
        TColor Picked;
        const char* Text;
    } Cases[] = {{clRed, "#FF0000"},
                 {clBlue, "#0000FF"},
                 {RGB(1, 2, 3), "#010203"},
                 {clHighlight, "#123456"}};
    for (const auto& C : Cases) {
        SetPane(QStringLiteral("a sel b"), 2, 3);
        TestSeam::QueueColorAnswer(C.Picked);
        Dialog->ColorBtn->Click();
        EXPECT_EQ(Text(), QStringLiteral("a %1 b").arg(QLatin1String(C.Text)));
        // The seven characters of the colour replace "sel" and the caret follows them: 2 + 7 = 9.
        EXPECT_EQ(Caret(), 9);
    }
    ResetSysColors();
    // The dialog starts from the colour picked last.
    TestSeam::QueueColorAnswer(std::nullopt);
    Dialog->ColorBtn->Click();
    // The colour offered is clHighlight itself, not the RGB value it was resolved to for the text.
    EXPECT_EQ(TestSeam::LastColorOffered(), clHighlight);
}

TEST_F(EditorSnippetsTest, ACancelledColourDialogChangesNothing) {
    SetPane(QStringLiteral("a sel b"), 2, 3);
    // Focus starts in the list, so the last check can tell that a cancelled dialog leaves it
    // there, whereas an entry that runs moves it to the source pane.
    Dialog->TagList->SetFocus();
    TestSeam::QueueColorAnswer(std::nullopt);
    DoubleClick(ItemOf(QStringLiteral("Color...")));
    EXPECT_EQ(Text(), QStringLiteral("a sel b"));
    EXPECT_EQ(Dialog->HtmlEdit->SelLength(), 3);
    EXPECT_EQ(Dialog->Window()->focusWidget(), Dialog->TagList->Widget());
}

TEST_F(EditorSnippetsTest, TheSelectionStaysVisibleWhileTheTagListHasTheFocus) {
    // Qt paints the selection of an edit without focus in the Inactive colours, so equal
    // highlights keep it as visible as before.
    const QPalette P = Dialog->HtmlEdit->Widget()->palette();
    EXPECT_EQ(P.color(QPalette::Inactive, QPalette::Highlight),
              P.color(QPalette::Active, QPalette::Highlight));
}

} // namespace
} // namespace QV::Tests
