// What the registration gives the designer so far: the palette, the hidden
// header properties and the HTML property editors with their attributes.
#include "tests/design/register/HTMLEditFixture.h"

#include "ide/PropertyGrid.h"
#include "library/QVHTMLHeaderControl.h"
#include "library/QVHTMLLabel.h"
#include "library/QVHTMLListBox.h"
#include "library/QVRunningInsideIDE.h"

#include <QToolButton>

namespace QV::Tests {
namespace {

using Design::HTML::TQVHTMLCaptionProperty;
using Design::HTML::TQVHTMLStringsProperty;

TEST_F(HTMLEditTest, RegisterSetsTheFlagAndPlacesTheFifteenComponentsInCallOrder) {
    Ide::DesignRegistry().Clear();
    Library::TarnRunningInsideIDE = false;
    Design::HTML::Register();
    EXPECT_TRUE(Library::TarnRunningInsideIDE);
    QStringList Names;
    for (const QMetaObject* C : Ide::DesignRegistry().PaletteClasses("QV HTML"))
        Names << QString::fromLatin1(C->className()).section("::", -1);
    EXPECT_EQ(Names, QStringList({"TQVHTMLLabel", "TQVHTMLHeaderControl", "TQVHTMLListBox",
                                  "TQVHTMLPanel", "TQVHTMLView", "TQVHTMLButton", "TQVHTMLCheckBox",
                                  "TQVHTMLRadioButton", "TQVHTMLGroupBox", "TQVHTMLCheckGroup",
                                  "TQVHTMLRadioGroup", "TQVHTMLComboBox", "TQVHTMLDBLabel",
                                  "TQVHTMLDBView", "TQVHTMLStorage"}));
}

TEST_F(HTMLEditTest, HTMLPropertiesGetTheirEditorsWithTheConstantAttributeSets) {
    const auto Strings = Ide::TPropertyEditorClass::Of<TQVHTMLStringsProperty>();
    const auto Caption = Ide::TPropertyEditorClass::Of<TQVHTMLCaptionProperty>();
    int Seen = 0;
    std::vector<const QMetaObject*> Classes = Ide::DesignRegistry().PaletteClasses("QV HTML");
    Classes.push_back(&TRefusingComponent::staticMetaObject);
    for (const QMetaObject* C : Classes) {
        for (int I = 0; I < C->propertyCount(); ++I) {
            const QMetaProperty P = C->property(I);
            // A property that a subclass declares again counts once.
            if (C->indexOfProperty(P.name()) != I)
                continue;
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
    EXPECT_EQ(Seen, 17); // 9 captions and 6 lists on the palette, one of each on the test class
    EXPECT_EQ(Strings.Create()->GetAttributes().Bits, 4u);
    EXPECT_EQ(Caption.Create()->GetAttributes().Bits, 156u);
}

TEST_F(HTMLEditTest, PropertyGridHidesTheThreeHeaderPropertiesAndKeepsSections) {
    auto* Header = new Library::TQVHTMLHeaderControl(&Form);
    Ide::TPropertyGrid Grid;
    Grid.SetSelection(&Designer, {Header});
    const QStringList Names = Grid.PropertyNames();
    EXPECT_TRUE(Names.contains("Sections"));
    for (const char* Hidden : {"Images", "CheckBoxes", "Style"})
        EXPECT_FALSE(Names.contains(Hidden)) << Hidden;
}

TEST_F(HTMLEditTest, PropertyGridOffersTheListDialogForOneComponentAndTheCaptionDialogForMany) {
    auto* Box1 = new Library::TQVHTMLListBox(&Form);
    auto* Box2 = new Library::TQVHTMLListBox(&Form);
    Ide::TPropertyGrid Grid;
    Grid.SetSelection(&Designer, {Box1});
    ASSERT_NE(Grid.Row("Items"), nullptr);
    EXPECT_NE(Grid.Row("Items")->DialogButton(), nullptr);
    Grid.SetSelection(&Designer, {Box1, Box2});
    EXPECT_EQ(Grid.Row("Items"), nullptr);

    auto* Label1 = new Library::TQVHTMLLabel(&Form);
    auto* Label2 = new Library::TQVHTMLLabel(&Form);
    Grid.SetSelection(&Designer, {Label1, Label2});
    ASSERT_NE(Grid.Row("Caption"), nullptr);
    EXPECT_NE(Grid.Row("Caption")->DialogButton(), nullptr);
    EXPECT_NE(Grid.Row("Caption")->RevertAction(), nullptr);
}

} // namespace
} // namespace QV::Tests
