// The 15 components: created through their meta-objects, their published
// properties, the HTML-control interface and that they draw their HTML.
#include "library/QVHTMLButtonGroups.h"
#include "library/QVHTMLButtons.h"
#include "library/QVHTMLComboBox.h"
#include "library/QVHTMLDBView.h"
#include "library/QVHTMLHeaderControl.h"
#include "library/QVHTMLLabel.h"
#include "library/QVHTMLListBox.h"
#include "library/QVHTMLPanels.h"
#include "library/QVHTMLStorage.h"

#include <QImage>
#include <QMetaProperty>
#include <QWidget>
#include <gtest/gtest.h>
#include <map>
#include <memory>

namespace QV::Tests {
namespace {

using namespace Library;
using Platform::TComponent;

struct ComponentCase {
    // The meta-object is all a case needs: the tests create and inspect the component through it,
    // without naming its C++ class.
    const QMetaObject* Class;
    // Published property (declared below QObject) and its type name.
    std::map<QByteArray, QByteArray> Properties;
    // Whether the component can be cast to IQVHTMLControl. Where it is false, the cast has to
    // throw.
    bool HTMLControl;
};

// Test listings name a case by its class.
void PrintTo(const ComponentCase& Case, std::ostream* Os) {
    *Os << Case.Class->className();
}

// These must equal the type names the meta-object reports, including namespaces and the asterisk,
// because they are compared as text.
const QByteArray Caption = "QV::Library::TQVHTMLCaption";
const QByteArray Strings = "QV::Library::TQVHTMLStrings*";

// Test names may not contain colons, so only the last part of the class name is kept:
// "QV::Library::TQVHTMLLabel" becomes "TQVHTMLLabel".
std::string CaseName(const testing::TestParamInfo<ComponentCase>& Info) {
    return QString::fromLatin1(Info.param.Class->className()).section("::", -1).toStdString();
}

class ComponentTest : public testing::TestWithParam<ComponentCase> {
protected:
    void SetUp() override { Owner = std::make_unique<TComponent>(nullptr); }
    // Created as the designer creates it: by class, with an owner.
    QObject* Create() {
        // newInstance finds only constructors marked Q_INVOKABLE, and returns null when none
        // accepts the argument. The checks that follow are EXPECT because ASSERT cannot be used in
        // a function that returns a value; callers therefore test for null themselves.
        QObject* Obj = GetParam().Class->newInstance(Q_ARG(Platform::TComponent*, Owner.get()));
        EXPECT_NE(Obj, nullptr);
        EXPECT_EQ(Obj ? Obj->parent() : nullptr, Owner.get());
        return Obj;
    }
    // Owns what Create returns: the new object is its child, and a QObject deletes its children
    // when it is destroyed. Tests must not delete the component.
    std::unique_ptr<TComponent> Owner;
};

// Compares the whole set of properties, so one that is missing, added or given another type fails
// the test. Adding a published property to a component means adding it to its case as well.
TEST_P(ComponentTest, PublishesItsPropertiesWithTheirTypes) {
    QObject* C = Create();
    ASSERT_NE(C, nullptr);
    const QMetaObject* M = C->metaObject();
    // What every control publishes (position, size, font), and every
    // component, is not the class's own.
    const int Own = M->inherits(&Platform::TControl::staticMetaObject)
                        ? Platform::TControl::staticMetaObject.propertyCount()
                        : Platform::TComponent::staticMetaObject.propertyCount();
    std::map<QByteArray, QByteArray> Published;
    // propertyCount includes inherited properties, and those of a base class come first, so
    // starting at the base's count skips exactly the inherited ones. Properties of classes between
    // that base and the component are still included.
    for (int I = Own; I < M->propertyCount(); ++I)
        Published[M->property(I).name()] = M->property(I).typeName();
    EXPECT_EQ(Published, GetParam().Properties);
}

TEST_P(ComponentTest, HTMLControlsTakeAndGiveTheirHTMLText) {
    QObject* C = Create();
    auto* Component = dynamic_cast<TComponent*>(C);
    ASSERT_NE(Component, nullptr);
    // A component without the interface must raise the cast error, and there is nothing more to
    // test on it.
    if (!GetParam().HTMLControl) {
        EXPECT_THROW(Platform::InterfaceCast<IQVHTMLControl>(Component), Platform::EIntfCastError);
        return;
    }
    IQVHTMLControl& Html = Platform::InterfaceCast<IQVHTMLControl>(Component);
    Html.SetHTMLText(QStringLiteral("<b>Bold</b> text"));
    // Only the start is compared because controls that keep their HTML as lines return it with a
    // line break at the end.
    EXPECT_TRUE(Html.GetHTMLText().startsWith(QStringLiteral("<b>Bold</b> text")));
    // Nothing is checked afterwards; the call only has to be accepted by every HTML control
    // without throwing.
    Html.SetNamedValue(QStringLiteral("EditorPreview"), QStringLiteral("1"));
}

TEST_P(ComponentTest, DrawsItsHTMLRendered) {
    auto* Control = dynamic_cast<Platform::TControl*>(Create());
    // dynamic_cast gives null for a component that is not a control, and there is no widget to
    // draw. GTEST_SKIP also leaves the test, so Control is not null below.
    if (!Control)
        GTEST_SKIP() << "not a control";
    auto& Html = Platform::InterfaceCast<IQVHTMLControl>(Control);
    Control->SetBounds(0, 0, 200, 60);
    // Taken before any HTML is set but after the bounds, so that both pictures have the same size
    // and differ only by what the HTML adds.
    const QImage Blank = Control->Widget()->grab().toImage();
    Html.SetHTMLText(QStringLiteral("<b>WWWW</b>"));
    // A combo box shows an item only once it is selected. Classes without an ItemIndex property
    // merely get a dynamic property of that name, so the line needs no condition.
    Control->setProperty("ItemIndex", 0);
    const QImage Drawn = Control->Widget()->grab().toImage();
    EXPECT_NE(Blank, Drawn);
    Html.SetHTMLText(QStringLiteral("<b>WWWW</b><i>"));
    // Markup is drawn, never shown as text: an unclosed tag changes nothing.
    EXPECT_EQ(Control->Widget()->grab().toImage(), Drawn);
}

// Each list holds everything published below TControl, or below TComponent for a component that is
// no control. That is why TQVHTMLDBLabel repeats AutoSize, Caption and WordWrap beside its own
// DataField.
INSTANTIATE_TEST_SUITE_P(
    All, ComponentTest,
    testing::Values(
        ComponentCase{&TQVHTMLLabel::staticMetaObject,
                      {{"AutoSize", "bool"}, {"Caption", Caption}, {"WordWrap", "bool"}},
                      true},
        ComponentCase{&TQVHTMLHeaderControl::staticMetaObject,
                      {{"Sections", "Platform::THeaderSections*"},
                       {"Images", "Platform::TImageList*"},
                       {"CheckBoxes", "bool"},
                       {"Style", "Platform::THeaderControl::THeaderStyle"}},
                      true},
        ComponentCase{&TQVHTMLListBox::staticMetaObject, {{"Items", Strings}}, true},
        ComponentCase{&TQVHTMLPanel::staticMetaObject, {{"Caption", Caption}}, true},
        ComponentCase{
            &TQVHTMLView::staticMetaObject, {{"HTML", Strings}, {"WordWrap", "bool"}}, true},
        ComponentCase{&TQVHTMLButton::staticMetaObject,
                      {{"Caption", Caption}, {"Default", "bool"}, {"Cancel", "bool"}},
                      true},
        ComponentCase{
            &TQVHTMLCheckBox::staticMetaObject, {{"Caption", Caption}, {"Checked", "bool"}}, true},
        ComponentCase{&TQVHTMLRadioButton::staticMetaObject,
                      {{"Caption", Caption}, {"Checked", "bool"}},
                      true},
        ComponentCase{&TQVHTMLGroupBox::staticMetaObject, {{"Caption", Caption}}, true},
        ComponentCase{&TQVHTMLCheckGroup::staticMetaObject,
                      {{"Caption", Caption}, {"Items", Strings}, {"Columns", "int"}},
                      true},
        ComponentCase{
            &TQVHTMLRadioGroup::staticMetaObject,
            {{"Caption", Caption}, {"Items", Strings}, {"Columns", "int"}, {"ItemIndex", "int"}},
            true},
        ComponentCase{
            &TQVHTMLComboBox::staticMetaObject, {{"Items", Strings}, {"ItemIndex", "int"}}, true},
        ComponentCase{&TQVHTMLDBLabel::staticMetaObject,
                      {{"AutoSize", "bool"},
                       {"Caption", Caption},
                       {"WordWrap", "bool"},
                       {"DataField", "QString"}},
                      true},
        ComponentCase{&TQVHTMLDBView::staticMetaObject,
                      {{"HTML", Strings}, {"WordWrap", "bool"}, {"DataField", "QString"}},
                      true},
        ComponentCase{&TQVHTMLStorage::staticMetaObject,
                      {{"Items", "QV::Library::TQVHTMLStorageItems*"}},
                      false}),
    CaseName);

// Both casts return references, so they have no null result to give and must report failure by
// throwing. A null argument counts as a failed cast, with the same exception type as a wrong
// class. A cast to an ancestor yields the same object.
TEST(ComponentCastTest, AClassCastThatDoesNotHoldRaisesInvalidCast) {
    TQVHTMLLabel Label(nullptr);
    EXPECT_EQ(&Platform::ObjectCast<TQVHTMLCaptionControl>(&Label), &Label);
    EXPECT_THROW(Platform::ObjectCast<TQVHTMLButton>(&Label), Platform::EInvalidCast);
    EXPECT_THROW(Platform::ObjectCast<TQVHTMLButton>(nullptr), Platform::EInvalidCast);
    EXPECT_THROW(Platform::InterfaceCast<IQVHTMLControl>(nullptr), Platform::EIntfCastError);
}

TEST(ComponentCaptionTest, TheCaptionIsTheHTMLTextAndItsVisibleTextIsWithoutMarkup) {
    TQVHTMLLabel Label(nullptr);
    // Set through the property system, as a designer would do it, so the string must first convert
    // to the caption type.
    Label.setProperty("Caption", QStringLiteral("<b>Hello</b> <~~Who>"));
    EXPECT_EQ(Label.GetHTMLText(), "<b>Hello</b> <~~Who>");
    EXPECT_EQ(Label.Caption(), "<b>Hello</b> <~~Who>");
    // The value is supplied after the caption, and the stored text keeps its <~~Who> placeholder.
    // Substitution happens only in the rendered text, which gives "Hello world".
    Label.SetNamedValue(QStringLiteral("Who"), QStringLiteral("world"));
    EXPECT_EQ(Label.RenderedText(), "Hello world");
}

// With two items the valid indexes are 0 and 1. Setting 5 selects nothing and gives -1 rather than
// the nearest item. Replacing the list by a single item leaves index 1 outside it, so the
// selection falls back to -1 as well.
TEST(ComponentItemsTest, ItemIndexStaysInsideTheItems) {
    TQVHTMLComboBox Combo(nullptr);
    Combo.Items()->SetText("<b>a</b>\r\nb");
    Combo.SetItemIndex(1);
    EXPECT_EQ(Combo.ItemIndex(), 1);
    Combo.SetItemIndex(5);
    EXPECT_EQ(Combo.ItemIndex(), -1);
    Combo.SetItemIndex(1);
    Combo.Items()->SetText("only");
    EXPECT_EQ(Combo.ItemIndex(), -1);
}

} // namespace
} // namespace QV::Tests
