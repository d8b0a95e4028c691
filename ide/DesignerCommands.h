// The undo steps of the form designer: changed values, event handler
// bindings, components put on or taken off the form, and stacking order.
#pragma once

#include "ide/DesignSnapshot.h"
#include "platform/controls/Controls.h"

#include <QRect>
#include <QUndoCommand>
#include <memory>

namespace QV::Ide {

class TFormDesigner;

namespace Internal {

// Undo writes the values before, redo the values after. The changes of one
// typing run (not 0) to the same values of the same objects are one step.
class TValuesCommand : public QUndoCommand {
public:
    TValuesCommand(TFormDesigner& Designer, const QString& Text, TSnapshot Before, TSnapshot After,
                   int TypingRun = 0);
    void undo() override;
    void redo() override;
    int id() const override { return 0x5641; }
    bool mergeWith(const QUndoCommand* Other) override;

private:
    TFormDesigner& FDesigner;
    TSnapshot FBefore;
    TSnapshot FAfter;
    int FTypingRun;
};

// Binding an event and making a code method share an id: a binding to the
// method just made joins that step (TMethodCommand::mergeWith).
constexpr int MethodStepId = 0x4D45;

class TEventHandlerCommand : public QUndoCommand {
public:
    TEventHandlerCommand(TFormDesigner& Designer, QObject* Component, const QString& Event,
                         const QString& Before, const QString& After);
    void undo() override;
    void redo() override;
    int id() const override { return MethodStepId; }

    QObject* Component() const { return FComponent; }
    const QString& Event() const { return FEvent; }
    const QString& Before() const { return FBefore; }
    const QString& After() const { return FAfter; }

private:
    TFormDesigner& FDesigner;
    QPointer<QObject> FComponent;
    QString FEvent;
    QString FBefore;
    QString FAfter;
};

// A new code method, and the binding of an event to it when that comes right
// after: one step, so that undo takes both back and no method stays behind.
class TMethodCommand : public QUndoCommand {
public:
    TMethodCommand(TFormDesigner& Designer, const QString& Name);
    void undo() override;
    void redo() override;
    int id() const override { return MethodStepId; }
    bool mergeWith(const QUndoCommand* Other) override;

private:
    TFormDesigner& FDesigner;
    QString FName;
    // The binding that joined the step, if one did.
    QPointer<QObject> FComponent;
    QString FEvent;
    QString FBefore;
    bool FBinds = false;
};

// A component taken off the form keeps its values, items and handlers: it
// lives on here, detached, until it is put back or the step is forgotten.
struct TDetachedComponent {
    QPointer<Platform::TComponent> Component;
    std::unique_ptr<Platform::TComponent> Owned;
    QPointer<Platform::TWinControl> Parent;
    // The sibling window it was stacked under; none when it was on top.
    QPointer<QWidget> Above;
    // Its place among the form's components.
    qsizetype Order = 0;
};

// Inserting redoes by putting the components on the form, deleting by
// taking them off; undo does the other.
class TComponentsCommand : public QUndoCommand {
public:
    enum TKind { Insert, Delete };
    // Components to insert are on the form already; those to delete are
    // listed children first.
    TComponentsCommand(TFormDesigner& Designer, TKind Kind,
                       const std::vector<Platform::TComponent*>& Components, const QString& Text);
    ~TComponentsCommand() override;
    void undo() override;
    void redo() override;

private:
    void PutOn();
    void TakeOff();

    TFormDesigner& FDesigner;
    TKind FKind;
    std::vector<TDetachedComponent> FComponents;
    bool FFirstRedo = true;
};

// Controls dragged onto another container: their parents, places and
// stacking before and after.
class TReparentCommand : public QUndoCommand {
public:
    struct TMove {
        QPointer<Platform::TControl> Control;
        QPointer<Platform::TWinControl> From;
        QRect FromBounds;
        QPointer<QWidget> FromAbove;
        QPointer<Platform::TWinControl> To;
        QRect ToBounds;
    };
    TReparentCommand(TFormDesigner& Designer, std::vector<TMove> Moves, const QString& Text);
    void undo() override;
    void redo() override;

private:
    TFormDesigner& FDesigner;
    std::vector<TMove> FMoves;
};

// Bring to Front and Send to Back.
class TStackingCommand : public QUndoCommand {
public:
    TStackingCommand(TFormDesigner& Designer, Platform::TControl* Control, bool ToFront);
    void undo() override;
    void redo() override;

private:
    TFormDesigner& FDesigner;
    QPointer<Platform::TControl> FControl;
    QPointer<QWidget> FAbove;
    bool FToFront;
};

// The next sibling control's window above W, or nullptr when W is the top
// control: the designer's own windows (marks, icons, rubber band) come and go
// above the controls and are no place to stack under.
QWidget* WindowAbove(QWidget* W);
// Puts W back under Above, or on top when Above is gone or elsewhere.
void StackUnder(QWidget* W, QWidget* Above);

} // namespace Internal
} // namespace QV::Ide
