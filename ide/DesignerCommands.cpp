/*
 * Wraps each kind of designer edit in a QUndoCommand. QUndoStack runs redo as a command is pushed,
 * so a redo must cope with an edit that has already been made: values are compared before writing,
 * and inserted components skip their first redo. Every undo and redo ends in the designer's
 * StepApplied, which refreshes the selection, baseline and marks. Objects are held by QPointer and
 * passed over once gone, except components taken off the form, which the command itself owns until
 * they are put back.
 */
#include "ide/DesignerCommands.h"

#include "ide/CollectionEditor.h"
#include "ide/FormDesigner.h"

#include <algorithm>

namespace QV::Ide::Internal {

QWidget* WindowAbove(QWidget* W) {
    QWidget* Parent = W ? W->parentWidget() : nullptr;
    if (!Parent)
        return nullptr;
    // Qt keeps child widgets in stacking order, lowest first, so the search runs upward from W.
    // With children A, a mark, B, the window above A is B.
    const QObjectList& Siblings = Parent->children();
    for (qsizetype I = Siblings.indexOf(W) + 1; I < Siblings.size(); ++I)
        if (auto* Next = qobject_cast<QWidget*>(Siblings[I]);
            Next && !Next->isWindow() && Platform::FindControl(Next))
            return Next;
    return nullptr;
}

void StackUnder(QWidget* W, QWidget* Above) {
    // stackUnder works between siblings alone, so a window that has moved to another parent counts
    // as gone.
    if (Above && Above->parentWidget() == W->parentWidget())
        W->stackUnder(Above);
    else
        W->raise();
}

TValuesCommand::TValuesCommand(TFormDesigner& Designer, const QString& Text, TSnapshot Before,
                               TSnapshot After, int TypingRun)
    : QUndoCommand(Text), FDesigner(Designer), FBefore(std::move(Before)), FAfter(std::move(After)),
      FTypingRun(TypingRun) {}

namespace {

// Compares the objects and property names, not the values: it tells whether two steps touch the
// same properties, as typing steps must to merge.
bool SameValues(const TSnapshot& A, const TSnapshot& B) {
    return std::equal(A.begin(), A.end(), B.begin(), B.end(), [](const auto& X, const auto& Y) {
        return X.Object == Y.Object &&
               std::equal(X.Values.begin(), X.Values.end(), Y.Values.begin(), Y.Values.end(),
                          [](const auto& P, const auto& Q) { return P.first == Q.first; });
    });
}

} // namespace

// QUndoStack calls this on the previous command after the new one's redo has run. The first
// FBefore stays and the latest FAfter replaces the old: typing 12 over a Width of 75 gives 75 to
// 1, then 1 to 12, merged into 75 to 12.
bool TValuesCommand::mergeWith(const QUndoCommand* Other) {
    const auto* Next = dynamic_cast<const TValuesCommand*>(Other);
    if (!Next || FTypingRun == 0 || Next->FTypingRun != FTypingRun ||
        !SameValues(FAfter, Next->FAfter))
        return false;
    FAfter = Next->FAfter;
    // Typing that came back to where it started leaves no step behind.
    setObsolete(std::equal(FBefore.begin(), FBefore.end(), FAfter.begin(), FAfter.end(),
                           [](const TObjectValues& X, const TObjectValues& Y) {
                               return X.Object == Y.Object && X.Values == Y.Values;
                           }));
    return true;
}

void TValuesCommand::undo() {
    RestoreSnapshot(FBefore);
    // StepApplied takes a new baseline, so the restored values are not mistaken for a fresh edit
    // by the next Modified.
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
    // An empty FBefore stands for an event that had no handler; the designer then stores an empty
    // name.
    if (FComponent)
        FDesigner.BindEventHandler(FComponent, FEvent, FBefore);
    FDesigner.StepApplied();
}

void TEventHandlerCommand::redo() {
    if (FComponent)
        FDesigner.BindEventHandler(FComponent, FEvent, FAfter);
    FDesigner.StepApplied();
}

TMethodCommand::TMethodCommand(TFormDesigner& Designer, const QString& Name)
    : QUndoCommand(QObject::tr("Create %1").arg(Name)), FDesigner(Designer), FName(Name) {}

void TMethodCommand::undo() {
    // The binding is taken back before the method is erased, and redo goes the other way round, so
    // no event names a method that does not exist.
    if (FBinds && FComponent)
        FDesigner.BindEventHandler(FComponent, FEvent, FBefore);
    FDesigner.FMethods.erase(FName);
    FDesigner.StepApplied();
}

void TMethodCommand::redo() {
    FDesigner.FMethods.insert(FName);
    if (FBinds && FComponent)
        FDesigner.BindEventHandler(FComponent, FEvent, FName);
    FDesigner.StepApplied();
}

// The binding has been made (its redo ran as it was pushed); this step now
// takes it back too.
bool TMethodCommand::mergeWith(const QUndoCommand* Other) {
    const auto* Binding = dynamic_cast<const TEventHandlerCommand*>(Other);
    // Joins at most one binding, and just one to this very method; another binding stays a step of
    // its own. Creating Button1Click and then binding OnClick to it reads "Create Button1Click for
    // OnClick".
    if (FBinds || !Binding || Binding->After() != FName || !Binding->Component())
        return false;
    FComponent = Binding->Component();
    FEvent = Binding->Event();
    FBefore = Binding->Before();
    FBinds = true;
    setText(QObject::tr("Create %1 for %2").arg(FName, FEvent));
    return true;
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
        // A component already detached keeps the place recorded when it was taken off.
        if (!C || D.Owned)
            continue;
        if (auto* Control = dynamic_cast<Platform::TControl*>(C)) {
            // Parent and stacking are read before SetParent(nullptr), which loses both.
            D.Parent = Control->Parent();
            D.Above = WindowAbove(Control->Widget());
            Control->SetParent(nullptr);
        }
        FDesigner.RemoveIcon(C);
        CloseCollectionEditors(C);
        // The index is counted after earlier removals. Taking A and then C from A, B, C records 0
        // and 1; PutOn inserts C at 1 and then A at 0, which gives A, B, C again.
        D.Order = FDesigner.GetRoot()->children().indexOf(C);
        // The form lets go of the component before the unique_ptr takes it, so it has one owner at
        // a time.
        C->setParent(nullptr);
        D.Owned.reset(C);
    }
}

void TComponentsCommand::PutOn() {
    std::vector<TDetachedComponent*> Back;
    for (TDetachedComponent& D : FComponents)
        if (D.Owned)
            Back.push_back(&D);
    // The form holds them again where it held them among its components,
    // which is the order its file lists them in: each goes back at the place
    // it was taken from, the last taken first.
    QObject* Root = FDesigner.GetRoot();
    // The wanted order is worked out in a copy first. release() passes ownership back to the form,
    // and the clamp keeps the index valid if the form has fewer children by now.
    QObjectList Order = Root->children();
    for (auto It = Back.rbegin(); It != Back.rend(); ++It)
        Order.insert(std::clamp<qsizetype>((*It)->Order, 0, Order.size()), (*It)->Owned.release());
    const QObjectList Now = Root->children();
    qsizetype Same = 0;
    // Children before the first difference stay untouched. From there on each is detached and
    // attached again, which appends it, so the form's list ends up equal to Order. Order is never
    // shorter than Now, as it was made by adding to it.
    while (Same < Now.size() && Order[Same] == Now[Same])
        ++Same;
    for (qsizetype I = Same; I < Order.size(); ++I) {
        Order[I]->setParent(nullptr);
        Order[I]->setParent(Root);
    }
    // Parents before children, each under the window that was above it.
    auto* Form =
        static_cast<Platform::TWinControl*>(qobject_cast<Platform::TForm*>(FDesigner.GetRoot()));
    for (auto It = Back.rbegin(); It != Back.rend(); ++It)
        if (auto* Control = dynamic_cast<Platform::TControl*>((*It)->Component.data())) {
            // A parent that was destroyed, or that was never recorded, is replaced by the form.
            Control->SetParent((*It)->Parent ? (*It)->Parent.data() : Form);
            StackUnder(Control->Widget(), (*It)->Above);
        }
    // TakeOff deleted the icons of non-visual components; this makes new ones.
    FDesigner.ShowNonVisualComponents();
}

void TComponentsCommand::undo() {
    if (FKind == Insert)
        TakeOff();
    else
        PutOn();
    // Undoing a deletion selects what came back; undoing an insertion passes an empty list, which
    // makes the designer select the form.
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
        // The push that records an insertion finds the components on the form already, so PutOn is
        // left for later redos.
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

TReparentCommand::TReparentCommand(TFormDesigner& Designer, std::vector<TMove> Moves,
                                   const QString& Text)
    : QUndoCommand(Text), FDesigner(Designer), FMoves(std::move(Moves)) {}

void TReparentCommand::undo() {
    // Goes backwards, so that a control stacked under one moved after it finds that one back in
    // place.
    for (auto It = FMoves.rbegin(); It != FMoves.rend(); ++It)
        if (It->Control && It->From) {
            It->Control->SetParent(It->From);
            const QRect& R = It->FromBounds;
            // The old bounds belong to the old parent, so they follow SetParent.
            It->Control->SetBounds(R.x(), R.y(), R.width(), R.height());
            StackUnder(It->Control->Widget(), It->FromAbove);
        }
    FDesigner.StepApplied();
}

void TReparentCommand::redo() {
    for (const TMove& M : FMoves)
        if (M.Control && M.To) {
            M.Control->SetParent(M.To);
            M.Control->SetBounds(M.ToBounds.x(), M.ToBounds.y(), M.ToBounds.width(),
                                 M.ToBounds.height());
            // Each control goes on top in turn, so the last of the moves ends up highest.
            M.Control->Widget()->raise();
        }
    FDesigner.StepApplied();
}

// FAbove is read here, so the command has to be made before the stacking changes.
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
    // raise() can lift the control over the selection marks; StepApplied puts the marks back on
    // top.
    FDesigner.StepApplied();
}

} // namespace QV::Ide::Internal
