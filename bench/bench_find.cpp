// Find and replace in the source editor on a 10 MB text, from a person's
// point of view: the find bar's next match, selected, scrolled to and
// painted, and Replace all until the result is laid out and painted. Beside
// them, on the same text in the same run, the floor: a plain QString scan or
// replace of the text alone.
//
// Replace all goes in parts with the window repainted between them; the
// longest time the window could not repaint is counted as longest_block_ms.
// It is also measured as many cursor edits in one edit block, the other way
// it could be done, all at once.
#include "bench/BenchMain.h"
#include "bench/EditorPumping.h"
#include "bench/MarkupGenerator.h"
#include "design/editor/QV.Design.HTML.Editor.h"
#include "platform/richedit/TextObjectModel.h"

#include <QAbstractTextDocumentLayout>
#include <QApplication>
#include <QDialog>
#include <QElapsedTimer>
#include <QTextCursor>
#include <QTextDocument>
#include <QTextEdit>
#include <QTimer>
#include <benchmark/benchmark.h>

#include <algorithm>
#include <memory>

namespace {

using namespace QV::Bench;
using QV::Design::HTML::TfrmQVHTMLEditor;

constexpr std::size_t TextSize = 10'000'000;
const QString Needle = QStringLiteral("needle");
// About one match in every 100 characters of the generated text.
const QString Frequent = QStringLiteral("items");
const QString Replacement = QStringLiteral("things");

// The dialog shown with the text laid out and painted, kept for every
// benchmark: loading 10 MB takes longer than any of them. One needle sits
// at 95% of the text.
struct TLoadedDialog {
    std::unique_ptr<TfrmQVHTMLEditor> Dialog = std::make_unique<TfrmQVHTMLEditor>(nullptr);
    // The text as the text object model reads it: one CR per paragraph mark.
    QString Text;
    int Middle = 0;

    TLoadedDialog() {
        const std::u16string Made = TMarkupGenerator(12345).Make(TextSize);
        QString Source = QString::fromUtf16(Made.data(), qsizetype(Made.size()));
        Source.insert(Source.indexOf(QStringLiteral("\r\n"), qsizetype(TextSize * 95 / 100)) + 2,
                      Needle + QLatin1Char(' '));
        Show(Dialog->Window());
        Dialog->HtmlEdit->SetText(Source);
        LayOutAndPaint();
        Text = Source.replace(QStringLiteral("\r\n"), QStringLiteral("\r"));
        Middle = int(Text.size() / 2);
    }
    QTextEdit* Editor() const { return Dialog->HtmlEdit->Editor(); }
    // Lays the whole document out at once, as the background layout would
    // by and by, and paints.
    void LayOutAndPaint() const {
        QTextDocument* Doc = Editor()->document();
        Doc->documentLayout()->blockBoundingRect(Doc->lastBlock());
        PaintNow(Editor());
    }
    void Search(const QString& Pattern, bool RegularExpression) const {
        Dialog->FindBar->RegularExpression->SetChecked(RegularExpression);
        Dialog->FindBar->FindEdit->SetText(Pattern);
    }
};

TLoadedDialog& Loaded() {
    static TLoadedDialog Instance;
    return Instance;
}

// Arguments: whether the match is far (the needle, near the end) or near
// (the next frequent word after the middle), and whether the search is a
// regular expression.
void BM_FindNext(benchmark::State& State) {
    TLoadedDialog& L = Loaded();
    const bool Far = State.range(0) != 0;
    L.Search(Far ? Needle : Frequent, State.range(1) != 0);
    const int From = Far ? 0 : L.Middle;
    for (auto _ : State) {
        State.PauseTiming();
        L.Dialog->HtmlEdit->SetSelStart(From);
        PaintNow(L.Editor());
        State.ResumeTiming();
        if (!L.Dialog->FindBar->FindNext())
            State.SkipWithError("no match");
        PaintNow(L.Editor());
    }
}

void BM_FindNextIndexOf(benchmark::State& State) {
    TLoadedDialog& L = Loaded();
    const bool Far = State.range(0) != 0;
    const QString& Pattern = Far ? Needle : Frequent;
    const int From = Far ? 0 : L.Middle;
    for (auto _ : State)
        benchmark::DoNotOptimize(L.Text.indexOf(Pattern, From, Qt::CaseInsensitive));
}

// Each run starts from the original text, brought back by undo and laid out
// again outside the timing.
template <class TReplace> void ReplaceAllRuns(benchmark::State& State, TReplace&& Replace) {
    TLoadedDialog& L = Loaded();
    L.Search(Frequent, false);
    L.Dialog->FindBar->ReplaceEdit->SetText(Replacement);
    const int Before = L.Editor()->document()->characterCount();
    for (auto _ : State) {
        Replace(L);
        L.LayOutAndPaint();
        State.PauseTiming();
        if (L.Editor()->document()->characterCount() == Before)
            State.SkipWithError("nothing replaced");
        L.Editor()->undo();
        L.LayOutAndPaint();
        State.ResumeTiming();
    }
}

// What the dialog does: one replacement of the span from the first match to
// the last.
void BM_ReplaceAll(benchmark::State& State) {
    QElapsedTimer Since;
    qint64 Longest = 0;
    QTimer Pass;
    Pass.setInterval(0);
    QObject::connect(&Pass, &QTimer::timeout,
                     [&] { Longest = std::max(Longest, Since.restart()); });
    ReplaceAllRuns(State, [&](TLoadedDialog& L) {
        Since.start();
        Pass.start();
        L.Dialog->FindBar->ReplaceAll();
        Longest = std::max(Longest, Since.elapsed());
        Pass.stop();
    });
    State.counters["longest_block_ms"] = double(Longest);
}

// The other way: an edit per match, back to front, in one edit block.
void BM_ReplaceAllCursorEdits(benchmark::State& State) {
    ReplaceAllRuns(State, [](TLoadedDialog& L) {
        std::shared_ptr<Platform::TObject> Ole;
        Platform::SendMessageW(L.Dialog->HtmlEdit->Handle(), Platform::EM_GETOLEINTERFACE, 0,
                               reinterpret_cast<Platform::LPARAM>(&Ole));
        auto& Doc = Platform::InterfaceCast<Platform::ITextDocument>(Ole.get());
        std::shared_ptr<Platform::ITextRange> Range;
        Doc.Range(0, 0x7FFFFFFF, &Range);
        QString Text;
        Range->GetText(&Text);
        const Platform::TTextSearch Search(Frequent, {});
        const auto Matches = Search.Matches(Text, 0, int(Text.size()));
        QTextCursor C(L.Editor()->document());
        C.beginEditBlock();
        for (auto M = Matches.rbegin(); M != Matches.rend(); ++M) {
            C.setPosition(M->Start);
            C.setPosition(M->End(), QTextCursor::KeepAnchor);
            C.insertText(Replacement);
        }
        C.endEditBlock();
    });
}

void BM_ReplaceAllQString(benchmark::State& State) {
    const TLoadedDialog& L = Loaded();
    for (auto _ : State) {
        QString Copy = L.Text;
        Copy.replace(Frequent, Replacement, Qt::CaseInsensitive);
        benchmark::DoNotOptimize(Copy.data());
    }
}

void FindArgs(benchmark::internal::Benchmark* B) {
    B->ArgNames({"far", "regex"});
    B->Args({1, 0})->Args({0, 0})->Args({1, 1})->Args({0, 1});
    B->Unit(benchmark::kMillisecond)->UseRealTime();
}

void IndexOfArgs(benchmark::internal::Benchmark* B) {
    B->ArgNames({"far"})->Arg(1)->Arg(0)->Unit(benchmark::kMillisecond)->UseRealTime();
}

void ReplaceArgs(benchmark::internal::Benchmark* B) {
    B->Unit(benchmark::kMillisecond)->UseRealTime()->Iterations(3);
}

BENCHMARK(BM_FindNext)->Apply(FindArgs);
BENCHMARK(BM_FindNextIndexOf)->Apply(IndexOfArgs);
BENCHMARK(BM_ReplaceAll)->Apply(ReplaceArgs);
BENCHMARK(BM_ReplaceAllCursorEdits)->Apply(ReplaceArgs);
BENCHMARK(BM_ReplaceAllQString)->Unit(benchmark::kMillisecond)->UseRealTime();

} // namespace

int main(int argc, char** argv) {
    // The dialog goes before the application.
    return QV::Bench::RunBenchmarks(argc, argv, [] { Loaded().Dialog.reset(); });
}
