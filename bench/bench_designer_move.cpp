// The form designer with a thousand controls: selecting them all, dragging
// them by the mouse as one undo step, and undoing that step. Part of
// bench_designer, whose main runs these too.
#include "ide/FormDesigner.h"
#include "platform/controls/StdCtrls.h"

#include <QApplication>
#include <QMouseEvent>
#include <QUndoStack>
#include <benchmark/benchmark.h>

namespace {

using namespace QV;

// Times designer operations on a grid of checkboxes. Each benchmark builds its own TBigForm before
// the loop, so building and showing it is not timed. Drag sends mouse events straight to the first
// checkbox, while the other benchmarks call the designer directly. Dragging and moving need
// SelectAll first.
constexpr int ControlCount = 1000;

struct TBigForm {
    std::unique_ptr<Platform::TForm> Form = std::make_unique<Platform::TForm>(nullptr);
    std::vector<Platform::TCheckBox*> Checks;
    // Declared after the form, so it is destroyed before the form it points to.
    std::unique_ptr<Ide::TFormDesigner> Designer;

    TBigForm() {
        Form->SetName(QStringLiteral("Form1"));
        Form->SetClientSize(1600, 1200);
        for (int I = 0; I < ControlCount; ++I) {
            auto* C = new Platform::TCheckBox(Form.get());
            C->SetName(QStringLiteral("CheckBox%1").arg(I + 1));
            C->SetParent(Form.get());
            // The grid has 25 columns and 40 rows; the last control ends at 1504, 1124, inside the
            // client area.
            C->SetBounds(8 + (I % 25) * 60, 8 + (I / 25) * 28, 56, 24);
            Checks.push_back(C);
        }
        Designer = std::make_unique<Ide::TFormDesigner>(Form.get());
        Form->Show();
    }

    void Send(QEvent::Type Type, QPoint At, Qt::MouseButtons Buttons) {
        QWidget* W = Checks.front()->Widget();
        QMouseEvent E(Type, At, W->mapToGlobal(At), Qt::LeftButton, Buttons, Qt::NoModifier);
        QApplication::sendEvent(W, &E);
    }
    // A press on the first control, ten moves and the release.
    void Drag(int Dx) {
        Send(QEvent::MouseButtonPress, {4, 4}, Qt::LeftButton);
        // Multiplying before dividing lands the last move on the release point: Dx 32 gives
        // offsets 3, 6, 9 and so on to 32, where dividing first would stop at 30.
        for (int Step = 1; Step <= 10; ++Step)
            Send(QEvent::MouseMove, {4 + Dx * Step / 10, 4}, Qt::LeftButton);
        Send(QEvent::MouseButtonRelease, {4 + Dx, 4}, Qt::NoButton);
    }
};

void BM_SelectAll(benchmark::State& State) {
    TBigForm F;
    for (auto _ : State) {
        F.Designer->SelectAll();
        // Takes the selection off the controls so the next SelectAll has its work to do again;
        // this call is timed too.
        F.Designer->Select(F.Form.get());
    }
    State.SetItemsProcessed(State.iterations() * ControlCount);
}
BENCHMARK(BM_SelectAll)->Unit(benchmark::kMillisecond);

void BM_DragSelection(benchmark::State& State) {
    TBigForm F;
    F.Designer->SelectAll();
    for (auto _ : State) {
        F.Drag(State.iterations() % 2 ? 32 : -32);
        if (F.Designer->UndoStack().count() > 50) {
            State.PauseTiming();
            // Drops the stored steps without undoing them, so the controls stay where they are and
            // the stack stays short.
            F.Designer->UndoStack().clear();
            State.ResumeTiming();
        }
    }
    State.SetItemsProcessed(State.iterations() * ControlCount);
}
BENCHMARK(BM_DragSelection)->Unit(benchmark::kMillisecond);

void BM_MoveSelectionAndUndo(benchmark::State& State) {
    TBigForm F;
    F.Designer->SelectAll();
    for (auto _ : State) {
        F.Designer->MoveSelection(8, 8);
        // Each pass starts from the same positions, and the next move replaces the undone step, so
        // the stack does not grow.
        F.Designer->UndoStack().undo();
    }
    State.SetItemsProcessed(State.iterations() * ControlCount);
}
BENCHMARK(BM_MoveSelectionAndUndo)->Unit(benchmark::kMillisecond);

} // namespace
