#include "ide/DesignerCommands.h"

#include "ide/FormDesigner.h"

#include <algorithm>

namespace QV::Ide::Internal {

QWidget* WindowAbove(QWidget* W) {
    QWidget* Parent = W ? W->parentWidget() : nullptr;
    if (!Parent)
        return nullptr;
    const QObjectList& Siblings = Parent->children();
    for (qsizetype I = Siblings.indexOf(W) + 1; I < Siblings.size(); ++I)
        if (auto* Next = qobject_cast<QWidget*>(Siblings[I]); Next && !Next->isWindow())
            return Next;
    return nullptr;
}

void StackUnder(QWidget* W, QWidget* Above) {
    if (Above && Above->parentWidget() == W->parentWidget())
        W->stackUnder(Above);
    else
        W->raise();
}

TValuesCommand::TValuesCommand(TFormDesigner& Designer, const QString& Text, TSnapshot Before,
                               TSnapshot After)
    : QUndoCommand(Text), FDesigner(Designer), FBefore(std::move(Before)),
      FAfter(std::move(After)) {}

void TValuesCommand::undo() {
    RestoreSnapshot(FBefore);
    FDesigner.StepApplied();
}

void TValuesCommand::redo() {
    RestoreSnapshot(FAfter);
    FDesigner.StepApplied();
}

TEventHandlerCommand::TEventHandlerCommand(TFormDesigner& Designer, QObject* Component,
                                           const QString& Event, const QString& Before,
                                           const QString& After)
    : QUndoCommand(QObject::tr("Set %1").arg(Event)), FDesigner(Designer), FComponent(Component),
      FEvent(Event), FBefore(Before), FAfter(After) {}

void TEventHandlerCommand::undo() {
    if (FComponent)
        FDesigner.BindEventHandler(FComponent, FEvent, FBefore);
    FDesigner.StepApplied();
}

void TEventHandlerCommand::redo() {
    if (FComponent)
        FDesigner.BindEventHandler(FComponent, FEvent, FAfter);
    FDesigner.StepApplied();
}

TComponentsCommand::TComponentsCommand(TFormDesigner& Designer, TKind Kind,
                                       const std::vector<Platform::TComponent*>& Components,
                                       const QString& Text)
    : QUndoCommand(Text), FDesigner(Designer), FKind(Kind) {
    for (Platform::TComponent* C : Components)
        FComponents.push_back({C, nullptr, nullptr, nullptr, 0});
}

// What is still detached when the step is forgotten is freed here, children
// first, as they were taken off.
TComponentsCommand::~TComponentsCommand() {
    for (TDetachedComponent& D : FComponents)
        D.Owned.reset();
}

void TComponentsCommand::TakeOff() {
    for (TDetachedComponent& D : FComponents) {
        Platform::TComponent* C = D.Component;
        if (!C || D.Owned)
            continue;
        if (auto* Control = dynamic_cast<Platform::TControl*>(C)) {
            D.Parent = Control->Parent();
            D.Above = WindowAbove(Control->Widget());
            Control->SetParent(nullptr);
        }
        FDesigner.RemoveIcon(C);
        D.Order = FDesigner.GetRoot()->children().indexOf(C);
        C->setParent(nullptr);
        D.Owned.reset(C);
    }
}

void TComponentsCommand::PutOn() {
    // The form holds them again in the order it held them, at its end.
    std::vector<TDetachedComponent*> Back;
    for (TDetachedComponent& D : FComponents)
        if (D.Owned)
            Back.push_back(&D);
    std::vector<TDetachedComponent*> ByOrder = Back;
    std::stable_sort(ByOrder.begin(), ByOrder.end(),
                     [](const auto* A, const auto* B) { return A->Order < B->Order; });
    for (TDetachedComponent* D : ByOrder)
        D->Owned.release()->setParent(FDesigner.GetRoot());
    // Parents before children, each under the window that was above it.
    auto* Form =
        static_cast<Platform::TWinControl*>(qobject_cast<Platform::TForm*>(FDesigner.GetRoot()));
    for (auto It = Back.rbegin(); It != Back.rend(); ++It)
        if (auto* Control = dynamic_cast<Platform::TControl*>((*It)->Component.data())) {
            Control->SetParent((*It)->Parent ? (*It)->Parent.data() : Form);
            StackUnder(Control->Widget(), (*It)->Above);
        }
    FDesigner.ShowNonVisualComponents();
}

void TComponentsCommand::undo() {
    if (FKind == Insert)
        TakeOff();
    else
        PutOn();
    FDesigner.StepApplied(FKind == Insert ? std::vector<QObject*>{} : [this] {
        std::vector<QObject*> Back;
        for (const TDetachedComponent& D : FComponents)
            if (D.Component)
                Back.push_back(D.Component);
        return Back;
    }());
}

void TComponentsCommand::redo() {
    std::vector<QObject*> Selected;
    if (FKind == Insert) {
        if (!FFirstRedo)
            PutOn();
        for (const TDetachedComponent& D : FComponents)
            if (D.Component)
                Selected.push_back(D.Component);
    } else {
        TakeOff();
    }
    FFirstRedo = false;
    FDesigner.StepApplied(Selected);
}

TStackingCommand::TStackingCommand(TFormDesigner& Designer, Platform::TControl* Control,
                                   bool ToFront)
    : QUndoCommand(ToFront ? QObject::tr("Bring to Front") : QObject::tr("Send to Back")),
      FDesigner(Designer), FControl(Control), FAbove(WindowAbove(Control->Widget())),
      FToFront(ToFront) {}

void TStackingCommand::undo() {
    if (FControl && FControl->Widget())
        StackUnder(FControl->Widget(), FAbove);
    FDesigner.StepApplied();
}

void TStackingCommand::redo() {
    if (FControl && FControl->Widget()) {
        if (FToFront)
            FControl->Widget()->raise();
        else
            FControl->Widget()->lower();
    }
    FDesigner.StepApplied();
}

} // namespace QV::Ide::Internal
