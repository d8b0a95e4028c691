/*
 * Runs the editing of a form: selection, undo history, event bindings and the icons and marks
 * drawn over it. Selecting takes a baseline snapshot of the watched objects; when an editor then
 * reports Modified, the difference from that baseline becomes a command on the undo stack.
 * Bindings and new methods are pushed as commands too. Pushing runs the command's redo, which
 * calls back into StepApplied, where the baseline is taken anew, icons and marks are placed and
 * the signals go out. The baseline must therefore be current before an edit starts.
 */
#include "ide/FormDesigner.h"

#include "ide/DesignerCommands.h"
#include "ide/GrabHandles.h"
#include "platform/core/Collections.h"
#include "platform/core/ObjectMetaType.h"

#include <QApplication>
#include <QLabel>
#include <QMetaProperty>
#include <QPainter>
#include <QRubberBand>
#include <QUndoStack>
#include <unordered_map>

namespace QV::Ide {
namespace {

// Draws the grab handles of the selected components over the form.
class TSelectionMarks : public QWidget {
public:
    // The rectangles are asked for at every paint rather than stored, so after a move or a new
    // selection a repaint is enough.
    TSelectionMarks(QWidget* Form, std::function<std::vector<QRect>()> Rects)
        : QWidget(Form), FRects(std::move(Rects)) {
        // The widget covers the whole form: mouse events have to pass through to the controls
        // below, and without a background of its own the form stays visible.
        setAttribute(Qt::WA_TransparentForMouseEvents);
        setAttribute(Qt::WA_NoSystemBackground);
    }

protected:
    void paintEvent(QPaintEvent*) override {
        QPainter P(this);
        // Several marked components get grey handles, a single one gets the text colour.
        const std::vector<QRect> Rects = FRects();
        // The form's text colour stands out on its background in either theme.
        const QColor Color =
            Rects.size() > 1 ? QColor(Qt::gray) : palette().color(QPalette::WindowText);
        for (const QRect& R : Rects)
            for (const QRect& Handle : GrabHandleRects(R))
                P.fillRect(Handle, Color);
    }

private:
    std::function<std::vector<QRect>()> FRects;
};

// True for values that are pointers to objects: a copy of such a value would hold the pointer, not
// the object's contents.
bool IsObjectValued(const QMetaType& Type) {
    return (Type.flags() & QMetaType::PointerToQObject) ||
           QMetaType::canConvert(Type, QMetaType::fromType<Platform::TObject*>());
}

} // namespace

TFormDesigner::TFormDesigner(Platform::TForm* ARoot, QObject* Parent)
    : QObject(Parent), FRoot(ARoot), FUndo(std::make_unique<QUndoStack>()) {
    // The marks call this at each paint. Controls are marked at their own bounds and non-visual
    // components at their icon; the form itself gets no handles.
    FMarks = new TSelectionMarks(FRoot->Widget(), [this] {
        std::vector<QRect> Rects;
        for (QObject* C : Selection()) {
            if (auto* Control = dynamic_cast<Platform::TControl*>(C)) {
                if (C != FRoot.data() && Control->Widget())
                    Rects.push_back(BoundsOnForm(Control));
                continue;
            }
            for (const auto& [Icon, Owner] : FIcons)
                if (Owner == C && Icon)
                    Rects.push_back(Icon->geometry());
        }
        return Rects;
    });
    FRoot->Widget()->setAcceptDrops(true);
    connect(FUndo.get(), &QUndoStack::cleanChanged, this, &TFormDesigner::ModifiedChanged);
    // Installed on the application, so events of widgets added to the form later pass through it
    // too.
    qApp->installEventFilter(this);
    TrackMouse();
    UpdateMarks();
}

TFormDesigner::~TFormDesigner() {
    qApp->removeEventFilter(this);
    // A stack going away reports itself clean; nobody should hear of it.
    FUndo->blockSignals(true);
    // Freed here, while the other members still exist: destroying a detached component runs the
    // lambda from BindEventHandler, which erases from FEventHandlers.
    FUndo.reset();
    // The icons and marks are children of the form's widget, which can outlive the designer, so
    // they are deleted here. If the form went first, the pointers are null and delete does
    // nothing.
    for (const auto& [Icon, Owner] : FIcons)
        delete Icon.data();
    delete FMarks.data();
    delete FBand.data();
}

QWidget* TFormDesigner::FormWidget() const {
    return FRoot ? FRoot->Widget() : nullptr;
}

std::vector<Platform::TComponent*> TFormDesigner::Components() const {
    std::vector<Platform::TComponent*> Result;
    if (!FRoot)
        return Result;
    // Goes through the form's direct children in their order, so a component detached by an undo
    // step is not listed.
    for (QObject* Child : FRoot->children())
        if (auto* C = qobject_cast<Platform::TComponent*>(Child))
            Result.push_back(C);
    return Result;
}

// Case is ignored, so button1 finds Button1. The form itself is not searched.
Platform::TComponent* TFormDesigner::FindComponent(const String& Name) const {
    for (Platform::TComponent* C : Components())
        if (C->Name().compare(Name, Qt::CaseInsensitive) == 0)
            return C;
    return nullptr;
}

// Leaves out objects destroyed since they were selected; FSelection itself may still hold their
// null pointers.
std::vector<QObject*> TFormDesigner::Selection() const {
    std::vector<QObject*> Result;
    for (const auto& C : FSelection)
        if (C)
            Result.push_back(C);
    return Result;
}

void TFormDesigner::Select(QObject* Component, bool Add) {
    std::erase_if(FSelection, [](const QPointer<QObject>& C) { return C.isNull(); });
    // A null Component drops dead entries and nothing more: no new baseline and no signal.
    if (!Component)
        return;
    const bool IsRoot = Component == FRoot.data();
    // The form is never selected together with its components.
    if (Add && !IsRoot) {
        std::erase_if(FSelection, [this](const QPointer<QObject>& C) { return C == FRoot.data(); });
        // Add works as a toggle. From A, adding B selects A and B, adding A again leaves B, and
        // adding B again leaves nothing, so the form is selected instead.
        const auto It = std::find(FSelection.begin(), FSelection.end(), Component);
        if (It != FSelection.end())
            FSelection.erase(It);
        else
            FSelection.emplace_back(Component);
        if (FSelection.empty())
            FSelection.emplace_back(FRoot.data());
    } else {
        FSelection.assign(1, Component);
    }
    // The baseline comes before the signal, so an edit made by a listener is compared with the
    // values at the time of selection.
    TakeBaseline();
    UpdateMarks();
    emit SelectionChanged();
}

void TFormDesigner::SetSelection(const std::vector<QObject*>& Components) {
    FSelection.clear();
    // The form is filtered out here and comes back when nothing else is left, which keeps it from
    // being selected along with its components.
    for (QObject* C : Components)
        if (C && C != FRoot.data())
            FSelection.emplace_back(C);
    if (FSelection.empty())
        FSelection.emplace_back(FRoot.data());
    TakeBaseline();
    UpdateMarks();
    emit SelectionChanged();
}

void TFormDesigner::SelectAll() {
    const std::vector<Platform::TComponent*> All = Components();
    // On a form without components this selects the form.
    SetSelection(std::vector<QObject*>(All.begin(), All.end()));
}

void TFormDesigner::SelectParent() {
    const std::vector<QObject*> Current = Selection();
    if (Current.empty())
        return;
    // Goes by the first selected object alone. A control leads to its parent; the form, a
    // non-visual component or a collection item leads to the form.
    auto* Control = dynamic_cast<Platform::TControl*>(Current.front());
    QObject* Parent = Control && Control->Parent() && Current.front() != FRoot.data()
                          ? static_cast<QObject*>(Control->Parent())
                          : FRoot.data();
    Select(Parent);
}

// A collection item is watched through its owner, whose collection holds the
// values of all its items by their places: undo puts values back into the
// items at those places, whichever objects stand there after items were
// added, deleted or moved, as the form's file lists them.
std::vector<QObject*> TFormDesigner::Watched() const {
    std::vector<QObject*> Result;
    for (QObject* C : Selection()) {
        QObject* Watch = C;
        // Two selected items of one collection lead to the same owner, which is listed once. An
        // item without a collection is not watched.
        if (auto* Item = qobject_cast<Platform::TCollectionItem*>(C))
            Watch = Item->Collection() ? Item->Collection()->Owner() : nullptr;
        if (Watch && std::find(Result.begin(), Result.end(), Watch) == Result.end())
            Result.push_back(Watch);
    }
    return Result;
}

// Objects that stay watched keep the values they had: an editor may select
// what it just made (a new collection item) before it reports the change.
void TFormDesigner::TakeBaseline() {
    std::unordered_map<const QObject*, std::size_t> Known;
    for (std::size_t I = 0; I < FBaseline.size(); ++I)
        if (FBaseline[I].Object)
            Known.emplace(FBaseline[I].Object.data(), I);
    TSnapshot Next;
    std::vector<QObject*> New;
    for (QObject* O : Watched()) {
        // The old entry can be moved out because Watched lists no object twice. For these objects
        // an unreported change stays measurable against the older values.
        if (const auto It = Known.find(O); It != Known.end())
            Next.push_back(std::move(FBaseline[It->second]));
        else
            New.push_back(O);
    }
    for (TObjectValues& V : Snapshot(New))
        Next.push_back(std::move(V));
    FBaseline = std::move(Next);
}

TSnapshot TFormDesigner::Snapshot(const std::vector<QObject*>& Objects) const {
    TSnapshot Result = TakeSnapshot(Objects);
    // Dropping Left and Top means that moving the form's window makes no undo step, while resizing
    // it does.
    for (TObjectValues& V : Result)
        if (V.Object == FRoot.data())
            for (const QByteArray& Name : RootPlacement())
                V.Values.erase(Name);
    return Result;
}

void TFormDesigner::RetakeBaseline() {
    // With the baseline emptied, TakeBaseline knows no object and reads all values afresh.
    FBaseline.clear();
    TakeBaseline();
}

// An edit changed the watched objects: what differs from the baseline is one
// undo step. Editors report every confirmed edit, also one that wrote back
// the same values: that is no change, and the form stays as it was (saved
// or not).
void TFormDesigner::Modified() {
    // The comparison covers the objects in the baseline, not the current selection, so values are
    // compared with values of the same object.
    std::vector<QObject*> Objects;
    for (const TObjectValues& V : FBaseline)
        if (V.Object)
            Objects.push_back(V.Object);
    auto [Before, After] = SnapshotDifference(FBaseline, Snapshot(Objects));
    // Both halves are empty together, so one test is enough. Changed still goes out, to let views
    // show the values as they now stand.
    if (Before.empty()) {
        UpdateMarks();
        emit Changed();
        return;
    }
    QString Text = tr("Change Properties");
    // One property of one object is named in the step: a new Width reads "Change Width". Two
    // properties, or one property on two objects, read "Change Properties".
    if (After.size() == 1 && After.front().Values.size() == 1) {
        const QByteArray& Name = After.front().Values.begin()->first;
        Text = Name == "objectName" ? tr("Rename") : tr("Change %1").arg(QString::fromLatin1(Name));
    }
    // The redo that push runs finds the values in place already; its effect is the StepApplied
    // call, which renews the baseline and emits Changed. Outside typing FTypingRun is 0 and the
    // step does not merge.
    FUndo->push(
        new Internal::TValuesCommand(*this, Text, std::move(Before), std::move(After), FTypingRun));
}

// For changes made by the designer's own code: it takes its own snapshot first, so Objects need
// not be selected. Change must touch no other objects, or those changes would be missing from the
// step.
void TFormDesigner::ChangeValues(const std::vector<QObject*>& Objects, const QString& Text,
                                 const std::function<void()>& Change) {
    const TSnapshot Before = Snapshot(Objects);
    Change();
    auto [Was, Now] = SnapshotDifference(Before, Snapshot(Objects));
    if (Was.empty()) {
        emit Changed();
        return;
    }
    FUndo->push(new Internal::TValuesCommand(*this, Text, std::move(Was), std::move(Now)));
}

void TFormDesigner::BeginTyping() {
    // Every run gets a new number, so typing twice into the same property makes two steps: run 1
    // and run 2 do not merge.
    FTypingRun = ++FLastTypingRun;
}

void TFormDesigner::EndTyping() {
    FTypingRun = 0;
}

void TFormDesigner::MarkUnsaved() {
    // After resetClean no point in the history counts as saved, so undoing everything still leaves
    // the form modified until MarkSaved.
    FUndo->resetClean();
    emit ModifiedChanged();
}

bool TFormDesigner::IsModified() const {
    return !FUndo->isClean();
}

void TFormDesigner::MarkSaved() {
    FUndo->setClean();
    emit ModifiedChanged();
}

// A step can free what was selected (a collection item that undo removes):
// the selection is told before anyone reads the changed values.
void TFormDesigner::StepApplied() {
    const std::size_t Was = FSelection.size();
    std::erase_if(FSelection, [](const QPointer<QObject>& C) { return C.isNull(); });
    const bool Lost = FSelection.size() != Was;
    if (FSelection.empty())
        FSelection.emplace_back(FRoot.data());
    // Without this the next Modified would find the step's own changes again and push them as a
    // second step.
    RetakeBaseline();
    // A step can bring widgets and icons back, so mouse tracking and icon places are set again
    // before the marks are drawn.
    TrackMouse();
    PlaceIcons();
    UpdateMarks();
    if (Lost)
        emit SelectionChanged();
    emit Changed();
}

// For steps that put components on or take them off: the given objects become the selection, or
// the form if there are none, and SelectionChanged goes out in every case.
void TFormDesigner::StepApplied(const std::vector<QObject*>& Select) {
    FSelection.clear();
    for (QObject* C : Select)
        FSelection.emplace_back(C);
    if (FSelection.empty())
        FSelection.emplace_back(FRoot.data());
    RetakeBaseline();
    TrackMouse();
    PlaceIcons();
    UpdateMarks();
    emit SelectionChanged();
    emit Changed();
}

QVariant TFormDesigner::GetInheritedValue(QObject* Component, const String& PropName) const {
    const auto C = FInherited.find(Component);
    if (C == FInherited.end())
        return {};
    const auto V = C->second.find(PropName);
    return V == C->second.end() ? QVariant() : V->second;
}

// Takes the values as they stand at the call for the inherited ones and forgets those of an
// earlier call; GetInheritedValue answers from this record.
void TFormDesigner::RecordInheritedValues() {
    FInherited.clear();
    std::vector<QObject*> All{FRoot.data()};
    for (Platform::TComponent* C : Components())
        All.push_back(C);
    for (QObject* C : All) {
        const QMetaObject* M = C->metaObject();
        auto& Values = FInherited[C];
        for (int I = QObject::staticMetaObject.propertyCount(); I < M->propertyCount(); ++I) {
            const QMetaProperty P = M->property(I);
            // Object values are left out, since the record would hold a pointer to the live object
            // and follow its changes.
            if (P.isReadable() && P.isWritable() && !IsObjectValued(P.metaType()))
                Values[QString::fromLatin1(P.name())] = P.read(C);
        }
    }
}

String TFormDesigner::GetEventHandler(QObject* Component, const String& Event) const {
    const auto C = FEventHandlers.find(Component);
    if (C == FEventHandlers.end())
        return {};
    const auto E = C->second.find(Event);
    return E == C->second.end() ? String() : E->second;
}

std::map<String, String> TFormDesigner::EventHandlers(QObject* Component) const {
    std::map<String, String> Bound;
    if (const auto C = FEventHandlers.find(Component); C != FEventHandlers.end())
        for (const auto& [Event, Method] : C->second)
            if (!Method.isEmpty())
                Bound.emplace(Event, Method);
    return Bound;
}

void TFormDesigner::SetEventHandler(QObject* Component, const String& Event, const String& Method) {
    const String Bound = GetEventHandler(Component, Event);
    // Binding the same method again makes no step. Otherwise the command's redo stores the binding
    // through BindEventHandler.
    if (Bound == Method)
        return;
    FUndo->push(new Internal::TEventHandlerCommand(*this, Component, Event, Bound, Method));
}

// Changes the map without an undo step, for the commands to call. The connection is made once,
// with the component's first binding. A component that a deletion has detached is not destroyed,
// so its handlers are still there when undo puts it back.
void TFormDesigner::BindEventHandler(QObject* Component, const String& Event,
                                     const String& Method) {
    // The handlers go with their component.
    if (FEventHandlers.find(Component) == FEventHandlers.end())
        connect(Component, &QObject::destroyed, this,
                [this, Component] { FEventHandlers.erase(Component); });
    FEventHandlers[Component][Event] = Method;
}

bool TFormDesigner::MethodExists(const String& Name) const {
    return FMethods.count(Name) > 0;
}

void TFormDesigner::CreateMethod(const String& Name) {
    // The command's redo adds the name to FMethods, so undo can take it out again.
    if (!MethodExists(Name))
        FUndo->push(new Internal::TMethodCommand(*this, Name));
}

void TFormDesigner::ShowMethod(const String& Name) {
    emit MethodShown(Name);
}

QObject* TFormDesigner::ComponentAt(QWidget* W) const {
    const std::vector<Platform::TComponent*> All = Components();
    // Climbs from W to the nearest match, so a click on an inner widget of a compound control
    // finds that control, and a button on a panel is found before the panel. A null W, or one
    // outside the form, gives the form.
    for (QWidget* X = W; X; X = X->parentWidget()) {
        for (const auto& [Icon, Owner] : FIcons)
            if (Icon == X && Owner)
                return Owner;
        for (Platform::TComponent* C : All)
            if (auto* Control = dynamic_cast<Platform::TControl*>(C);
                Control && Control->Widget() == X)
                return C;
        if (FRoot && X == FRoot->Widget())
            return FRoot;
    }
    return FRoot;
}

// A non-visual component is represented by its icon; an object with neither, such as a collection
// item, gives nullptr.
QWidget* TFormDesigner::WidgetOf(QObject* Component) const {
    if (auto* Control = dynamic_cast<Platform::TControl*>(Component))
        return Control->Widget();
    for (const auto& [Icon, Owner] : FIcons)
        if (Owner == Component)
            return Icon;
    return nullptr;
}

void TFormDesigner::ShowNonVisualComponents() {
    QWidget* Form = FRoot->Widget();
    int X = 8;
    // New icons continue to the right of the automatic places, not of where icons now are, so a
    // dragged icon does not shift the row. An automatic place at 8 with a width of 80 puts the
    // next at 96.
    for (const auto& [Icon, Owner] : FIcons)
        if (Icon)
            X = std::max(X, Icon->property("AutoPlace").toPoint().x() + Icon->width() + 8);
    for (Platform::TComponent* C : Components()) {
        // Components that have an icon are skipped, so this can be called again after every
        // change.
        if (dynamic_cast<Platform::TControl*>(C) || WidgetOf(C))
            continue;
        auto* Icon = new QLabel(C->Name(), Form);
        Icon->setFrameShape(QFrame::Box);
        Icon->setAlignment(Qt::AlignCenter);
        Icon->setAutoFillBackground(true);
        Icon->setMouseTracking(true);
        // Shows the class name without its namespaces: A::B::TThing becomes TThing.
        Icon->setToolTip(
            QString::fromLatin1(C->metaObject()->className()).section(QStringLiteral("::"), -1));
        Icon->adjustSize();
        Icon->resize(Icon->width() + 12, 26);
        // On a form 300 high, an icon 26 high goes to 266, which leaves 8 below it.
        Icon->setProperty("AutoPlace", QPoint(X, Form->height() - Icon->height() - 8));
        // A null DesignInfo means no place was chosen, so the automatic one is used.
        Icon->move(C->DesignInfo().isNull() ? Icon->property("AutoPlace").toPoint()
                                            : C->DesignInfo());
        Icon->show();
        X += Icon->width() + 8;
        FIcons.emplace_back(Icon, C);
        // The icon shows the component's name as it is now.
        connect(C, &QObject::objectNameChanged, Icon, [Icon](const QString& Name) {
            // The icon is the connection's receiver, so Qt drops the connection when the icon is
            // deleted.
            Icon->setText(Name);
            Icon->adjustSize();
            Icon->resize(Icon->width() + 12, 26);
        });
    }
    UpdateMarks();
}

void TFormDesigner::RemoveIcon(QObject* Component) {
    std::erase_if(FIcons, [Component](const auto& Icon) {
        if (Icon.second != Component)
            return false;
        // The label goes with its entry; ShowNonVisualComponents makes a new one if the component
        // returns.
        delete Icon.first.data();
        return true;
    });
}

bool TFormDesigner::OnForm(QWidget* W) const {
    QWidget* Form = FormWidget();
    // isAncestorOf does not count the form as its own ancestor, hence the separate test.
    return Form && W && (W == Form || Form->isAncestorOf(W));
}

// Maps through all containers in between: a button at 5, 5 in a panel at 20, 30 lies at 25, 35 on
// the form. The control's widget must be inside the form's.
QRect TFormDesigner::BoundsOnForm(const Platform::TControl* Control) const {
    return QRect(Control->Widget()->mapTo(FormWidget(), QPoint(0, 0)), Control->Widget()->size());
}

void TFormDesigner::UpdateMarks() {
    if (!FMarks || !FRoot)
        return;
    FMarks->setGeometry(FRoot->Widget()->rect());
    // Raised each time, because controls added or restacked since would cover the marks.
    FMarks->raise();
    FMarks->show();
    FMarks->update();
}

// Moves over the form arrive without a button held, so that the grab
// handles can show their cursors.
void TFormDesigner::TrackMouse() {
    if (QWidget* Form = FormWidget()) {
        Form->setMouseTracking(true);
        // Reaches the widgets that exist now, at any depth; later ones need another call, which
        // StepApplied makes.
        for (QWidget* W : Form->findChildren<QWidget*>())
            W->setMouseTracking(true);
    }
}

} // namespace QV::Ide
