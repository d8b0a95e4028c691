// Controls: every control owns one Qt widget and routes the widget's events
// through a replaceable message handler (WindowProc) before Qt handles them.
#pragma once

#include "platform/core/Classes.h"
#include "platform/core/Graphics.h"
#include "platform/core/Messages.h"

#include <QPointer>
#include <QRect>
#include <vector>

#include <QWidget>
class QEvent;
class QKeyEvent;

namespace Platform {

class TControl;
class TWinControl;

// A method pointer for message handlers: code and object, comparable, so a
// handler can tell whether it is still the installed one.
struct TWndMethod {
    void* Object = nullptr;
    void (*Code)(void*, TMessage&) = nullptr;

    void operator()(TMessage& M) const { Code(Object, M); }
    explicit operator bool() const { return Code != nullptr; }
    bool operator==(const TWndMethod&) const = default;

    template <class T, void (T::*Method)(TMessage&)> static TWndMethod Of(T* Obj) {
        return {Obj, [](void* O, TMessage& M) { (static_cast<T*>(O)->*Method)(M); }};
    }
};

// The platform's window handle: the control whose window it is.
using HWND = TControl*;

struct TRect {
    int Left = 0, Top = 0, Right = 0, Bottom = 0;
};

// A key press for a handler; setting Key to 0 keeps it from the control.
using TKeyEvent = std::function<void(TObject* Sender, quint16& Key, TShiftState Shift)>;
// A typed character, before the control takes it; setting Key to 0 drops it.
using TKeyPressEvent = std::function<void(TObject* Sender, QChar& Key)>;

enum class TAlign { alNone, alTop, alBottom, alLeft, alRight, alClient };

struct TMargins {
    int Left = 3, Top = 3, Right = 3, Bottom = 3;
};

enum class TFontStyle { fsBold = 1, fsItalic = 2, fsUnderline = 4, fsStrikeOut = 8 };

// Font settings: pixel height, family, colour and style bits.
struct TFont {
    Q_GADGET
    Q_PROPERTY(QString Name MEMBER Name)
    Q_PROPERTY(int Height MEMBER Height)
    Q_PROPERTY(int Color MEMBER Color)
    Q_PROPERTY(int Style MEMBER Style)
public:
    String Name;
    int Height = 0; // pixels; 0 keeps the parent's
    TColor Color = clWindowText;
    int Style = 0;

    friend bool operator==(const TFont&, const TFont&) = default;
};

// Position, size, font and the rest that a designer shows and stores are
// published; what a form's layout decides (alignment, margins) is not.
class TControl : public TComponent {
    Q_OBJECT
    Q_CLASSINFO("Events", "OnClick OnDblClick")
    Q_PROPERTY(int Left READ Left WRITE SetLeft)
    Q_PROPERTY(int Top READ Top WRITE SetTop)
    Q_PROPERTY(int Width READ Width WRITE SetWidth)
    Q_PROPERTY(int Height READ Height WRITE SetHeight)
    Q_PROPERTY(bool Enabled READ Enabled WRITE SetEnabled)
    Q_PROPERTY(QString Hint READ Hint WRITE SetHint)
    Q_PROPERTY(bool ShowHint READ ShowHint WRITE SetShowHint)
    Q_PROPERTY(int Color READ Color WRITE SetColor)
    Q_PROPERTY(Platform::TFont Font READ Font WRITE SetFont)
public:
    // AWidget becomes the control's window; the control deletes it.
    TControl(TComponent* AOwner, QWidget* AWidget);
    ~TControl() override;

    // The Qt widget behind the control (for stand-ins and tests).
    QWidget* Widget() const { return FWidget; }
    HWND Handle() { return this; }

    TWinControl* Parent() const { return FParent; }
    virtual void SetParent(TWinControl* AParent);

    TAlign Align() const { return FAlign; }
    void SetAlign(TAlign Value);
    bool AlignWithMargins() const { return FAlignWithMargins; }
    void SetAlignWithMargins(bool Value);
    const TMargins& Margins() const { return FMargins; }
    void SetMargins(int L, int T, int R, int B);

    int Left() const;
    int Top() const;
    int Width() const;
    int Height() const;
    void SetBounds(int ALeft, int ATop, int AWidth, int AHeight);
    void SetLeft(int Value);
    void SetTop(int Value);
    void SetWidth(int Value);
    void SetHeight(int Value);

    bool Visible() const { return FVisible; }
    void SetVisible(bool Value);
    bool Enabled() const;
    void SetEnabled(bool Value);

    String Hint() const { return FHint; }
    void SetHint(const String& Value);
    bool ShowHint() const { return FShowHint; }
    void SetShowHint(bool Value);

    virtual String Caption() const { return FCaption; }
    virtual void SetCaption(const String& Value) { FCaption = Value; }

    TColor Color() const { return FColor; }
    virtual void SetColor(TColor Value);
    const TFont& Font() const { return FFont; }
    // A font colour other than the default applies to the control's text;
    // until then the text follows the window's palette.
    virtual void SetFont(const TFont& Value);
    // The system colours changed: colours set on the control are resolved
    // again and it repaints.
    virtual void SysColorsChanged();

    int TabOrder() const { return FTabOrder; }
    void SetTabOrder(int Value);

    TWndMethod WindowProc() const { return FWindowProc; }
    void SetWindowProc(TWndMethod Value) { FWindowProc = Value; }
    // Sends a message through WindowProc and returns its result.
    LRESULT Perform(quint32 Msg, WPARAM WParam = 0, LPARAM LParam = 0);

    void Invalidate();
    void Repaint();
    bool Focused() const;
    virtual void SetFocus();
    bool CanFocus() const;

    TNotifyEvent OnClick;
    TNotifyEvent OnDblClick;

    // Runs an event handler; an exception goes to the application's report.
    static void RunGuarded(const std::function<void()>& Fn);

protected:
    // The control's own message handling. The base lets Qt do its default for
    // messages that came from a Qt event; subclasses handle theirs first.
    virtual void WndProc(TMessage& Message);
    // Maps a Qt event of the widget to a message; false when none applies.
    virtual bool EventToMessage(QEvent* Event, TMessage& Message);
    // Routes an event of another widget of this control (a viewport, say)
    // through WindowProc; true when the handler consumed it.
    bool DispatchEvent(QEvent* Event);
    bool eventFilter(QObject* Watched, QEvent* Event) override;
    virtual void Click();
    virtual void DblClick();
    void RequestParentAlign();

private:
    friend class TWinControl;
    void DefaultWndProc(TMessage& M) { WndProc(M); }
    void ApplyColor();
    void ApplyFontColor();

    QPointer<QWidget> FWidget;
    TWinControl* FParent = nullptr;
    TAlign FAlign = TAlign::alNone;
    bool FAlignWithMargins = false;
    TMargins FMargins;
    bool FVisible = true;
    String FHint;
    bool FShowHint = false;
    String FCaption;
    TColor FColor = clBtnFace;
    bool FColorSet = false;
    TFont FFont;
    bool FFontColorSet = false;
    int FTabOrder = -1;
    TWndMethod FWindowProc;
    // Set while a message from a Qt event runs; the default handler marks it.
    bool* FDefaultReached = nullptr;
};

// A control that holds other controls and lays them out by their alignment.
class TWinControl : public TControl {
    Q_OBJECT
public:
    // AClient, when given, is the widget inside AWidget that holds the children.
    TWinControl(TComponent* AOwner, QWidget* AWidget, QWidget* AClient = nullptr);
    ~TWinControl() override;

    // The widget that child controls are placed in.
    QWidget* ClientWidget() const { return FClient; }
    const std::vector<TControl*>& Controls() const { return FControls; }
    virtual void AlignControls();
    // Whether inserting or removing Control moves others: only an aligned
    // one does here, every button does on a tool bar.
    virtual bool Realigns(const TControl* Control) const;
    void InsertControl(TControl* AControl);
    void RemoveControl(TControl* AControl);
    void UpdateTabOrder();
    // Passes the change on to every child control.
    void SysColorsChanged() override;

protected:
    bool eventFilter(QObject* Watched, QEvent* Event) override;

private:
    QPointer<QWidget> FClient;
    std::vector<TControl*> FControls;
    bool FAligning = false;
};

// The events a class publishes (its "Events" class information, of its own
// and of its ancestors), base classes' first: what a designer binds code
// handlers to.
QStringList PublishedEvents(const QMetaObject& Class);

// The control whose window W is; nullptr when W is no control's.
TControl* FindControl(const QWidget* W);

// Qt's modifier and key codes in the platform's terms.
TShiftState ShiftStateOf(Qt::KeyboardModifiers Modifiers);
quint16 VirtualKeyOf(const QKeyEvent* Event);

// Sends a message to a window's handler, as the platform's SendMessage does.
LRESULT SendMessageW(HWND Wnd, quint32 Msg, WPARAM WParam, LPARAM LParam);
// Marks a rectangle of a window (the whole window for nullptr) for repaint.
bool InvalidateRect(HWND Wnd, const TRect* Rect, bool Erase);

} // namespace Platform
