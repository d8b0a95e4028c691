// The WYSIWYG dialog's load, from EditText to an editable document, beside a
// bare engine view loading the same file from disk.
#include "bench/MarkupGenerator.h"
#include "design/dclqvhtml.h"
#include "design/wysiwyg/QV.Design.HTML.EditorX.h"

#include <QApplication>
#include <QEventLoop>
#include <QFile>
#include <QTemporaryDir>
#include <QWebEngineView>
#include <benchmark/benchmark.h>

#include <memory>
#include <unistd.h>

namespace {

using QV::Design::HTML::TQVHTMLWysiwygEditDlg;

QString MakeText(const benchmark::State& State) {
    return QString::fromStdU16String(
        QV::Bench::TMarkupGenerator(7).Make(std::size_t(State.range(0))));
}

void SetBytes(benchmark::State& State) {
    State.SetBytesProcessed(std::int64_t(State.iterations()) * State.range(0));
}

// A new dialog per load, as the source editor creates one per click; building
// and freeing it are not timed.
void BM_EditText(benchmark::State& State) {
    const QString Text = MakeText(State);
    for (auto _ : State) {
        State.PauseTiming();
        auto Dialog = std::make_unique<TQVHTMLWysiwygEditDlg>(Platform::Application());
        State.ResumeTiming();
        Dialog->EditText(Text);
        State.PauseTiming();
        Dialog.reset();
        State.ResumeTiming();
    }
    SetBytes(State);
}

// The same text as the dialog writes it (its dialect protected), loaded by a
// view with the engine's defaults until the load has finished.
void BM_BareViewLoad(benchmark::State& State) {
    QTemporaryDir Dir;
    const QString FileName = Dir.filePath(QStringLiteral("page.html"));
    QFile File(FileName);
    File.open(QIODevice::WriteOnly);
    File.write("\xEF\xBB\xBF" + QV::Design::HTML::EditorX::ProtectDialect(MakeText(State))
                                    .replace(QLatin1Char('\n'), "\r\n")
                                    .toUtf8());
    File.close();
    const QUrl Url = QUrl::fromLocalFile(FileName);
    for (auto _ : State) {
        State.PauseTiming();
        auto View = std::make_unique<QWebEngineView>();
        QEventLoop Loop;
        QObject::connect(View.get(), &QWebEngineView::loadFinished, &Loop, &QEventLoop::quit);
        State.ResumeTiming();
        View->load(Url);
        Loop.exec();
        State.PauseTiming();
        View.reset();
        State.ResumeTiming();
    }
    SetBytes(State);
}

constexpr std::int64_t KB = 1024;

// Loads take from a tenth of a second to most of a minute (the library's
// unclosed tags nest deeply, which the engine lays out slowly), so the large
// text gets fewer rounds.
void Sizes(benchmark::internal::Benchmark* B) {
    B->Unit(benchmark::kMillisecond)->UseRealTime();
}
BENCHMARK(BM_EditText)->Apply(Sizes)->Arg(KB)->Arg(100 * KB)->Iterations(10);
BENCHMARK(BM_EditText)->Apply(Sizes)->Arg(1024 * KB)->Iterations(3);
BENCHMARK(BM_BareViewLoad)->Apply(Sizes)->Arg(KB)->Arg(100 * KB)->Iterations(10);
BENCHMARK(BM_BareViewLoad)->Apply(Sizes)->Arg(1024 * KB)->Iterations(3);

} // namespace

int main(int argc, char** argv) {
    // The engine's sandbox cannot run as root.
    if (geteuid() == 0 && qEnvironmentVariableIsEmpty("QTWEBENGINE_DISABLE_SANDBOX"))
        qputenv("QTWEBENGINE_DISABLE_SANDBOX", "1");
    if (qEnvironmentVariableIsEmpty("QT_QPA_PLATFORM"))
        qputenv("QT_QPA_PLATFORM", "offscreen");
    QCoreApplication::setAttribute(Qt::AA_ShareOpenGLContexts);
    QApplication App(argc, argv);
    benchmark::Initialize(&argc, argv);
    {
        const QV::Design::HTML::TPackageSession Package;
        benchmark::RunSpecifiedBenchmarks();
    }
    benchmark::Shutdown();
    return 0;
}
