// The property grid offers each property as its editor's attributes say.
#include "tests/ide/FakeComponents.h"

#include "ide/PropertyGrid.h"
#include "ide/Registration.h"
#include "ide/StandardPropertyEditors.h"
#include "platform/controls/Forms.h"

#include <QAction>
#include <QComboBox>
#include <QLineEdit>
#include <QTest>
#include <QToolButton>
#include <gtest/gtest.h>
#include <optional>

namespace QV::Tests {
namespace {

using namespace Ide;

// A dialog property: Edit counts its runs and appends a line to the list
// without telling the designer, as a string-list editor does.
class TLinesDialogProperty : public TClassProperty {
public:
    // Static because the grid makes the editors itself from the registered class, leaving the
    // tests no instance to ask. The count outlives a test, so SetUp sets it back to 0.
    static inline int Runs = 0;
    TPropertyAttributes GetAttributes() const override { return {paDialog}; }
    void Edit() override {
        ++Runs;
        // Changes the list object in place, bypassing SetStrValue and with it the notification.
        // The cast is to a reference, so an object of another class raises std::bad_cast instead
        // of being skipped.
        dynamic_cast<Platform::TStrings&>(*GetOrdValue()).Add(QStringLiteral("added"));
    }
};

// A caption with a dialog that answers Answer when confirmed and nothing when
// cancelled; a confirmed answer is written through SetStrValue, which tells
// the designer, as the HTML caption editor does.
class TCaptionDialogProperty : public TCaptionProperty {
public:
    // No value means cancelled, which differs from an empty string: that would be a confirmed,
    // empty caption. SetUp resets it because it is shared between tests.
    static inline std::optional<String> Answer;
    TPropertyAttributes GetAttributes() const override {
        return {paDialog, paMultiSelect, paAutoUpdate, paRevertable};
    }
    void Edit() override {
        if (Answer)
            SetStrValue(*Answer);
    }
};

// Puts a grid over two components, with the two dialog editors above registered by property type.
// The design registry and the application's exception handler are shared by the whole process, so
// both are cleaned up after each test.
class PropertyGridTest : public testing::Test {
protected:
    void SetUp() override {
        // Starts from an empty registry, so that registrations made elsewhere in the process
        // cannot decide which editors the grid picks.
        DesignRegistry().Clear();
        RegisterPropertyEditor(QMetaType::fromType<Library::TQVHTMLStrings*>(), nullptr, "",
                               TPropertyEditorClass::Of<TLinesDialogProperty>());
        RegisterPropertyEditor(QMetaType::fromType<Library::TQVHTMLCaption>(), nullptr, "",
                               TPropertyEditorClass::Of<TCaptionDialogProperty>());
        Designer.Root = &Form;
        A = new TFakeComponent(&Form);
        A->setObjectName("A");
        B = new TFakeComponent(&Form);
        B->setObjectName("B");
        // Collects the messages of exceptions that reach the application. The handler captures
        // this fixture, which is destroyed after each test, so TearDown has to remove it.
        Platform::Application()->OnException =
            [this](Platform::TObject*, const Platform::Exception& E) { Errors << E.Message(); };
        TLinesDialogProperty::Runs = 0;
        TCaptionDialogProperty::Answer.reset();
    }
    void TearDown() override {
        Platform::Application()->OnException = nullptr;
        DesignRegistry().Clear();
    }

    Platform::TComponent Form{nullptr};
    TFakeComponent* A;
    TFakeComponent* B;
    TFakeDesigner Designer;
    // Declared after Form and Designer and therefore destroyed before them, so the grid never
    // outlives the components and the designer it was given.
    TPropertyGrid Grid;
    QStringList Errors;
};

TEST_F(PropertyGridTest, ShowsPublishedPropertiesByNameWithoutUnlistedOnes) {
    // Taken off the list before the selection is set; the remaining names come in alphabetical
    // order without "Count". The row called "Name" shows the component's objectName.
    UnlistPublishedProperty(TFakeComponent::staticMetaObject, "Count");
    Grid.SetSelection(&Designer, {A});
    EXPECT_EQ(Grid.PropertyNames(),
              QStringList({"Caption", "Flag", "Kind", "Lines", "Name", "Text"}));
    EXPECT_EQ(Grid.Row("Name")->ValueEdit()->text(), "A");
}

TEST_F(PropertyGridTest, DialogButtonRunsEditAndAnUnreportedChangeStillMarksTheFormModified) {
    Grid.SetSelection(&Designer, {A});
    TPropertyRow* Lines = Grid.Row("Lines");
    ASSERT_NE(Lines->DialogButton(), nullptr);
    EXPECT_EQ(Grid.Row("Text")->DialogButton(), nullptr);
    EXPECT_EQ(Lines->ValueEdit()->text(), "(TQVHTMLStrings)");
    EXPECT_TRUE(Lines->ValueEdit()->isReadOnly());
    QTest::mouseClick(Lines->DialogButton(), Qt::LeftButton);
    EXPECT_EQ(TLinesDialogProperty::Runs, 1);
    // Text ends every line with a carriage return and a line feed, the last one included.
    EXPECT_EQ(A->Lines()->Text(), "added\r\n");
    // The editor told the designer nothing, so this one notification comes from the grid, which
    // has to notice after Edit that the list changed.
    EXPECT_EQ(Designer.ModifiedCount, 1);
}

TEST_F(PropertyGridTest, ADialogEditTellsTheDesignerOnceWhenConfirmedAndNotAtAllWhenCancelled) {
    struct Case {
        const char* Name;
        std::optional<String> Answer;
        const char* Caption;
        int Notifications;
    };
    // The counterpart of the unreported change: here SetStrValue already notifies, so the grid
    // must not add a second notification. Confirming gives exactly 1, and cancelling, which
    // changes nothing, gives 0.
    const Case Cases[] = {
        {"confirmed", QStringLiteral("<b>new</b>"), "<b>new</b>", 1},
        {"cancelled", std::nullopt, "old", 0},
    };
    for (const Case& C : Cases) {
        SCOPED_TRACE(C.Name);
        A->SetCaption(QStringLiteral("old"));
        // Both cases share one fixture, so the count of the first has to be cleared before the
        // second runs.
        Designer.ModifiedCount = 0;
        TCaptionDialogProperty::Answer = C.Answer;
        // SetCaption changed the component behind the grid's back; setting the selection again
        // makes the grid read it afresh.
        Grid.SetSelection(&Designer, {A});
        QTest::mouseClick(Grid.Row("Caption")->DialogButton(), Qt::LeftButton);
        EXPECT_EQ(A->Caption(), C.Caption);
        EXPECT_EQ(Grid.Row("Caption")->ValueEdit()->text(), C.Caption);
        EXPECT_EQ(Designer.ModifiedCount, C.Notifications);
    }
}

TEST_F(PropertyGridTest, SeveralComponentsShowOnlyMultiSelectPropertiesAndBlankUnequalValues) {
    A->SetText("one");
    B->SetText("two");
    A->SetCount(3);
    B->SetCount(3);
    Grid.SetSelection(&Designer, {A, B});
    const QStringList Names = Grid.PropertyNames();
    // TLinesDialogProperty answers paDialog alone, without paMultiSelect, so its row disappears
    // once two components are selected. The caption editor includes paMultiSelect and stays.
    EXPECT_FALSE(Names.contains("Lines"));
    EXPECT_FALSE(Names.contains("Name"));
    EXPECT_TRUE(Names.contains("Caption"));
    // "one" and "two" differ, so the row is blank rather than showing the first component's value;
    // the counts are both 3 and are shown.
    EXPECT_EQ(Grid.Row("Text")->ValueEdit()->text(), "");
    EXPECT_EQ(Grid.Row("Count")->ValueEdit()->text(), "3");
}

TEST_F(PropertyGridTest, AutoUpdateAppliesEveryKeystrokeOthersWaitForEnter) {
    Grid.SetSelection(&Designer, {A, B});
    QLineEdit* Caption = Grid.Row("Caption")->ValueEdit();
    QTest::keyClicks(Caption, "ab");
    EXPECT_EQ(A->Caption(), "ab");
    EXPECT_EQ(B->Caption(), "ab");
    // Two keystrokes make two writes, "a" and then "ab". Each reaches both components but notifies
    // once, hence 2 and not 4.
    EXPECT_EQ(Designer.ModifiedCount, 2);
    QLineEdit* Text = Grid.Row("Text")->ValueEdit();
    QTest::keyClicks(Text, "xy");
    // Text lacks paAutoUpdate, so the typed characters stay in the edit field until Enter. That
    // single write brings the count from 2 to 3.
    EXPECT_EQ(A->Text(), "");
    QTest::keyClick(Text, Qt::Key_Return);
    EXPECT_EQ(A->Text(), "xy");
    EXPECT_EQ(B->Text(), "xy");
    EXPECT_EQ(Designer.ModifiedCount, 3);
}

TEST_F(PropertyGridTest, ARefusedValueIsReportedAndTheOldValueShownAgain) {
    A->SetText("kept");
    Grid.SetSelection(&Designer, {A});
    QLineEdit* Text = Grid.Row("Text")->ValueEdit();
    // Typing then replaces the old text, so the value sent is "raise" and not "kept" with
    // something appended.
    Text->selectAll();
    QTest::keyClicks(Text, "raise");
    QTest::keyClick(Text, Qt::Key_Return);
    // The refusal arrives once through the application's exception handler instead of escaping
    // from the key event. The field then goes back to the component's value, and the designer
    // hears nothing.
    EXPECT_EQ(Errors, QStringList({"Text refused"}));
    EXPECT_EQ(A->Text(), "kept");
    EXPECT_EQ(Text->text(), "kept");
    EXPECT_EQ(Designer.ModifiedCount, 0);
}

TEST_F(PropertyGridTest, RevertToInheritedIsOfferedForRevertablePropertiesWhenKnown) {
    Grid.SetSelection(&Designer, {A});
    // A property without paRevertable has no action at all, whereas a revertable one without a
    // known inherited value has a disabled action.
    EXPECT_EQ(Grid.Row("Lines")->RevertAction(), nullptr);
    QAction* Revert = Grid.Row("Caption")->RevertAction();
    ASSERT_NE(Revert, nullptr);
    EXPECT_FALSE(Revert->isEnabled());
    Designer.Inherited[{A, "Caption"}] = QStringLiteral("<b>inherited</b>");
    A->SetCaption(QStringLiteral("changed"));
    Grid.SetSelection(&Designer, {A});
    // Fetched again after the new selection, since the earlier pointer belongs to the row as it
    // was before. The action is enabled now that the designer knows an inherited caption.
    Revert = Grid.Row("Caption")->RevertAction();
    EXPECT_TRUE(Revert->isEnabled());
    Revert->trigger();
    EXPECT_EQ(A->Caption(), "<b>inherited</b>");
    // The row has to follow the component after a revert, without the selection being set again.
    EXPECT_EQ(Grid.Row("Caption")->ValueEdit()->text(), "<b>inherited</b>");
}

TEST_F(PropertyGridTest, ValueListsOfferTheMembersAndApplyTheChosenOne) {
    Grid.SetSelection(&Designer, {A});
    QComboBox* Kind = Grid.Row("Kind")->ValueList();
    ASSERT_NE(Kind, nullptr);
    EXPECT_EQ(Kind->currentText(), "fkOne");
    Kind->setCurrentIndex(Kind->findText("fkTwo"));
    // Qt emits activated only when a user chooses an item, not when setCurrentIndex is called, so
    // the test emits it to stand in for the user's choice.
    emit Kind->activated(Kind->currentIndex());
    EXPECT_EQ(A->Kind(), TFakeComponent::fkTwo);
}

TEST_F(PropertyGridTest, LongValuesAreShownWhole) {
    // QLineEdit holds 32767 characters by default and cuts longer text. With 100000 the test fails
    // unless the row raises that limit, and a later Enter could otherwise write the shortened
    // caption back.
    const QString Long(100000, QLatin1Char('x'));
    A->SetCaption(Long);
    Grid.SetSelection(&Designer, {A});
    EXPECT_EQ(Grid.Row("Caption")->ValueEdit()->text(), Long);
}

} // namespace
} // namespace QV::Tests
