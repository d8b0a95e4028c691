// libFuzzer target for the HTML tokenizer: the input bytes are UTF-16 code
// units. Aborts when the runs of Parse are not contiguous up to the first NUL,
// when a run other than the last is empty or the last is not the empty tEOf
// run at the NUL, when Parse resumed at a run boundary reports other runs, or
// when NextToken or the plain reference tokenizer disagree.
#include "design/highlighter/QV.Design.HTML.Highlighter.Tokenizer.h"
#include "fuzz/ReferenceTokenizer.h"

#include <cstddef>
#include <cstdint>
#include <cstdio>
#include <cstdlib>
#include <cstring>
#include <vector>

namespace {

using QV::Design::HTML::THtmlTokenizer;
using T = THtmlTokenizer;

struct TRun {
    const char16_t* Start;
    const char16_t* End;
    T::TToken Token;
    bool operator==(const TRun&) const = default;
};

void Check(bool Condition, const char* What) {
    if (!Condition) {
        std::fprintf(stderr, "tokenizer check failed: %s\n", What);
        std::abort();
    }
}

std::vector<TRun> ParseRuns(const char16_t* Start, T::TToken Previous) {
    std::vector<TRun> Runs;
    T::Parse(Start, Previous,
             [&](const char16_t* RunStart, const char16_t* RunEnd, T::TToken Token) {
                 Runs.push_back({RunStart, RunEnd, Token});
             });
    return Runs;
}

template <class TNext> std::vector<TRun> StepRuns(const char16_t* Start, TNext Next) {
    std::vector<TRun> Runs;
    T::TToken Token = T::tOther;
    const char16_t* P = Start;
    do {
        const char16_t* RunStart = P;
        Token = Next(Token, P);
        Runs.push_back({RunStart, P, Token});
    } while (Token != T::tEOf && Runs.size() <= 1 + std::size_t(P - Start));
    return Runs;
}

} // namespace

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* Data, std::size_t Size) {
    // The first byte also places the text at a varying position within the
    // scanner's 64-unit blocks.
    const std::size_t Offset = Size > 0 ? Data[0] % 64 : 0;
    const std::size_t Units = Size / 2;
    std::vector<char16_t> Buffer(Offset + Units + 1, u'\0');
    if (Units > 0)
        std::memcpy(Buffer.data() + Offset, Data, Units * 2);
    const char16_t* const Text = Buffer.data() + Offset;
    const char16_t* Nul = Text;
    while (*Nul != 0)
        ++Nul;

    const std::vector<TRun> Runs = ParseRuns(Text, T::tOther);
    Check(!Runs.empty(), "at least the tEOf run");
    const char16_t* Expected = Text;
    for (std::size_t I = 0; I < Runs.size(); ++I) {
        const TRun& Run = Runs[I];
        Check(Run.Start == Expected, "runs are contiguous");
        Check(Run.End >= Run.Start && Run.End <= Nul, "runs lie within the text");
        Check(Run.Token <= T::tEOf, "token is in range");
        if (I + 1 < Runs.size())
            Check(Run.End != Run.Start && Run.Token != T::tEOf, "only the last run is empty");
        Expected = Run.End;
    }
    const TRun& Last = Runs.back();
    Check(Last.Start == Nul && Last.End == Nul && Last.Token == T::tEOf,
          "last run is the empty tEOf run at the NUL");

    for (std::size_t I = 1; I < Runs.size(); ++I) {
        std::size_t Next = I;
        bool Same = true;
        T::Parse(
            Runs[I].Start, Runs[I - 1].Token,
            [&](const char16_t* RunStart, const char16_t* RunEnd, T::TToken Token) {
                Same = Same && Next < Runs.size() && Runs[Next] == TRun{RunStart, RunEnd, Token};
                ++Next;
            });
        Check(Same && Next == Runs.size(), "resuming at a run boundary gives the same runs");
    }

    Check(StepRuns(Text, T::NextToken) == Runs, "NextToken agrees with Parse");
    Check(StepRuns(Text, QV::Fuzz::ReferenceNextToken) == Runs, "the reference agrees");
    return 0;
}
