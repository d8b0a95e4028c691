// The registry: palette order, hidden properties, and which component and
// property editor a binding gives.
#include "tests/ide/FakeComponents.h"

#include "ide/Registration.h"
#include "ide/StandardPropertyEditors.h"

#include <gtest/gtest.h>
#include <typeindex>

namespace QV::Tests {
namespace {

using namespace Ide;

// Distinct editor classes, so that each binding can be told apart.
template <int N> class TTestProperty : public TStringProperty {};
using E1 = TTestProperty<1>;
using E2 = TTestProperty<2>;
// Each N makes a separate type, so typeid tells the bindings apart. The inherited constructors
// give these classes the same signatures as the base editor.
template <int N> class TTestEditor : public TComponentEditor {
public:
    using TComponentEditor::TComponentEditor;
};

// Every DesignRegistry() call reaches the same shared registry, so a binding made in one test
// would still apply in the next. Clearing both before and after each test keeps the results
// independent of the order in which tests run.
class RegistryTest : public testing::Test {
protected:
    void SetUp() override { DesignRegistry().Clear(); }
    void TearDown() override { DesignRegistry().Clear(); }

    // Asks the registry as a host would, with the class and one of its properties, and reduces the
    // answer to a comparable type. The property is looked up by its exact, case-sensitive name.
    // When the registry gives no editor class the result is typeid(void), so the comparison fails
    // in the test instead of a null being dereferenced.
    static std::type_index EditorFor(const QMetaObject& Class, const char* Property) {
        const auto C = DesignRegistry().PropertyEditorClass(
            Class, Class.property(Class.indexOfProperty(Property)));
        return C ? C->Type : std::type_index(typeid(void));
    }
};

const QMetaType StringType = QMetaType::fromType<QString>();
const QMetaObject& Base = TFakeComponent::staticMetaObject;
const QMetaObject& Derived = TFakeDerived::staticMetaObject;

// With the registry empty, the choice rests on the property itself. Caption and Text both get the
// string editor although their types differ, objectName gets an editor of its own, and Sections
// gets the collection editor where Lines gets the general class editor.
TEST_F(RegistryTest, WithoutBindingsEachKindGetsTheHostsEditor) {
    EXPECT_EQ(EditorFor(Base, "Text"), typeid(TStringProperty));
    EXPECT_EQ(EditorFor(Base, "Caption"), typeid(TStringProperty));
    EXPECT_EQ(EditorFor(Base, "Lines"), typeid(TClassProperty));
    EXPECT_EQ(EditorFor(Base, "Count"), typeid(TIntegerProperty));
    EXPECT_EQ(EditorFor(Base, "Flag"), typeid(TEnumProperty));
    EXPECT_EQ(EditorFor(Base, "Kind"), typeid(TEnumProperty));
    EXPECT_EQ(EditorFor(Base, "objectName"), typeid(TComponentNameProperty));
    EXPECT_EQ(EditorFor(Derived, "Sections"), typeid(TCollectionProperty));
}

// One call of RegisterPropertyEditor. A null Class stands for every class and an empty Name for
// every property, which makes such a binding the weakest match.
struct Binding {
    const QMetaObject* Class;
    const char* Name;
    TPropertyEditorClass Editor;
};

struct MatchCase {
    const char* Title;
    std::vector<Binding> Bindings; // registered in this order, all for QString
    const QMetaObject* Component;
    // TStringProperty here means that no binding matched and the default for a string property was
    // used.
    std::type_index Expected;
};

// Test listings name a case by its title.
void PrintTo(const MatchCase& Case, std::ostream* Os) {
    *Os << Case.Title;
}

// Deriving from RegistryTest makes each case start with an empty registry, so only its own
// bindings compete.
class PropertyMatchTest : public RegistryTest, public testing::WithParamInterface<MatchCase> {};

TEST_P(PropertyMatchTest, TheMostSpecificBindingWinsAndTheLaterAmongEquals) {
    // The order of the calls is part of each case: between two equally specific bindings the later
    // one must win.
    for (const Binding& B : GetParam().Bindings)
        RegisterPropertyEditor(StringType, B.Class, QString::fromLatin1(B.Name), B.Editor);
    EXPECT_EQ(EditorFor(*GetParam().Component, "Text"), GetParam().Expected);
}

const auto P1 = TPropertyEditorClass::Of<E1>();
const auto P2 = TPropertyEditorClass::Of<E2>();

// The cases fix the ranking: a matching class counts first, then a matching name, and the order of
// registration last. In ClassRanksAboveName, P1 is bound to Base for any name and P2 afterwards to
// "Text" for any class; the result is E1, although P2 is later and names the property.
// NameBeatsAny binds "text" in lower case and still matches Text, so binding names ignore case. A
// closer class beats an ancestor, and a binding to a descendant never reaches its ancestor.
INSTANTIATE_TEST_SUITE_P(
    Bindings, PropertyMatchTest,
    testing::Values(
        MatchCase{"AnyMatchesAny", {{nullptr, "", P1}}, &Derived, typeid(E1)},
        MatchCase{"LaterAmongEquals", {{nullptr, "", P1}, {nullptr, "", P2}}, &Base, typeid(E2)},
        MatchCase{"ClassBeatsAnyEvenWhenEarlier",
                  {{&Base, "", P1}, {nullptr, "", P2}},
                  &Base,
                  typeid(E1)},
        MatchCase{"NameBeatsAny", {{nullptr, "text", P1}, {nullptr, "", P2}}, &Base, typeid(E1)},
        MatchCase{
            "ClassAndNameBeatClass", {{&Base, "Text", P1}, {&Base, "", P2}}, &Base, typeid(E1)},
        MatchCase{"CloserClassBeatsAncestor",
                  {{&Derived, "", P1}, {&Base, "", P2}},
                  &Derived,
                  typeid(E1)},
        MatchCase{"DescendantBindingLeavesTheAncestorAlone",
                  {{&Derived, "", P1}},
                  &Base,
                  typeid(TStringProperty)},
        MatchCase{
            "ClassRanksAboveName", {{&Base, "", P1}, {nullptr, "Text", P2}}, &Base, typeid(E1)},
        MatchCase{
            "OtherNameDoesNotMatch", {{nullptr, "Other", P1}}, &Base, typeid(TStringProperty)},
        MatchCase{"UnrelatedClassDoesNotMatch",
                  {{&Platform::THeaderControl::staticMetaObject, "", P1}},
                  &Base,
                  typeid(TStringProperty)}),
    [](const auto& Info) { return std::string(Info.param.Title); });

// Binding the caption type changes Caption but leaves Text, a plain string, with its default. An
// object pointer type also covers its descendants, so the binding for TCollection* reaches
// Sections, which holds THeaderSections*.
TEST_F(RegistryTest, APropertyTypeMatchesByValueTypeAndObjectTypesByDescent) {
    RegisterPropertyEditor(QMetaType::fromType<Library::TQVHTMLCaption>(), nullptr, "", P1);
    RegisterPropertyEditor(QMetaType::fromType<Platform::TCollection*>(), nullptr, "", P1);
    EXPECT_EQ(EditorFor(Base, "Caption"), typeid(E1));
    EXPECT_EQ(EditorFor(Base, "Text"), typeid(TStringProperty));
    EXPECT_EQ(EditorFor(Derived, "Sections"), typeid(E1));
    RegisterPropertyEditor(QMetaType::fromType<Platform::THeaderSections*>(), nullptr, "", P2);
    // Registering the ancestor type again makes it the latest binding. E2 must still win, which
    // shows that the closer property type ranks above the order of registration.
    RegisterPropertyEditor(QMetaType::fromType<Platform::TCollection*>(), nullptr, "", P1);
    EXPECT_EQ(EditorFor(Derived, "Sections"), typeid(E2));
}

// Derived is bound before Base, so the later binding to Base would win for Derived if order
// counted before the distance between classes. Order decides only within one class: the third
// editor replaces the second for Base.
TEST_F(RegistryTest, ComponentEditorOfTheClosestClassWinsAndTheLaterAmongEquals) {
    EXPECT_EQ(DesignRegistry().ComponentEditorClass(Base).Type, typeid(TDefaultEditor));
    RegisterComponentEditor(Derived, TComponentEditorClass::Of<TTestEditor<1>>());
    RegisterComponentEditor(Base, TComponentEditorClass::Of<TTestEditor<2>>());
    EXPECT_EQ(DesignRegistry().ComponentEditorClass(Derived).Type, typeid(TTestEditor<1>));
    EXPECT_EQ(DesignRegistry().ComponentEditorClass(Base).Type, typeid(TTestEditor<2>));
    RegisterComponentEditor(Base, TComponentEditorClass::Of<TTestEditor<3>>());
    EXPECT_EQ(DesignRegistry().ComponentEditorClass(Base).Type, typeid(TTestEditor<3>));
}

TEST_F(RegistryTest, AnUnlistedPropertyIsHiddenForTheClassAndItsDescendantsOnly) {
    UnlistPublishedProperty(Derived, "Flag");
    // The name was given as "Flag" and is asked for as "flag", so the lookup ignores case. Base
    // has the property too and goes on showing it, because hiding does not travel up to the
    // ancestor.
    EXPECT_TRUE(DesignRegistry().IsUnlisted(Derived, "flag"));
    EXPECT_FALSE(DesignRegistry().IsUnlisted(Base, "Flag"));
    EXPECT_FALSE(DesignRegistry().IsUnlisted(Derived, "Count"));
}

TEST_F(RegistryTest, PaletteKeepsTheOrderOfTheCallsAndRefusesWhatItCannotCreate) {
    RegisterComponents("Page", {&Derived});
    RegisterComponents("Other", {&Base});
    // Registering the same class on the same page again adds nothing: the page still holds Derived
    // once, and three calls leave a palette of size 2.
    RegisterComponents("Page", {&Derived});
    EXPECT_EQ(DesignRegistry().PaletteClasses("Page"), (std::vector<const QMetaObject*>{&Derived}));
    EXPECT_EQ(DesignRegistry().PaletteClasses("Other"), (std::vector<const QMetaObject*>{&Base}));
    EXPECT_EQ(DesignRegistry().Palette().size(), 2u);
    // The lookup takes the full name with its namespaces, as the meta-object reports it.
    EXPECT_EQ(DesignRegistry().FindComponentClass("QV::Tests::TFakeComponent"), &Base);
    EXPECT_THROW(RegisterComponents("Page", {&TFakeNonComponent::staticMetaObject}),
                 Platform::Exception);
    // A component class without an invokable constructor cannot be placed.
    EXPECT_THROW(RegisterComponents("Page", {&Platform::THeaderControl::staticMetaObject}),
                 Platform::Exception);
    // A default-constructed QMetaType is invalid, so no property could ever have that type; the
    // call throws rather than keep a binding that cannot match.
    EXPECT_THROW(RegisterPropertyEditor(QMetaType(), nullptr, "", P1), Platform::Exception);
}

} // namespace
} // namespace QV::Tests
