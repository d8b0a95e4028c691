// Cost of the source editor's line numbers and live preview from a person's
// point of view: the time from a keystroke in the dialog's source pane to its
// repaint (line numbers included), with the live preview hidden and shown,
// measured as the highlighter's keystroke case is; and the time the dialog is
// blocked when the preview's timer fires after a pause in typing, up to the
// preview's repaint.
//
// Arguments: the text's size and, for a keystroke, whether the live preview
// is shown; for a refresh, where the preview is scrolled to (TWhere).
#include "bench/BenchMain.h"
#include "bench/EditorPumping.h"
#include "bench/MarkupGenerator.h"
#include "bench/Typing.h"
#include "design/editor/QV.Design.HTML.Editor.h"

#include <QApplication>
#include <QElapsedTimer>
#include <QScrollBar>
#include <QTextEdit>
#include <benchmark/benchmark.h>

#include <memory>

namespace {

using namespace QV::Bench;

using QV::Design::HTML::TfrmQVHTMLEditor;

// Where the preview is scrolled to while the text is refreshed.
enum TWhere { wTop, wMiddle };

QString MakeText(const benchmark::State& State) {
    const std::u16string Text = TMarkupGenerator(12345).Make(std::size_t(State.range(0)));
    return QString::fromUtf16(Text.data(), qsizetype(Text.size()));
}

// The dialog shown with the text laid out, the caret in the middle and the
// live preview shown when Live.
struct TDialog {
    std::unique_ptr<TfrmQVHTMLEditor> Form = std::make_unique<TfrmQVHTMLEditor>(nullptr);

    TDialog(const QString& Text, bool Live) {
        Form->Show();
        QApplication::processEvents();
        Form->HtmlEdit->SetText(Text);
        PaintNow(Editor());
        FinishLayout(Editor());
        Form->HtmlEdit->SetSelStart(PlainTextNear(Text, 0.5));
        Form->LivePreviewBox->SetChecked(Live);
        PaintNow(Editor());
        if (Live) {
            PaintNow(Preview());
            FinishLayout(Preview());
        }
    }
    QTextEdit* Editor() const { return Form->HtmlEdit->Editor(); }
    QTextEdit* Preview() const { return static_cast<QTextEdit*>(Form->LivePreview->Widget()); }
};

void BM_Keystroke(benchmark::State& State) {
    TDialog Dialog(MakeText(State), State.range(1) != 0);
    for (auto _ : State) {
        TypeLetter(Dialog.Editor());
        PaintNow(Dialog.Editor());
    }
}

// Each round types a letter and waits out the pause unmeasured. The timer's
// handler hands the text to a worker; what blocks the dialog is the handler,
// the handing over of the rendered document (the event that delivers it is
// polled for, so that no idle wait counts) and the preview's repaint. The
// whole time from the timer to the repaint is a counter beside it.
void BM_LivePreviewRefresh(benchmark::State& State) {
    TDialog Dialog(MakeText(State), true);
    QScrollBar* Scroll = Dialog.Preview()->verticalScrollBar();
    Scroll->setValue(State.range(1) == wMiddle ? Scroll->maximum() / 2 : 0);
    PaintNow(Dialog.Preview());
    Platform::TTimer* Timer = Dialog.Form->LiveTimer;
    QV::Library::TQVHTMLView* View = Dialog.Form->LivePreview;
    double Whole = 0;
    for (auto _ : State) {
        TypeLetter(Dialog.Editor());
        PaintNow(Dialog.Editor());
        QElapsedTimer Clock;
        Clock.start();
        Timer->OnTimer(Timer);
        qint64 Blocked = Clock.nsecsElapsed();
        while (View->Refreshing()) {
            const qint64 Before = Clock.nsecsElapsed();
            QApplication::processEvents();
            if (!View->Refreshing())
                Blocked += Clock.nsecsElapsed() - Before;
        }
        const qint64 Before = Clock.nsecsElapsed();
        PaintNow(Dialog.Preview());
        Blocked += Clock.nsecsElapsed() - Before;
        Whole += double(Clock.nsecsElapsed()) / 1e6;
        State.SetIterationTime(double(Blocked) / 1e9);
    }
    State.counters["shown_after_ms"] = benchmark::Counter(Whole / double(State.iterations()));
}

void KeystrokeSizes(benchmark::internal::Benchmark* B) {
    for (const int Size : {100'000, 250'000})
        B->Args({Size, 0})->Args({Size, 1});
    B->Unit(benchmark::kMillisecond)->UseRealTime();
}

void RefreshSizes(benchmark::internal::Benchmark* B) {
    for (const int Size : {100'000, 250'000})
        B->Args({Size, wTop})->Args({Size, wMiddle});
    B->Unit(benchmark::kMillisecond)->UseManualTime();
}

BENCHMARK(BM_Keystroke)->Apply(KeystrokeSizes);
BENCHMARK(BM_LivePreviewRefresh)->Apply(RefreshSizes);

} // namespace

int main(int argc, char** argv) {
    // Qt's parser warns about every colour name of the dialect it does not know.
    qInstallMessageHandler([](QtMsgType, const QMessageLogContext&, const QString&) {});
    return QV::Bench::RunBenchmarks(argc, argv);
}
