// The form designer's edits of the form as a whole: components put on and
// taken off, placed from the palette, moved, resized and restacked.
#include "ide/FormDesigner.h"

#include "ide/DesignerCommands.h"
#include "ide/GrabHandles.h"
#include "library/QVHTMLPanels.h"
#include "platform/controls/ExtCtrls.h"

#include <QMetaProperty>
#include <QScopedValueRollback>
#include <QUndoStack>
#include <QWidget>
#include <algorithm>

namespace QV::Ide {
namespace {

// Turns edits of the designed form into steps on the undo stack. New components are named, given a
// parent and bounds, then handed to InsertComponents; deleting and restacking build a command and
// let the push carry it out. MoveSelection changes the controls directly between two snapshots and
// pushes the difference. A mouse drag runs over several calls that share FGestureStart and
// FGestureBefore: BeginGeometryGesture fills them, DragTo moves the controls live from that start,
// and EndGeometryGesture builds the step and clears them. Icons of components without a window
// take a similar path through DragIconTo and EndIconMove.
const std::vector<QByteArray>& GeometryNames() {
    static const std::vector<QByteArray> Names{"Left", "Top", "Width", "Height"};
    return Names;
}

// Counts the parents above C: 0 for a component that is not a control or has no parent, 2 for a
// button in a panel on a parentless form. DeleteComponents sorts by it.
int Depth(const Platform::TComponent* C) {
    int Result = 0;
    if (auto* Control = dynamic_cast<const Platform::TControl*>(C))
        for (const Platform::TControl* P = Control->Parent(); P; P = P->Parent())
            ++Result;
    return Result;
}

// Keeps only what follows the last "::", so Platform::TPanel gives TPanel.
String ShortClassName(const QMetaObject& Class) {
    return QString::fromLatin1(Class.className()).section(QStringLiteral("::"), -1);
}

} // namespace

void TFormDesigner::InsertComponents(const std::vector<Platform::TComponent*>& Created) {
    if (Created.empty())
        return;
    // The icons are made before the push, so they exist when push runs the command, which it does
    // at once.
    ShowNonVisualComponents();
    const QString Text = Created.size() == 1 ? tr("Insert %1").arg(Created.front()->Name())
                                             : tr("Insert %1 Components").arg(Created.size());
    FUndo->push(new Internal::TComponentsCommand(*this, Internal::TComponentsCommand::Insert,
                                                 Created, Text));
}

void TFormDesigner::DeleteComponents(const std::vector<Platform::TComponent*>& Doomed) {
    std::vector<Platform::TComponent*> All;
    // Null pointers, the form itself and repeated entries are dropped, so a component enters the
    // command once.
    for (Platform::TComponent* C : Doomed)
        if (C && C != FRoot.data() && std::find(All.begin(), All.end(), C) == All.end())
            All.push_back(C);
    if (All.empty())
        return;
    // The controls that the doomed ones hold go with them.
    for (Platform::TComponent* C : Components()) {
        auto* Control = dynamic_cast<Platform::TControl*>(C);
        if (!Control || std::find(All.begin(), All.end(), C) != All.end())
            continue;
        // The whole parent chain is searched, not just the direct parent, so a button in a panel
        // in a doomed group box is found whatever order Components gives.
        for (Platform::TControl* P = Control->Parent(); P; P = P->Parent())
            if (std::find(All.begin(), All.end(), P) != All.end()) {
                All.push_back(C);
                break;
            }
    }
    // Deepest first, so a held control comes before its holder: Panel1 at depth 1 and its Button1
    // at depth 2 are ordered Button1, Panel1. Equal depths keep their order.
    std::stable_sort(All.begin(), All.end(),
                     [](const Platform::TComponent* A, const Platform::TComponent* B) {
                         return Depth(A) > Depth(B);
                     });
    // The text counts what the caller asked for, not the held controls added above: deleting one
    // panel with three buttons still reads as deleting that panel.
    const QString Text = Doomed.size() == 1 ? tr("Delete %1").arg(Doomed.front()->Name())
                                            : tr("Delete %1 Components").arg(Doomed.size());
    FUndo->push(
        new Internal::TComponentsCommand(*this, Internal::TComponentsCommand::Delete, All, Text));
}

void TFormDesigner::DeleteSelection() {
    std::vector<Platform::TComponent*> Doomed;
    // The selection can also hold the form or items of a collection. Only components owned
    // directly by the form pass; if none do, DeleteComponents returns without a step.
    for (QObject* C : Selection())
        if (auto* Component = qobject_cast<Platform::TComponent*>(C);
            Component && Component != FRoot.data() && Component->parent() == FRoot.data())
            Doomed.push_back(Component);
    DeleteComponents(Doomed);
}

void TFormDesigner::SetPlacingClass(const QMetaObject* Class) {
    // Choosing the same class again leaves the cursor alone and sends no signal.
    if (FPlacing == Class)
        return;
    FPlacing = Class;
    // The form's controls show the form's cursor unless they set their own.
    if (Class)
        FormWidget()->setCursor(Qt::CrossCursor);
    else
        FormWidget()->unsetCursor();
    emit PlacingClassChanged();
}

String TFormDesigner::UniqueName(const QMetaObject& Class) const {
    String Base = ShortClassName(Class);
    // A name that is just "T" is kept, so the base is never empty because of this cut.
    if (Base.size() > 1 && Base.startsWith(QLatin1Char('T')))
        Base = Base.mid(1);
    // Counting from 1 each time fills gaps: with Button1 and Button3 on the form, the next TButton
    // becomes Button2.
    for (int N = 1;; ++N) {
        const String Name = Base + QString::number(N);
        // The form's own name is checked separately and without regard to case, so a component
        // cannot get a name that differs from it only in case.
        if (!FindComponent(Name) && FRoot->Name().compare(Name, Qt::CaseInsensitive) != 0)
            return Name;
    }
}

// Controls that hold other controls in the designer: a control placed on
// them becomes their child.
bool TFormDesigner::HoldsControls(const QObject* Control) {
    return qobject_cast<const Library::TQVHTMLPanel*>(Control) ||
           qobject_cast<const Library::TQVHTMLGroupBox*>(Control) ||
           qobject_cast<const Platform::TPanel*>(Control);
}

Platform::TWinControl*
TFormDesigner::ContainerAt(const QPoint& FormPos,
                           const std::vector<Platform::TControl*>& Moving) const {
    // A control counts as moving when it or any control above it is in Moving, so a dragged
    // panel's children are no drop target either.
    const auto Moved = [&Moving](const Platform::TControl* C) {
        for (; C; C = C->Parent())
            if (std::find(Moving.begin(), Moving.end(), C) != Moving.end())
                return true;
        return false;
    };
    // The topmost window under the point that is no moving control's.
    QWidget* Under = nullptr;
    for (QWidget* W = FormWidget()->childAt(FormPos); W;) {
        auto* Control = dynamic_cast<Platform::TControl*>(ComponentAt(W));
        if (!Control || !Moved(Control)) {
            Under = W;
            break;
        }
        // Look below the moving control: hide it from the hit test a moment.
        QWidget* Top = Control->Widget();
        Top->setAttribute(Qt::WA_TransparentForMouseEvents, true);
        W = FormWidget()->childAt(FormPos);
        Top->setAttribute(Qt::WA_TransparentForMouseEvents, false);
        if (W && Top->isAncestorOf(W))
            W = nullptr;
    }
    // Climbs from the control that was hit to the nearest one that holds controls: a point on a
    // button in a panel gives the panel, on a button directly on the form it gives the form. The
    // cast below is unchecked, so every class HoldsControls accepts must derive from TWinControl.
    auto* Control = dynamic_cast<Platform::TControl*>(Under ? ComponentAt(Under) : nullptr);
    for (; Control && Control != FRoot.data(); Control = Control->Parent())
        if (HoldsControls(Control))
            return static_cast<Platform::TWinControl*>(Control);
    return FRoot;
}

Platform::TComponent* TFormDesigner::CreateComponent(const QMetaObject& Class,
                                                     const QPoint& FormPos) {
    // The form is passed as owner. newInstance needs an invokable constructor with this one
    // parameter and returns null when there is none; that case and an object of another type both
    // end in the null return below.
    QObject* Made = Class.newInstance(Q_ARG(Platform::TComponent*, FRoot.data()));
    auto* C = qobject_cast<Platform::TComponent*>(Made);
    if (!C) {
        delete Made;
        return nullptr;
    }
    // The name comes first because the caption below and the text of the undo step both use it.
    C->SetName(UniqueName(Class));
    // A new component shows its name until it is given a caption.
    if (const int Index = Class.indexOfProperty("Caption"); Index >= 0) {
        const QMetaProperty Caption = Class.property(Index);
        // A caption that the constructor already set is kept.
        if (Caption.isWritable() && Caption.read(C).toString().isEmpty())
            Caption.write(C, C->Name());
    }
    if (auto* Control = dynamic_cast<Platform::TControl*>(C)) {
        Platform::TWinControl* Container = ContainerAt(FormPos);
        // SetBounds takes positions relative to the container. With the panel's client area
        // starting at (40, 40) on the form, a click at (50, 60) becomes (10, 20).
        const QPoint At = Container->ClientWidget()->mapFrom(FormWidget(), FormPos);
        Control->SetParent(Container);
        // A control whose constructor leaves a width or height of 0 or less gets 100 or 24 for it.
        Control->SetBounds(At.x(), At.y(), Control->Width() > 0 ? Control->Width() : 100,
                           Control->Height() > 0 ? Control->Height() : 24);
        // FreeSpot reads the control's size, so the search has to follow the SetBounds above.
        if (FFindingSpot) {
            const QPoint Free = FreeSpot(Control);
            Control->SetBounds(Free.x(), Free.y(), Control->Width(), Control->Height());
        }
    } else if (!FFindingSpot) {
        // A component without a window shows its icon where it was placed.
        C->SetDesignInfo(FormPos);
    }
    // Done last: the component must have its name, parent and place before it is taken into the
    // design as one undo step.
    InsertComponents({C});
    return C;
}

Platform::TComponent* TFormDesigner::PlaceComponent(const QMetaObject& Class) {
    // The flag is put back on every way out, so a later click places at the mouse again. While it
    // is set, a component without a window gets no DesignInfo here.
    const QScopedValueRollback Finding(FFindingSpot, true);
    Platform::TComponent* Made = CreateComponent(Class, QPoint(GridSize, GridSize));
    // The arrow keys move what was placed.
    FormWidget()->setFocus(Qt::OtherFocusReason);
    return Made;
}

QPoint TFormDesigner::FreeSpot(const Platform::TControl* Control) const {
    // Only controls directly on the form block a spot. Each is widened by half a grid step, 4
    // pixels, on every side, which leaves a gap around the new control.
    std::vector<QRect> Taken;
    for (Platform::TComponent* C : Components())
        if (auto* Other = dynamic_cast<Platform::TControl*>(C);
            Other && Other != Control && Other->Parent() == FRoot.data() && Other->Widget())
            Taken.push_back(BoundsOnForm(Other).adjusted(-GridSize / 2, -GridSize / 2, GridSize / 2,
                                                         GridSize / 2));
    const QSize Size(Control->Width(), Control->Height());
    const QWidget* Client = FRoot->ClientWidget();
    // The last X at which the control still fits: 200 for a client width of 300 and a control
    // width of 100. It is at least GridSize, so every row tries one place even for a control wider
    // than the form.
    const int Right = std::max(Client->width() - Size.width(), GridSize);
    // Y has no upper limit, so the search ends below the lowest control at the latest, even if
    // that is past the bottom of the form.
    for (int Y = GridSize;; Y += GridSize)
        for (int X = GridSize; X <= Right;) {
            const QRect Spot(QPoint(X, Y), Size);
            // A control at (8, 8) of 100 by 24 is widened to end at x = 111. A hit on it moves X
            // to (111 + 8) / 8 * 8 = 112, the first grid position beyond it, so X grows with every
            // hit.
            const auto Hit = std::find_if(Taken.begin(), Taken.end(),
                                          [&](const QRect& R) { return R.intersects(Spot); });
            if (Hit == Taken.end())
                return Spot.topLeft();
            // Past the control in the way, on the grid.
            X = (Hit->right() + GridSize) / GridSize * GridSize;
        }
}

std::vector<Platform::TControl*> TFormDesigner::SelectedControls() const {
    std::vector<Platform::TControl*> Controls;
    const std::vector<QObject*> Selected = Selection();
    for (QObject* C : Selected) {
        auto* Control = dynamic_cast<Platform::TControl*>(C);
        if (!Control || C == FRoot.data() || !Control->Widget())
            continue;
        // A control inside another selected one already moves with its holder; listing both would
        // shift it twice.
        bool Held = false;
        for (Platform::TControl* P = Control->Parent(); P && !Held; P = P->Parent())
            Held = std::find(Selected.begin(), Selected.end(), P) != Selected.end();
        if (!Held)
            Controls.push_back(Control);
    }
    return Controls;
}

void TFormDesigner::MoveSelection(int Dx, int Dy, bool Resize) {
    const std::vector<Platform::TControl*> Controls = SelectedControls();
    if (Controls.empty() || (Dx == 0 && Dy == 0))
        return;
    const std::vector<QObject*> Objects(Controls.begin(), Controls.end());
    // The step is built from what really changed between the two snapshots, so a move that has no
    // effect leaves no undo step.
    TSnapshot Before = TakeSnapshot(Objects, GeometryNames());
    for (Platform::TControl* C : Controls) {
        // The size stops at 1 pixel: a width of 5 made smaller by 8 becomes 1, not -3.
        if (Resize)
            C->SetBounds(C->Left(), C->Top(), std::max(1, C->Width() + Dx),
                         std::max(1, C->Height() + Dy));
        else
            C->SetBounds(C->Left() + Dx, C->Top() + Dy, C->Width(), C->Height());
    }
    auto [From, To] = SnapshotDifference(Before, TakeSnapshot(Objects, GeometryNames()));
    if (!From.empty())
        FUndo->push(new Internal::TValuesCommand(*this, Resize ? tr("Resize") : tr("Move"),
                                                 std::move(From), std::move(To)));
}

void TFormDesigner::BeginGeometryGesture(TGesture Gesture, const QPoint& FormPos, QObject* Lead) {
    FGesture = Gesture;
    FPressPos = FormPos;
    FGestureStart.clear();
    std::vector<Platform::TControl*> Controls = SelectedControls();
    // DragTo takes the first entry as the one to snap or resize, so Lead goes to the front. If
    // Lead is not among the controls, their order stays as it was.
    std::stable_partition(Controls.begin(), Controls.end(),
                          [Lead](const Platform::TControl* C) { return C == Lead; });
    for (Platform::TControl* C : Controls)
        FGestureStart.emplace_back(C, QRect(C->Left(), C->Top(), C->Width(), C->Height()));
    // These values are kept until the mouse is let go, so the whole drag becomes one step instead
    // of one for each mouse move.
    FGestureBefore =
        TakeSnapshot(std::vector<QObject*>(Controls.begin(), Controls.end()), GeometryNames());
}

void TFormDesigner::DragTo(const QPoint& FormPos, bool Snap) {
    if (FGestureStart.empty())
        return;
    // Measured from the press, not from the last mouse position, so snapping errors do not add up
    // during a drag.
    const QPoint Delta = FormPos - FPressPos;
    const int Grid = Snap ? GridSize : 0;
    if (FGesture == TGesture::Resizing) {
        auto& [Control, Start] = FGestureStart.front();
        if (!Control)
            return;
        const QRect R = ResizedByHandle(Start, FHandle, Delta, Grid);
        Control->SetBounds(R.x(), R.y(), R.width(), R.height());
    } else {
        // The control under the mouse lands on the grid; the others keep
        // their distance to it.
        const QRect& Lead = FGestureStart.front().second;
        // The snapped shift of the lead is used for all. If the lead starts at x = 10, is dragged
        // by 7 and 17 snaps to 16, the shift is 6, and a control that started at 50 goes to 56.
        const QPoint Moved(SnapToGrid(Lead.x() + Delta.x(), Grid) - Lead.x(),
                           SnapToGrid(Lead.y() + Delta.y(), Grid) - Lead.y());
        // A control destroyed during the drag is skipped, but the start of the first entry still
        // sets the shift.
        for (auto& [Control, Start] : FGestureStart)
            if (Control)
                Control->SetBounds(Start.x() + Moved.x(), Start.y() + Moved.y(), Start.width(),
                                   Start.height());
    }
    UpdateMarks();
    emit SelectionMoving();
}

// A drag that ends over another container moves the controls into it: the
// move and the change of parent are one step.
void TFormDesigner::EndGeometryGesture(const QString& Text, const QPoint* DropAt) {
    std::vector<QObject*> Objects;
    for (const auto& [Control, Start] : FGestureStart)
        if (Control)
            Objects.push_back(Control);
    // The controls already stand at their new places, so comparing with the values from the press
    // gives both sides of the step.
    auto [From, To] = SnapshotDifference(FGestureBefore, TakeSnapshot(Objects, GeometryNames()));
    std::vector<Internal::TReparentCommand::TMove> Moves;
    // DropInto reads FGestureStart, so it must run before the clear below. Without DropAt, no
    // control changes its parent.
    if (DropAt)
        Moves = DropInto(*DropAt);
    FGestureStart.clear();
    FGestureBefore.clear();
    // Checked before beginMacro, because an empty macro would still show up as a step to undo.
    if (From.empty() && Moves.empty())
        return;
    FUndo->beginMacro(Text);
    // The move is pushed before the change of parent. Undo runs backwards: the control first
    // returns to its old parent at its dragged place, then to where the drag began.
    if (!From.empty())
        FUndo->push(new Internal::TValuesCommand(*this, Text, std::move(From), std::move(To)));
    if (!Moves.empty())
        FUndo->push(new Internal::TReparentCommand(*this, std::move(Moves), Text));
    FUndo->endMacro();
}

std::vector<Internal::TReparentCommand::TMove> TFormDesigner::DropInto(const QPoint& FormPos) {
    std::vector<Internal::TReparentCommand::TMove> Moves;
    std::vector<Platform::TControl*> Moving;
    for (const auto& [Control, Start] : FGestureStart)
        if (Control)
            Moving.push_back(Control);
    if (Moving.empty())
        return Moves;
    // The container is chosen by the mouse position alone, so all dragged controls get the same
    // target, even those that lie partly or wholly outside it.
    Platform::TWinControl* Target = ContainerAt(FormPos, Moving);
    for (Platform::TControl* C : Moving) {
        if (C->Parent() == Target)
            continue;
        // The control must not jump on screen when its parent changes, so its place is translated
        // through the form: (120, 90) on the form becomes (20, 10) in a container whose client
        // area starts at (100, 80).
        const QRect OnForm = BoundsOnForm(C);
        const QPoint At = Target->ClientWidget()->mapFrom(FormWidget(), OnForm.topLeft());
        // Only collects the old and new parent and bounds; nothing moves until EndGeometryGesture
        // pushes the command.
        Moves.push_back({C, C->Parent(), QRect(C->Left(), C->Top(), C->Width(), C->Height()),
                         Internal::WindowAbove(C->Widget()), Target, QRect(At, OnForm.size())});
    }
    return Moves;
}

QWidget* TFormDesigner::IconOf(QObject* Component) const {
    return !Component || dynamic_cast<Platform::TControl*>(Component) ? nullptr
                                                                      : WidgetOf(Component);
}

void TFormDesigner::DragIconTo(const QPoint& FormPos, bool Snap) {
    // FPressed becomes null when its component is destroyed, and IconOf then gives nullptr, which
    // ends the drag quietly.
    QWidget* Icon = IconOf(FPressed);
    if (!Icon)
        return;
    const int Grid = Snap ? GridSize : 0;
    const QPoint Free = FIconStart + FormPos - FPressPos;
    QPoint At(SnapToGrid(Free.x(), Grid), SnapToGrid(Free.y(), Grid));
    // A null place means "never placed", so the corner itself is not one.
    const int Least = Snap ? GridSize : 1;
    const QSize Room = FormWidget()->size() - Icon->size();
    // With a form 200 wide and an icon 32 wide, a snapped x stays within 8 to 168. The inner max
    // keeps the upper limit from falling below the lower one on a very small form, which
    // std::clamp does not allow.
    At = QPoint(std::clamp(At.x(), Least, std::max(Least, Room.width())),
                std::clamp(At.y(), Least, std::max(Least, Room.height())));
    // Only the icon moves here; the component's DesignInfo stays as it was until EndIconMove.
    Icon->move(At);
    UpdateMarks();
}

void TFormDesigner::EndIconMove() {
    QWidget* Icon = IconOf(FPressed);
    auto* C = qobject_cast<Platform::TComponent*>(FPressed);
    if (!Icon || !C)
        return;
    const std::vector<QObject*> Objects{C};
    // DesignInfo is compared by snapshots like the bounds of controls, so the same kind of command
    // can undo an icon's move.
    const TSnapshot Before = TakeSnapshot(Objects, {"DesignInfo"});
    C->SetDesignInfo(Icon->pos());
    auto [From, To] = SnapshotDifference(Before, TakeSnapshot(Objects, {"DesignInfo"}));
    if (From.empty())
        PlaceIcons();
    else
        FUndo->push(
            new Internal::TValuesCommand(*this, tr("Move"), std::move(From), std::move(To)));
}

void TFormDesigner::PlaceIcons() {
    for (const auto& [Icon, Owner] : FIcons) {
        auto* C = qobject_cast<Platform::TComponent*>(Owner);
        if (!Icon || !C)
            continue;
        const QPoint Place = C->DesignInfo();
        // A DesignInfo of (0, 0) counts as no place, and the icon goes to the position stored in
        // its AutoPlace property.
        Icon->move(Place.isNull() ? Icon->property("AutoPlace").toPoint() : Place);
    }
}

void TFormDesigner::BringToFront(Platform::TControl* Control) {
    // A control without a window has no place in the stacking order, so it makes no step. The last
    // argument chooses the front; SendToBack passes false.
    if (Control && Control->Widget())
        FUndo->push(new Internal::TStackingCommand(*this, Control, true));
}

void TFormDesigner::SendToBack(Platform::TControl* Control) {
    if (Control && Control->Widget())
        FUndo->push(new Internal::TStackingCommand(*this, Control, false));
}

} // namespace QV::Ide
