#include "plugins/qtdesigner/QVWidgetPlugins.h"

#include "design/QV.Design.HTML.Register.h"
#include "ide/Registration.h"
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
#include "plugins/qtdesigner/QVHTMLWidgets.h"
#include "plugins/qtdesigner/QVPaletteIcon.h"
#include "plugins/qtdesigner/QVTaskMenu.h"

#include <QDesignerFormEditorInterface>
#include <QExtensionManager>

namespace QV::QtDesigner {

namespace {

QString ShortName(const QMetaObject& Class) {
    const QString Name = QString::fromLatin1(Class.className());
    return Name.mid(Name.lastIndexOf(QLatin1Char(':')) + 1);
}

// The editors come from the package's own registration, made once for all
// widgets; a registry emptied since (as tests do) is filled again.
void RegisterPackage() {
    if (!Ide::DesignRegistry().FindComponentClass("TQVHTMLLabel"))
        Design::HTML::Register();
}

// Takes the task menus of every widget in Core's form windows, once per Core.
void RegisterTaskMenus(QDesignerFormEditorInterface* Core) {
    QExtensionManager* Manager = Core->extensionManager();
    if (!Manager || Manager->findChild<TQVTaskMenuFactory*>())
        return;
    Manager->registerExtensions(new TQVTaskMenuFactory(Manager),
                                QLatin1String(Q_TYPEID(QDesignerTaskMenuExtension)));
}

template <class TWidget>
TQVWidgetPlugin* Describe(const QMetaObject& ComponentClass, QObject* Parent) {
    return new TQVWidgetPlugin(
        TWidget::staticMetaObject, ComponentClass,
        [](QWidget* ParentWidget) { return new TWidget(ParentWidget); }, Parent);
}

} // namespace

TQVWidgetPlugin::TQVWidgetPlugin(const QMetaObject& WidgetClass, const QMetaObject& ComponentClass,
                                 TFactory Factory, QObject* Parent)
    : QObject(Parent), FWidgetClass(WidgetClass), FComponentClass(ComponentClass),
      FFactory(std::move(Factory)) {}

QString TQVWidgetPlugin::name() const {
    return QString::fromLatin1(FWidgetClass.className());
}

QString TQVWidgetPlugin::group() const {
    return QStringLiteral("QV HTML");
}

QString TQVWidgetPlugin::toolTip() const {
    return ShortName(FWidgetClass);
}

QString TQVWidgetPlugin::whatsThis() const {
    return tr("%1: shows HTML of the QV HTML dialect").arg(ShortName(FWidgetClass));
}

QString TQVWidgetPlugin::includeFile() const {
    return QStringLiteral("plugins/qtdesigner/QVHTMLWidgets.h");
}

QIcon TQVWidgetPlugin::icon() const {
    return PaletteIcon(FComponentClass);
}

bool TQVWidgetPlugin::isContainer() const {
    return IsContainerClass(FWidgetClass);
}

// The storage hides itself in a program; on a form being designed it shows.
QWidget* TQVWidgetPlugin::createWidget(QWidget* Parent) {
    RegisterPackage();
    QWidget* Made = FFactory(Parent);
    Made->show();
    return Made;
}

bool TQVWidgetPlugin::isInitialized() const {
    return FInitialized;
}

// Each core gets the task menus, even when the widget was initialised for
// another one before.
void TQVWidgetPlugin::initialize(QDesignerFormEditorInterface* Core) {
    RegisterPackage();
    RegisterTaskMenus(Core);
    FInitialized = true;
}

// The widget box shows the class without its namespace. A new widget is
// named after the component ("htmlLabel") and, when it shows HTML, starts
// with its class name as the text, kept out of translation.
QString TQVWidgetPlugin::domXml() const {
    const QString Short = ShortName(FWidgetClass);
    QString Html;
    if (FWidgetClass.indexOfProperty("html") >= 0)
        Html =
            QStringLiteral("<property name=\"html\"><string notr=\"true\">%1</string></property>")
                .arg(Short);
    return QStringLiteral("<ui language=\"c++\" displayname=\"%1\"><widget class=\"%2\" "
                          "name=\"html%3\">%4</widget></ui>")
        .arg(Short, name(), Short.mid(int(qstrlen("QVHTML"))), Html);
}

TQVWidgetCollection::TQVWidgetCollection(QObject* Parent) : QObject(Parent) {
    using namespace Library;
    FWidgets = {
        Describe<QVHTMLLabel>(TQVHTMLLabel::staticMetaObject, this),
        Describe<QVHTMLHeaderControl>(TQVHTMLHeaderControl::staticMetaObject, this),
        Describe<QVHTMLListBox>(TQVHTMLListBox::staticMetaObject, this),
        Describe<QVHTMLPanel>(TQVHTMLPanel::staticMetaObject, this),
        Describe<QVHTMLView>(TQVHTMLView::staticMetaObject, this),
        Describe<QVHTMLButton>(TQVHTMLButton::staticMetaObject, this),
        Describe<QVHTMLCheckBox>(TQVHTMLCheckBox::staticMetaObject, this),
        Describe<QVHTMLRadioButton>(TQVHTMLRadioButton::staticMetaObject, this),
        Describe<QVHTMLGroupBox>(TQVHTMLGroupBox::staticMetaObject, this),
        Describe<QVHTMLCheckGroup>(TQVHTMLCheckGroup::staticMetaObject, this),
        Describe<QVHTMLRadioGroup>(TQVHTMLRadioGroup::staticMetaObject, this),
        Describe<QVHTMLComboBox>(TQVHTMLComboBox::staticMetaObject, this),
        Describe<QVHTMLDBLabel>(TQVHTMLDBLabel::staticMetaObject, this),
        Describe<QVHTMLDBView>(TQVHTMLDBView::staticMetaObject, this),
        Describe<QVHTMLStorage>(TQVHTMLStorage::staticMetaObject, this),
    };
}

QList<QDesignerCustomWidgetInterface*> TQVWidgetCollection::customWidgets() const {
    return FWidgets;
}

} // namespace QV::QtDesigner
