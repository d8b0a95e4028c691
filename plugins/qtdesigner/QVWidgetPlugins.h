// The QV HTML components in Qt Designer's widget box: one description per
// component, gathered in the plug-in's collection.
#pragma once

#include <QObject>
#include <QtUiPlugin/QDesignerCustomWidgetCollectionInterface>
#include <QtUiPlugin/QDesignerCustomWidgetInterface>
#include <functional>

namespace QV::QtDesigner {

// One class serves the different components: what sets them apart comes in through the two
// meta-objects and the factory.
class TQVWidgetPlugin : public QObject, public QDesignerCustomWidgetInterface {
    Q_OBJECT
    Q_INTERFACES(QDesignerCustomWidgetInterface)
public:
    using TFactory = std::function<QWidget*(QWidget* Parent)>;

    // WidgetClass is the widget's class, ComponentClass the library's.
    TQVWidgetPlugin(const QMetaObject& WidgetClass, const QMetaObject& ComponentClass,
                    TFactory Factory, QObject* Parent);

    // The class name with its namespace; domXml writes the same string as the widget's class, so
    // the two agree.
    QString name() const override;
    QString group() const override;
    QString toolTip() const override;
    QString whatsThis() const override;
    QString includeFile() const override;
    QIcon icon() const override;
    bool isContainer() const override;
    QWidget* createWidget(QWidget* Parent) override;
    bool isInitialized() const override;
    void initialize(QDesignerFormEditorInterface* Core) override;
    // Cuts the first six characters off the short class name, which must therefore begin with
    // QVHTML: QVHTMLLabel gives the object name htmlLabel.
    QString domXml() const override;

private:
    // Held by reference, so both meta-objects must outlive this object, as a class's
    // staticMetaObject does.
    const QMetaObject& FWidgetClass;
    const QMetaObject& FComponentClass;
    TFactory FFactory;
    bool FInitialized = false;
};

class TQVWidgetCollection : public QObject, public QDesignerCustomWidgetCollectionInterface {
    Q_OBJECT
    Q_PLUGIN_METADATA(IID "org.qt-project.Qt.QDesignerCustomWidgetCollectionInterface")
    Q_INTERFACES(QDesignerCustomWidgetCollectionInterface)
public:
    explicit TQVWidgetCollection(QObject* Parent = nullptr);
    QList<QDesignerCustomWidgetInterface*> customWidgets() const override;

private:
    // The descriptions are children of the collection, which deletes them; the list itself owns
    // nothing.
    QList<QDesignerCustomWidgetInterface*> FWidgets;
};

} // namespace QV::QtDesigner
