#include "plugins/qtdesigner/QVTaskMenu.h"

#include "ide/ComponentEditor.h"
#include "ide/Registration.h"
#include "platform/controls/Controls.h"
#include "plugins/qtdesigner/QVComponentWidget.h"
#include "plugins/qtdesigner/QtDesignerHost.h"

#include <QAction>
#include <functional>

namespace QV::QtDesigner {

namespace {

// Each verb gets an editor of its own, as the designer makes one per use;
// what the editor changes reaches Qt Designer through the host's Modified.
void RunEditor(TQVComponentWidget* Widget, TQtDesignerHost* Host,
               const std::function<void(Ide::TComponentEditor&)>& Action) {
    if (!Widget)
        return;
    Platform::TControl::RunGuarded([&] {
        const auto Editor = Ide::DesignRegistry().CreateComponentEditor(Widget->Component(), Host);
        Action(*Editor);
    });
}

} // namespace

TQVTaskMenu::TQVTaskMenu(TQVComponentWidget* Widget, QObject* Parent)
    : QObject(Parent), FWidget(Widget), FHost(Widget->findChild<TQtDesignerHost*>()),
      FEdit(new QAction(tr("Edit"), this)) {
    if (!FHost)
        FHost = new TQtDesignerHost(Widget);
    connect(FEdit, &QAction::triggered, this,
            [this] { RunEditor(FWidget, FHost, [](Ide::TComponentEditor& E) { E.Edit(); }); });
    const auto Editor = Ide::DesignRegistry().CreateComponentEditor(Widget->Component(), FHost);
    for (int Index = 0; Index < Editor->GetVerbCount(); ++Index) {
        auto* Verb = new QAction(Editor->GetVerb(Index), this);
        connect(Verb, &QAction::triggered, this, [this, Index] {
            RunEditor(FWidget, FHost, [Index](Ide::TComponentEditor& E) { E.ExecuteVerb(Index); });
        });
        FVerbs << Verb;
    }
}

// Qt Designer runs this on a double-click, where its users expect to edit
// what the widget shows: the editor's first verb ("Edit HTML...", "Edit
// Items..."). The component editor's own Edit, which in the package's
// designer may start an event handler instead, is for widgets without verbs.
QAction* TQVTaskMenu::preferredEditAction() const {
    return FVerbs.isEmpty() ? FEdit : FVerbs.first();
}

QList<QAction*> TQVTaskMenu::taskActions() const {
    return FVerbs;
}

TQVTaskMenuFactory::TQVTaskMenuFactory(QExtensionManager* Parent) : QExtensionFactory(Parent) {}

QObject* TQVTaskMenuFactory::createExtension(QObject* Object, const QString& Iid,
                                             QObject* Parent) const {
    auto* Widget = qobject_cast<TQVComponentWidget*>(Object);
    if (!Widget || Iid != QLatin1String(Q_TYPEID(QDesignerTaskMenuExtension)))
        return nullptr;
    return new TQVTaskMenu(Widget, Parent);
}

} // namespace QV::QtDesigner
