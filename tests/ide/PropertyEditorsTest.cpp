// Property editors over a selection: read from the first component, written
// to all, the designer told once; failures leave every component as it was.
#include "tests/ide/FakeComponents.h"

#include "ide/ComponentEditor.h"
#include "ide/PropertyAttributes.h"
#include "ide/StandardPropertyEditors.h"

#include <QApplication>
#include <QDialog>
#include <QListWidget>
#include <gtest/gtest.h>

namespace QV::Tests {
namespace {

using namespace Ide;

// An attribute's bit is 1 shifted left by its ordinal. paDialog alone gives 4, so its ordinal is
// 2, and paValueList gives 1, so its ordinal is 0. The four together give 156 = 128 + 16 + 8 + 4.
// Reordering the enumeration changes these numbers.
TEST(PropertyAttributesTest, SetValuesAreTheBitsOfTheMemberOrdinals) {
    EXPECT_EQ(TPropertyAttributes({paDialog}).Bits, 4u);
    EXPECT_EQ(TPropertyAttributes({paDialog, paMultiSelect, paAutoUpdate, paRevertable}).Bits,
              156u);
    EXPECT_EQ(TPropertyAttributes({paValueList}).Bits, 1u);
    EXPECT_TRUE(TPropertyAttributes({paReadOnly, paSortList}).Contains(paSortList));
    EXPECT_FALSE(TPropertyAttributes({paReadOnly}).Contains(paSubProperties));
}

// Opens the protected operations that descendants call.
class TProbe : public TStringProperty {
public:
    using TPropertyEditor::GetOrdValue;
    using TPropertyEditor::GetStrValue;
    using TPropertyEditor::SetStrValue;
};

// Gives each test three components with distinct names and texts, Fake1 to Fake3 and "text 1" to
// "text 3", so that a value read back tells which component it came from. Components holds plain
// pointers that the fixture never deletes; Form is handed to their constructors and, being
// declared first, is destroyed after the other members.
class PropertyEditorTest : public testing::Test {
protected:
    void SetUp() override {
        Designer.Root = &Form;
        for (int I = 0; I < 3; ++I) {
            auto* C = new TFakeComponent(&Form);
            C->setObjectName(QStringLiteral("Fake%1").arg(I + 1));
            C->SetText(QStringLiteral("text %1").arg(I + 1));
            Components.push_back(C);
        }
    }
    // Builds an editor and ties it to the designer, the selection and one property. An empty
    // Selection stands for all three components, so a test that wants a single one must name it.
    // Without a template argument the editor is a TProbe, whose protected operations the tests can
    // call.
    template <class T = TProbe>
    std::unique_ptr<T> EditorOf(const char* Property, std::vector<QObject*> Selection = {}) {
        auto E = std::make_unique<T>();
        if (Selection.empty())
            Selection.assign(Components.begin(), Components.end());
        E->Initialize(&Designer, Selection, Property);
        return E;
    }
    QStringList Texts() const {
        QStringList R;
        for (auto* C : Components)
            R << C->Text();
        return R;
    }

    Platform::TComponent Form{nullptr};
    std::vector<TFakeComponent*> Components;
    TFakeDesigner Designer;
};

TEST_F(PropertyEditorTest, ReadsTheFirstWritesAllAndNotifiesOnce) {
    auto E = EditorOf("Text");
    // The value comes from the first component even though the three differ, which is what
    // AllEqual reports.
    EXPECT_EQ(E->GetStrValue(), "text 1");
    EXPECT_FALSE(E->AllEqual());
    E->SetStrValue(QStringLiteral("same"));
    EXPECT_EQ(Texts(), QStringList({"same", "same", "same"}));
    EXPECT_TRUE(E->AllEqual());
    // Three components were written, yet the designer counts one modification: it is told per
    // edit, not per component.
    EXPECT_EQ(Designer.ModifiedCount, 1);
}

TEST_F(PropertyEditorTest, ASetterThatRaisesLeavesEveryComponentAsItWasAndNotifiesNobody) {
    auto E = EditorOf("Text");
    // The throw must reach the caller with the old texts in place and the count still 0, so a
    // refused write leaves no trace in the form or the designer.
    EXPECT_THROW(E->SetStrValue(QStringLiteral("raise")), Platform::Exception);
    EXPECT_EQ(Texts(), QStringList({"text 1", "text 2", "text 3"}));
    EXPECT_EQ(Designer.ModifiedCount, 0);
}

TEST_F(PropertyEditorTest, AValueThePropertyCannotTakeIsRefused) {
    auto E = EditorOf<TIntegerProperty>("Count");
    // The text must be a number as a whole: "12x" is refused rather than cut to 12, while blanks
    // around the number are accepted.
    EXPECT_THROW(E->SetValue(QStringLiteral("12x")), Platform::Exception);
    E->SetValue(QStringLiteral(" 12 "));
    // Looking at the last component shows that the write went through the whole selection.
    EXPECT_EQ(Components[2]->Count(), 12);
    auto Kind = EditorOf<TEnumProperty>("Kind");
    EXPECT_THROW(Kind->SetValue(QStringLiteral("fkFour")), Platform::Exception);
    Kind->SetValue(QStringLiteral("fkThree"));
    EXPECT_EQ(Kind->GetValue(), "fkThree");
    // Two of the four writes succeeded, 12 and fkThree; the refused ones add nothing.
    EXPECT_EQ(Designer.ModifiedCount, 2);
}

TEST_F(PropertyEditorTest, EnumerationsAndBooleansOfferTheirMemberNames) {
    // A Boolean goes through the same editor class as an enumeration, with False and True as its
    // members in that order.
    for (const char* Property : {"Flag", "Kind"}) {
        auto E = EditorOf<TEnumProperty>(Property);
        QStringList Values;
        E->GetValues([&](const QString& V) { Values << V; });
        EXPECT_EQ(Values, QByteArray(Property) == "Flag"
                              ? QStringList({"False", "True"})
                              : QStringList({"fkOne", "fkTwo", "fkThree"}));
        EXPECT_TRUE(E->GetAttributes().Contains(paValueList));
        // A name taken from the offered list must be accepted by SetValue and read back unchanged.
        E->SetValue(Values.last());
        EXPECT_EQ(E->GetValue(), Values.last());
    }
}

TEST_F(PropertyEditorTest, AnObjectValuedPropertyGivesItsObjectAndShowsItsClassName) {
    auto Lines = EditorOf("Lines", {Components[1]});
    EXPECT_EQ(Lines->GetOrdValue(), Components[1]->Lines());
    // A property that holds no object answers null here instead of raising, so callers have to
    // test the result before using it.
    EXPECT_EQ(EditorOf("Text")->GetOrdValue(), nullptr);
    auto Class = EditorOf<TClassProperty>("Lines");
    EXPECT_EQ(Class->GetValue(), "(TQVHTMLStrings)");
    EXPECT_TRUE(Class->GetAttributes().Contains(paReadOnly));
    // D is local to the test and so is destroyed before Form, which belongs to the fixture. The
    // Sections editor is declared after D and goes before it.
    TFakeDerived D(&Form);
    auto Sections = EditorOf<TCollectionProperty>("Sections", {&D});
    EXPECT_EQ(Sections->GetValue(), "(THeaderSections)");
    // The whole set is compared, so an additional attribute such as paMultiSelect would fail here.
    EXPECT_EQ(Sections->GetAttributes(), TPropertyAttributes({paDialog, paReadOnly}));
}

TEST_F(PropertyEditorTest, RevertWritesTheInheritedValuesWhereKnown) {
    auto E = EditorOf("Text");
    EXPECT_FALSE(E->CanRevert());
    // Inherited values are known for the first and third components only. That is enough for
    // CanRevert, and Revert then skips the second, which keeps "text 2". The two writes count as
    // one modification.
    Designer.Inherited[{Components[0], "Text"}] = QStringLiteral("inherited 1");
    Designer.Inherited[{Components[2], "Text"}] = QStringLiteral("inherited 3");
    EXPECT_TRUE(E->CanRevert());
    E->Revert();
    EXPECT_EQ(Texts(), QStringList({"inherited 1", "text 2", "inherited 3"}));
    EXPECT_EQ(Designer.ModifiedCount, 1);
}

TEST_F(PropertyEditorTest, ANameMustBeAnIdentifierNotTakenOnTheForm) {
    auto E = EditorOf<TComponentNameProperty>("objectName", {Components[0]});
    EXPECT_EQ(E->GetName(), "Name");
    EXPECT_THROW(E->SetValue(QStringLiteral("2nd")), Platform::Exception);
    // Fake2 is already on the form, and "fake2" differs from it only in case, so names are
    // compared without regard to case.
    EXPECT_THROW(E->SetValue(QStringLiteral("fake2")), Platform::Exception);
    // A component may be given the name it already has: the check for taken names must not count
    // the component itself.
    E->SetValue(QStringLiteral("Fake1"));
    E->SetValue(QStringLiteral("Renamed"));
    EXPECT_EQ(Components[0]->Name(), "Renamed");
    // Names are unique on a form, so one name cannot be written to several components.
    EXPECT_FALSE(E->GetAttributes().Contains(paMultiSelect));
}

TEST_F(PropertyEditorTest, ACollectionOpensOneEditorWindowPerCollectionThatListsItsItems) {
    TFakeDerived D(&Form);
    D.setObjectName("Derived1");
    D.Sections()->Add()->SetText("First");
    D.Sections()->Add()->SetText("Second");
    auto E = EditorOf<TCollectionProperty>("Sections", {&D});
    // Searches the application's visible top-level windows by title, since Edit hands no window
    // back. The title joins the component's name and the property's, which is why D is named
    // first.
    auto Windows = [] {
        std::vector<QDialog*> Found;
        for (QWidget* W : QApplication::topLevelWidgets())
            if (W->isVisible() && W->windowTitle() == "Editing Derived1.Sections")
                Found.push_back(qobject_cast<QDialog*>(W));
        return Found;
    };
    E->Edit();
    // The second Edit must find the window opened by the first; a second window for the same
    // collection would make the count 2.
    E->Edit();
    ASSERT_EQ(Windows().size(), 1u);
    QListWidget* List = Windows()[0]->findChild<QListWidget*>();
    ASSERT_NE(List, nullptr);
    ASSERT_EQ(List->count(), 2);
    // The number before the text is the item's index counted from 0, so the second item reads "1 -
    // Second".
    EXPECT_EQ(List->item(1)->text(), "1 - Second");
    Windows()[0]->close();
    // Deferred deletions normally wait for an event loop, and none runs here. Delivering them by
    // hand lets a window that deletes itself on closing go before D does.
    QCoreApplication::sendPostedEvents(nullptr, QEvent::DeferredDelete);
    EXPECT_TRUE(Windows().empty());
}

// Offers two verbs and records the index of each one run, so a test can tell which verb Edit
// chose.
class TVerbEditor : public TComponentEditor {
public:
    using TComponentEditor::TComponentEditor;
    int GetVerbCount() const override { return 2; }
    QString GetVerb(int Index) const override { return QStringLiteral("Verb %1").arg(Index); }
    void ExecuteVerb(int Index) override { Executed.push_back(Index); }
    std::vector<int> Executed;
};

TEST_F(PropertyEditorTest, ComponentEditorsRunVerbZeroOrTheDefaultEventHandler) {
    TVerbEditor Verbs(Components[0], &Designer);
    Verbs.Edit();
    EXPECT_EQ(Verbs.Executed, std::vector<int>{0});
    TDefaultEditor Default(Components[0], &Designer);
    Default.Edit();
    Default.Edit();
    // The handler's name is the component's name followed by the event's, "Fake1" + "Click". The
    // first Edit creates and shows it; the second finds it there and only shows it again.
    EXPECT_EQ(Designer.Created, std::vector<QString>{"Fake1Click"});
    EXPECT_EQ(Designer.Shown, (std::vector<QString>{"Fake1Click", "Fake1Click"}));
}

} // namespace
} // namespace QV::Tests
