// The form designer: the designed form, its selection, its undo history
// and its modified state. The mouse and keys on the form select, place,
// move and resize components instead of reaching them.
#pragma once

#include "ide/DesignSnapshot.h"
#include "ide/Designer.h"
#include "ide/DesignerCommands.h"
#include "platform/controls/Forms.h"

#include <QObject>
#include <QPointer>
#include <QRect>
#include <functional>
#include <map>
#include <memory>
#include <set>
#include <vector>

class QDropEvent;
class QKeyEvent;
class QMouseEvent;
class QRubberBand;
class QUndoStack;
class QWidget;

namespace QV::Ide {

namespace Internal {
class TComponentsCommand;
class TEventHandlerCommand;
class TMethodCommand;
class TStackingCommand;
class TReparentCommand;
class TValuesCommand;
} // namespace Internal

class TFormDesigner : public QObject, public IDesigner {
    Q_OBJECT
public:
    // The designer works on ARoot's window, which the caller places.
    explicit TFormDesigner(Platform::TForm* ARoot, QObject* Parent = nullptr);
    ~TFormDesigner() override;

    Platform::TComponent* GetRoot() const override { return FRoot; }
    void Modified() override;
    // Runs Change, which may change values of Objects whether selected or
    // not (Find in HTML's Replace All), and makes what it changed one undo
    // step named Text; none when nothing changed.
    void ChangeValues(const std::vector<QObject*>& Objects, const QString& Text,
                      const std::function<void()>& Change);
    QVariant GetInheritedValue(QObject* Component, const String& PropName) const override;
    void SelectComponent(QObject* Component) override { Select(Component); }
    String GetEventHandler(QObject* Component, const String& Event) const override;
    void SetEventHandler(QObject* Component, const String& Event, const String& Method) override;
    bool MethodExists(const String& Name) const override;
    void CreateMethod(const String& Name) override;
    void ShowMethod(const String& Name) override;
    void BeginTyping() override;
    void EndTyping() override;

    // The mime type of a palette drag: the class name of the component to place.
    static constexpr const char* ComponentClassMimeType = "application/x-qv-component-class";
    // The grid that dragging snaps to (Alt held: no snapping) and Ctrl+arrow moves by.
    static constexpr int GridSize = 8;

    // Changed since MarkSaved (or since the start), following undo and redo
    // back to the saved state.
    bool IsModified() const;
    // The current state is the saved one.
    void MarkSaved();
    // The current state is not saved anywhere (a form recovered from a copy):
    // no undo leads back to a saved state.
    void MarkUnsaved();
    // The bound handlers of a component's events, by event name.
    std::map<String, String> EventHandlers(QObject* Component) const;
    // The names of the code methods, sorted.
    const std::set<String>& Methods() const { return FMethods; }
    // Every designer operation is one step here.
    QUndoStack& UndoStack() const { return *FUndo; }

    // The components on the form, in the order it holds them (what undo puts
    // back comes last).
    std::vector<Platform::TComponent*> Components() const;
    Platform::TComponent* FindComponent(const String& Name) const;

    std::vector<QObject*> Selection() const;
    // Selects Component alone, or with Add toggles it in the selection.
    void Select(QObject* Component, bool Add = false);
    // Selects Components (the form when none).
    void SetSelection(const std::vector<QObject*>& Components);
    // Ctrl+A: every component on the form.
    void SelectAll();
    // Escape: the parent of the selected component (the form at the top).
    void SelectParent();
    // Records the current values of every component's properties as the
    // inherited state that "Revert to inherited" returns to.
    void RecordInheritedValues();
    // The component under a widget of the form (the form itself when none).
    QObject* ComponentAt(QWidget* W) const;
    // The widget that stands for a component on the form: its control's, or
    // the icon of a non-visual component; nullptr when none.
    QWidget* WidgetOf(QObject* Component) const;
    // Shows the non-visual components that have no icon yet as icons on the
    // form; call after the form's components exist.
    void ShowNonVisualComponents();

    // Takes components just created on the form (owned by the root, named,
    // placed) into the design: they become the selection and the form is
    // modified.
    void InsertComponents(const std::vector<Platform::TComponent*>& Created);
    // Removes components, and the controls they hold, from the form; the form
    // is selected afterwards. Undo puts them back as they were.
    void DeleteComponents(const std::vector<Platform::TComponent*>& Doomed);
    void DeleteSelection();

    // The class a click on the form places next; nullptr to select instead.
    const QMetaObject* PlacingClass() const { return FPlacing; }
    void SetPlacingClass(const QMetaObject* Class);
    // Creates a component of Class at a point of the form, in the container
    // control under it, with the default name and size; one undo step.
    Platform::TComponent* CreateComponent(const QMetaObject& Class, const QPoint& FormPos);
    // Creates a component of Class on the form at the first place on the
    // grid where its control covers no other (the keyboard's way to place).
    Platform::TComponent* PlaceComponent(const QMetaObject& Class);
    // The class name without its "T" and the lowest number free on the form.
    String UniqueName(const QMetaObject& Class) const;

    // Moves the selected controls by Dx, Dy, or resizes them by as much;
    // one undo step.
    void MoveSelection(int Dx, int Dy, bool Resize = false);
    void BringToFront(Platform::TControl* Control);
    // Whether a control holds the controls placed, dropped or pasted on it.
    static bool HoldsControls(const QObject* Control);
    void SendToBack(Platform::TControl* Control);

signals:
    void SelectionChanged();
    // The form changed: an edit, an undo or a redo.
    void Changed();
    // IsModified may have changed.
    void ModifiedChanged();
    // The selected controls moved or were resized by a mouse drag that is
    // still going on.
    void SelectionMoving();
    // The class to place was chosen, placed or given up.
    void PlacingClassChanged();
    // A component editor asked to show an event's code handler.
    void MethodShown(const QString& Name);

protected:
    bool eventFilter(QObject* Watched, QEvent* Event) override;

private:
    friend class Internal::TComponentsCommand;
    friend class Internal::TEventHandlerCommand;
    friend class Internal::TMethodCommand;
    friend class Internal::TValuesCommand;
    friend class Internal::TStackingCommand;
    friend class Internal::TReparentCommand;

    enum class TGesture { None, PendingMove, Moving, Resizing, Banding, MovingIcon };

    bool OnForm(QWidget* W) const;
    QWidget* FormWidget() const;
    void MousePressed(QWidget* W, QMouseEvent* Event);
    void MouseMoved(QWidget* W, QMouseEvent* Event);
    void MouseReleased(const QPoint& FormPos);
    bool KeyPressed(QKeyEvent* Event);
    static bool IsDesignerKey(const QKeyEvent* Event);
    bool Dropping(QWidget* W, QEvent* Event);
    void ShowContextMenu(QObject* Component, const QPoint& GlobalPos);
    // The context menu of the one selected component, asked for by a key.
    void ShowSelectionMenu();
    // Tab leaves the form for the window's next widget outside it: the
    // designed controls take no focus.
    void LeaveForm(bool Forward);
    // The first place on the grid of the form, left to right and top down,
    // where Control covers no other control of the form.
    QPoint FreeSpot(const Platform::TControl* Control) const;
    void EditComponent(QObject* Component);
    void UpdateMarks();
    void TrackMouse();

    // The selected controls that no other selected control holds.
    std::vector<Platform::TControl*> SelectedControls() const;
    QRect BoundsOnForm(const Platform::TControl* Control) const;
    // The handle of the one selected control under a point of the form.
    int HandleAt(const QPoint& FormPos) const;
    // The innermost control under a point of the form that holds controls,
    // the form when none; Moving and the controls they hold are looked through.
    Platform::TWinControl* ContainerAt(const QPoint& FormPos,
                                       const std::vector<Platform::TControl*>& Moving = {}) const;
    // Lead is the control whose position snaps to the grid.
    void BeginGeometryGesture(TGesture Gesture, const QPoint& FormPos, QObject* Lead);
    void DragTo(const QPoint& FormPos, bool Snap);
    // DropAt, for a move: where the mouse let go.
    void EndGeometryGesture(const QString& Text, const QPoint* DropAt = nullptr);
    // The dragged controls' moves onto the container under the mouse, for
    // those it is another than theirs.
    std::vector<Internal::TReparentCommand::TMove> DropInto(const QPoint& FormPos);
    void SelectInBand(const QRect& Band);
    // The icon of a component without a window, or nullptr.
    QWidget* IconOf(QObject* Component) const;
    // Drags the pressed icon with the mouse, inside the form.
    void DragIconTo(const QPoint& FormPos, bool Snap);
    // Where the icon was let go becomes its component's place: one step.
    void EndIconMove();
    // Puts every icon at its component's place, or where it was first
    // shown when the component has none.
    void PlaceIcons();

    // Undo commands call these after they changed the form; with Select the
    // selection becomes those components (the form when none).
    void StepApplied();
    void StepApplied(const std::vector<QObject*>& Select);
    void RemoveIcon(QObject* Component);
    void BindEventHandler(QObject* Component, const String& Event, const String& Method);
    // The objects whose values an edit may change: the selection, with the
    // owners of selected collection items in their place.
    std::vector<QObject*> Watched() const;
    // The values of Objects that an undo step may hold: the form's place is
    // left out.
    TSnapshot Snapshot(const std::vector<QObject*>& Objects) const;
    // After a selection change; what was watched before keeps its values.
    void TakeBaseline();
    // After a step: every watched object's values as they are now.
    void RetakeBaseline();

    QPointer<Platform::TForm> FRoot;
    // The typing run that value changes now belong to; 0 outside one.
    int FTypingRun = 0;
    // CreateComponent puts the control at the first free spot.
    bool FFindingSpot = false;
    int FLastTypingRun = 0;
    std::vector<QPointer<QObject>> FSelection;
    std::map<QObject*, std::map<String, QVariant>> FInherited;
    std::set<String> FMethods;
    // The handler of each component's events, by event name.
    std::map<QObject*, std::map<String, String>> FEventHandlers;
    // The icons of non-visual components; they belong to the form's window.
    std::vector<std::pair<QPointer<QWidget>, QPointer<QObject>>> FIcons;
    QPointer<QWidget> FMarks;

    const QMetaObject* FPlacing = nullptr;
    // The selection's values when it was made or last changed by a step:
    // what Modified compares against.
    TSnapshot FBaseline;

    TGesture FGesture = TGesture::None;
    QPoint FPressPos;
    QPointer<QObject> FPressed;
    QPoint FIconStart;
    int FHandle = -1;
    std::vector<std::pair<QPointer<Platform::TControl>, QRect>> FGestureStart;
    TSnapshot FGestureBefore;
    QPointer<QRubberBand> FBand;
    QPointer<QWidget> FCursorWidget;

    // Declared last: its steps hold detached components that refer to the
    // designer's maps as they go.
    std::unique_ptr<QUndoStack> FUndo;
};

} // namespace QV::Ide
