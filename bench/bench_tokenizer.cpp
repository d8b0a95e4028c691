// Tokenizer throughput against the floor of a plain scan over the same text.
#include "bench/MarkupGenerator.h"
#include "design/highlighter/QV.Design.HTML.Highlighter.Tokenizer.h"

#include <benchmark/benchmark.h>

#include <cstdint>
#include <string>

namespace {

using QV::Design::HTML::THtmlTokenizer;

std::u16string MakeText(benchmark::State& State) {
    return QV::Bench::TMarkupGenerator(12345).Make(std::size_t(State.range(0)));
}

void SetBytes(benchmark::State& State) {
    State.SetBytesProcessed(std::int64_t(State.iterations()) * State.range(0) *
                            std::int64_t(sizeof(char16_t)));
}

// A full parse whose callback only sums the run lengths.
void BM_Tokenize(benchmark::State& State) {
    const std::u16string Text = MakeText(State);
    std::int64_t Runs = 0;
    for (auto _ : State) {
        std::ptrdiff_t Sum = 0;
        THtmlTokenizer::Parse(
            Text.c_str(), THtmlTokenizer::tOther,
            [&](const char16_t* Start, const char16_t* End, THtmlTokenizer::TToken) {
                Sum += End - Start;
                ++Runs;
            });
        benchmark::DoNotOptimize(Sum);
    }
    SetBytes(State);
    State.counters["runs/s"] = benchmark::Counter(double(Runs), benchmark::Counter::kIsRate);
}

// The floor: one loop over the same NUL-terminated text counting '<'.
void BM_PlainScan(benchmark::State& State) {
    const std::u16string Text = MakeText(State);
    for (auto _ : State) {
        const char16_t* P = Text.c_str();
        benchmark::DoNotOptimize(P);
        std::size_t Count = 0;
        for (; *P != 0; ++P)
            Count += *P == u'<';
        benchmark::DoNotOptimize(Count);
    }
    SetBytes(State);
}

// About 100 KB, 1 MB and 10 MB of markup, counted in characters.
BENCHMARK(BM_Tokenize)->Arg(100 << 10)->Arg(1 << 20)->Arg(10 << 20);
BENCHMARK(BM_PlainScan)->Arg(100 << 10)->Arg(1 << 20)->Arg(10 << 20);

} // namespace

BENCHMARK_MAIN();
