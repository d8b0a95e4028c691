// The form designer's editing by mouse and keys, each gesture one undo
// step: the rubber band, moving, resizing by a grab handle, the keys,
// deleting, and property changes seen through Modified.
#include "tests/ide/DesignedFormFixture.h"

#include <QApplication>
#include <QMouseEvent>
#include <QTest>
#include <QUndoStack>
#include <gtest/gtest.h>

namespace QV::Tests {
namespace {

using namespace Ide;

// The gestures are sent as real mouse and key events to the widgets, and the results are read from
// the controls' bounds, the selection and the undo stack.
class FormDesignerEditingTest : public DesignedFormTest {
protected:
    QWidget* FormWidget() const { return Form->Widget(); }
    static QRect Bounds(const Platform::TControl* C) {
        return QRect(C->Left(), C->Top(), C->Width(), C->Height());
    }
    // Presses at From on W, moves to To and lets go, as a hand does: the
    // moves go to the widget pressed, at points that stay where they are on
    // the form while the widget moves under the mouse.
    void Drag(QWidget* W, QPoint From, QPoint To, Qt::KeyboardModifiers M = {}) const {
        QTest::mousePress(W, Qt::LeftButton, M, From);
        // Fixes the starting point in form coordinates before anything moves. For a press at 5, 5
        // on a control at 10, 10 it is 15, 15.
        const QPoint Start = W->mapTo(FormWidget(), From);
        // Two moves, one half way and one at the end, so a gesture that made an undo step for each
        // move would show in the count.
        for (const QPoint& Step : {From + (To - From) / 2, To}) {
            // Worked out anew for each step, because the widget may have moved in between and the
            // same point on the form then has other coordinates on it.
            const QPoint At = W->mapFrom(FormWidget(), Start + Step - From);
            // A move is caused by no button, so the held left button appears only in the button
            // state.
            QMouseEvent Move(QEvent::MouseMove, At, W->mapToGlobal(At), Qt::NoButton,
                             Qt::LeftButton, M);
            // Delivered at once, so the widget is already in its new position when the next point
            // is mapped.
            QApplication::sendEvent(W, &Move);
        }
        QTest::mouseRelease(W, Qt::LeftButton, M, W->mapFrom(FormWidget(), Start + To - From));
    }
};

TEST_F(FormDesignerEditingTest, TheRubberBandSelectsWhatItTouches) {
    // The band ends at x = 200, inside the second check box, which runs from 160 to 280; touching
    // it is enough.
    Drag(FormWidget(), {5, 5}, {200, 40});
    EXPECT_EQ(Designer->Selection(), (std::vector<QObject*>{Checks[0], Checks[1]}));
    // A band over empty space selects the form itself.
    Drag(FormWidget(), {300, 100}, {390, 120});
    EXPECT_EQ(Designer->Selection(), std::vector<QObject*>{Form.get()});
    EXPECT_FALSE(Designer->IsModified());
}

TEST_F(FormDesignerEditingTest, DraggingMovesTheSelectionOnTheGridAsOneStep) {
    QTest::mouseClick(Checks[1]->Widget(), Qt::LeftButton, Qt::ControlModifier, {3, 3});
    QTest::mouseClick(Checks[0]->Widget(), Qt::LeftButton, Qt::ControlModifier, {3, 3});
    // The mouse travels 20, 10, which would put the control at 30, 20; the nearest multiples of 8,
    // with halves rounded up, are 32 and 24.
    Drag(Checks[0]->Widget(), {5, 5}, {25, 15});
    // The dragged control lands on the grid; the other keeps its distance.
    EXPECT_EQ(Bounds(Checks[0]), QRect(32, 24, 120, 24));
    // It moves by the same 22, 14 as the dragged control, so its left edge of 182 is not on the
    // grid.
    EXPECT_EQ(Bounds(Checks[1]), QRect(182, 24, 120, 24));
    EXPECT_EQ(Designer->UndoStack().count(), 1);
    EXPECT_EQ(Designer->UndoStack().undoText(), "Move");
    EXPECT_TRUE(Designer->IsModified());
    Designer->UndoStack().undo();
    EXPECT_EQ(Bounds(Checks[0]), QRect(10, 10, 120, 24));
    EXPECT_EQ(Bounds(Checks[1]), QRect(160, 10, 120, 24));
    // Undoing the one step returns to the unmodified state, not just to the old positions.
    EXPECT_FALSE(Designer->IsModified());
    Designer->UndoStack().redo();
    EXPECT_EQ(Bounds(Checks[1]), QRect(182, 24, 120, 24));
    // Alt keeps the mouse's own distance.
    Drag(Checks[0]->Widget(), {5, 5}, {16, 8}, Qt::AltModifier);
    // The travel of 11, 3 is added unrounded: 32 + 11 is 43 and 24 + 3 is 27.
    EXPECT_EQ(Bounds(Checks[0]), QRect(43, 27, 120, 24));
}

TEST_F(FormDesignerEditingTest, AGrabHandleResizesAndShowsItsCursor) {
    QTest::mouseClick(Checks[0]->Widget(), Qt::LeftButton, {}, {3, 3});
    // The bottom right handle is centred two pixels out from the corner.
    QTest::mouseMove(FormWidget(), {131, 35});
    EXPECT_EQ(FormWidget()->cursor().shape(), Qt::SizeFDiagCursor);
    Drag(FormWidget(), {131, 35}, {151, 45});
    // The edges snap, not the size. The right edge goes from 130 to 150 and snaps to 152, giving a
    // width of 142; the bottom goes from 34 to 44 and snaps to 48, giving a height of 38.
    EXPECT_EQ(Bounds(Checks[0]), QRect(10, 10, 142, 38));
    EXPECT_EQ(Designer->UndoStack().undoText(), "Resize");
    Drag(FormWidget(), {9, 9}, {4, 9}, Qt::AltModifier); // the top left handle
    // The left edge moves from 10 to 5 while the right one stays at 152, so the width grows to
    // 147.
    EXPECT_EQ(Bounds(Checks[0]), QRect(5, 10, 147, 38));
    Designer->UndoStack().undo();
    Designer->UndoStack().undo();
    EXPECT_EQ(Bounds(Checks[0]), QRect(10, 10, 120, 24));
}

TEST_F(FormDesignerEditingTest, KeysMoveResizeSelectAndEachPressIsOneStep) {
    QTest::mouseClick(Checks[0]->Widget(), Qt::LeftButton, {}, {3, 3});
    QTest::keyClick(FormWidget(), Qt::Key_Right);
    QTest::keyClick(FormWidget(), Qt::Key_Down, Qt::ControlModifier);
    QTest::keyClick(FormWidget(), Qt::Key_Right, Qt::ShiftModifier);
    // An arrow alone moves by 1, with Ctrl by 8, and with Shift it changes the size by 1.
    EXPECT_EQ(Bounds(Checks[0]), QRect(11, 18, 121, 24));
    // Steps of the same control are not merged, so three presses need three undos.
    EXPECT_EQ(Designer->UndoStack().count(), 3);
    while (Designer->UndoStack().canUndo())
        Designer->UndoStack().undo();
    EXPECT_EQ(Bounds(Checks[0]), QRect(10, 10, 120, 24));
    QTest::keyClick(FormWidget(), Qt::Key_Escape);
    EXPECT_EQ(Designer->Selection(), std::vector<QObject*>{Form.get()});
    QTest::keyClick(FormWidget(), Qt::Key_A, Qt::ControlModifier);
    // Ctrl+A takes in the non-visual component as well, but not the form.
    EXPECT_EQ(Designer->Selection(), (std::vector<QObject*>{Checks[0], Checks[1], Fake}));
}

TEST_F(FormDesignerEditingTest, DeleteIsUndoneWithValuesHandlersAndStacking) {
    Checks[0]->SetCaption("First");
    Designer->SetEventHandler(Checks[0], "OnClick", "Check1Click");
    QTest::mouseClick(Checks[0]->Widget(), Qt::LeftButton, {}, {3, 3});
    QTest::keyClick(FormWidget(), Qt::Key_Delete);
    EXPECT_EQ(Designer->FindComponent("Check1"), nullptr);
    EXPECT_EQ(Designer->Selection(), std::vector<QObject*>{Form.get()});
    EXPECT_EQ(Designer->UndoStack().undoText(), "Delete Check1");
    Designer->UndoStack().undo();
    // Undo must bring back the very same object, not a copy, so pointers held elsewhere still fit.
    ASSERT_EQ(Designer->FindComponent("Check1"), Checks[0]);
    EXPECT_EQ(Checks[0]->Caption(), "First");
    EXPECT_EQ(Bounds(Checks[0]), QRect(10, 10, 120, 24));
    EXPECT_EQ(Designer->GetEventHandler(Checks[0], "OnClick"), "Check1Click");
    EXPECT_TRUE(Checks[0]->Widget()->isVisible());
    const QObjectList& Stack = FormWidget()->children();
    // Qt keeps child widgets in stacking order, lowest first. The restored check box must lie
    // below the second one again, not on top as a newly added widget would.
    EXPECT_LT(Stack.indexOf(Checks[0]->Widget()), Stack.indexOf(Checks[1]->Widget()));
    EXPECT_EQ(Designer->Selection(), std::vector<QObject*>{Checks[0]});
    // Redo deletes again; forgetting the step frees the detached component.
    Designer->UndoStack().redo();
    QPointer<QObject> Gone = Checks[0];
    // While the step exists it keeps the deleted component alive for an undo; clearing the stack
    // ends that.
    Designer->UndoStack().clear();
    EXPECT_TRUE(Gone.isNull());
}

TEST_F(FormDesignerEditingTest, AnEditSeenThroughModifiedIsOneStepAndTheSavedStateIsClean) {
    Designer->Select(Fake);
    Fake->SetText("typed");
    Fake->Lines()->SetText("a\r\nb");
    // Both properties were changed before this call, so they make one step with a general name. A
    // single changed property is named in the step, as with Count below.
    Designer->Modified();
    EXPECT_EQ(Designer->UndoStack().count(), 1);
    EXPECT_EQ(Designer->UndoStack().undoText(), "Change Properties");
    Fake->SetCount(3);
    Designer->Modified();
    EXPECT_EQ(Designer->UndoStack().undoText(), "Change Count");
    // The saved state is a position on the undo stack, here after two steps. Undoing leaves it and
    // redoing both steps comes back to it.
    Designer->MarkSaved();
    EXPECT_FALSE(Designer->IsModified());
    Designer->UndoStack().undo();
    EXPECT_EQ(Fake->Count(), 0);
    EXPECT_TRUE(Designer->IsModified());
    Designer->UndoStack().undo();
    EXPECT_EQ(Fake->Text(), "");
    EXPECT_EQ(Fake->Lines()->Text(), "");
    Designer->UndoStack().redo();
    EXPECT_EQ(Fake->Lines()->Count(), 2);
    Designer->UndoStack().redo();
    EXPECT_FALSE(Designer->IsModified());
    // Nothing changed: no step.
    Designer->Modified();
    EXPECT_EQ(Designer->UndoStack().count(), 2);
}

TEST_F(FormDesignerEditingTest, BringToFrontAndSendToBackAreUndone) {
    // True while the first check box lies below the second, as they were created. Raising the
    // first or lowering the second both make it false.
    const auto Order = [this] {
        const QObjectList& Stack = FormWidget()->children();
        return Stack.indexOf(Checks[0]->Widget()) < Stack.indexOf(Checks[1]->Widget());
    };
    Designer->BringToFront(Checks[0]);
    EXPECT_FALSE(Order());
    Designer->UndoStack().undo();
    EXPECT_TRUE(Order());
    Designer->SendToBack(Checks[1]);
    EXPECT_FALSE(Order());
    Designer->UndoStack().undo();
    EXPECT_TRUE(Order());
}

} // namespace
} // namespace QV::Tests
