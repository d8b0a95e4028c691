// The task menu of a QV HTML widget in Qt Designer: the verbs of the
// component's editor ("Edit HTML...", "Edit Sections...", "Edit Items...")
// and, for a double-click, what the editor does on one.
#pragma once

#include <QDesignerTaskMenuExtension>
#include <QExtensionFactory>
#include <QObject>
#include <QPointer>

class QAction;

namespace QV::QtDesigner {

class TQVComponentWidget;
class TQtDesignerHost;

class TQVTaskMenu : public QObject, public QDesignerTaskMenuExtension {
    Q_OBJECT
    Q_INTERFACES(QDesignerTaskMenuExtension)
public:
    TQVTaskMenu(TQVComponentWidget* Widget, QObject* Parent);

    QAction* preferredEditAction() const override;
    QList<QAction*> taskActions() const override;

private:
    QPointer<TQVComponentWidget> FWidget;
    TQtDesignerHost* FHost;
    QAction* FEdit;
    QList<QAction*> FVerbs;
};

// Makes the task menu of every QV HTML widget.
class TQVTaskMenuFactory : public QExtensionFactory {
    Q_OBJECT
public:
    explicit TQVTaskMenuFactory(QExtensionManager* Parent);

protected:
    QObject* createExtension(QObject* Object, const QString& Iid, QObject* Parent) const override;
};

} // namespace QV::QtDesigner
