// What the registration gives the designer so far: the palette, the hidden
// header properties and the HTML property editors with their attributes.
#include "tests/design/register/HTMLEditFixture.h"

#include "design/dclqvhtml.h"
#include "ide/PackageModule.h"
#include "ide/PropertyGrid.h"
#include "library/QVHTMLButtonGroups.h"
#include "library/QVHTMLButtons.h"
#include "library/QVHTMLComboBox.h"
#include "library/QVHTMLDBView.h"
#include "library/QVHTMLHeaderControl.h"
#include "library/QVHTMLLabel.h"
#include "library/QVHTMLListBox.h"
#include "library/QVHTMLPanels.h"
#include "library/QVHTMLStorage.h"
#include "library/QVHTMLView.h"
#include "library/QVRunningInsideIDE.h"

#include <QToolButton>

namespace QV::Tests {
namespace {

using namespace Design::HTML;
using namespace Library;

// Properties that only some bindings reach: header sections under another
// name or on another class, and storage items on a class of its own.
class THeaderWithColumns : public TQVHTMLHeaderControl {
    Q_OBJECT
    Q_PROPERTY(Platform::THeaderSections* Columns READ Sections)
public:
    using TQVHTMLHeaderControl::TQVHTMLHeaderControl;
};

// Shares no base with the header control beyond the general component, yet has a property with the
// same name and type as the header's. That separates a binding by class from one by type alone.
class TOtherComponent : public Platform::TComponent {
    Q_OBJECT
    Q_PROPERTY(Platform::THeaderSections* Sections READ Sections)
    Q_PROPERTY(QV::Library::TQVHTMLStorageItems* Pages READ Pages)
public:
    using Platform::TComponent::TComponent;
    // Null is enough here, since the tests look only at the class's metaobject and never read the
    // property from an instance.
    Platform::THeaderSections* Sections() const { return nullptr; }
    TQVHTMLStorageItems* Pages() const { return nullptr; }
};

// Each host call of the registration: its name, first argument, and whether
// the library already knew it runs inside the designer.
struct TCall {
    std::string Name;
    QString Argument;
    bool InsideIDE;
    // Memberwise equality lets a whole recorded sequence be compared with the expected one in a
    // single check.
    bool operator==(const TCall&) const = default;
};

// Runs Register() on an emptied registry and returns the host calls it made, in order. FailAt
// counts from 1 and makes that call throw; the default -1 never matches, because the count is at
// least 1 when it is tested.
std::vector<TCall> RecordRegister(int FailAt = -1) {
    std::vector<TCall> Calls;
    // The fixture's SetUp has already registered everything and may have left the flag set. Both
    // are reset, so that the record shows only what this run does.
    Ide::DesignRegistry().Clear();
    TarnRunningInsideIDE = false;
    Ide::DesignRegistry().OnRegistration = [&](const char* Name, const QString& Argument) {
        // The call is recorded before it may throw, so a run that stops at call 4 returns four
        // entries, the failing one included.
        Calls.push_back({Name, Argument, TarnRunningInsideIDE});
        if (int(Calls.size()) == FailAt)
            throw Platform::Exception(QStringLiteral("refused"));
    };
    try {
        Register();
        // Reached only when Register() returns normally. With a FailAt set, that would mean the
        // exception was swallowed or the call never happened.
        EXPECT_EQ(FailAt, -1) << "Register went on after a failing call";
    } catch (const Platform::Exception& E) {
        EXPECT_EQ(E.Message(), "refused");
    }
    // The hook refers to local variables of this function, so it must be gone before they are, on
    // the failing path as well.
    Ide::DesignRegistry().OnRegistration = nullptr;
    return Calls;
}

// The expected sequence has 25 calls: three for the palette, three that unlist header properties,
// fifteen component editors and four property editors. Each must already see the flag set.
TEST_F(HTMLEditTest, RegisterCallsTheHostInOrderWithTheFlagSetFirst) {
    std::vector<TCall> Expected = {
        {"RegisterComponents", "QV HTML", true},
        {"RegisterComponents", "QV HTML", true},
        {"RegisterComponents", "QV HTML", true},
        {"UnlistPublishedProperty", "TQVHTMLHeaderControl", true},
        {"UnlistPublishedProperty", "TQVHTMLHeaderControl", true},
        {"UnlistPublishedProperty", "TQVHTMLHeaderControl", true},
    };
    // This is the order of the editor calls, which differs from the palette order checked further
    // down. A change to either order in Register() has to be matched in its own list.
    for (const char* Class :
         {"TQVHTMLLabel", "TQVHTMLHeaderControl", "TQVHTMLListBox", "TQVHTMLPanel", "TQVHTMLView",
          "TQVHTMLDBLabel", "TQVHTMLDBView", "TQVHTMLComboBox", "TQVHTMLGroupBox", "TQVHTMLButton",
          "TQVHTMLCheckBox", "TQVHTMLRadioButton", "TQVHTMLCheckGroup", "TQVHTMLRadioGroup",
          "TQVHTMLStorage"})
        Expected.push_back({"RegisterComponentEditor", Class, true});
    for (const char* Type : {"QV::Library::TQVHTMLStrings*", "QV::Library::TQVHTMLCaption",
                             "QV::Library::TQVHTMLStorageItems*", "Platform::THeaderSections*"})
        Expected.push_back({"RegisterPropertyEditor", Type, true});
    EXPECT_EQ(RecordRegister(), Expected);
}

TEST_F(HTMLEditTest, AFailingHostCallStopsRegisterThere) {
    // The numbers pick the first and second palette calls, the first unlisting (4), the first
    // component editor (7) and the very last call (25), so each kind of call is made to fail at
    // least once.
    for (int FailAt : {1, 2, 4, 7, 25}) {
        const std::vector<TCall> Calls = RecordRegister(FailAt);
        EXPECT_EQ(int(Calls.size()), FailAt);
    }
    // The first call failed before any class reached the palette.
    RecordRegister(1);
    // SetUp had filled this page, but RecordRegister clears the registry first. An empty page
    // therefore shows that the failing call placed nothing.
    EXPECT_TRUE(Ide::DesignRegistry().PaletteClasses("QV HTML").empty());
}

TEST_F(HTMLEditTest, EveryComponentGetsItsEditorThroughTheHostsLookup) {
    const auto Control = Ide::TComponentEditorClass::Of<TQVHTMLControlEditor>();
    const auto Default = Ide::TComponentEditorClass::Of<TQVHTMLDefaultEditor>();
    // Eight controls share the control editor and five buttons and groups share the default one,
    // while the header and the storage each have their own. A component added to the palette needs
    // a row here too.
    const std::pair<const QMetaObject*, Ide::TComponentEditorClass> Table[] = {
        {&TQVHTMLLabel::staticMetaObject, Control},
        {&TQVHTMLHeaderControl::staticMetaObject,
         Ide::TComponentEditorClass::Of<TQVHTMLHeaderEditor>()},
        {&TQVHTMLListBox::staticMetaObject, Control},
        {&TQVHTMLPanel::staticMetaObject, Control},
        {&TQVHTMLView::staticMetaObject, Control},
        {&TQVHTMLDBLabel::staticMetaObject, Control},
        {&TQVHTMLDBView::staticMetaObject, Control},
        {&TQVHTMLComboBox::staticMetaObject, Control},
        {&TQVHTMLGroupBox::staticMetaObject, Control},
        {&TQVHTMLButton::staticMetaObject, Default},
        {&TQVHTMLCheckBox::staticMetaObject, Default},
        {&TQVHTMLRadioButton::staticMetaObject, Default},
        {&TQVHTMLCheckGroup::staticMetaObject, Default},
        {&TQVHTMLRadioGroup::staticMetaObject, Default},
        {&TQVHTMLStorage::staticMetaObject, Ide::TComponentEditorClass::Of<TQVHTMLStorageEditor>()},
    };
    // The lookup goes through the registry, as the host's would, so the test covers the binding
    // that wins and not merely the call that made it.
    for (const auto& [Class, Editor] : Table)
        EXPECT_TRUE(Ide::DesignRegistry().ComponentEditorClass(*Class) == Editor)
            << Class->className();
}

// The two collection editors are bound differently. The storage items editor follows the
// property's type on whatever class and name the test tries, while the sections editor also needs
// the header control class and the name "Sections".
TEST_F(HTMLEditTest, CollectionPropertiesGetTheirWindowsOnlyWhereBound) {
    const auto Items = Ide::TPropertyEditorClass::Of<TQVHTMLStorageItemsProperty>();
    const auto Sections = Ide::TPropertyEditorClass::Of<TQVHTMLHeaderSectionsProperty>();
    // Looks the property up by name in the class's metaobject, so no component has to be created.
    const auto EditorOf = [](const QMetaObject& Class, const char* Property) {
        return Ide::DesignRegistry().PropertyEditorClass(
            Class, Class.property(Class.indexOfProperty(Property)));
    };
    EXPECT_TRUE(EditorOf(TQVHTMLStorage::staticMetaObject, "Items") == Items);
    // Another class and another property name: the type alone is enough for the items editor.
    EXPECT_TRUE(EditorOf(TOtherComponent::staticMetaObject, "Pages") == Items);
    EXPECT_TRUE(EditorOf(TQVHTMLHeaderControl::staticMetaObject, "Sections") == Sections);
    // The subclass inherits "Sections", and the binding made for its base class still applies.
    EXPECT_TRUE(EditorOf(THeaderWithColumns::staticMetaObject, "Sections") == Sections);
    // Right class and right type, but the wrong name.
    EXPECT_FALSE(EditorOf(THeaderWithColumns::staticMetaObject, "Columns") == Sections);
    // Right name and right type, but a class that does not descend from the header control.
    EXPECT_FALSE(EditorOf(TOtherComponent::staticMetaObject, "Sections") == Sections);
}

// Reads the package's static table without the fixture, as nothing here depends on the registry.
TEST(PackageInfoTest, NamesTheFlagsTheRequiredPackagesAndTheUnitsInOrder) {
    const Ide::TPackageInfo* Info = GetPackageInfoTable();
    EXPECT_EQ(Info->Flags, Ide::pfModule | Ide::pfDesignOnly | Ide::pfNeverBuild);
    // The table holds a bare pointer with a separate count. Copying it to a vector of strings
    // compares the text and not the pointers.
    const std::vector<std::string> Requires(Info->Requires, Info->Requires + Info->RequiresCount);
    EXPECT_EQ(Requires,
              (std::vector<std::string>{"dclstd190", "designide190", "vclx190", "vcl190", "rtl190",
                                        "dclqvcommon190", "qvcommon190", "vclie190", "qvhtml190"}));
    const std::vector<std::string> Contains(Info->Contains, Info->Contains + Info->ContainsCount);
    // An ASSERT, because the checks below index up to entry 5 and start a range at entry 3.
    ASSERT_EQ(Contains.size(), 6u);
    EXPECT_EQ(Contains[0], "dclqvhtml");
    EXPECT_EQ(Contains[1], "QV.Design.HTML.EditorX");
    EXPECT_EQ(std::vector(Contains.begin() + 3, Contains.end()),
              (std::vector<std::string>{"QV.Design.HTML.Editor", "QV.Design.HTML.Highlighter",
                                        "QV.Design.HTML.Register"}));
    EXPECT_TRUE(QString::fromUtf16(Info->Description).contains("QV HTML"));
    // The procedure name comes from the unit name, with dots turned into underscores and
    // "_Register" added. Entry 5 is "QV.Design.HTML.Register", hence the doubled word at the end.
    EXPECT_EQ(Ide::RegisterProcName(Info->Contains[5]), "QV_Design_HTML_Register_Register");
}

TEST_F(HTMLEditTest, RegisterSetsTheFlagAndPlacesTheFifteenComponentsInCallOrder) {
    // SetUp has already called Register(), so the registry and the flag are put back first.
    // Otherwise the checks could pass on what that earlier call left behind.
    Ide::DesignRegistry().Clear();
    Library::TarnRunningInsideIDE = false;
    Design::HTML::Register();
    EXPECT_TRUE(Library::TarnRunningInsideIDE);
    QStringList Names;
    // The metaobject gives the qualified name, and the last section after "::" is kept:
    // "QV::Library::TQVHTMLLabel" becomes "TQVHTMLLabel".
    for (const QMetaObject* C : Ide::DesignRegistry().PaletteClasses("QV HTML"))
        Names << QString::fromLatin1(C->className()).section("::", -1);
    EXPECT_EQ(Names, QStringList({"TQVHTMLLabel", "TQVHTMLHeaderControl", "TQVHTMLListBox",
                                  "TQVHTMLPanel", "TQVHTMLView", "TQVHTMLButton", "TQVHTMLCheckBox",
                                  "TQVHTMLRadioButton", "TQVHTMLGroupBox", "TQVHTMLCheckGroup",
                                  "TQVHTMLRadioGroup", "TQVHTMLComboBox", "TQVHTMLDBLabel",
                                  "TQVHTMLDBView", "TQVHTMLStorage"}));
}

// Walks through all properties of the palette classes and picks those of the two HTML types, so a
// new HTML property is checked without being listed here. Only the total below has to follow.
TEST_F(HTMLEditTest, HTMLPropertiesGetTheirEditorsWithTheConstantAttributeSets) {
    const auto Strings = Ide::TPropertyEditorClass::Of<TQVHTMLStringsProperty>();
    const auto Caption = Ide::TPropertyEditorClass::Of<TQVHTMLCaptionProperty>();
    int Seen = 0;
    std::vector<const QMetaObject*> Classes = Ide::DesignRegistry().PaletteClasses("QV HTML");
    // This class is not on the palette, so it shows that the two editors are bound to the property
    // type and reach foreign components too.
    Classes.push_back(&TRefusingComponent::staticMetaObject);
    for (const QMetaObject* C : Classes) {
        for (int I = 0; I < C->propertyCount(); ++I) {
            const QMetaProperty P = C->property(I);
            // A property that a subclass declares again counts once.
            if (C->indexOfProperty(P.name()) != I)
                continue;
            // The lookup may find no editor, so the checks below test the result before they
            // dereference it.
            const auto Editor = Ide::DesignRegistry().PropertyEditorClass(*C, P);
            if (P.metaType() == QMetaType::fromType<Library::TQVHTMLStrings*>()) {
                EXPECT_TRUE(Editor && *Editor == Strings) << C->className() << P.name();
                ++Seen;
            } else if (P.metaType() == QMetaType::fromType<Library::TQVHTMLCaption>()) {
                EXPECT_TRUE(Editor && *Editor == Caption) << C->className() << P.name();
                ++Seen;
            }
        }
    }
    // The total keeps the loop from passing without having checked anything, for example if the
    // type comparison stopped matching.
    EXPECT_EQ(Seen, 17); // 9 captions and 6 lists on the palette, one of each on the test class
    // The attribute sets are compared as raw bits. 156 is 128 + 16 + 8 + 4, so the caption editor
    // has the single bit of the list editor and three more.
    EXPECT_EQ(Strings.Create()->GetAttributes().Bits, 4u);
    EXPECT_EQ(Caption.Create()->GetAttributes().Bits, 156u);
}

TEST_F(HTMLEditTest, PropertyGridHidesTheThreeHeaderPropertiesAndKeepsSections) {
    auto* Header = new Library::TQVHTMLHeaderControl(&Form);
    Ide::TPropertyGrid Grid;
    Grid.SetSelection(&Designer, {Header});
    const QStringList Names = Grid.PropertyNames();
    // "Sections" must still be listed. Without this check, an empty grid would satisfy the three
    // that follow.
    EXPECT_TRUE(Names.contains("Sections"));
    for (const char* Hidden : {"Images", "CheckBoxes", "Style"})
        EXPECT_FALSE(Names.contains(Hidden)) << Hidden;
}

// Compares the rows for one and for several selected components. The list property is offered for
// a single list box only, while the caption stays available when two labels are selected.
TEST_F(HTMLEditTest, PropertyGridOffersTheListDialogForOneComponentAndTheCaptionDialogForMany) {
    auto* Box1 = new Library::TQVHTMLListBox(&Form);
    auto* Box2 = new Library::TQVHTMLListBox(&Form);
    Ide::TPropertyGrid Grid;
    Grid.SetSelection(&Designer, {Box1});
    // Row() gives null for a property that is not shown, so this stops the test before the dialog
    // button is read.
    ASSERT_NE(Grid.Row("Items"), nullptr);
    EXPECT_NE(Grid.Row("Items")->DialogButton(), nullptr);
    Grid.SetSelection(&Designer, {Box1, Box2});
    // Both boxes have "Items", yet the row disappears as soon as the selection holds more than one
    // component.
    EXPECT_EQ(Grid.Row("Items"), nullptr);

    auto* Label1 = new Library::TQVHTMLLabel(&Form);
    auto* Label2 = new Library::TQVHTMLLabel(&Form);
    Grid.SetSelection(&Designer, {Label1, Label2});
    ASSERT_NE(Grid.Row("Caption"), nullptr);
    EXPECT_NE(Grid.Row("Caption")->DialogButton(), nullptr);
    // Besides the dialog button, the caption row offers a revert action for the two labels
    // together.
    EXPECT_NE(Grid.Row("Caption")->RevertAction(), nullptr);
}

} // namespace
} // namespace QV::Tests

#include "RegisterTest.moc"
