// Edit > Find in HTML on the default form: what it finds in captions, string
// lists, storage items and header sections with each option, Replace All as
// one undo step, and a hit opened in its editor with the match selected.
#include "tests/apps/designer/DesignerWindowFixture.h"

#include "apps/qvdesigner/FindInHTMLDialog.h"
#include "design/editor/QV.Design.HTML.Editor.h"
#include "ide/CollectionEditor.h"
#include "ide/EditorPlace.h"
#include "library/QVHTMLStorage.h"
#include "platform/core/Collections.h"

#include <QAction>
#include <QCheckBox>
#include <QLineEdit>
#include <QPushButton>
#include <QTest>
#include <QTreeWidget>
#include <QUndoStack>

namespace QV::Tests {
namespace {

using Design::HTML::TfrmQVHTMLEditor;

// Drives the Find in HTML dialog of an open designer window and checks its hits, its status line
// and the form's own texts. SetUp opens the dialog through its action, Find fills in the pattern
// with its options and presses the button, and Hits turns the result into strings that compare in
// one go. Text reads the form without going through the dialog, so a replacement is checked where
// it lands. The tests that replace or open a hit search first, then act on what that search
// listed.
class DesignerFindInHTMLTest : public DesignerWindowFixture {
protected:
    void SetUp() override {
        DesignerWindowFixture::SetUp();
        Window->findChild<QAction*>(QStringLiteral("EditFindInHTML"))->trigger();
        Dialog = &Window->FindInHTML();
    }
    void TearDown() override {
        // An item window opened from a storage hit is looked up by the storage's collection, so
        // this runs while the designer can still find the component. If no such window is open,
        // deleting the null pointer does nothing.
        if (auto* Storage = Window->Designer().FindComponent(QStringLiteral("QVHTMLStorage1")))
            delete Ide::FindCollectionEditor(
                static_cast<Library::TQVHTMLStorage*>(Storage)->GetItems());
        DesignerWindowFixture::TearDown();
    }
    // Types the pattern, sets the options and presses Find All.
    void Find(const QString& Pattern, bool MatchCase = false, bool WholeWord = false,
              bool RegularExpression = false) {
        // Every option is set on each call, not just those that are on, so nothing carries over
        // from an earlier search in the same test.
        Dialog->FindEdit()->setText(Pattern);
        Dialog->MatchCaseBox()->setChecked(MatchCase);
        Dialog->WholeWordBox()->setChecked(WholeWord);
        Dialog->RegularExpressionBox()->setChecked(RegularExpression);
        QTest::mouseClick(Dialog->FindButton(), Qt::LeftButton);
    }
    // "Component Path line:column" of each hit.
    QStringList Hits() const {
        QStringList Texts;
        // Lines count from 1 and columns from 0: in a section that starts with "<u>Modified", the
        // tag is at 1:0 and the word at 1:3. The two-argument arg() fills the name and path in one
        // pass, so a percent sign in the name cannot be taken for a place marker.
        for (const Ide::TTextHit& H : Dialog->Hits())
            Texts << QStringLiteral("%1 %2 %3:%4")
                         .arg(H.Place.Component->Name(), H.Place.Path())
                         .arg(H.Line)
                         .arg(H.Column);
        return Texts;
    }
    // Item stays at -1 for a property of the component itself, such as the whole list in Items.
    // With Item 1 and "HTML" it reads the same text that a hit calls Items[1].HTML.
    QString Text(const char* Component, const char* Property, int Item = -1,
                 const char* ItemProperty = "") const {
        return Ide::PlaceText({Window->Designer().FindComponent(QString::fromLatin1(Component)),
                               Property, Item, ItemProperty});
    }

    // Borrowed from Window in SetUp; nothing here deletes it.
    Apps::TFindInHTMLDialog* Dialog = nullptr;
};

TEST_F(DesignerFindInHTMLTest, FindsInEveryKindOfHTMLValuedProperty) {
    ASSERT_TRUE(Dialog->isVisible());
    // The columns count the tags too. In "Fourth <u>item</u>" the word follows seven characters of
    // text and three of tag, hence 4:10, while the regular expression that includes the tag hits
    // at 4:7. The order of Expected matters, as the lists are compared element by element.
    const struct {
        const char* What;
        QString Pattern;
        bool MatchCase, WholeWord, Regex;
        QStringList Expected;
    } Cases[] = {
        {"a string list, one hit per line",
         "item",
         false,
         false,
         false,
         {"QVHTMLListBox1 Items 1:13", "QVHTMLListBox1 Items 2:14", "QVHTMLListBox1 Items 3:35",
          "QVHTMLListBox1 Items 4:10"}},
        {"a storage item's HTML, not its name",
         "Footer",
         false,
         false,
         false,
         {"QVHTMLStorage1 Items[1].HTML 1:7"}},
        {"a header section, ignoring case",
         "modified",
         false,
         false,
         false,
         {"QVHTMLHeaderControl1 Sections[2].Text 1:3"}},
        {"matching case", "modified", true, false, false, {}},
        {"whole words only", "ite", false, true, false, {}},
        {"a regular expression",
         "<u>\\w+</u>",
         false,
         false,
         true,
         {"QVHTMLLabel1 Caption 1:41", "QVHTMLHeaderControl1 Sections[2].Text 1:0",
          "QVHTMLListBox1 Items 4:7"}},
        {"a caption", "check</b> group", false, false, false, {"QVHTMLCheckGroup1 Caption 1:3"}},
    };
    for (const auto& C : Cases) {
        SCOPED_TRACE(C.What);
        Find(C.Pattern, C.MatchCase, C.WholeWord, C.Regex);
        EXPECT_EQ(Hits(), C.Expected);
        // Only the start of the status is compared, because the number of texts searched follows
        // it. Four expected hits give "4 matches in ", one gives the singular and none gives a
        // sentence of its own.
        const QString Counted = C.Expected.isEmpty() ? QStringLiteral("No match.")
                                : C.Expected.size() == 1
                                    ? QStringLiteral("1 match in ")
                                    : QStringLiteral("%1 matches in ").arg(C.Expected.size());
        EXPECT_TRUE(Dialog->Status().startsWith(Counted)) << Dialog->Status().toStdString();
    }
    // The list groups the hits by component.
    Find(QStringLiteral("<u>"));
    // One group for each component with a hit, in the order of the hits, so the list box is last
    // at index 2. The assertion guards the reads of that row below.
    ASSERT_EQ(Dialog->Results()->topLevelItemCount(), 3);
    EXPECT_EQ(Dialog->Results()->topLevelItem(2)->text(0), "QVHTMLListBox1");
    // Column 2 of a hit's row shows the whole source line with its tags, not just the matched
    // part.
    EXPECT_EQ(Dialog->Results()->topLevelItem(2)->child(0)->text(2), "Fourth <u>item</u>");
    EXPECT_EQ(Dialog->Status(), "3 matches in 3 texts.");

    // The group is left open, so the pattern cannot compile. The search before it had three hits,
    // so this also shows that a failed search empties the list.
    Find(QStringLiteral("(b"), false, false, true);
    EXPECT_TRUE(Hits().isEmpty());
    EXPECT_TRUE(Dialog->Status().startsWith("The regular expression is not valid"))
        << Dialog->Status().toStdString();
}

TEST_F(DesignerFindInHTMLTest, ReplaceAllIsOneUndoStep) {
    QUndoStack& Undo = Window->Designer().UndoStack();
    // Counted relative to the steps already on the stack, so the test does not depend on how many
    // the form starts with.
    const int Steps = Undo.count();
    const QString Items = Text("QVHTMLListBox1", "Items");
    const QString Footer = Text("QVHTMLStorage1", "Items", 1, "HTML");

    // In regular expression mode \1 stands for the captured word, so "<b>Name</b>" becomes
    // "<strong>Name</strong>".
    Dialog->ReplaceEdit()->setText(QStringLiteral("<strong>\\1</strong>"));
    Find(QStringLiteral("<b>(\\w+)</b>"), false, false, true);
    const std::size_t Found = Dialog->Hits().size();
    // With a single match, one undo step would prove nothing about grouping.
    ASSERT_GE(Found, 3u);
    QTest::mouseClick(Dialog->ReplaceAllButton(), Qt::LeftButton);
    EXPECT_EQ(Dialog->Status(), QStringLiteral("Replaced %1 matches.").arg(Found));
    // The replaced texts no longer contain the pattern, so the list has nothing left to show.
    EXPECT_TRUE(Dialog->Hits().empty());
    EXPECT_EQ(Text("QVHTMLHeaderControl1", "Sections", 0, "Text"), "<strong>Name</strong>");
    EXPECT_TRUE(Text("QVHTMLListBox1", "Items").startsWith("<strong>First</strong> item"));
    ASSERT_EQ(Undo.count(), Steps + 1);
    EXPECT_EQ(Undo.undoText(), "Replace in HTML");

    Undo.undo();
    // The list follows the form back.
    EXPECT_EQ(Dialog->Hits().size(), Found);
    EXPECT_EQ(Text("QVHTMLListBox1", "Items"), Items);
    EXPECT_EQ(Text("QVHTMLHeaderControl1", "Sections", 0, "Text"), "<b>Name</b>");

    // Typed text is put in as it stands, backslashes included.
    Dialog->ReplaceEdit()->setText(QStringLiteral("Foot\\1"));
    // Called without options, this turns the regular expression box off again. Otherwise \1 in the
    // replacement would be read as a group.
    Find(QStringLiteral("Footer"));
    QTest::mouseClick(Dialog->ReplaceAllButton(), Qt::LeftButton);
    // The undo above brought the item back to Footer's value, so that is the base of the expected
    // text. QString::replace works in place, hence the copy.
    EXPECT_EQ(Text("QVHTMLStorage1", "Items", 1, "HTML"),
              QString(Footer).replace("Footer", "Foot\\1"));
    // Pushing a step after an undo drops the undone one from the stack, so the count is again one
    // more than at the start, not two.
    EXPECT_EQ(Undo.count(), Steps + 1);
}

// A hit opens the editor of its text with the match selected: a string
// list through its property editor, a storage item through its row in the
// item window.
TEST_F(DesignerFindInHTMLTest, AHitOpensItsEditorAtTheMatch) {
    for (const auto& [Pattern, Component] :
         {std::pair{QStringLiteral("Third"), QStringLiteral("QVHTMLListBox1")},
          std::pair{QStringLiteral("Footer"), QStringLiteral("QVHTMLStorage1")}}) {
        SCOPED_TRACE(Pattern.toStdString());
        Find(Pattern);
        ASSERT_EQ(Dialog->Hits().size(), 1u);
        QString Selected;
        // Queued before the key press, because the editor is modal and the press returns only once
        // it has closed. The cast is unchecked, so the next modal form must be the HTML editor.
        // Cancel leaves the form's text as it was.
        Platform::TestSeam::QueueModalScript([&Selected](Platform::TForm& F) {
            auto& Editor = static_cast<TfrmQVHTMLEditor&>(F);
            Selected = Editor.HtmlEdit->SelText();
            Editor.CancelButton->Click();
        });
        // The hit's row chosen with the arrow keys and opened with Enter, as
        // a person does from the keyboard.
        QTreeWidget* List = Dialog->Results();
        List->setFocus();
        // The top row is the component's group, and Down moves from it to its first hit.
        List->setCurrentItem(List->topLevelItem(0));
        QTest::keyClick(List, Qt::Key_Down);
        ASSERT_EQ(List->currentItem(), List->topLevelItem(0)->child(0));
        QTest::keyClick(List, Qt::Key_Return);
        EXPECT_EQ(Selected, Pattern);
        const std::vector<QObject*> Selection = Window->Designer().Selection();
        ASSERT_FALSE(Selection.empty());
        const QObject* Shown = Selection.front();
        // For the storage hit the selection is the collection item, so the test climbs through its
        // collection to the owning component. For the string list the selected object is the
        // component itself.
        if (auto* Item = qobject_cast<const Platform::TCollectionItem*>(Shown))
            Shown = Item->Collection()->Owner();
        EXPECT_EQ(Shown->objectName(), Component);
        // The place is for that editor alone.
        EXPECT_FALSE(Ide::TakeNextEditorPlace().has_value());
    }
}

} // namespace
} // namespace QV::Tests
