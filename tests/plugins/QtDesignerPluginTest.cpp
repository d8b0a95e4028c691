// The Qt Designer plug-in as Qt Designer sees it: loaded by Qt's plug-in
// loader, its widget box entries, its widgets' properties and the task menus
// that run the package's editors and write back through the form's cursor.
#include "FakeFormWindow.h"

#include "design/QV.Design.HTML.Register.h"
#include "design/editor/QV.Design.HTML.Editor.h"
#include "ide/CollectionEditor.h"
#include "library/QVHTMLControl.h"
#include "library/QVHTMLHeaderControl.h"
#include "library/QVHTMLStorage.h"
#include "platform/controls/TestSeam.h"
#include "plugins/qtdesigner/QVComponentWidget.h"

#include <QAction>
#include <QCoreApplication>
#include <QDesignerFormEditorInterface>
#include <QDesignerTaskMenuExtension>
#include <QExtensionManager>
#include <QPluginLoader>
#include <QtUiPlugin/QDesignerCustomWidgetCollectionInterface>
#include <gtest/gtest.h>
#include <memory>

namespace QV::Tests {
namespace {

using Design::HTML::TfrmQVHTMLEditor;
using QtDesigner::TQVComponentWidget;

// Runs the built plug-in through Qt's loader and checks what it offers and what its editors write
// back. The library is loaded once for the suite, while each test gets its own core and form. A
// test places a widget on the form, gets its task menu through the core's extension manager and
// triggers an action by its text. A modal editor is answered by a script that must be queued
// before the trigger; a collection window stays open and is driven directly. The outcome is then
// read from the fake cursor, the widget's properties and the component inside it.
const QStringList AllWidgets{"QVHTMLLabel",      "QVHTMLHeaderControl", "QVHTMLListBox",
                             "QVHTMLPanel",      "QVHTMLView",          "QVHTMLButton",
                             "QVHTMLCheckBox",   "QVHTMLRadioButton",   "QVHTMLGroupBox",
                             "QVHTMLCheckGroup", "QVHTMLRadioGroup",    "QVHTMLComboBox",
                             "QVHTMLDBLabel",    "QVHTMLDBView",        "QVHTMLStorage"};

// Qt Designer's core with only what the plug-in asks of it: the manager of
// extensions such as task menus.
class TTestCore : public QDesignerFormEditorInterface {
public:
    // The manager is a child of the core. It must be set before SetUp hands the core to
    // initialize(), because TaskMenu later looks up extensions in it.
    TTestCore() { setExtensionManager(new QExtensionManager(this)); }
};

// Loader and Collection are shared by the suite. Core and Form are new for each test, so Sets,
// Commands and Dirty start out empty, zero and false.
class QtDesignerPluginTest : public testing::Test {
protected:
    static void SetUpTestSuite() {
        Loader = new QPluginLoader(QStringLiteral(QV_QTDESIGNER_PLUGIN));
        // instance() loads the library and returns null on failure, and qobject_cast passes a null
        // on. A failed load therefore shows as a null Collection, which SetUp reports with the
        // loader's message.
        Collection = qobject_cast<QDesignerCustomWidgetCollectionInterface*>(Loader->instance());
    }
    static void TearDownTestSuite() {
        // Deleting a QPluginLoader does not unload its library, so unload() comes first. It also
        // destroys the plug-in's root object, after which Collection must not be used.
        Loader->unload();
        delete Loader;
    }
    void SetUp() override {
        // A fatal failure in SetUp keeps the test body from running, so the tests use Collection
        // without checking it.
        ASSERT_NE(Collection, nullptr) << Loader->errorString().toStdString();
        Platform::TestSeam::Reset();
        // The plug-in's objects outlive a test but Core does not, so initialize() is called on the
        // same objects again with each new core. If a plug-in served only the first core, TaskMenu
        // would find nothing in later tests.
        for (QDesignerCustomWidgetInterface* W : Collection->customWidgets())
            W->initialize(Core.get());
    }
    void TearDown() override {
        // Objects released with deleteLater() wait for this event, which a test without a running
        // event loop has to send itself. Core and Form still exist here, as members are destroyed
        // after TearDown.
        QCoreApplication::sendPostedEvents(nullptr, QEvent::DeferredDelete);
        Platform::TestSeam::Reset();
    }

    // Takes the name without its namespace: "QVHTMLLabel" finds "QV::QtDesigner::QVHTMLLabel". The
    // result is null when nothing matches, and Place uses it unchecked, so Place needs a name that
    // the plug-in offers.
    static QDesignerCustomWidgetInterface* Find(const QString& ShortName) {
        for (QDesignerCustomWidgetInterface* W : Collection->customWidgets())
            if (W->name() == QStringLiteral("QV::QtDesigner::") + ShortName)
                return W;
        return nullptr;
    }
    // The widget on the fake form, as Qt Designer's widget factory makes it.
    TQVComponentWidget* Place(const QString& ShortName) {
        return qobject_cast<TQVComponentWidget*>(Find(ShortName)->createWidget(&Form));
    }
    QDesignerTaskMenuExtension* TaskMenu(QWidget* Widget) {
        // Gives null when no factory registered with the manager serves this widget.
        return qt_extension<QDesignerTaskMenuExtension*>(Core->extensionManager(), Widget);
    }
    static QStringList Verbs(QDesignerTaskMenuExtension* Menu) {
        QStringList Texts;
        for (QAction* A : Menu->taskActions())
            Texts << A->text();
        return Texts;
    }
    // The text must match in full, dots included. Callers trigger the result directly, so they
    // must ask for an action that the menu has.
    static QAction* Verb(QDesignerTaskMenuExtension* Menu, const QString& Text) {
        for (QAction* A : Menu->taskActions())
            if (A->text() == Text)
                return A;
        return nullptr;
    }
    static QString ComponentHtml(TQVComponentWidget* W) {
        // Reads from the component and not from the widget, which shows whether HTML set on the
        // widget has arrived inside it.
        return Platform::InterfaceCast<Library::IQVHTMLControl>(W->Component()).GetHTMLText();
    }
    static void NextEditor(std::function<void(TfrmQVHTMLEditor&)> Script) {
        // The script runs after this method has returned, so the lambda keeps its own copy. The
        // cast is unchecked: the next modal form has to be the HTML editor.
        Platform::TestSeam::QueueModalScript(
            [Script](Platform::TForm& F) { Script(static_cast<TfrmQVHTMLEditor&>(F)); });
    }

    static inline QPluginLoader* Loader = nullptr;
    static inline QDesignerCustomWidgetCollectionInterface* Collection = nullptr;
    // Declared before Form and so destroyed after it: the widgets on the form go while the core
    // still exists.
    std::unique_ptr<TTestCore> Core = std::make_unique<TTestCore>();
    TFakeFormWindow Form;
};

TEST_F(QtDesignerPluginTest, OffersTheFifteenComponentsInTheirGroupWithIconsAndHeader) {
    QStringList Names;
    for (QDesignerCustomWidgetInterface* W : Collection->customWidgets()) {
        // Section -1 is the part after the last "::", so "QV::QtDesigner::QVHTMLLabel" becomes
        // "QVHTMLLabel".
        Names << W->name().section(QStringLiteral("::"), -1);
        SCOPED_TRACE(W->name().toStdString());
        EXPECT_EQ(W->group(), "QV HTML");
        EXPECT_EQ(W->includeFile(), "plugins/qtdesigner/QVHTMLWidgets.h");
        // Four of the names match: QVHTMLPanel, QVHTMLGroupBox, QVHTMLCheckGroup and
        // QVHTMLRadioGroup. A new container whose name ends otherwise needs its ending added here.
        const bool Holds = Names.last().endsWith("Panel") || Names.last().endsWith("Group") ||
                           Names.last().endsWith("GroupBox");
        EXPECT_EQ(W->isContainer(), Holds);
        // Users see the widget's class, not the component's inside it.
        EXPECT_EQ(W->toolTip(), Names.last());
        EXPECT_TRUE(W->whatsThis().startsWith(Names.last())) << W->whatsThis().toStdString();
        // QIcon may return a smaller pixmap than asked for but does not enlarge one, so the size
        // check below fails for a bitmap under 24 pixels.
        const QImage Icon = W->icon().pixmap(24, 24).toImage();
        ASSERT_FALSE(Icon.isNull());
        EXPECT_EQ(Icon.size(), QSize(24, 24));
        // The palette bitmaps' corner colour is left out.
        EXPECT_EQ(Icon.pixelColor(0, 0).alpha(), 0);
        // Qt Designer creates a dropped widget by the class in this XML, so it must be the full
        // name with its namespace; the widget box shows the short display name.
        EXPECT_TRUE(W->domXml().contains("class=\"" + W->name() + "\""));
        EXPECT_TRUE(W->domXml().contains("displayname=\"" + Names.last() + "\""));
    }
    // Comparing whole lists also catches a missing, extra or reordered widget, which the checks
    // inside the loop would let through.
    EXPECT_EQ(Names, AllWidgets);
}

TEST_F(QtDesignerPluginTest, EachWidgetHoldsItsComponentAndRoundTripsItsHtml) {
    for (const QString& Name : AllWidgets) {
        SCOPED_TRACE(Name.toStdString());
        TQVComponentWidget* W = Place(Name);
        ASSERT_NE(W, nullptr);
        EXPECT_EQ(QString::fromLatin1(W->metaObject()->className()), "QV::QtDesigner::" + Name);
        EXPECT_EQ(QString::fromLatin1(W->Component()->metaObject()->className()),
                  "QV::Library::T" + Name);
        // The storage holds named items instead of a single HTML text; the next test covers those.
        if (Name == "QVHTMLStorage")
            continue;
        // The header control keeps one section per line.
        const QString Html = Name == "QVHTMLHeaderControl"
                                 ? QStringLiteral("<b>One</b>\nTwo")
                                 : QStringLiteral("<b>bold</b> & <i>x</i>");
        // setProperty returns true only for a declared property. Without this check an undeclared
        // "html" would become a dynamic property, and reading it back would still succeed.
        ASSERT_TRUE(W->setProperty("html", Html));
        EXPECT_EQ(W->property("html").toString(), Html);
        // Components that keep HTML as lines end the last one.
        EXPECT_EQ(QtDesigner::StoredText(ComponentHtml(W)).trimmed(), Html);
        // A value set from outside must not be reported as a change of the component's own.
        EXPECT_TRUE(W->Changes().empty());
    }
}

TEST_F(QtDesignerPluginTest, StorageItemsRoundTripAsNamesAndHtml) {
    TQVComponentWidget* W = Place("QVHTMLStorage");
    // Names and texts are set separately, so their lengths can differ in between. Names go first
    // here and texts go first when the lists shrink to one entry below, so both orders are tried.
    W->setProperty("itemNames", QStringList{"a", "b"});
    W->setProperty("items", QStringList{"<b>A</b>", "<i>B</i>"});
    // A reference to the component's own collection, so the count checked after shrinking is the
    // current one without fetching it again.
    auto& Items = *static_cast<Library::TQVHTMLStorage*>(W->Component())->GetItems();
    ASSERT_EQ(Items.Count(), 2);
    EXPECT_EQ(Items.Items(1)->Name(), "b");
    EXPECT_EQ(Items.Items(1)->HTML()->Text().trimmed(), "<i>B</i>");
    W->setProperty("items", QStringList{"<b>A</b>"});
    W->setProperty("itemNames", QStringList{"a"});
    EXPECT_EQ(Items.Count(), 1);
    EXPECT_EQ(W->property("itemNames").toStringList(), QStringList{"a"});
}

TEST_F(QtDesignerPluginTest, TaskMenusOfferTheComponentEditorsVerbs) {
    const struct {
        QString Widget;
        QStringList Verbs;
    } Cases[] = {{"QVHTMLLabel", {"Edit HTML..."}},
                 {"QVHTMLButton", {"Edit HTML..."}},
                 {"QVHTMLHeaderControl", {"Edit HTML...", "Edit Sections..."}},
                 {"QVHTMLStorage", {"Edit Items..."}}};
    for (const auto& C : Cases) {
        SCOPED_TRACE(C.Widget.toStdString());
        QDesignerTaskMenuExtension* Menu = TaskMenu(Place(C.Widget));
        ASSERT_NE(Menu, nullptr);
        // Compares the whole list, so an additional verb or another order fails too.
        EXPECT_EQ(Verbs(Menu), C.Verbs);
        EXPECT_NE(Menu->preferredEditAction(), nullptr);
    }
}

// The cursor must see the old value on the widget when called, or Qt
// Designer's undo would restore the edited text.
TEST_F(QtDesignerPluginTest, EditHtmlWritesThroughTheCursorAsOneUndoableChange) {
    TQVComponentWidget* W = Place("QVHTMLLabel");
    W->setProperty("html", QStringLiteral("old"));
    NextEditor([](TfrmQVHTMLEditor& D) {
        D.HtmlEdit->Lines()->SetText(QStringLiteral("<i>new</i>"));
        D.OKButton->Click();
    });
    Verb(TaskMenu(W), "Edit HTML...")->trigger();

    // The "old" text was set directly on the widget and is not recorded, so the one entry comes
    // from the editor.
    ASSERT_EQ(Form.Cursor().Sets.size(), 1u);
    const TFakeCursor::TSet& Set = Form.Cursor().Sets.front();
    EXPECT_EQ(Set.Widget, W);
    EXPECT_EQ(Set.Name, "html");
    EXPECT_EQ(Set.Before.toString(), "old");
    EXPECT_EQ(Set.Value.toString(), "<i>new</i>");
    EXPECT_EQ(W->property("html"), Set.Value);
    EXPECT_EQ(W->LiveValue("html"), Set.Value);
    EXPECT_EQ(Form.Commands, 1);
    // Qt Designer marks the form modified from its undo history, so that
    // undoing back to the saved state clears the mark; marking it by hand
    // would keep the mark through the undo.
    EXPECT_FALSE(Form.Dirty);
}

TEST_F(QtDesignerPluginTest, CancelledEditChangesNothing) {
    TQVComponentWidget* W = Place("QVHTMLLabel");
    W->setProperty("html", QStringLiteral("old"));
    NextEditor([](TfrmQVHTMLEditor& D) {
        // The text is changed before Cancel is clicked; otherwise the test would pass even if a
        // cancelled editor wrote its text back.
        D.HtmlEdit->Lines()->SetText(QStringLiteral("<i>new</i>"));
        D.CancelButton->Click();
    });
    Verb(TaskMenu(W), "Edit HTML...")->trigger();

    EXPECT_TRUE(Form.Cursor().Sets.empty());
    EXPECT_EQ(W->property("html").toString(), "old");
    EXPECT_EQ(ComponentHtml(W), "old");
    EXPECT_FALSE(Form.Dirty);
}

// A double-click edits the HTML a widget shows, buttons and check boxes
// included, as Qt Designer's users expect of its own buttons.
TEST_F(QtDesignerPluginTest, DoubleClickEditsTheHtml) {
    for (const char* Name : {"QVHTMLLabel", "QVHTMLButton", "QVHTMLCheckBox"}) {
        SCOPED_TRACE(Name);
        TQVComponentWidget* W = Place(Name);
        NextEditor([](TfrmQVHTMLEditor& D) {
            D.HtmlEdit->Lines()->SetText(QStringLiteral("double"));
            D.OKButton->Click();
        });
        // The three widgets share one form and its cursor, so the entries add up. The check is for
        // one more than before: 0 to 1, 1 to 2, then 2 to 3.
        const auto Sets = Form.Cursor().Sets.size();
        TaskMenu(W)->preferredEditAction()->trigger();
        ASSERT_EQ(Form.Cursor().Sets.size(), Sets + 1);
        EXPECT_EQ(W->property("html").toString(), "double");
    }
}

// The storage's item window is not modal: each change in it reaches the
// cursor as it happens.
TEST_F(QtDesignerPluginTest, EditItemsWritesEachChangeOfTheItemWindowThroughTheCursor) {
    TQVComponentWidget* W = Place("QVHTMLStorage");
    auto* Items = static_cast<Library::TQVHTMLStorage*>(W->Component())->GetItems();
    Verb(TaskMenu(W), "Edit Items...")->trigger();
    // The window is still open when trigger() returns and is found by the collection it edits. The
    // test takes ownership, so the window is destroyed before the form and the storage on it.
    const std::unique_ptr<Ide::TCollectionEditor> Window(Ide::FindCollectionEditor(Items));
    ASSERT_NE(Window, nullptr);

    Window->AddItem();
    ASSERT_EQ(Items->Count(), 1);
    EXPECT_EQ(W->property("itemNames").toStringList().size(), 1);
    EXPECT_EQ(W->property("items").toStringList().size(), 1);
    EXPECT_EQ(Form.Commands, 1);
    // A new item changes names and texts, yet both belong to one command. Each entry must still
    // show the empty list from before the item was added, or undo would not return to an empty
    // storage.
    for (const TFakeCursor::TSet& Set : Form.Cursor().Sets)
        EXPECT_EQ(Set.Before.toStringList(), QStringList{}) << Set.Name.toStdString();

    // Drops the entries made by AddItem, so that the size checked below counts only the edit of
    // the text.
    Form.Cursor().Sets.clear();
    NextEditor([](TfrmQVHTMLEditor& D) {
        D.HtmlEdit->Lines()->SetText(QStringLiteral("<b>kept</b>"));
        D.OKButton->Click();
    });
    Window->ListView1->SetItemIndex(0);
    // Calls the handler directly instead of sending mouse events. ListDblClick needs the derived
    // type, and the cast relies on the plug-in having opened that kind of window.
    static_cast<Design::HTML::TQVCollectionEditor&>(*Window).ListDblClick(Window->ListView1);
    ASSERT_EQ(Form.Cursor().Sets.size(), 1u);
    // Editing the text leaves the name alone, so "itemNames" must not be written again.
    EXPECT_EQ(Form.Cursor().Sets.front().Name, "items");
    EXPECT_EQ(W->property("items").toStringList().value(0).trimmed(), "<b>kept</b>");
}

// A new section is an empty last line of the header's HTML, which the write
// back keeps.
TEST_F(QtDesignerPluginTest, EditSectionsAddsASectionThatStays) {
    TQVComponentWidget* W = Place("QVHTMLHeaderControl");
    // The window's caption is built from this name, as the check below shows.
    W->setObjectName("htmlHeader");
    W->setProperty("html", QStringLiteral("<b>One</b>"));
    auto* Sections = static_cast<Platform::THeaderControl*>(W->Component())->Sections();
    Verb(TaskMenu(W), "Edit Sections...")->trigger();
    const std::unique_ptr<Ide::TCollectionEditor> Window(Ide::FindCollectionEditor(Sections));
    ASSERT_NE(Window, nullptr);
    EXPECT_EQ(Window->Caption(), "Editing htmlHeader.Sections");

    Window->AddItem();
    // If the write back lost the empty last line, the header would fall back to one section and
    // the window's list would no longer match it.
    EXPECT_EQ(Sections->Count(), 2);
    EXPECT_EQ(Window->ListView1->Count(), 2);
    ASSERT_EQ(Form.Cursor().Sets.size(), 1u);
    EXPECT_EQ(Form.Cursor().Sets.front().Before.toString(), "<b>One</b>");
    // Two sections give three parts because the last line is ended as well: "<b>One</b>", a
    // newline and another newline split into the HTML and two empty strings.
    EXPECT_EQ(W->property("html").toString().split('\n').size(), 3);
}

} // namespace
} // namespace QV::Tests
