// View → Theme in the designer: one choice re-themes every open window at
// once, the designer itself, a collection window and a source editor.
#include "tests/apps/designer/DesignerWindowFixture.h"

#include "apps/qvdesigner/DefaultForm.h"
#include "apps/qvdesigner/DesignerWindow.h"
#include "design/QV.Design.HTML.Register.h"
#include "design/editor/QV.Design.HTML.Editor.h"
#include "ide/Registration.h"
#include "library/QVHTMLLabel.h"
#include "library/QVIdeTheming.h"
#include "platform/controls/TestSeam.h"

#include "ide/CollectionEditor.h"
#include "ide/PropertyGrid.h"
#include "library/QVHTMLStorage.h"
#include "platform/controls/HeaderControl.h"
#include <QAction>
#include <QActionGroup>
#include <QApplication>
#include <QDialog>
#include <QMenu>
#include <QMenuBar>
#include <QTest>
#include <QTextEdit>
#include <QToolButton>
#include <gtest/gtest.h>

namespace QV::Tests {
namespace {

using namespace Platform;
using Apps::TThemeChoice;
using Design::HTML::TfrmQVHTMLEditor;
using Library::TQVIdeTheming;

// Switches the theme through the designer's menu actions and reads the resulting colours from
// widget palettes, not from painted pixels. Choose triggers an action and lets the pending events
// through, after which WindowColor or PaneOf is compared with the colours expected for that theme.
// The tests cover the menu itself, windows that are open during a switch, collection windows
// opened from the property grid, and the designed form. The theme is shared by the whole process,
// so each test has to end in the light one.
class DesignerThemeTest : public DesignerWindowFixture {
protected:
    void TearDown() override {
        // DarkTheme() is static state that outlives the window, and other tests expect light
        // colours at their start. The reset needs Window, so it comes before the base class's
        // TearDown.
        Window->SetThemeChoice(TThemeChoice::Light);
        DesignerWindowFixture::TearDown();
    }

    static TColor WindowColor(const QWidget* W) {
        return FromQColor(W->palette().color(QPalette::Window));
    }
    // Red, green and blue are equal in both values, so the byte order of TColor makes no
    // difference here.
    static TColor Face(bool Dark) { return Dark ? TColor(0x2D2D2D) : TColor(0xF0F0F0); }
    // The source pane is a text view that fills its viewport with the Base role, so it has a
    // colour of its own, apart from the window face.
    static TColor PaneOf(const TfrmQVHTMLEditor& D) {
        return FromQColor(D.HtmlEdit->Editor()->viewport()->palette().color(QPalette::Base));
    }

    // Chooses the theme in the menu; windows that are not forms take the
    // application's new palette as the events that announce it arrive.
    void Choose(TThemeChoice Choice) const {
        Window->ThemeAction(Choice)->trigger();
        QApplication::processEvents();
    }
};

TEST_F(DesignerThemeTest, TheViewMenuOffersTheThreeThemesOneAtATime) {
    QMenu* View = nullptr;
    for (QAction* A : Window->menuBar()->actions())
        if (A->text() == QStringLiteral("&View"))
            View = A->menu();
    // The menus are found by their exact text, ampersand included, so a changed accelerator fails
    // here too.
    ASSERT_NE(View, nullptr);
    QMenu* Theme = nullptr;
    for (QAction* A : View->actions())
        if (A->text() == QStringLiteral("&Theme"))
            Theme = A->menu();
    ASSERT_NE(Theme, nullptr);
    QStringList Texts;
    for (QAction* A : Theme->actions())
        Texts << A->text();
    EXPECT_EQ(Texts, (QStringList{QStringLiteral("&Light"), QStringLiteral("&Dark"),
                                  QStringLiteral("&Follow the desktop")}));

    // Collects each choice the window reports, in order, to tell choices made in the menu from one
    // set by code.
    std::vector<TThemeChoice> Chosen;
    QObject::connect(Window.get(), &Apps::TDesignerWindow::ThemeChosen,
                     [&Chosen](TThemeChoice C) { Chosen.push_back(C); });
    // Triggered without Choose, since the check marks and DarkTheme() must be right at once,
    // before any event is handled.
    Window->ThemeAction(TThemeChoice::Dark)->trigger();
    EXPECT_TRUE(Window->ThemeAction(TThemeChoice::Dark)->isChecked());
    EXPECT_FALSE(Window->ThemeAction(TThemeChoice::Light)->isChecked());
    EXPECT_TRUE(TQVIdeTheming::DarkTheme());
    Window->ThemeAction(TThemeChoice::Desktop)->trigger();
    // The outcome depends on the machine running the test, so it is compared with what the desktop
    // reports and not with a fixed value.
    EXPECT_EQ(TQVIdeTheming::DarkTheme(), Apps::DesktopIsDark());
    // The choice stays Desktop and is not replaced by the light or dark theme it resolves to.
    EXPECT_EQ(Window->ThemeChoice(), TThemeChoice::Desktop);
    EXPECT_EQ(Chosen, (std::vector{TThemeChoice::Dark, TThemeChoice::Desktop}));

    // Set by the host at start, the choice is not reported as chosen again.
    Window->SetThemeChoice(TThemeChoice::Light);
    EXPECT_TRUE(Window->ThemeAction(TThemeChoice::Light)->isChecked());
    EXPECT_EQ(Chosen.size(), 2u);
}

TEST_F(DesignerThemeTest, ASwitchReThemesTheDesignerACollectionWindowAndAnOpenSourceEditor) {
    // Kept open without blocking through the whole test, so that it is on screen while the modal
    // source editor runs on top of it.
    const auto Items = std::make_unique<Design::HTML::TQVHTMLStorageItemsEditor>(nullptr);
    Items->Show();
    EXPECT_EQ(WindowColor(Items->Window()), Face(false));

    // The grid shows the rows of the selected component, so the selection has to come before the
    // row is looked up.
    Window->Designer().Select(Window->Designer().FindComponent(QStringLiteral("QVHTMLLabel1")));
    Ide::TPropertyRow* Row = Window->PropertyGrid().Row(QStringLiteral("Caption"));
    ASSERT_NE(Row, nullptr);
    ASSERT_NE(Row->DialogButton(), nullptr);
    std::vector<std::pair<TColor, TColor>> Seen; // source pane, collection window
    // Runs inside the mouse click below, while the source editor is open; the locals it captures
    // by reference are still alive then. It records the colours before the switch, after dark and
    // after light again, then cancels so that the click can return.
    TestSeam::QueueModalScript([&](TForm& F) {
        auto& Editor = static_cast<TfrmQVHTMLEditor&>(F);
        Seen.emplace_back(PaneOf(Editor), WindowColor(Items->Window()));
        Choose(TThemeChoice::Dark);
        Seen.emplace_back(PaneOf(Editor), WindowColor(Items->Window()));
        EXPECT_EQ(WindowColor(Window.get()), Face(true));
        EXPECT_EQ(WindowColor(&Window->PropertyGrid()), Face(true));
        EXPECT_EQ(WindowColor(Editor.Window()), Face(true));
        Choose(TThemeChoice::Light);
        Seen.emplace_back(PaneOf(Editor), WindowColor(Items->Window()));
        Editor.CancelButton->Click();
    });
    QTest::mouseClick(Row->DialogButton(), Qt::LeftButton);

    // The pane and the face differ within each theme, 0x1E1E1E against 0x2D2D2D in the dark one,
    // so a pane that merely took the face colour would fail. Had the script not run, Seen would be
    // empty and fail as well.
    const std::vector<std::pair<TColor, TColor>> Expected = {
        {clWhite, Face(false)}, {0x1E1E1E, Face(true)}, {clWhite, Face(false)}};
    EXPECT_EQ(Seen, Expected);
    EXPECT_EQ(WindowColor(Window.get()), Face(false));
}

} // namespace
} // namespace QV::Tests

namespace QV::Tests {
namespace {

// The designed form follows the theme too: its face and its controls' text
// take the dark theme's system colours, and the text reads on the face.
// The windows that the property grid's "..." opens are the package's own
// themed classes, not the host's plain collection window.
TEST_F(DesignerThemeTest, TheCollectionWindowsOpenedFromTheGridAreThemed) {
    struct TCase {
        const char* Component;
        const char* Property;
        const QMetaObject* Class;
        // Each component type hands out its collection through a different accessor. The lambdas
        // capture nothing and so convert to this plain function pointer; their casts rely on
        // Component naming an object of the right type.
        TCollection* (*Collection)(TComponent*);
    };
    const TCase Cases[] = {
        {"QVHTMLStorage1", "Items", &Design::HTML::TQVHTMLStorageItemsEditor::staticMetaObject,
         [](TComponent* C) -> TCollection* {
             return static_cast<Library::TQVHTMLStorage*>(C)->GetItems();
         }},
        {"QVHTMLHeaderControl1", "Sections",
         &Design::HTML::TQVHTMLHeaderSectionsEditor::staticMetaObject,
         [](TComponent* C) -> TCollection* { return static_cast<THeaderControl*>(C)->Sections(); }},
    };
    for (const TCase& Case : Cases) {
        TComponent* C = Window->Designer().FindComponent(QString::fromLatin1(Case.Component));
        ASSERT_NE(C, nullptr);
        Window->Designer().Select(C);
        Ide::TPropertyRow* Row = Window->PropertyGrid().Row(QString::fromLatin1(Case.Property));
        ASSERT_TRUE(Row && Row->DialogButton()) << Case.Property;
        // No modal script is queued, because these windows do not block: the click returns with
        // the window still open.
        QTest::mouseClick(Row->DialogButton(), Qt::LeftButton);
        // Open windows are looked up by the collection they edit, which ties the result to this
        // component and not to a window left by the previous case.
        Ide::TCollectionEditor* Opened = Ide::FindCollectionEditor(Case.Collection(C));
        ASSERT_NE(Opened, nullptr) << Case.Property;
        // Comparing the meta-objects demands exactly this class; a cast would also accept a class
        // derived from it.
        EXPECT_EQ(Opened->metaObject(), Case.Class) << Case.Property;
        // The switch comes after the window has opened, so it must follow a change and not just
        // start in the right colours.
        Choose(TThemeChoice::Dark);
        EXPECT_EQ(WindowColor(Opened->Window()), Face(true)) << Case.Property;
        Choose(TThemeChoice::Light);
        EXPECT_EQ(WindowColor(Opened->Window()), Face(false)) << Case.Property;
    }
}

TEST_F(DesignerThemeTest, TheDesignedFormFollowsTheThemeAndItsTextReads) {
    // Dark comes first, so the light pass also checks the way back from dark.
    for (const bool Dark : {true, false}) {
        Choose(Dark ? TThemeChoice::Dark : TThemeChoice::Light);
        QWidget* Form = Window->Form().Widget();
        EXPECT_EQ(WindowColor(Form), Face(Dark));
        // The cast gives null both for a missing component and for one that is not a control, so
        // one assertion covers both.
        auto* Label = dynamic_cast<TControl*>(
            Window->Designer().FindComponent(QStringLiteral("QVHTMLLabel1")));
        ASSERT_NE(Label, nullptr);
        const TColor Text = FromQColor(Label->Widget()->palette().color(QPalette::WindowText));
        // The form's face was checked above, so it can stand for the background. Black text kept
        // from a light theme would reach only about 1.5 on 0x2D2D2D by the usual luminance
        // formula, far below this limit.
        EXPECT_GE(ContrastRatio(Text, Face(Dark)), 4.5) << "dark " << Dark;
    }
}

} // namespace
} // namespace QV::Tests
