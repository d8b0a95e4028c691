// The designer as a person uses it: the default form, selecting by click,
// and HTML edits through the property grid's dialog buttons.
#include "tests/apps/designer/DesignerWindowFixture.h"

#include "apps/qvdesigner/DefaultForm.h"
#include "apps/qvdesigner/DesignerWindow.h"
#include "design/QV.Design.HTML.Register.h"
#include "design/editor/QV.Design.HTML.Editor.h"
#include "ide/CollectionEditor.h"
#include "ide/Registration.h"
#include "library/QVHTMLLabel.h"
#include "library/QVHTMLListBox.h"
#include "library/QVHTMLStorage.h"
#include "platform/controls/TestSeam.h"

#include <QLabel>
#include <QLineEdit>
#include <QListWidget>
#include <QMenu>
#include <QTest>
#include <QTimer>
#include <QToolButton>
#include <gtest/gtest.h>

namespace QV::Tests {
namespace {

using Design::HTML::TfrmQVHTMLEditor;

// Works the designer window with simulated mouse and key input, then reads the outcome from the
// components, the property grid and the window title, where an asterisk after the form's name
// marks it as modified. Dialogs are modal, so their scripts are queued before the click that opens
// them. ComponentEditingTest builds on the same helpers and adds what they can't reach: non-visual
// components, found by their icon, and popup menus, read from a timer while they are open.
class DesignerWindowTest : public DesignerWindowFixture {
protected:
    template <class T> T* Find(const char* Name) const {
        // Gives null both for an unknown name and for a component of another class; the
        // double-click test relies on the second.
        return dynamic_cast<T*>(Window->Designer().FindComponent(QString::fromLatin1(Name)));
    }
    void Click(Platform::TComponent* C, Qt::KeyboardModifiers M = Qt::NoModifier) const {
        // The cast is unchecked, so C has to be a control. A non-visual component such as the
        // storage is reached through Target instead.
        QTest::mouseClick(static_cast<Platform::TControl*>(C)->Widget(), Qt::LeftButton, M,
                          QPoint(3, 3));
    }
    // Presses a property's "..." with a script for the dialog it opens.
    void EditThroughDialog(const QString& Property, std::function<void(TfrmQVHTMLEditor&)> Script) {
        // The click below returns only after the modal dialog has closed, so the script has to be
        // waiting by then. Its cast is unchecked too: Property must be one whose button opens the
        // HTML editor.
        Platform::TestSeam::QueueModalScript(
            [Script](Platform::TForm& F) { Script(static_cast<TfrmQVHTMLEditor&>(F)); });
        Ide::TPropertyRow* Row = Window->PropertyGrid().Row(Property);
        // A failed ASSERT leaves this helper only; the calling test goes on to its own checks.
        ASSERT_NE(Row, nullptr);
        ASSERT_NE(Row->DialogButton(), nullptr);
        QTest::mouseClick(Row->DialogButton(), Qt::LeftButton);
    }
};

TEST_F(DesignerWindowTest, TheDefaultFormHoldsOneOfEachComponentInPaletteOrder) {
    QStringList Classes;
    // Keeps the part after the last "::", so that a class name compares without its namespaces.
    for (Platform::TComponent* C : Window->Designer().Components())
        Classes << QString::fromLatin1(C->metaObject()->className()).section("::", -1);
    QStringList Palette;
    for (const QMetaObject* M : Ide::DesignRegistry().PaletteClasses("QV HTML"))
        Palette << QString::fromLatin1(M->className()).section("::", -1);
    EXPECT_EQ(Classes, Palette);
    // The fixed count also rules out two empty lists, which would pass the comparison above.
    EXPECT_EQ(Classes.size(), 15);
    EXPECT_EQ(Window->windowTitle(), "Form1 - QV HTML Designer");
    // Nothing has been clicked yet, so the grid shows the properties of the form itself.
    EXPECT_EQ(Window->PropertyGrid().PropertyNames(),
              QStringList({"Caption", "ClientHeight", "ClientWidth", "Color", "Enabled", "Font",
                           "Height", "Hint", "Name", "ShowHint", "Width"}));
}

TEST_F(DesignerWindowTest, ClickSelectsCtrlClickAddsAndThePropertyGridFollows) {
    auto* Label = Find<Library::TQVHTMLLabel>("QVHTMLLabel1");
    auto* Button = Window->Designer().FindComponent("QVHTMLButton1");
    Click(Label);
    EXPECT_TRUE(Window->PropertyGrid().PropertyNames().contains("WordWrap"));
    Click(Button, Qt::ControlModifier);
    // The selection keeps the order of the clicks, with the label first.
    EXPECT_EQ(Window->Designer().Selection(), (std::vector<QObject*>{Label, Button}));
    // With two components selected the grid narrows: WordWrap, seen above for the label alone, is
    // gone, and Name is not offered.
    EXPECT_EQ(Window->PropertyGrid().PropertyNames(),
              QStringList({"Caption", "Color", "Enabled", "Font", "Height", "Hint", "Left",
                           "ShowHint", "Top", "Width"}));
}

TEST_F(DesignerWindowTest, AConfirmedCaptionEditShowsAtOnceAndMarksTheFormModified) {
    auto* Label = Find<Library::TQVHTMLLabel>("QVHTMLLabel1");
    Click(Label);
    EditThroughDialog("Caption", [](TfrmQVHTMLEditor& D) {
        D.HtmlEdit->Lines()->SetText(QStringLiteral("<b>New</b> caption"));
        D.OKButton->Click();
    });
    // HTMLCaption keeps the markup as typed, while RenderedText is what remains without the tags.
    // Checking both shows that the component has taken in the new text and laid it out again.
    EXPECT_EQ(Label->HTMLCaption(), "<b>New</b> caption");
    EXPECT_EQ(Label->RenderedText(), "New caption");
    EXPECT_EQ(Window->PropertyGrid().Row("Caption")->ValueEdit()->text(), "<b>New</b> caption");
    EXPECT_EQ(Window->windowTitle(), "Form1* - QV HTML Designer");
}

TEST_F(DesignerWindowTest, AConfirmedListEditShowsAtOnceAndMarksTheFormModified) {
    auto* Box = Find<Library::TQVHTMLListBox>("QVHTMLListBox1");
    Click(Box);
    EditThroughDialog("Items", [](TfrmQVHTMLEditor& D) {
        D.HtmlEdit->Lines()->SetText(QStringLiteral("<i>one</i>\r\ntwo"));
        D.OKButton->Click();
    });
    // Stops the test here if the count is wrong, because item(0) below would be null for an empty
    // list. Each line of the edited text becomes one item, so two lines give 2.
    ASSERT_EQ(Box->List()->count(), 2);
    EXPECT_EQ(Box->List()->item(0)->data(Qt::AccessibleTextRole).toString(), "one");
    EXPECT_EQ(Window->windowTitle(), "Form1* - QV HTML Designer");
}

TEST_F(DesignerWindowTest, ACancelledEditChangesNothing) {
    auto* Label = Find<Library::TQVHTMLLabel>("QVHTMLLabel1");
    // Read from the form and not written out, so the test does not depend on the wording of the
    // default caption.
    const QString Before = Label->HTMLCaption();
    Click(Label);
    EditThroughDialog("Caption", [](TfrmQVHTMLEditor& D) {
        D.HtmlEdit->Lines()->SetText(QStringLiteral("discarded"));
        D.CancelButton->Click();
    });
    Click(Find<Library::TQVHTMLListBox>("QVHTMLListBox1"));
    EditThroughDialog("Items", [](TfrmQVHTMLEditor& D) {
        D.HtmlEdit->Lines()->SetText(QStringLiteral("discarded"));
        D.CancelButton->Click();
    });
    EXPECT_EQ(Label->HTMLCaption(), Before);
    // The default list box has 4 items; had the one line "discarded" been taken over, there would
    // be 1.
    EXPECT_EQ(Find<Library::TQVHTMLListBox>("QVHTMLListBox1")->List()->count(), 4);
    EXPECT_EQ(Window->windowTitle(), "Form1 - QV HTML Designer");
}

TEST_F(DesignerWindowTest, TypingACaptionInlineUpdatesTheComponentAsYouType) {
    auto* Label = Find<Library::TQVHTMLLabel>("QVHTMLLabel1");
    Click(Label);
    QLineEdit* Edit = Window->PropertyGrid().Row("Caption")->ValueEdit();
    // With the whole text selected, the first key replaces the old caption instead of adding to
    // it.
    Edit->selectAll();
    QTest::keyClicks(Edit, "<i>x");
    // No Enter is pressed and the focus stays in the field, so the component can only have been
    // updated by the typing itself. The tag is left open on purpose, as it is halfway through
    // typing.
    EXPECT_EQ(Label->HTMLCaption(), "<i>x");
    EXPECT_EQ(Label->RenderedText(), "x");
    EXPECT_EQ(Window->windowTitle(), "Form1* - QV HTML Designer");
}

// What a person reaches on a component: its right-click menu and what its
// double-click does.
class ComponentEditingTest : public DesignerWindowTest {
protected:
    // The widget a person clicks for a component: its control, or the icon
    // of a non-visual component on the form.
    QWidget* Target(const char* Name) const {
        Platform::TComponent* C = Window->Designer().FindComponent(QString::fromLatin1(Name));
        if (auto* Control = dynamic_cast<Platform::TControl*>(C))
            return Control->Widget();
        // A non-visual component has no widget of its own. Its icon is a QLabel somewhere below
        // the form's widget that shows the component's name, so the text identifies it.
        for (auto* Icon : static_cast<Platform::TForm*>(Window->Designer().GetRoot())
                              ->Widget()
                              ->findChildren<QLabel*>())
            if (Icon->text() == QLatin1String(Name))
                return Icon;
        return nullptr;
    }
    // The entries of the menu that a right-click opens ("-" for a separator).
    QStringList MenuOf(const char* Name) {
        QStringList Items;
        // The timer is set before the click because the menu runs its own event loop inside it.
        // The zero timeout fires in that loop, while the menu is open; code after the click would
        // come too late.
        QTimer::singleShot(0, [&Items] {
            auto* Menu = qobject_cast<QMenu*>(QApplication::activePopupWidget());
            if (!Menu)
                return;
            for (const QAction* A : Menu->actions())
                Items << (A->isSeparator() ? QStringLiteral("-") : A->text());
            // Closing the menu ends its loop and lets the click return, so the entries have to be
            // read before this.
            Menu->close();
        });
        QTest::mouseClick(Target(Name), Qt::RightButton, Qt::NoModifier, QPoint(3, 3));
        return Items;
    }
};

TEST_F(ComponentEditingTest, ContextMenusListTheVerbsAboveTheDesignersEntries) {
    const QStringList Own{QStringLiteral("-"), QStringLiteral("Bring to Front"),
                          QStringLiteral("Send to Back")};
    const struct {
        const char* Name;
        QStringList Verbs;
    } Cases[] = {
        {"QVHTMLLabel1", {QStringLiteral("Edit HTML...")}},
        {"QVHTMLHeaderControl1",
         {QStringLiteral("Edit HTML..."), QStringLiteral("Edit Sections...")}},
        {"QVHTMLButton1", {QStringLiteral("Edit HTML...")}},
        {"QVHTMLRadioGroup1", {QStringLiteral("Edit HTML...")}},
        {"QVHTMLStorage1", {QStringLiteral("Edit Items...")}},
    };
    // The expected menu is the verbs followed by the shared entries: for the header control 2 + 3
    // = 5, the separator included.
    for (const auto& C : Cases)
        EXPECT_EQ(MenuOf(C.Name), C.Verbs + Own) << C.Name;
}

TEST_F(ComponentEditingTest, DoubleClickRunsEachKindsEditor) {
    // A double-click should have just one of these outcomes. The loop checks the three for each
    // component, so an unwanted second effect fails as well.
    enum TOutcome { HtmlDialog, EventHandler, ItemWindow };
    const struct {
        const char* Name;
        TOutcome Outcome;
    } Cases[] = {
        {"QVHTMLLabel1", HtmlDialog},        {"QVHTMLHeaderControl1", HtmlDialog},
        {"QVHTMLListBox1", HtmlDialog},      {"QVHTMLPanel1", HtmlDialog},
        {"QVHTMLView1", HtmlDialog},         {"QVHTMLButton1", EventHandler},
        {"QVHTMLCheckBox1", EventHandler},   {"QVHTMLRadioButton1", EventHandler},
        {"QVHTMLGroupBox1", HtmlDialog},     {"QVHTMLCheckGroup1", EventHandler},
        {"QVHTMLRadioGroup1", EventHandler}, {"QVHTMLComboBox1", HtmlDialog},
        {"QVHTMLDBLabel1", HtmlDialog},      {"QVHTMLDBView1", HtmlDialog},
        {"QVHTMLStorage1", ItemWindow},
    };
    for (const auto& C : Cases) {
        // Cases that open no dialog leave their script queued. It refers to the DialogShown of a
        // finished round, so it must be dropped before the next dialog could run it.
        Platform::TestSeam::Reset();
        bool DialogShown = false;
        Platform::TestSeam::QueueModalScript([&DialogShown](Platform::TForm& F) {
            DialogShown = dynamic_cast<TfrmQVHTMLEditor*>(&F);
            // Cancelling keeps the dialogs from changing the form, so the asterisk checked at the
            // end has to come from the event handlers.
            F.SetModalResult(Platform::mrCancel);
        });
        QWidget* W = Target(C.Name);
        ASSERT_NE(W, nullptr) << C.Name;
        QTest::mouseDClick(W, Qt::LeftButton, Qt::NoModifier, QPoint(3, 3));
        // For example, QVHTMLButton1 gets the handler QVHTMLButton1Click.
        const QString Handler = QString::fromLatin1(C.Name) + QStringLiteral("Click");
        EXPECT_EQ(DialogShown, C.Outcome == HtmlDialog) << C.Name;
        EXPECT_EQ(Window->Designer().MethodExists(Handler), C.Outcome == EventHandler) << C.Name;
        // The handler shows on the Events page of the double-clicked component.
        if (C.Outcome == EventHandler) {
            EXPECT_EQ(Window->PropertyGrid().EventHandler(QStringLiteral("OnClick")), Handler);
        }
        // Null for each component but the storage, and the && below then skips the lookup of a
        // collection editor.
        auto* Storage = Find<Library::TQVHTMLStorage>(C.Name);
        EXPECT_EQ(Storage && Ide::FindCollectionEditor(Storage->GetItems()),
                  C.Outcome == ItemWindow)
            << C.Name;
    }
    // The new event handlers belong to the form: it is modified.
    EXPECT_EQ(Window->windowTitle(), "Form1* - QV HTML Designer");
}

} // namespace
} // namespace QV::Tests
