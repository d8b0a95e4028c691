/*
 * Gives every control its widget, its place in a parent and a message procedure. An event filter
 * on the widget turns key, focus and double-click events into messages and sends them through
 * FWindowProc; an event reaches the widget only if its message got as far as TControl::WndProc,
 * which reports this through FDefaultReached. Containers keep their children in insertion order
 * and derive both layout and tab order from it. Changes to a child's alignment, margins or
 * visibility lead back to the parent's AlignControls. Widgets are held by guarded pointers,
 * because a parent window may destroy them before their controls.
 */
#include "platform/controls/Controls.h"

#include "platform/controls/Forms.h"

#include <QAbstractScrollArea>
#include <QApplication>
#include <QHash>
#include <QKeyEvent>
#include <QMetaClassInfo>
#include <QWidget>
#include <algorithm>

namespace Platform {
namespace {

// Qt's codes for letters and digits are their upper-case ASCII codes and pass unchanged. Function
// keys are shifted as a block, so F5 becomes VK_F1 + 4. A key without a counterpart gives 0.
quint16 KeyToVirtualKey(int Key) {
    if (Key >= Qt::Key_A && Key <= Qt::Key_Z)
        return quint16(Key);
    if (Key >= Qt::Key_0 && Key <= Qt::Key_9)
        return quint16(Key);
    if (Key >= Qt::Key_F1 && Key <= Qt::Key_F24)
        return quint16(VK_F1 + (Key - Qt::Key_F1));
    switch (Key) {
    case Qt::Key_Return:
    case Qt::Key_Enter:
        return VK_RETURN;
    case Qt::Key_Escape:
        return VK_ESCAPE;
    case Qt::Key_Tab:
    case Qt::Key_Backtab:
        return VK_TAB;
    case Qt::Key_Backspace:
        return VK_BACK;
    case Qt::Key_Space:
        return VK_SPACE;
    case Qt::Key_Insert:
        return VK_INSERT;
    case Qt::Key_Delete:
        return VK_DELETE;
    case Qt::Key_Home:
        return VK_HOME;
    case Qt::Key_End:
        return VK_END;
    case Qt::Key_PageUp:
        return VK_PRIOR;
    case Qt::Key_PageDown:
        return VK_NEXT;
    case Qt::Key_Left:
        return VK_LEFT;
    case Qt::Key_Up:
        return VK_UP;
    case Qt::Key_Right:
        return VK_RIGHT;
    case Qt::Key_Down:
        return VK_DOWN;
    case Qt::Key_Shift:
        return VK_SHIFT;
    case Qt::Key_Control:
        return VK_CONTROL;
    case Qt::Key_Alt:
        return VK_MENU;
    default:
        return 0;
    }
}

} // namespace

TShiftState ShiftStateOf(Qt::KeyboardModifiers Modifiers) {
    TShiftState S;
    if (Modifiers & Qt::ShiftModifier)
        S << ssShift;
    if (Modifiers & Qt::AltModifier)
        S << ssAlt;
    if (Modifiers & Qt::ControlModifier)
        S << ssCtrl;
    return S;
}

quint16 VirtualKeyOf(const QKeyEvent* Event) {
    return KeyToVirtualKey(Event->key());
}

namespace {

QHash<const QWidget*, TControl*>& ControlsByWindow() {
    static QHash<const QWidget*, TControl*> Controls;
    return Controls;
}

} // namespace

QStringList PublishedEvents(const QMetaObject& Class) {
    QStringList Events;
    // The count includes the class infos of base classes, which come first, so inherited events
    // lead the list and a name that is declared again is kept once.
    for (int I = 0; I < Class.classInfoCount(); ++I)
        if (QByteArrayView(Class.classInfo(I).name()) == "Events")
            for (const QString& Event :
                 QString::fromLatin1(Class.classInfo(I).value()).split(u' ', Qt::SkipEmptyParts))
                if (!Events.contains(Event))
                    Events << Event;
    return Events;
}

TControl* FindControl(const QWidget* W) {
    // A widget that no control was built on, such as an inner part of one, gives nullptr.
    return ControlsByWindow().value(W);
}

TControl::TControl(TComponent* AOwner, QWidget* AWidget) : TComponent(AOwner), FWidget(AWidget) {
    FWindowProc = TWndMethod::Of<TControl, &TControl::DefaultWndProc>(this);
    FWidget->installEventFilter(this);
    ControlsByWindow().insert(AWidget, this);
    // The window may go before the control (with a parent window): its key
    // goes with it, so that a new window at the same address is not taken
    // for this control's.
    connect(AWidget, &QObject::destroyed, this, [this, AWidget] {
        // The captured address serves only as a key here and is not dereferenced, as the widget is
        // being destroyed.
        if (ControlsByWindow().value(AWidget) == this)
            ControlsByWindow().remove(AWidget);
    });
}

TControl::~TControl() {
    if (FWidget && ControlsByWindow().value(FWidget) == this)
        ControlsByWindow().remove(FWidget);
    // The parent forgets the control before the widget is deleted, so that the new layout no
    // longer touches it.
    if (FParent)
        FParent->RemoveControl(this);
    if (FWidget) {
        // Destroying a widget can send it events; without the filter they no longer reach a
        // control that is half gone.
        FWidget->removeEventFilter(this);
        delete FWidget.data();
    }
}

void TControl::SetParent(TWinControl* AParent) {
    if (AParent == FParent)
        return;
    if (FParent)
        FParent->RemoveControl(this);
    FParent = AParent;
    if (FParent) {
        FWidget->setParent(FParent->ClientWidget());
        // Qt hides a widget when it gets a new parent, so the control's own setting is applied
        // again. InsertControl comes last because it may lay out the widget, which must be inside
        // the client area by then.
        FWidget->setVisible(FVisible);
        FParent->InsertControl(this);
    } else {
        FWidget->setParent(nullptr);
    }
}

void TControl::RequestParentAlign() {
    if (FParent)
        FParent->AlignControls();
}

void TControl::SetAlign(TAlign Value) {
    FAlign = Value;
    RequestParentAlign();
}

void TControl::SetAlignWithMargins(bool Value) {
    FAlignWithMargins = Value;
    RequestParentAlign();
}

void TControl::SetMargins(int L, int T, int R, int B) {
    FMargins = {L, T, R, B};
    // Giving margins also switches them on; without this flag the layout ignores them.
    FAlignWithMargins = true;
    RequestParentAlign();
}

int TControl::Left() const {
    return FWidget->x();
}
int TControl::Top() const {
    return FWidget->y();
}
int TControl::Width() const {
    return FWidget->width();
}
int TControl::Height() const {
    return FWidget->height();
}

void TControl::SetBounds(int ALeft, int ATop, int AWidth, int AHeight) {
    // Negative sizes become 0, so callers may pass the result of a subtraction unchecked.
    FWidget->setGeometry(ALeft, ATop, std::max(0, AWidth), std::max(0, AHeight));
    // Aligned siblings share what the aligned controls leave; a control
    // without alignment takes nothing from them, so moving it lays out nothing.
    if (FAlign != TAlign::alNone)
        RequestParentAlign();
}

void TControl::SetLeft(int Value) {
    SetBounds(Value, Top(), Width(), Height());
}
void TControl::SetTop(int Value) {
    SetBounds(Left(), Value, Width(), Height());
}
void TControl::SetWidth(int Value) {
    SetBounds(Left(), Top(), Value, Height());
}
void TControl::SetHeight(int Value) {
    SetBounds(Left(), Top(), Width(), Value);
}

void TControl::SetVisible(bool Value) {
    FVisible = Value;
    // A widget without a parent would pop up as a window of its own. The wish is only remembered
    // then, and SetParent applies it.
    if (FParent || !FWidget->isWindow())
        FWidget->setVisible(Value);
    RequestParentAlign();
}

// The control's own setting: one inside a disabled container stays enabled,
// and is stored so, since it works again once the container does.
bool TControl::Enabled() const {
    // Qt sets this attribute for an explicit setEnabled(false), not when a parent's state is
    // inherited.
    return !FWidget->testAttribute(Qt::WA_ForceDisabled);
}
void TControl::SetEnabled(bool Value) {
    FWidget->setEnabled(Value);
}

void TControl::SetHint(const String& Value) {
    FHint = Value;
    // The short hint is the part before a bar; the long one is for status lines.
    FWidget->setToolTip(FShowHint ? Value.section(QLatin1Char('|'), 0, 0) : String());
}

void TControl::SetShowHint(bool Value) {
    FShowHint = Value;
    SetHint(FHint);
}

void TControl::SetColor(TColor Value) {
    FColor = Value;
    FColorSet = true;
    ApplyColor();
}

void TControl::SetFont(const TFont& Value) {
    // The comparison needs the old font, so it comes before the assignment. Once a colour has been
    // chosen the flag stays set, and choosing the first colour again is still applied.
    FFontColorSet = FFontColorSet || Value.Color != FFont.Color;
    FFont = Value;
    QFont F = FWidget->font();
    // An unset name or height goes back to the parent's, so that a font
    // set and then unset (undone, say) looks as it did before.
    const QFont Inherited =
        FWidget->parentWidget() ? FWidget->parentWidget()->font() : QApplication::font(FWidget);
    if (!Value.Name.isEmpty())
        F.setFamilies({Value.Name, QStringLiteral("DejaVu Sans")});
    else
        F.setFamilies(Inherited.families().isEmpty() ? QStringList{Inherited.family()}
                                                     : Inherited.families());
    if (Value.Height > 0)
        F.setPixelSize(Value.Height);
    else if (Inherited.pixelSize() > 0)
        F.setPixelSize(Inherited.pixelSize());
    else
        F.setPointSizeF(Inherited.pointSizeF());
    F.setBold(Value.Style & int(TFontStyle::fsBold));
    F.setItalic(Value.Style & int(TFontStyle::fsItalic));
    F.setUnderline(Value.Style & int(TFontStyle::fsUnderline));
    F.setStrikeOut(Value.Style & int(TFontStyle::fsStrikeOut));
    FWidget->setFont(F);
    // Until a font colour is chosen the palette is left alone and keeps following the parent's.
    if (FFontColorSet)
        ApplyFontColor();
}

// Scroll areas (lists, views, edits) fill their viewport from the base
// colour, so the control's colour goes there too.
void TControl::ApplyColor() {
    QPalette P = FWidget->palette();
    P.setColor(FWidget->backgroundRole(), ToQColor(FColor));
    if (qobject_cast<QAbstractScrollArea*>(FWidget.data()))
        P.setColor(QPalette::Base, ToQColor(FColor));
    FWidget->setPalette(P);
    FWidget->setAutoFillBackground(true);
}

void TControl::ApplyFontColor() {
    QPalette P = FWidget->palette();
    const QColor C = ToQColor(FFont.Color);
    for (QPalette::ColorRole Role : {QPalette::WindowText, QPalette::Text, QPalette::ButtonText})
        P.setColor(Role, C);
    FWidget->setPalette(P);
}

void TControl::SysColorsChanged() {
    // Only colours that were set on this control are converted and applied again; others come with
    // the inherited palette.
    if (FColorSet)
        ApplyColor();
    if (FFontColorSet)
        ApplyFontColor();
    Invalidate();
}

void TControl::SetTabOrder(int Value) {
    FTabOrder = Value;
    if (FParent)
        FParent->UpdateTabOrder();
}

LRESULT TControl::Perform(quint32 Msg, WPARAM WParam, LPARAM LParam) {
    TMessage M{Msg, WParam, LParam, 0};
    bool Unused = false;
    // A message sent from inside an event handler also ends in WndProc. Without a flag of its own
    // it would mark the outer event as having reached the default, and an event the handler meant
    // to swallow would go on to the widget. The guard puts the outer flag back even when the
    // procedure throws; the exception itself goes on to the caller.
    bool* Outer = std::exchange(FDefaultReached, &Unused);
    struct Restore {
        bool*& Slot;
        bool* Value;
        ~Restore() { Slot = Value; }
    } Guard{FDefaultReached, Outer};
    FWindowProc(M);
    return M.Result;
}

void TControl::Invalidate() {
    FWidget->update();
}

void TControl::Repaint() {
    FWidget->repaint();
}

// The focus within the control's window counts, also while another window
// is active: keys reach the control as soon as its window is active again.
bool TControl::Focused() const {
    return FWidget->window()->focusWidget() == FWidget;
}

void TControl::SetFocus() {
    FWidget->setFocus(Qt::OtherFocusReason);
}

bool TControl::CanFocus() const {
    return FWidget->isVisible() && FWidget->isEnabled();
}

// Wraps handlers that Qt calls: an exception must not travel through Qt's event code, so it ends
// at the application's handler. Only Exception and std::exception are caught; the first has its
// own branch so that it arrives unchanged.
void TControl::RunGuarded(const std::function<void()>& Fn) {
    try {
        Fn();
    } catch (const Exception& E) {
        Application()->HandleException(E);
    } catch (const std::exception& E) {
        Application()->HandleException(Exception(String::fromUtf8(E.what())));
    }
}

void TControl::Click() {
    if (OnClick)
        OnClick(this);
}

void TControl::DblClick() {
    if (OnDblClick)
        OnDblClick(this);
}

void TControl::WndProc(TMessage& Message) {
    if (Message.Msg == WM_LBUTTONDBLCLK)
        DblClick();
    // Reaching this point means that nobody kept the message back. An override or a replaced
    // window procedure swallows an event by not passing it on to here. The pointer is null when
    // the call comes from neither Perform nor DispatchEvent.
    if (FDefaultReached)
        *FDefaultReached = true;
}

// Returns false for events that have no message; DispatchEvent then lets them through untouched.
bool TControl::EventToMessage(QEvent* Event, TMessage& Message) {
    switch (Event->type()) {
    case QEvent::KeyPress:
    case QEvent::KeyRelease: {
        auto* Key = static_cast<QKeyEvent*>(Event);
        Message.Msg = Event->type() == QEvent::KeyPress ? WM_KEYDOWN : WM_KEYUP;
        Message.WParam = VirtualKeyOf(Key);
        // The modifiers travel in LParam, beside the key in WParam.
        Message.LParam = ShiftStateToKeyData(ShiftStateOf(Key->modifiers()));
        return true;
    }
    case QEvent::MouseButtonDblClick:
        Message.Msg = WM_LBUTTONDBLCLK;
        return true;
    case QEvent::FocusIn:
        Message.Msg = WM_SETFOCUS;
        return true;
    case QEvent::FocusOut:
        Message.Msg = WM_KILLFOCUS;
        return true;
    default:
        return false;
    }
}

// Sends the event through the window procedure and returns true when the widget must not see it.
// The flag is local to this call and the outer one is put back afterwards, so events may nest.
bool TControl::DispatchEvent(QEvent* Event) {
    TMessage M;
    if (!EventToMessage(Event, M))
        return false;
    bool Reached = false;
    bool* Outer = std::exchange(FDefaultReached, &Reached);
    bool Failed = false;
    try {
        FWindowProc(M);
    } catch (const Exception& E) {
        Failed = true;
        Application()->HandleException(E);
    } catch (const std::exception& E) {
        Failed = true;
        Application()->HandleException(Exception(String::fromUtf8(E.what())));
    }
    FDefaultReached = Outer;
    // A handler that threw has left its work unfinished, so the widget does not act on the event
    // either.
    return Failed || !Reached;
}

bool TControl::eventFilter(QObject* Watched, QEvent* Event) {
    // A container also filters its client widget, whose events must not become messages of this
    // control.
    if (Watched == FWidget && DispatchEvent(Event))
        return true;
    return TComponent::eventFilter(Watched, Event);
}

TWinControl::TWinControl(TComponent* AOwner, QWidget* AWidget, QWidget* AClient)
    : TControl(AOwner, AWidget), FClient(AClient ? AClient : AWidget) {
    // A separate client widget needs its own filter so that its resizing is noticed; when both are
    // the same, the filter set by TControl does.
    if (FClient != AWidget)
        FClient->installEventFilter(this);
}

// Runs before TControl's destructor deletes the widget. The children are detached here, so their
// own destructors do not call RemoveControl on a parent that is gone.
TWinControl::~TWinControl() {
    // The children's widgets go with this control's widget.
    for (TControl* C : FControls)
        C->FParent = nullptr;
}

// A control placed where it stands (alNone) moves no other control, and one
// outside the tab order changes no order: a form of many such controls is
// filled in time in proportion to their number.
bool TWinControl::Realigns(const TControl* Control) const {
    return Control->Align() != TAlign::alNone;
}

void TWinControl::InsertControl(TControl* AControl) {
    FControls.push_back(AControl);
    if (Realigns(AControl))
        AlignControls();
    if (AControl->TabOrder() >= 0)
        UpdateTabOrder();
}

void TWinControl::RemoveControl(TControl* AControl) {
    // This also runs from the control's destructor, when only its TControl part is left: Realigns
    // may ask for no more than that, and the control must be off the list before the layout.
    std::erase(FControls, AControl);
    if (Realigns(AControl))
        AlignControls();
}

void TWinControl::SysColorsChanged() {
    TControl::SysColorsChanged();
    for (TControl* C : FControls)
        C->SysColorsChanged();
}

void TWinControl::UpdateTabOrder() {
    std::vector<TControl*> Ordered;
    for (TControl* C : FControls)
        if (C->TabOrder() >= 0)
            Ordered.push_back(C);
    // Equal values keep their insertion order. Controls C, A, B with orders 2, 0, 1 are sorted to
    // A, B, C and then linked pairwise, A to B and B to C.
    std::stable_sort(Ordered.begin(), Ordered.end(),
                     [](TControl* A, TControl* B) { return A->TabOrder() < B->TabOrder(); });
    for (std::size_t I = 1; I < Ordered.size(); ++I)
        QWidget::setTabOrder(Ordered[I - 1]->Widget(), Ordered[I]->Widget());
}

// Lays the children out as the platform does: top, bottom, left and right
// aligned controls take their strips from the outside in, in the order they
// were inserted; a client-aligned control fills what is left.
void TWinControl::AlignControls() {
    // A form frees its window before its components: a child created before
    // this control outlives the window that it would be laid out in.
    if (FAligning || !FClient)
        return;
    // Moving children can bring resize and layout events back to this method through the filter;
    // the flag ends such a nested call at once.
    FAligning = true;
    QRect Rect = ClientWidget()->contentsRect();
    auto Place = [](TControl* C, QRect R) {
        if (C->AlignWithMargins()) {
            const TMargins& M = C->Margins();
            R.adjust(M.Left, M.Top, -M.Right, -M.Bottom);
        }
        C->Widget()->setGeometry(R.x(), R.y(), std::max(0, R.width()), std::max(0, R.height()));
    };
    // The strip a control takes includes its margins, which Place removes again: a height of 20
    // with margins of 3 above and below takes 26, and the control still gets 20.
    auto Outer = [](TControl* C, bool Horizontal) {
        const int Size = Horizontal ? C->Width() : C->Height();
        if (!C->AlignWithMargins())
            return Size;
        const TMargins& M = C->Margins();
        return Size + (Horizontal ? M.Left + M.Right : M.Top + M.Bottom);
    };
    // The order of the passes gives top and bottom strips the full width, even when a left-aligned
    // control was inserted before them.
    for (TAlign A :
         {TAlign::alTop, TAlign::alBottom, TAlign::alLeft, TAlign::alRight, TAlign::alClient}) {
        for (TControl* C : FControls) {
            if (C->Align() != A || !C->Visible())
                continue;
            switch (A) {
            case TAlign::alTop: {
                const int H = Outer(C, false);
                Place(C, QRect(Rect.left(), Rect.top(), Rect.width(), H));
                Rect.setTop(Rect.top() + H);
                break;
            }
            case TAlign::alBottom: {
                const int H = Outer(C, false);
                // QRect::bottom() is the last row inside, hence the + 1: with a bottom of 79 and a
                // strip of 10 the strip starts at 70, and the rest ends at 69. The right edge
                // works the same way.
                Place(C, QRect(Rect.left(), Rect.bottom() + 1 - H, Rect.width(), H));
                Rect.setBottom(Rect.bottom() - H);
                break;
            }
            case TAlign::alLeft: {
                const int W = Outer(C, true);
                Place(C, QRect(Rect.left(), Rect.top(), W, Rect.height()));
                Rect.setLeft(Rect.left() + W);
                break;
            }
            case TAlign::alRight: {
                const int W = Outer(C, true);
                Place(C, QRect(Rect.right() + 1 - W, Rect.top(), W, Rect.height()));
                Rect.setRight(Rect.right() - W);
                break;
            }
            case TAlign::alClient:
                // The remaining rectangle is not reduced, so several client-aligned controls lie
                // on top of each other.
                Place(C, Rect);
                break;
            case TAlign::alNone:
                break;
            }
        }
    }
    FAligning = false;
}

bool TWinControl::eventFilter(QObject* Watched, QEvent* Event) {
    // The layout does not consume the event; it still goes on to the filter below.
    if (Watched == FClient &&
        (Event->type() == QEvent::Resize || Event->type() == QEvent::LayoutRequest))
        AlignControls();
    return TControl::eventFilter(Watched, Event);
}

LRESULT SendMessageW(HWND Wnd, quint32 Msg, WPARAM WParam, LPARAM LParam) {
    // A window handle is the control itself here, and a null one gives 0.
    return Wnd ? Wnd->Perform(Msg, WParam, LParam) : 0;
}

bool InvalidateRect(HWND Wnd, const TRect* Rect, bool) {
    if (!Wnd || !Wnd->Widget())
        return false;
    // The platform's right and bottom edges lie just outside the rectangle, while QRect built from
    // two points includes both. A TRect of 0, 0, 10, 10 becomes the points (0, 0) and (9, 9),
    // which is 10 by 10 pixels.
    if (Rect)
        Wnd->Widget()->update(
            QRect(QPoint(Rect->Left, Rect->Top), QPoint(Rect->Right - 1, Rect->Bottom - 1)));
    else
        Wnd->Widget()->update();
    return true;
}

} // namespace Platform
