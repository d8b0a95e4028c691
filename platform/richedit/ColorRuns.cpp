/*
 * Edits runs in a gap buffer: the gap moves behind the last run touched, its front end steps back
 * over the touched runs to drop them, and what is left of them is pushed again. Push and JoinAtGap
 * merge equal colours, so neighbouring runs always differ. Lookups start at the run found last,
 * and each change first discards what ColorOf remembered.
 */
#include "platform/richedit/ColorRuns.h"

namespace Platform {

void TColorRuns::Reset(int Length, qint32 Color) {
    Forget();
    FGap = 0;
    FBack = int(FRuns.size());
    FLength = std::max(Length, 0);
    FHint = 0;
    if (FLength > 0)
        Push(0, Color);
}

// Needs at least one run. The hint only saves time: a miss falls back to a binary search on the
// side of the hint where Position lies.
int TColorRuns::Find(int Position) const {
    const int Count = RunCount();
    int Low = 0;
    int High = Count;
    // A pass asks for the run it is in or the next one.
    const int Hint = std::min(FHint, Count - 1);
    if (StartOf(Hint) <= Position) {
        if (Hint + 1 == Count || Position < StartOf(Hint + 1))
            return Hint;
        if (Hint + 2 == Count || Position < StartOf(Hint + 2))
            return FHint = Hint + 1;
        Low = Hint + 2;
    } else {
        High = Hint;
    }
    // The last run starting at or before Position.
    while (High - Low > 1) {
        const int Mid = Low + (High - Low) / 2;
        if (StartOf(Mid) <= Position)
            Low = Mid;
        else
            High = Mid;
    }
    return FHint = Low;
}

// A run crossing the gap switches between start and distance from the end; FLength - Start
// converts both ways. FLength must still be the length the stored distances were made with, so
// callers change it only afterwards.
void TColorRuns::MoveGap(int I) {
    while (FGap > I) {
        --FGap;
        --FBack;
        const TRun Run = FRuns[std::size_t(FGap)];
        FRuns[std::size_t(FBack)] = {FLength - Run.Start, Run.Color};
    }
    while (FGap < I) {
        const TRun Run = FRuns[std::size_t(FBack)];
        FRuns[std::size_t(FGap)] = {FLength - Run.Start, Run.Color};
        ++FGap;
        ++FBack;
    }
}

void TColorRuns::Push(int Start, qint32 Color) {
    if (FGap > 0 && FRuns[std::size_t(FGap - 1)].Color == Color)
        return;
    // With no gap left the array doubles, to at least 16 entries, and the runs behind the gap go
    // to its far end.
    if (FGap == FBack) {
        const std::size_t Size = FRuns.size();
        const std::size_t Tail = Size - std::size_t(FBack);
        std::vector<TRun> Grown(std::max<std::size_t>(16, Size * 2));
        std::copy_n(FRuns.begin(), FGap, Grown.begin());
        std::copy_n(FRuns.begin() + FBack, Tail, Grown.end() - std::ptrdiff_t(Tail));
        FBack = int(Grown.size() - Tail);
        FRuns = std::move(Grown);
    }
    FRuns[std::size_t(FGap++)] = {Start, Color};
}

void TColorRuns::JoinAtGap() {
    if (FGap > 0 && FBack < int(FRuns.size()) &&
        FRuns[std::size_t(FBack)].Color == FRuns[std::size_t(FGap - 1)].Color)
        ++FBack;
}

std::optional<qint32> TColorRuns::LookUp(int Start, int End) const {
    if (FLength == 0)
        return FDefault;
    Start = std::clamp(Start, 0, FLength);
    End = std::clamp(End, 0, FLength);
    // An empty range at 0 has no unit before it and reads unit 0.
    if (Start >= End)
        return ColorAt(Find(std::max(Start - 1, 0)));
    const int I = Find(Start);
    // Remembered even when the range spans several colours, so that ColorOf can step on from this
    // run.
    FLastRun = I;
    FLastStart = StartOf(I);
    FLastEnd = EndOf(I);
    FLastColor = ColorAt(I);
    if (FLastEnd < End)
        return std::nullopt;
    return FLastColor;
}

bool TColorRuns::Set(int Start, int End, qint32 Color) {
    Start = std::max(Start, 0);
    End = std::min(End, FLength);
    if (Start >= End)
        return false;
    const int I = Find(Start);
    const int J = EndOf(I) >= End ? I : Find(End - 1);
    if (I == J && ColorAt(I) == Color)
        return false;
    Forget();
    // Read before the gap swallows these runs, as Push may overwrite them. Colouring [3, 5) within
    // a single run [0, 10) pushes starts 0, 3 and 5.
    const int StartI = StartOf(I);
    const int EndJ = EndOf(J);
    const qint32 ColorI = ColorAt(I);
    const qint32 ColorJ = ColorAt(J);
    // Runs I..J give way to what is left of I, the new run and what is left of J.
    MoveGap(J + 1);
    FGap = I;
    if (StartI < Start)
        Push(StartI, ColorI);
    Push(Start, Color);
    if (End < EndJ)
        Push(End, ColorJ);
    JoinAtGap();
    FHint = FGap - 1;
    return true;
}

void TColorRuns::Replace(int Position, int Removed, int Added) {
    Forget();
    Position = std::clamp(Position, 0, FLength);
    Removed = std::clamp(Removed, 0, FLength - Position);
    if (Removed > 0)
        Remove(Position, Removed);
    if (Added > 0)
        Insert(Position, Added);
}

void TColorRuns::Remove(int Position, int Count) {
    const int I = Find(Position);
    const int J = Find(Position + Count - 1);
    const int StartI = StartOf(I);
    const int EndJ = EndOf(J);
    const qint32 ColorI = ColorAt(I);
    const qint32 ColorJ = ColorAt(J);
    MoveGap(J + 1);
    FGap = I;
    // Runs behind the gap move with the length: of 10 units, a start at 8 is stored as 2, and
    // removing 3 units makes it 7 - 2 = 5.
    FLength -= Count;
    if (StartI < Position)
        Push(StartI, ColorI);
    if (EndJ > Position + Count)
        Push(Position, ColorJ);
    JoinAtGap();
    // Removing the whole text leaves no runs, and the hint must not become -1.
    FHint = std::max(FGap - 1, 0);
}

void TColorRuns::Insert(int Position, int Count) {
    if (FLength == 0) {
        Reset(Count, FDefault);
        return;
    }
    // The run before the new units grows over them; the runs after them keep
    // their distance from the end.
    const int K = Position > 0 ? Find(Position - 1) : 0;
    MoveGap(K + 1);
    FLength += Count;
    FHint = K;
}

} // namespace Platform
