// Cost of the source editor's Preview page from a person's point of view: the
// time from handing a text to the view to the whole document laid out and
// painted, and the memory it takes on the way. Beside it, on the same text
// and in the same kind of widget, Qt's own QTextDocument::setHtml.
//
// Peak memory is measured in a child process (this program run again with
// --peak), so that no earlier case's heap or caches count: the child builds
// the text and the widget, resets the kernel's high-water mark of its
// resident set (writing 5 to /proc/self/clear_refs), reads its resident set,
// does the work once, and reports the high-water mark (VmHWM) less that
// resident set. That is every page the work touched at its peak, the
// allocator's overhead and Qt's caches included.
//
// BM_DeepNesting shows that deeply nested text renders in bounded time.
#include "bench/EditorPumping.h"
#include "bench/MarkupGenerator.h"
#include "library/QVHTMLView.h"

#include <QApplication>
#include <QElapsedTimer>
#include <QFile>
#include <QProcess>
#include <QTextBlock>
#include <QTextBrowser>
#include <QTextDocument>
#include <QTextLayout>
#include <benchmark/benchmark.h>

#include <cstdio>
#include <cstring>
#include <functional>
#include <memory>

namespace {

using namespace QV::Bench;

using QV::Library::TQVHTMLView;

QString MakeText(std::int64_t Size) {
    return QString::fromStdU16String(QV::Bench::TMarkupGenerator(4242).Make(std::size_t(Size)));
}

// Lets Qt paint the viewport and waits for its background layout of the
// whole document.
void PaintAndFinishLayout(QTextEdit* Editor) {
    PaintNow(Editor);
    FinishLayout(Editor, 120000);
}

// One of the two ways to show a text: Show makes the widget, Load puts the
// text in and returns the widget's text edit, Clear empties it.
struct TSubject {
    std::function<void()> Make;
    std::function<QTextEdit*(const QString&)> Load;
    std::function<void()> Clear;
};

struct TPreview {
    std::unique_ptr<TQVHTMLView> View;
    TSubject Subject() {
        return {[this] {
                    View = std::make_unique<TQVHTMLView>(nullptr);
                    View->SetWordWrap(true);
                    Show(View->Widget());
                },
                [this](const QString& Text) {
                    View->SetHTMLText(Text);
                    return static_cast<QTextEdit*>(View->Widget());
                },
                [this] { View->SetHTMLText(QString()); }};
    }
};

struct TQtSetHtml {
    std::unique_ptr<QTextBrowser> Browser;
    TSubject Subject() {
        return {[this] {
                    Browser = std::make_unique<QTextBrowser>();
                    Browser->setUndoRedoEnabled(false);
                    Show(Browser.get());
                },
                [this](const QString& Text) {
                    Browser->document()->setHtml(Text);
                    return static_cast<QTextEdit*>(Browser.get());
                },
                [this] { Browser->document()->setHtml(QString()); }};
    }
};

// A line "Name: value kB" of /proc/self/status.
long StatusKilobytes(const char* Name) {
    QFile Status(QStringLiteral("/proc/self/status"));
    if (!Status.open(QIODevice::ReadOnly))
        return -1;
    for (QByteArray Line = Status.readLine(); !Line.isEmpty(); Line = Status.readLine())
        if (Line.startsWith(Name))
            return Line.mid(qsizetype(std::strlen(Name))).trimmed().split(' ').value(0).toLong();
    return -1;
}

// The child's side: the peak of one load, in kilobytes, on stdout.
int MeasurePeak(TSubject Subject, std::int64_t Size) {
    const QString Text = MakeText(Size);
    Subject.Make();
    QFile Reset(QStringLiteral("/proc/self/clear_refs"));
    if (!Reset.open(QIODevice::WriteOnly) || Reset.write("5") != 1)
        return 1;
    Reset.close();
    const long Before = StatusKilobytes("VmRSS:");
    PaintAndFinishLayout(Subject.Load(Text));
    const long Peak = StatusKilobytes("VmHWM:");
    std::printf("%ld\n", Peak - Before);
    return 0;
}

// The parent's side: runs the child and returns its figure in megabytes.
double PeakMegabytes(const char* Kind, std::int64_t Size) {
    QProcess Child;
    Child.start(QApplication::applicationFilePath(),
                {QStringLiteral("--peak"), QString::fromLatin1(Kind), QString::number(Size)});
    if (!Child.waitForFinished(600000) || Child.exitCode() != 0)
        return -1;
    return double(Child.readAllStandardOutput().trimmed().toLong()) / 1024.0;
}

void Loads(benchmark::State& State, TSubject Subject, const char* Kind) {
    const QString Text = MakeText(State.range(0));
    Subject.Make();
    for (auto _ : State) {
        PaintAndFinishLayout(Subject.Load(Text));
        State.PauseTiming();
        Subject.Clear();
        QApplication::processEvents();
        State.ResumeTiming();
    }
    State.counters["peak_MB"] = PeakMegabytes(Kind, State.range(0));
}

void BM_Preview(benchmark::State& State) {
    TPreview Preview;
    Loads(State, Preview.Subject(), "preview");
}

void BM_QtSetHtml(benchmark::State& State) {
    TQtSetHtml Qt;
    Loads(State, Qt.Subject(), "qt");
}

// Text nested Depth levels deep in tables (0) or in font tags (1), shown in
// the preview: past the bound the renderer keeps, the time stays flat, where
// Qt's own layout would double with each level of tables.
void BM_DeepNesting(benchmark::State& State) {
    const auto Depth = int(State.range(0));
    const bool Tables = State.range(1) == 0;
    const QString Open =
        Tables ? QStringLiteral("<table border=1><tr><td>") : QStringLiteral("<font color=red>");
    const QString Close = Tables ? QStringLiteral("</td></tr></table>") : QStringLiteral("</font>");
    const QString Text = Open.repeated(Depth) + QStringLiteral("deep") + Close.repeated(Depth);
    TPreview Preview;
    TSubject Subject = Preview.Subject();
    Subject.Make();
    for (auto _ : State) {
        PaintAndFinishLayout(Subject.Load(Text));
        State.PauseTiming();
        Subject.Clear();
        QApplication::processEvents();
        State.ResumeTiming();
    }
}

void DepthCases(benchmark::internal::Benchmark* B) {
    for (const int Depth : {4, 6, 20, 64})
        B->Args({Depth, 0});
    for (const int Depth : {32, 1000, 10000})
        B->Args({Depth, 1});
    B->Unit(benchmark::kMillisecond)->UseRealTime();
}

void Sizes(benchmark::internal::Benchmark* B) {
    B->Arg(100'000)->Arg(1'000'000)->Arg(10'000'000)->Unit(benchmark::kMillisecond)->UseRealTime();
}

BENCHMARK(BM_Preview)->Apply(Sizes);
BENCHMARK(BM_QtSetHtml)->Apply(Sizes);
BENCHMARK(BM_DeepNesting)->Apply(DepthCases);

} // namespace

int main(int argc, char** argv) {
    if (qEnvironmentVariableIsEmpty("QT_QPA_PLATFORM"))
        qputenv("QT_QPA_PLATFORM", "offscreen");
    // Qt's parser warns about every colour name of the dialect it does not
    // know, on both sides alike; writing that out is not what is measured.
    qInstallMessageHandler([](QtMsgType, const QMessageLogContext&, const QString&) {});
    QApplication App(argc, argv);
    if (argc == 4 && std::strcmp(argv[1], "--peak") == 0) {
        const std::int64_t Size = std::atoll(argv[3]);
        if (std::strcmp(argv[2], "preview") == 0) {
            TPreview Preview;
            return MeasurePeak(Preview.Subject(), Size);
        }
        TQtSetHtml Qt;
        return MeasurePeak(Qt.Subject(), Size);
    }
    benchmark::Initialize(&argc, argv);
    if (benchmark::ReportUnrecognizedArguments(argc, argv))
        return 1;
    benchmark::RunSpecifiedBenchmarks();
    benchmark::Shutdown();
    return 0;
}
