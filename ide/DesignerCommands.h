// The undo steps of the form designer: changed values, event handler
// bindings, components put on or taken off the form, and stacking order.
#pragma once

#include "ide/DesignSnapshot.h"
#include "platform/controls/Controls.h"

#include <QUndoCommand>
#include <memory>

namespace QV::Ide {

class TFormDesigner;

namespace Internal {

// Undo writes the values before, redo the values after.
class TValuesCommand : public QUndoCommand {
public:
    TValuesCommand(TFormDesigner& Designer, const QString& Text, TSnapshot Before, TSnapshot After);
    void undo() override;
    void redo() override;

private:
    TFormDesigner& FDesigner;
    TSnapshot FBefore;
    TSnapshot FAfter;
};

class TEventHandlerCommand : public QUndoCommand {
public:
    TEventHandlerCommand(TFormDesigner& Designer, QObject* Component, const QString& Event,
                         const QString& Before, const QString& After);
    void undo() override;
    void redo() override;

private:
    TFormDesigner& FDesigner;
    QPointer<QObject> FComponent;
    QString FEvent;
    QString FBefore;
    QString FAfter;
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

// The next sibling window above W, or nullptr when W is on top.
QWidget* WindowAbove(QWidget* W);
// Puts W back under Above, or on top when Above is gone or elsewhere.
void StackUnder(QWidget* W, QWidget* Above);

} // namespace Internal
} // namespace QV::Ide
