// Form files of 1000 components: opening (reading and building the
// components), saving and opening again while a form is open, beside a bare
// JSON parse of the same file. The ratio of opening to parsing is printed
// at the end. Opening and showing forms of 1000 to 100 000 components tells
// whether time and memory grow in proportion to their number. Find in HTML
// and its Replace All (one undo step) over the 1000 components.
#include "design/QV.Design.HTML.Register.h"
#include "ide/FormDesigner.h"
#include "ide/FormStreaming.h"
#include "ide/FormTextSearch.h"
#include "ide/Registration.h"
#include "library/QVHTMLStorage.h"
#include "platform/core/MainStack.h"
#include "platform/core/ObjectMetaType.h"

#include <QApplication>
#include <QJsonDocument>
#include <QUndoStack>
#include <benchmark/benchmark.h>

#include <cstdio>
#include <map>
#include <sys/resource.h>

namespace {

using namespace QV::Ide;

constexpr int ComponentCount = 1000;

// A form with the palette's components in turn, each with HTML in its
// caption and lines, laid out in a grid.
std::unique_ptr<Platform::TForm> MakeForm(int Count = ComponentCount) {
    auto Form = std::make_unique<Platform::TForm>(nullptr);
    Form->SetName(QStringLiteral("Form1"));
    Form->SetClientSize(1600, 1200);
    const std::vector<const QMetaObject*> Classes =
        DesignRegistry().PaletteClasses(QStringLiteral("QV HTML"));
    for (int I = 0; I < Count; ++I) {
        const QMetaObject* Class = Classes[std::size_t(I) % Classes.size()];
        auto* C = qobject_cast<Platform::TComponent*>(
            Class->newInstance(Q_ARG(Platform::TComponent*, Form.get())));
        C->SetName(QStringLiteral("C%1").arg(I + 1));
        const QString Html =
            QStringLiteral(
                "<b>Item %1</b> with <i>markup</i> and <font color=\"#C00000\">colour</font>")
                .arg(I);
        if (auto* Control = dynamic_cast<Platform::TControl*>(C)) {
            Control->SetParent(Form.get());
            Control->SetBounds(8 + (I % 20) * 78, 8 + (I / 20 % 54) * 22, 74, 20);
        }
        if (C->metaObject()->indexOfProperty("Caption") >= 0)
            C->setProperty("Caption", Html);
        for (const char* Lines : {"Items", "HTML"})
            if (auto* L = dynamic_cast<Platform::TStrings*>(
                    Platform::ObjectOfVariant(C->property(Lines))))
                L->SetText(Html + QStringLiteral("\n\n") + Html + QStringLiteral("\nlast"));
        if (auto* Storage = qobject_cast<QV::Library::TQVHTMLStorage*>(C))
            for (int K = 0; K < 3; ++K) {
                auto* Item = Storage->GetItems()->Add();
                Item->SetName(QStringLiteral("Item%1").arg(K));
                Item->HTML()->SetText(Html);
            }
    }
    return Form;
}

const QByteArray& FormText(int Count = ComponentCount) {
    static std::map<int, QByteArray> Texts;
    QByteArray& Text = Texts[Count];
    if (Text.isEmpty()) {
        std::unique_ptr<Platform::TForm> Form = MakeForm(Count);
        TFormDesigner Designer(Form.get());
        Text = WriteForm(Designer);
    }
    return Text;
}

long PeakMemoryKilobytes() {
    rusage Usage{};
    getrusage(RUSAGE_SELF, &Usage);
    return Usage.ru_maxrss;
}

void PerComponent(benchmark::State& State) {
    State.counters["per_component"] =
        benchmark::Counter(ComponentCount, benchmark::Counter::kIsIterationInvariantRate |
                                               benchmark::Counter::kInvert);
    State.SetBytesProcessed(std::int64_t(State.iterations()) * FormText().size());
}

// Reading and building a new form; freeing it is not timed.
void BM_Open(benchmark::State& State) {
    for (auto _ : State) {
        TFormDesign Design = ReadForm(FormText());
        State.PauseTiming();
        Design.Form.reset();
        State.ResumeTiming();
    }
    PerComponent(State);
}

void BM_Save(benchmark::State& State) {
    TFormDesign Design = ReadForm(FormText());
    TFormDesigner Designer(Design.Form.get());
    for (auto _ : State)
        benchmark::DoNotOptimize(WriteForm(Designer));
    PerComponent(State);
}

// Opening while a form is open: the new form is built and the old one freed.
void BM_Reopen(benchmark::State& State) {
    TFormDesign Open = ReadForm(FormText());
    for (auto _ : State)
        Open = ReadForm(FormText());
    PerComponent(State);
}

void BM_ParseJson(benchmark::State& State) {
    for (auto _ : State)
        benchmark::DoNotOptimize(QJsonDocument::fromJson(FormText()));
    PerComponent(State);
}

// Opening a form of State.range(0) components and showing it in the
// designer, until it is drawn; the peak memory of the process so far is
// reported (the benchmarks run from the smallest form up).
void BM_OpenAndShow(benchmark::State& State) {
    const int Count = int(State.range(0));
    const QByteArray& Text = FormText(Count);
    for (auto _ : State) {
        TFormDesign Design = ReadForm(Text);
        TFormDesigner Designer(Design.Form.get());
        Designer.ShowNonVisualComponents();
        Design.Form->Widget()->resize(1600, 1200);
        Design.Form->Show();
        benchmark::DoNotOptimize(Design.Form->Widget()->grab());
        State.PauseTiming();
        Design.Form->Widget()->hide();
        Design.Form.reset();
        QCoreApplication::sendPostedEvents(nullptr, QEvent::DeferredDelete);
        State.ResumeTiming();
    }
    State.counters["per_component"] = benchmark::Counter(
        Count, benchmark::Counter::kIsIterationInvariantRate | benchmark::Counter::kInvert);
    State.counters["peak_MB"] = double(PeakMemoryKilobytes()) / 1024;
}

// Find in HTML over every HTML-valued property of the 1000 components
// (captions, string lists, storage items, header sections): listing the
// places, then the hits of a word that is in every text.
void BM_FindInForm(benchmark::State& State) {
    TFormDesign Design = ReadForm(FormText());
    TFormDesigner Designer(Design.Form.get());
    const TTextSearchOptions Options{false, State.range(0) != 0, false};
    const auto Expression = SearchExpression(QStringLiteral("markup"), Options);
    std::size_t Hits = 0;
    for (auto _ : State)
        Hits = FindInTexts(EditedTextPlaces(Designer.Components()), *Expression).size();
    State.counters["hits"] = double(Hits);
    PerComponent(State);
}

// Replace All as the dialog runs it: the changed components snapshotted
// before and after, and one undo step; the undo is not timed.
void BM_ReplaceAllInForm(benchmark::State& State) {
    TFormDesign Design = ReadForm(FormText());
    TFormDesigner Designer(Design.Form.get());
    const TTextSearchOptions Options;
    const auto Expression = SearchExpression(QStringLiteral("markup"), Options);
    int Replaced = 0;
    for (auto _ : State) {
        Replaced = ReplaceInForm(Designer, EditedTextPlaces(Designer.Components()), *Expression,
                                 QStringLiteral("styling"), Options);
        State.PauseTiming();
        Designer.UndoStack().undo();
        State.ResumeTiming();
    }
    State.counters["replaced"] = double(Replaced);
    PerComponent(State);
}

BENCHMARK(BM_Open)->Unit(benchmark::kMillisecond)->UseRealTime()->MinTime(3);
BENCHMARK(BM_FindInForm)->Arg(0)->Arg(1)->Unit(benchmark::kMillisecond)->UseRealTime();
BENCHMARK(BM_ReplaceAllInForm)->Unit(benchmark::kMillisecond)->UseRealTime();
BENCHMARK(BM_OpenAndShow)
    ->Arg(1000)
    ->Arg(10000)
    ->Arg(100000)
    ->Unit(benchmark::kMillisecond)
    ->UseRealTime()
    ->Iterations(1);
BENCHMARK(BM_Save)->Unit(benchmark::kMillisecond)->UseRealTime();
BENCHMARK(BM_Reopen)->Unit(benchmark::kMillisecond)->UseRealTime()->MinTime(3);
BENCHMARK(BM_ParseJson)->Unit(benchmark::kMillisecond)->UseRealTime();

// The console's report, then how many bare parses one open costs.
class TRatioReporter : public benchmark::ConsoleReporter {
public:
    void ReportRuns(const std::vector<Run>& Reports) override {
        ConsoleReporter::ReportRuns(Reports);
        for (const Run& R : Reports)
            if (R.run_type == Run::RT_Iteration)
                FTimes[R.run_name.function_name] = R.GetAdjustedRealTime();
    }
    void Finalize() override {
        ConsoleReporter::Finalize();
        const auto Open = FTimes.find("BM_Open");
        const auto Parse = FTimes.find("BM_ParseJson");
        if (Open != FTimes.end() && Parse != FTimes.end() && Parse->second > 0)
            std::printf("file: %lld bytes; open / JSON parse: %.1f\n",
                        static_cast<long long>(FormText().size()), Open->second / Parse->second);
    }

private:
    std::map<std::string, double> FTimes;
};

} // namespace

int main(int argc, char** argv) {
    Platform::ReserveMainStack(argv, std::size_t(512) << 20);
    if (qEnvironmentVariableIsEmpty("QT_QPA_PLATFORM"))
        qputenv("QT_QPA_PLATFORM", "offscreen");
    QApplication App(argc, argv);
    benchmark::Initialize(&argc, argv);
    QV::Design::HTML::Register();
    TRatioReporter Reporter;
    benchmark::RunSpecifiedBenchmarks(&Reporter);
    benchmark::Shutdown();
    return 0;
}
