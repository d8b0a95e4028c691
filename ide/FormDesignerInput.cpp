// The form designer's mouse and keys: selecting, the rubber band, placing
// from the palette, dragging and resizing, the context menu and the keys
// that move, resize, delete and select.
#include "ide/FormDesigner.h"

#include "ide/GrabHandles.h"
#include "ide/Registration.h"

#include <QApplication>
#include <QContextMenuEvent>
#include <QKeyEvent>
#include <QMenu>
#include <QMimeData>
#include <QRubberBand>

namespace QV::Ide {

// Returning true swallows an event, so a designed control never acts on it and a button on the
// form is not clicked; false lets it through. Mouse positions are mapped from the watched widget
// to form coordinates, which the gesture code works in. Events of widgets that are not on the form
// go to the base class.
bool TFormDesigner::eventFilter(QObject* Watched, QEvent* Event) {
    auto* W = qobject_cast<QWidget*>(Watched);
    if (!W || !OnForm(W))
        return QObject::eventFilter(Watched, Event);
    switch (Event->type()) {
    case QEvent::Resize:
        if (W == FRoot->Widget())
            UpdateMarks();
        return false;
    case QEvent::MouseButtonPress:
        MousePressed(W, static_cast<QMouseEvent*>(Event));
        return true;
    case QEvent::MouseMove:
        MouseMoved(W, static_cast<QMouseEvent*>(Event));
        return true;
    case QEvent::MouseButtonRelease:
        MouseReleased(
            W->mapTo(FormWidget(), static_cast<QMouseEvent*>(Event)->position().toPoint()));
        return true;
    case QEvent::MouseButtonDblClick:
        EditComponent(ComponentAt(W));
        return true;
    case QEvent::KeyPress: {
        auto* Key = static_cast<QKeyEvent*>(Event);
        // Shift+Tab usually arrives as Backtab, but a Tab with Shift set counts as backward too.
        // With Ctrl held the key goes to KeyPressed, whose result is ignored: the press is
        // swallowed even when it means nothing to the designer.
        if ((Key->key() == Qt::Key_Tab || Key->key() == Qt::Key_Backtab) &&
            !(Key->modifiers() & Qt::ControlModifier))
            LeaveForm(Key->key() == Qt::Key_Tab && !(Key->modifiers() & Qt::ShiftModifier));
        else
            KeyPressed(Key);
        return true;
    }
    case QEvent::FocusIn:
        // The form's keys are the designer's: a designed control that got
        // the focus passes it to the form.
        if (W != FormWidget())
            FormWidget()->setFocus(static_cast<QFocusEvent*>(Event)->reason());
        return false;
    case QEvent::Wheel:
        // The window around the form scrolls, never a designed control.
        if (QWidget* Around = FormWidget()->parentWidget())
            QCoreApplication::sendEvent(Around, Event);
        return true;
    case QEvent::ContextMenu:
        // MousePressed already opens the menu for the right button, so only a keyboard request is
        // served here. The mouse one is still swallowed to keep it from the designed control.
        if (static_cast<QContextMenuEvent*>(Event)->reason() == QContextMenuEvent::Keyboard)
            ShowSelectionMenu();
        return true;
    case QEvent::ShortcutOverride:
        // The designer's keys reach it instead of the window's shortcuts.
        if (IsDesignerKey(static_cast<QKeyEvent*>(Event)))
            Event->accept();
        // Keys left unaccepted remain available to the window's shortcuts while the form has the
        // focus.
        return true;
    case QEvent::DragEnter:
    case QEvent::DragMove:
    case QEvent::Drop:
        return Dropping(W, Event);
    case QEvent::KeyRelease:
    case QEvent::Shortcut:
        // A designed control must not answer a key release or its own mnemonic.
        return true;
    default:
        return false;
    }
}

// The grab handle at a form position, or -1. Handles count only while exactly one component is
// selected and it is a control with a widget other than the root; with several selected, or a
// non-visual component, the result is -1.
int TFormDesigner::HandleAt(const QPoint& FormPos) const {
    const std::vector<QObject*> Selected = Selection();
    if (Selected.size() != 1 || Selected.front() == FRoot.data())
        return -1;
    auto* Control = dynamic_cast<Platform::TControl*>(Selected.front());
    return Control && Control->Widget() ? GrabHandleAt(BoundsOnForm(Control), FormPos) : -1;
}

void TFormDesigner::MousePressed(QWidget* W, QMouseEvent* Event) {
    const QPoint FormPos = W->mapTo(FormWidget(), Event->position().toPoint());
    FormWidget()->setFocus(Qt::MouseFocusReason);
    const bool Left = Event->button() == Qt::LeftButton;
    if (Left && FPlacing) {
        // The class is copied before SetPlacingClass clears the field, and cleared before the
        // component is created, so one press places one component.
        const QMetaObject* Class = FPlacing;
        SetPlacingClass(nullptr);
        CreateComponent(*Class, FormPos);
        return;
    }
    const Qt::KeyboardModifiers Mods = Event->modifiers();
    const bool Toggle = Mods & (Qt::ControlModifier | Qt::ShiftModifier);
    // Handles are tried before the component under the mouse, because a handle may lie over a
    // neighbour or the form itself. A press on one must start a resize without changing the
    // selection.
    if (Left && !Toggle) {
        if (const int Handle = HandleAt(FormPos); Handle >= 0) {
            FHandle = Handle;
            BeginGeometryGesture(TGesture::Resizing, FormPos, Selection().front());
            return;
        }
    }
    QObject* Component = ComponentAt(W);
    const std::vector<QObject*> Current = Selection();
    const bool Selected = std::find(Current.begin(), Current.end(), Component) != Current.end();
    // The root is never toggled: Ctrl or Shift on the form acts like a plain click and selects it
    // alone. A plain press on a component that is already selected changes nothing, so one of
    // several can be pressed without losing the rest.
    if (Toggle && Component != FRoot.data())
        Select(Component, true);
    else if (!Selected)
        Select(Component, false);
    // Tested after the selection is updated, so the menu opens for a component that has just been
    // pressed and handled as a selection click.
    if (Event->button() == Qt::RightButton) {
        ShowContextMenu(Component, Event->globalPosition().toPoint());
        return;
    }
    if (!Left || Toggle)
        return;
    FPressPos = FormPos;
    FPressed = Component;
    if (Component == FRoot.data()) {
        FGesture = TGesture::Banding;
        // The band is made once and then reused. It ignores the mouse, so it does not get in the
        // way of the widgets beneath it while it is shown.
        if (!FBand) {
            FBand = new QRubberBand(QRubberBand::Rectangle, FormWidget());
            FBand->setAttribute(Qt::WA_TransparentForMouseEvents);
        }
        FBand->setGeometry(QRect(FormPos, QSize()));
        FBand->show();
    } else {
        // Nothing moves yet: the press may turn out to be a click. MouseMoved starts the real move
        // once the mouse has travelled far enough.
        FGesture = TGesture::PendingMove;
    }
}

void TFormDesigner::MouseMoved(QWidget* W, QMouseEvent* Event) {
    const QPoint FormPos = W->mapTo(FormWidget(), Event->position().toPoint());
    if (!(Event->buttons() & Qt::LeftButton)) {
        // Over a grab handle the cursor tells which way it resizes.
        if (const int Handle = HandleAt(FormPos); Handle >= 0) {
            // FCursorWidget is the one widget whose cursor was changed. It is reset before another
            // takes its place, or the resize cursor would stay behind on it.
            if (FCursorWidget && FCursorWidget != W)
                FCursorWidget->unsetCursor();
            W->setCursor(GrabHandleCursor(Handle));
            FCursorWidget = W;
        } else if (FCursorWidget) {
            FCursorWidget->unsetCursor();
            FCursorWidget = nullptr;
        }
        return;
    }
    // Read afresh on each move, so Alt can be pressed or let go in the middle of a drag.
    const bool Snap = !(Event->modifiers() & Qt::AltModifier);
    switch (FGesture) {
    case TGesture::PendingMove:
        // Horizontal and vertical travel are added up. With a start distance of 10, a shift of (6,
        // 3) gives 9 and stays a click, while (6, 4) gives 10 and starts the drag.
        if ((FormPos - FPressPos).manhattanLength() < QApplication::startDragDistance())
            return;
        // A component shown by an icon is dragged by that icon, outside the geometry gesture. Its
        // start position must be stored before DragIconTo first moves it.
        if (QWidget* Icon = IconOf(FPressed)) {
            FGesture = TGesture::MovingIcon;
            FIconStart = Icon->pos();
            DragIconTo(FormPos, Snap);
            return;
        }
        {
            // The gesture begins at the press position, not the present one, so the travel used up
            // by the threshold belongs to the move.
            const QPoint Pressed = FPressPos;
            BeginGeometryGesture(TGesture::Moving, Pressed, FPressed);
        }
        DragTo(FormPos, Snap);
        return;
    case TGesture::MovingIcon:
        DragIconTo(FormPos, Snap);
        return;
    case TGesture::Moving:
    case TGesture::Resizing:
        DragTo(FormPos, Snap);
        return;
    case TGesture::Banding:
        // Dragging up or left gives a negative size: from (50, 50) to (20, 30) the width would be
        // -29. Normalizing swaps the edges.
        if (FBand)
            FBand->setGeometry(QRect(FPressPos, FormPos).normalized());
        return;
    case TGesture::None:
        return;
    }
}

void TFormDesigner::MouseReleased(const QPoint& FormPos) {
    const TGesture Gesture = FGesture;
    // Cleared before the gesture is finished, so code called from the endings below finds no
    // gesture in progress.
    FGesture = TGesture::None;
    switch (Gesture) {
    case TGesture::Moving:
        EndGeometryGesture(tr("Move"), &FormPos);
        return;
    case TGesture::Resizing:
        EndGeometryGesture(tr("Resize"));
        return;
    case TGesture::Banding:
        if (FBand) {
            const QRect Band = FBand->geometry();
            FBand->hide();
            // A click without a drag leaves a band of at most one pixel each way and keeps the
            // selection made by the press. One long side is enough, so a band of 1 by 40 still
            // selects.
            if (Band.width() > 1 || Band.height() > 1)
                SelectInBand(Band);
        }
        return;
    case TGesture::MovingIcon:
        EndIconMove();
        return;
    case TGesture::PendingMove:
    case TGesture::None:
        return;
    }
}

// The band selects what it touches among the components the form holds
// directly: its controls and the icons of non-visual components.
void TFormDesigner::SelectInBand(const QRect& Band) {
    std::vector<QObject*> Hit;
    for (Platform::TComponent* C : Components()) {
        // A control nested inside another fails the parent test, so the band does not pick it
        // through its container.
        auto* Control = dynamic_cast<Platform::TControl*>(C);
        if (Control && Control->Parent() == FRoot.data() && Control->Widget() &&
            BoundsOnForm(Control).intersects(Band))
            Hit.push_back(C);
        else if (QWidget* Icon = IconOf(C); Icon && Icon->geometry().intersects(Band))
            Hit.push_back(C);
    }
    SetSelection(Hit);
}

// These are the keys KeyPressed acts on. A key handled there but absent here could be taken by a
// window shortcut before it arrives as a key press.
bool TFormDesigner::IsDesignerKey(const QKeyEvent* Event) {
    switch (Event->key()) {
    case Qt::Key_Left:
    case Qt::Key_Right:
    case Qt::Key_Up:
    case Qt::Key_Down:
    case Qt::Key_Delete:
    case Qt::Key_Escape:
    case Qt::Key_Menu:
        return true;
    case Qt::Key_F10:
        // F10 without Shift, or with further modifiers, is left to the window.
        return Event->modifiers() == Qt::ShiftModifier;
    default:
        return Event->matches(QKeySequence::SelectAll);
    }
}

bool TFormDesigner::KeyPressed(QKeyEvent* Event) {
    if (Event->matches(QKeySequence::SelectAll)) {
        SelectAll();
        return true;
    }
    const Qt::KeyboardModifiers Mods = Event->modifiers();
    int Dx = 0, Dy = 0;
    switch (Event->key()) {
    case Qt::Key_Delete:
        DeleteSelection();
        return true;
    case Qt::Key_Menu:
        ShowSelectionMenu();
        return true;
    case Qt::Key_F10:
        if (Mods != Qt::ShiftModifier)
            return false;
        ShowSelectionMenu();
        return true;
    case Qt::Key_Escape:
        // Escape first gives up a pending placement; only with none pending does it move the
        // selection to the parent.
        if (FPlacing)
            SetPlacingClass(nullptr);
        else
            SelectParent();
        return true;
    case Qt::Key_Left:
        Dx = -1;
        break;
    case Qt::Key_Right:
        Dx = 1;
        break;
    case Qt::Key_Up:
        Dy = -1;
        break;
    case Qt::Key_Down:
        Dy = 1;
        break;
    default:
        return false;
    }
    // Ctrl+Left gives (-GridSize, 0) and a plain Down gives (0, 1). Shift does not alter the step;
    // it is passed on as a flag.
    const int Step = Mods & Qt::ControlModifier ? GridSize : 1;
    MoveSelection(Dx * Step, Dy * Step, Mods & Qt::ShiftModifier);
    return true;
}

// A class dragged from the palette is placed where it is dropped, whichever
// of the form's windows (a view's inner one) the drop reaches.
bool TFormDesigner::Dropping(QWidget* W, QEvent* Event) {
    // Drag enter and drag move events derive from QDropEvent, so one cast serves all three types
    // handled here.
    auto* Drop = static_cast<QDropEvent*>(Event);
    const QByteArray Name = Drop->mimeData()->data(QString::fromLatin1(ComponentClassMimeType));
    const QMetaObject* Class = Name.isEmpty() ? nullptr : DesignRegistry().FindComponentClass(Name);
    if (!Class)
        return false;
    // Enter and move must be accepted as well, or Qt would not deliver the drop. Data without a
    // known component class has already been turned away and passes on to the widget.
    Drop->acceptProposedAction();
    if (Event->type() == QEvent::Drop) {
        // Drops any class still waiting for a click, or the next press would place a second
        // component.
        SetPlacingClass(nullptr);
        CreateComponent(*Class, W->mapTo(FormWidget(), Drop->position().toPoint()));
    }
    return true;
}

void TFormDesigner::ShowContextMenu(QObject* Component, const QPoint& GlobalPos) {
    auto* C = qobject_cast<Platform::TComponent*>(Component);
    if (!C || Component == FRoot.data())
        return;
    // The menu's actions hold this editor by reference. That works because exec blocks until the
    // menu closes, and the editor, declared before the menu, is destroyed after it.
    std::unique_ptr<TComponentEditor> Editor = DesignRegistry().CreateComponentEditor(C, this);
    // The component editor's verbs come first, in its order, then the
    // designer's own entries.
    QMenu Menu;
    for (int I = 0; I < Editor->GetVerbCount(); ++I)
        Menu.addAction(Editor->GetVerb(I), [&Editor, I] {
            Platform::TControl::RunGuarded([&] { Editor->ExecuteVerb(I); });
        });
    if (!Menu.isEmpty())
        Menu.addSeparator();
    auto* Control = dynamic_cast<Platform::TControl*>(C);
    QAction* Front =
        Menu.addAction(tr("Bring to Front"), [this, Control] { BringToFront(Control); });
    QAction* Back = Menu.addAction(tr("Send to Back"), [this, Control] { SendToBack(Control); });
    // For a non-visual component Control is null; the disabled entries keep that null from
    // reaching BringToFront or SendToBack.
    Front->setEnabled(Control);
    Back->setEnabled(Control);
    Menu.exec(GlobalPos);
}

// The keyboard gives no mouse position, so the menu opens at the centre of the control or icon.
// With none or several selected there is no menu, and ShowContextMenu turns the root away.
void TFormDesigner::ShowSelectionMenu() {
    const std::vector<QObject*> Selected = Selection();
    if (Selected.size() != 1)
        return;
    QObject* C = Selected.front();
    if (auto* Control = dynamic_cast<Platform::TControl*>(C); Control && Control->Widget())
        ShowContextMenu(C, FormWidget()->mapToGlobal(BoundsOnForm(Control).center()));
    else if (QWidget* Icon = WidgetOf(C))
        ShowContextMenu(C, Icon->mapToGlobal(Icon->rect().center()));
}

void TFormDesigner::LeaveForm(bool Forward) {
    QWidget* Form = FormWidget();
    const auto Step = [Forward](QWidget* W) {
        return Forward ? W->nextInFocusChain() : W->previousInFocusChain();
    };
    // Walks the focus chain until it finds a widget that can take the focus by Tab: outside the
    // form, not a container of it, in the same window, visible and enabled. Coming back round to
    // the form means there is none, and the focus stays.
    for (QWidget* W = Step(Form); W && W != Form; W = Step(W))
        if (!OnForm(W) && !W->isAncestorOf(Form) && W->window() == Form->window() &&
            (W->focusPolicy() & Qt::TabFocus) && W->isVisibleTo(Form->window()) && W->isEnabled()) {
            W->setFocus(Forward ? Qt::TabFocusReason : Qt::BacktabFocusReason);
            return;
        }
}

void TFormDesigner::EditComponent(QObject* Component) {
    // Ends any gesture first, so mouse moves after the editor has run do not drag the component.
    FGesture = TGesture::None;
    auto* C = qobject_cast<Platform::TComponent*>(Component);
    if (!C || Component == FRoot.data())
        return;
    // The double-clicked component is the one the property grid shows.
    if (Selection() != std::vector<QObject*>{Component})
        Select(Component);
    Platform::TControl::RunGuarded(
        [&] { DesignRegistry().CreateComponentEditor(C, this)->Edit(); });
}

} // namespace QV::Ide
