// Cost of matching tags and of completion on long texts: indexing a text's
// tags (done once per version of the text, at the first caret move after a
// change), a caret move onto a tag with the index built, marks included, and
// working out what a typed space inside a tag starts.
//
// Argument: the text's size.
#include "bench/BenchMain.h"
#include "bench/EditorPumping.h"
#include "bench/MarkupGenerator.h"
#include "design/editor/QV.Design.HTML.Editor.CompletionStart.h"
#include "design/editor/QV.Design.HTML.Editor.TagIndex.h"
#include "design/editor/QV.Design.HTML.Editor.h"

#include <QApplication>
#include <benchmark/benchmark.h>

namespace {

using namespace QV::Design::HTML;

// The text as the source pane counts it: a paragraph mark is one CR.
QString MakeText(const benchmark::State& State) {
    const std::u16string Text =
        QV::Bench::TMarkupGenerator(12345).Make(std::size_t(State.range(0)));
    return QString::fromUtf16(Text.data(), qsizetype(Text.size()))
        .replace(QStringLiteral("\r\n"), QStringLiteral("\r"));
}

void BM_TagIndex(benchmark::State& State) {
    const QString Text = MakeText(State);
    for (auto _ : State) {
        const THtmlTagIndex Index(Text, THtmlVocabulary::Catalogue());
        benchmark::DoNotOptimize(Index.Count());
    }
}

// Back and forth between the names of two paired tags in the middle.
void BM_CaretMove(benchmark::State& State) {
    const QString Text = MakeText(State);
    const THtmlTagIndex Index(Text, THtmlVocabulary::Catalogue());
    int From = Index.Count() / 2;
    while (Index.Partner(From) < 0)
        ++From;
    const int Positions[] = {Index.Tag(From).NameStart + 1,
                             Index.Tag(Index.Partner(From)).NameStart + 1};
    TfrmQVHTMLEditor Dialog(nullptr);
    Dialog.Show();
    Dialog.HtmlEdit->SetText(Text);
    QV::Bench::FinishLayout(Dialog.HtmlEdit->Editor());
    Dialog.HtmlEdit->SetSelStart(Positions[1]);
    int Next = 0;
    for (auto _ : State) {
        Dialog.HtmlEdit->SetSelStart(Positions[Next]);
        Next = 1 - Next;
    }
    if (Dialog.HtmlEdit->Marks(1).size() != 2)
        State.SkipWithError("the tags are not marked");
}

// A space typed after the name of a tag in the middle of the text.
void BM_SpaceInTag(benchmark::State& State) {
    QString Text = MakeText(State);
    const qsizetype At = Text.indexOf(QStringLiteral("<font "), Text.size() / 2) + 5;
    for (auto _ : State) {
        const TCompletionStart Start =
            CompletionAfterTyping(Text, int(At), THtmlVocabulary::Catalogue());
        benchmark::DoNotOptimize(Start.Items.size());
    }
}

void Sizes(benchmark::internal::Benchmark* B) {
    B->Arg(64 * 1024)->Arg(1024 * 1024)->Arg(10 * 1024 * 1024)->Unit(benchmark::kMicrosecond);
}

BENCHMARK(BM_TagIndex)->Apply(Sizes);
BENCHMARK(BM_CaretMove)->Apply(Sizes);
BENCHMARK(BM_SpaceInTag)->Apply(Sizes);

} // namespace

int main(int argc, char** argv) {
    return QV::Bench::RunBenchmarks(argc, argv);
}
