// The plug-in inside Qt Designer's own form editor, as the designer program
// builds it: forms are loaded and saved by Qt Designer, widgets are dropped
// by its drop code, and edits go through its undo stack and property sheets.
#include "design/editor/QV.Design.HTML.Editor.h"
#include "platform/controls/TestSeam.h"
#include "plugins/qtdesigner/QVComponentWidget.h"

#include <QBuffer>
#include <QCoreApplication>
#include <QDesignerActionEditorInterface>
#include <QDesignerDnDItemInterface>
#include <QDesignerFormEditorInterface>
#include <QDesignerFormWindowInterface>
#include <QDesignerFormWindowManagerInterface>
#include <QDesignerIntegration>
#include <QDesignerObjectInspectorInterface>
#include <QDesignerPropertyEditorInterface>
#include <QDesignerTaskMenuExtension>
#include <QDesignerWidgetBoxInterface>
#include <QDesignerWidgetDataBaseInterface>
#include <QExtensionManager>
#include <QFileInfo>
#include <QUndoStack>
#include <QXmlStreamReader>
#include <QtDesigner/QDesignerComponents>
#include <QtDesigner/private/formwindowbase_p.h>
#include <QtDesigner/private/pluginmanager_p.h>
#include <QtDesigner/private/ui4_p.h>
#include <QtUiPlugin/QDesignerCustomWidgetInterface>
#include <gtest/gtest.h>
#include <memory>

namespace QV::Tests {
namespace {

using Design::HTML::TfrmQVHTMLEditor;
using QtDesigner::TQVComponentWidget;

// Runs the plug-in in a form editor built from Qt Designer's own components and checks what ends
// up in the saved form. One editor core and its tool windows serve the whole suite, while each
// test gets a new form window inside a host widget. A test loads a form from XML, acts through
// Designer's menu extension, drop code or undo stack, and then reads the widgets or the saved XML.
// The package's HTML editor opens as a modal form, so a script for it has to be queued before the
// menu action is triggered.
constexpr const char* ClassPrefix = "QV::QtDesigner::";

// What Qt Designer's widget box hands to a form when a widget is dragged out
// of it: the widget's XML and a decoration placed where the pointer is.
class TWidgetBoxItem : public QDesignerDnDItemInterface {
public:
    // The widget box wraps the widget a plug-in describes in a form of its
    // own, which is what the form's paste expects.
    TWidgetBoxItem(QString Xml, const QPoint& GlobalPos) {
        // The 9 is the length of the end tag, so the added one lands right behind the last one in
        // the XML. The matching start tag then goes in front of the first widget, which makes the
        // described widget the only child of the box.
        Xml.insert(Xml.lastIndexOf(QLatin1String("</widget>")) + 9, QLatin1String("</widget>"));
        Xml.insert(Xml.indexOf(QLatin1String("<widget")),
                   QLatin1String(R"(<widget class="QWidget" name="box">)"));
        QXmlStreamReader Reader(Xml);
        // Moves the reader onto the root element, because DomUI reads on from inside an element
        // that is already open.
        Reader.readNextStartElement();
        FUi.read(Reader);
        // The decoration's place on the screen stands for the place of the drop, so it is given in
        // global coordinates.
        FDecoration.setGeometry(QRect(GlobalPos, QSize(80, 24)));
    }
    DomUI* domUi() const override { return &FUi; }
    // There is no existing widget to move; the form creates a new one from the XML, as with any
    // copying drop.
    QWidget* widget() const override { return nullptr; }
    QWidget* decoration() const override { return &FDecoration; }
    QPoint hotSpot() const override { return {}; }
    DropType type() const override { return CopyDrop; }
    QWidget* source() const override { return nullptr; }

private:
    // Mutable because the interface's getters are const yet return pointers to non-const objects.
    // Both objects belong to the item, which therefore has to outlive the drop.
    mutable DomUI FUi;
    mutable QWidget FDecoration;
};

QString Form(const QString& Widgets) {
    return QStringLiteral(R"(<?xml version="1.0" encoding="UTF-8"?>
<ui version="4.0">
 <class>Form</class>
 <widget class="QWidget" name="Form">
  <property name="geometry"><rect><x>0</x><y>0</y><width>400</width><height>300</height></rect></property>
  %1
 </widget>
</ui>)")
        .arg(Widgets);
}

// The name of the widget that encloses the widget Name in a saved form.
QString SavedParent(const QString& Xml, const QString& Name) {
    QXmlStreamReader Reader(Xml);
    // Holds the names of the widget elements that are open at the reader's place, outermost first.
    // For a label inside box inside Form it is Form, box when the label is reached, so the last
    // entry is the parent. A widget without a parent gives an empty name, as does one that is not
    // found.
    QStringList Open;
    while (!Reader.atEnd()) {
        Reader.readNext();
        // Text and other tokens without a name are skipped here too.
        if (Reader.name() != QLatin1String("widget"))
            continue;
        if (Reader.isEndElement()) {
            Open.removeLast();
        } else if (Reader.isStartElement()) {
            const QString This = Reader.attributes().value("name").toString();
            if (This == Name)
                return Open.value(Open.size() - 1);
            Open << This;
        }
    }
    return {};
}

class DesignerFormTest : public testing::Test {
protected:
    static void SetUpTestSuite() {
        // Qt Designer looks for plug-ins in a folder below each library path, so the parent of the
        // plug-in's folder is added. This has to come before the plug-ins are initialised.
        QCoreApplication::addLibraryPath(
            QFileInfo(QStringLiteral(QV_QTDESIGNER_PLUGIN)).absolutePath() + "/..");
        QDesignerComponents::initializeResources();
        Core = QDesignerComponents::createFormEditor(nullptr);
        QDesignerComponents::initializePlugins(Core);
        // Qt Designer's windows, which its form editor expects to be there.
        Tools.emplace_back(QDesignerComponents::createPropertyEditor(Core, nullptr));
        // Tools owns the windows as plain widgets, so the designer type has to be restored. The
        // cast is valid because the window was created as that type just above.
        Core->setPropertyEditor(static_cast<QDesignerPropertyEditorInterface*>(Tools.back().get()));
        Tools.emplace_back(QDesignerComponents::createObjectInspector(Core, nullptr));
        Core->setObjectInspector(
            static_cast<QDesignerObjectInspectorInterface*>(Tools.back().get()));
        Tools.emplace_back(QDesignerComponents::createActionEditor(Core, nullptr));
        Core->setActionEditor(static_cast<QDesignerActionEditorInterface*>(Tools.back().get()));
        Tools.emplace_back(QDesignerComponents::createWidgetBox(Core, nullptr));
        Core->setWidgetBox(static_cast<QDesignerWidgetBoxInterface*>(Tools.back().get()));
        new QDesignerIntegration(Core, Core); // the core's, as in Qt Designer
    }
    static void TearDownTestSuite() {
        // The tool windows were built on the core, so they go before it.
        Tools.clear();
        delete Core;
        Core = nullptr;
    }
    void SetUp() override {
        Platform::TestSeam::Reset();
        // Qt Designer shows a form in a window of its own.
        Host = std::make_unique<QWidget>();
        Window = Core->formWindowManager()->createFormWindow(Host.get());
        Core->formWindowManager()->setActiveFormWindow(Window);
    }
    void TearDown() override {
        // Deletes the form window as well, since it is the host's child; Window must not be used
        // after this.
        Host.reset();
        // No event loop runs between tests, so objects waiting for a deferred deletion are deleted
        // here, before the next test starts.
        QCoreApplication::sendPostedEvents(nullptr, QEvent::DeferredDelete);
        Platform::TestSeam::Reset();
    }

    // Returns nothing because ASSERT_TRUE needs a void function. A failure leaves only this
    // function, and the calling test goes on.
    void Load(const QString& Widgets) {
        QString Error;
        QByteArray Xml = Form(Widgets).toUtf8();
        // The buffer reads from Xml without copying it, so Xml has to stay alive until the
        // contents are set.
        QBuffer Buffer(&Xml);
        Buffer.open(QIODevice::ReadOnly);
        ASSERT_TRUE(Window->setContents(&Buffer, &Error)) << Error.toStdString();
        Window->resize(400, 300);
        Host->resize(400, 300);
        Host->show();
    }
    // Gives null when there is no widget of that name, or when it is not a T.
    template <typename T = QWidget> T* Child(const QString& Name) const {
        return Window->mainContainer()->findChild<T*>(Name);
    }
    static QDesignerCustomWidgetInterface* Plugin(const QString& ShortName) {
        for (QDesignerCustomWidgetInterface* W : Core->pluginManager()->registeredCustomWidgets())
            if (W->name() == ClassPrefix + ShortName)
                return W;
        return nullptr;
    }
    static QAction* Verb(QWidget* Widget, const QString& Text) {
        // A widget without a task menu extension gives null here. The loop then runs over an empty
        // list, and the caller gets null as for an unknown text.
        auto* Menu = qt_extension<QDesignerTaskMenuExtension*>(Core->extensionManager(), Widget);
        for (QAction* A : Menu ? Menu->taskActions() : QList<QAction*>{})
            if (A->text() == Text)
                return A;
        return nullptr;
    }
    // The script runs on the next modal form, whatever it is. The cast is unchecked, so that form
    // has to be the HTML editor. The script is captured by value, as it runs after this function
    // has returned.
    static void NextEditor(std::function<void(TfrmQVHTMLEditor&)> Script) {
        Platform::TestSeam::QueueModalScript(
            [Script](Platform::TForm& F) { Script(static_cast<TfrmQVHTMLEditor&>(F)); });
    }

    static inline QDesignerFormEditorInterface* Core = nullptr;
    static inline std::vector<std::unique_ptr<QWidget>> Tools;
    std::unique_ptr<QWidget> Host;
    QDesignerFormWindowInterface* Window = nullptr; // Host's child
};

// The translation flags a person set in the property editor outlive an edit
// in the package's editor and its undo.
TEST_F(DesignerFormTest, EditHtmlKeepsTheTranslationFlags) {
    // The first string is marked as not to be translated and the second has a translator's
    // comment; these are the flags that must survive.
    Load(QStringLiteral(R"(<widget class="QV::QtDesigner::QVHTMLButton" name="go">
   <property name="html"><string notr="true">&lt;b&gt;Go&lt;/b&gt;</string></property>
  </widget>
  <widget class="QV::QtDesigner::QVHTMLLabel" name="note">
   <property name="html"><string comment="greeting">Hello</string></property>
  </widget>)"));
    auto* Go = Child<TQVComponentWidget>("go");
    auto* Note = Child<TQVComponentWidget>("note");
    ASSERT_NE(Go, nullptr);
    ASSERT_NE(Note, nullptr);

    for (QWidget* W : {static_cast<QWidget*>(Go), static_cast<QWidget*>(Note)}) {
        NextEditor([](TfrmQVHTMLEditor& D) {
            // The text is trimmed so that the exclamation mark follows directly, with no line
            // break or blank before it. Go then reads "<b>Go</b>!" in the saved form.
            D.HtmlEdit->Lines()->SetText(D.HtmlEdit->Lines()->Text().trimmed() + "!");
            D.OKButton->Click();
        });
        QAction* Edit = Verb(W, "Edit HTML...");
        ASSERT_NE(Edit, nullptr);
        Edit->trigger();
    }
    const QString Saved = Window->contents();
    EXPECT_TRUE(Saved.contains(R"(<string notr="true">&lt;b&gt;Go&lt;/b&gt;!</string>)"))
        << Saved.toStdString();
    EXPECT_TRUE(Saved.contains(R"(<string comment="greeting">Hello!</string>)"))
        << Saved.toStdString();

    // Each edit is one undo step, so two steps take back first the note's text and then the
    // button's.
    Window->commandHistory()->undo();
    Window->commandHistory()->undo();
    EXPECT_EQ(Go->property("html").toString(), "<b>Go</b>");
    // Undo must restore the old text together with its flag, not the text alone.
    EXPECT_TRUE(
        Window->contents().contains(R"(<string notr="true">&lt;b&gt;Go&lt;/b&gt;</string>)"));
}

// A widget dropped on a container becomes the container's child, is saved
// inside it, and moves with it.
TEST_F(DesignerFormTest, AWidgetDroppedOnAContainerBecomesItsChild) {
    for (const char* Container : {"QVHTMLPanel", "QVHTMLGroupBox", "QVHTMLCheckGroup"}) {
        SCOPED_TRACE(Container);
        // Loading replaces the form's contents, so each container starts on a form without the
        // label dropped before.
        Load(QStringLiteral(R"(<widget class="QV::QtDesigner::%1" name="box">
   <property name="geometry"><rect><x>20</x><y>20</y><width>240</width><height>160</height></rect></property>
  </widget>)")
                 .arg(QLatin1String(Container)));
        auto* Box = Child("box");
        ASSERT_NE(Box, nullptr);
        // The form treats a widget as a place for children only if the widget database lists it as
        // a container.
        ASSERT_TRUE(Core->widgetDataBase()->isContainer(Box));

        // The drop function belongs to Designer's private base class, not to the public interface.
        auto* Base = qobject_cast<qdesigner_internal::FormWindowBase*>(Window);
        ASSERT_NE(Base, nullptr);
        // The drop works in global coordinates, so the point 40, 60 inside the box is mapped to
        // the screen, both for the item and for the drop itself.
        TWidgetBoxItem Item(Plugin("QVHTMLLabel")->domXml(), Box->mapToGlobal(QPoint(40, 60)));
        const QList<QDesignerDnDItemInterface*> Items{&Item};
        ASSERT_TRUE(Base->dropWidgets(Items, Box, Box->mapToGlobal(QPoint(40, 60))));

        const auto Labels = Box->findChildren<TQVComponentWidget*>();
        ASSERT_EQ(Labels.size(), 1);
        QWidget* Label = Labels.front();
        EXPECT_EQ(Label->parentWidget(), Box);
        // Being a child is not enough: the form window must also manage the label, or it would not
        // count as part of the form.
        EXPECT_TRUE(Window->isManaged(Label));
        EXPECT_EQ(SavedParent(Window->contents(), Label->objectName()), "box");

        // Measured against the main container and not the parent, as the label's position within
        // the box stays the same when the box moves.
        const QPoint Before = Label->mapTo(Window->mainContainer(), QPoint());
        Box->move(Box->pos() + QPoint(30, 10));
        EXPECT_EQ(Label->mapTo(Window->mainContainer(), QPoint()), Before + QPoint(30, 10));
    }
}

} // namespace
} // namespace QV::Tests
