// The host interface of the package's editors over a widget on a Qt Designer
// form: what an editor changed on the component goes back through the form
// window's cursor, so that Qt Designer's undo covers it and the form is
// marked modified.
#pragma once

#include "ide/Designer.h"

#include <QObject>
#include <QPointer>

namespace QV::QtDesigner {

class TQVComponentWidget;

class TQtDesignerHost : public QObject, public Ide::IDesigner {
    Q_OBJECT
public:
    // Lives as long as Widget, whose child it becomes.
    explicit TQtDesignerHost(TQVComponentWidget* Widget);

    Platform::TComponent* GetRoot() const override;
    // Each design property whose component value differs from what Qt
    // Designer set is set back, then set to the new value through the cursor
    // of the widget's form window; all of them as one undo step. Strings keep
    // the translation flags the form holds for them.
    void Modified() override;
    QVariant GetInheritedValue(QObject* Component, const QString& PropName) const override;

    // Qt Designer binds no code to events: there are no methods to show.
    bool MethodExists(const QString& Name) const override;
    void CreateMethod(const QString& Name) override;
    void ShowMethod(const QString& Name) override;

private:
    QPointer<TQVComponentWidget> FWidget;
};

} // namespace QV::QtDesigner
