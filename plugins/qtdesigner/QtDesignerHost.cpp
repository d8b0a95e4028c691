#include "plugins/qtdesigner/QtDesignerHost.h"

#include "plugins/qtdesigner/QVComponentWidget.h"

#include <QDesignerFormWindowCursorInterface>
#include <QDesignerFormWindowInterface>

namespace QV::QtDesigner {

TQtDesignerHost::TQtDesignerHost(TQVComponentWidget* Widget) : QObject(Widget), FWidget(Widget) {}

Platform::TComponent* TQtDesignerHost::GetRoot() const {
    return FWidget ? FWidget->Component()->Owner() : nullptr;
}

void TQtDesignerHost::Modified() {
    if (!FWidget)
        return;
    const auto Changed = FWidget->Changes();
    if (Changed.empty())
        return;
    // Qt Designer's command reads the old value from the widget.
    for (const auto& [Name, Value] : Changed)
        FWidget->setProperty(Name.toLatin1(), FWidget->property(Name.toLatin1()));
    QDesignerFormWindowInterface* Form = QDesignerFormWindowInterface::findFormWindow(FWidget);
    if (!Form) {
        for (const auto& [Name, Value] : Changed)
            FWidget->setProperty(Name.toLatin1(), Value);
        return;
    }
    // The command marks the form modified, and undoing it back to the saved
    // state clears the mark again: the form is not marked by hand.
    Form->beginCommand(tr("Edit %1").arg(FWidget->objectName()));
    for (const auto& [Name, Value] : Changed)
        Form->cursor()->setWidgetProperty(FWidget, Name, Value);
    Form->endCommand();
}

QVariant TQtDesignerHost::GetInheritedValue(QObject*, const QString&) const {
    return {};
}

bool TQtDesignerHost::MethodExists(const QString&) const {
    return false;
}

void TQtDesignerHost::CreateMethod(const QString&) {}

void TQtDesignerHost::ShowMethod(const QString&) {}

} // namespace QV::QtDesigner
