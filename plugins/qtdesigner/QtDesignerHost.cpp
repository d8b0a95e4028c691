#include "plugins/qtdesigner/QtDesignerHost.h"

#include "plugins/qtdesigner/QVComponentWidget.h"

#include <QDesignerFormEditorInterface>
#include <QDesignerFormWindowCursorInterface>
#include <QDesignerFormWindowInterface>
#include <QDesignerPropertySheetExtension>
#include <QExtensionManager>
#include <QtDesigner/private/qdesigner_utils_p.h>

namespace QV::QtDesigner {
namespace {

using qdesigner_internal::PropertySheetStringListValue;
using qdesigner_internal::PropertySheetStringValue;

// Qt Designer keeps a string property with its translation flags (notr,
// comment, disambiguation). A plain string written through the cursor would
// replace them with the defaults, so the new text goes into a copy of the
// value the form holds.
QVariant KeepingFlags(QDesignerFormWindowInterface* Form, QWidget* Widget, const QString& Name,
                      const QVariant& Value) {
    QDesignerFormEditorInterface* Core = Form->core();
    if (!Core)
        return Value;
    auto* Sheet = qt_extension<QDesignerPropertySheetExtension*>(Core->extensionManager(), Widget);
    const int Index = Sheet ? Sheet->indexOf(Name) : -1;
    if (Index < 0)
        return Value;
    const QVariant Held = Sheet->property(Index);
    if (Held.metaType() == QMetaType::fromType<PropertySheetStringValue>()) {
        auto Text = Held.value<PropertySheetStringValue>();
        Text.setValue(Value.toString());
        return QVariant::fromValue(Text);
    }
    if (Held.metaType() == QMetaType::fromType<PropertySheetStringListValue>()) {
        auto Lines = Held.value<PropertySheetStringListValue>();
        Lines.setValue(Value.toStringList());
        return QVariant::fromValue(Lines);
    }
    return Value;
}

} // namespace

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
        Form->cursor()->setWidgetProperty(FWidget, Name, KeepingFlags(Form, FWidget, Name, Value));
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
