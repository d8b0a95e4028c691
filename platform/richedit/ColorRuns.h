// The colour of every unit of a text as runs of one colour, moved along with
// edits of the text. Built for passes that visit a text from start to end:
// a lookup or write next to the previous one costs O(1).
#pragma once

#include <QtGlobal>
#include <algorithm>
#include <optional>
#include <vector>

namespace Platform {

class TColorRuns {
public:
    // Default colours units inserted into an empty text.
    explicit TColorRuns(qint32 Default) : FDefault(Default) {}

    int Length() const { return FLength; }
    int RunCount() const { return FGap + int(FRuns.size()) - FBack; }

    // Length units, all of one colour.
    void Reset(int Length, qint32 Color);
    // Removed units at Position gave way to Added units; these take the colour
    // of the unit before them, at the start that of the unit after them.
    void Replace(int Position, int Removed, int Added);

    // The colour shared by the units of [Start, End), nothing when they differ.
    // An empty range reads the unit before it.
    std::optional<qint32> ColorOf(int Start, int End) const {
        // A pass asks about one piece of text after another: mostly inside the
        // run found last, else at the start of the next one.
        if (Start == FLastEnd && FLastRun + 1 < RunCount()) {
            ++FLastRun;
            FLastStart = FLastEnd;
            FLastEnd = EndOf(FLastRun);
            FLastColor = ColorAt(FLastRun);
        }
        if (Start >= FLastStart && End <= FLastEnd && Start < End)
            return FLastColor;
        return LookUp(Start, End);
    }
    // Colours [Start, End); false when it had that colour already.
    bool Set(int Start, int End, qint32 Color);

    // Calls Fn(Start, End, Color) for each run's part within [Start, End), in order.
    template <class F> void ForEach(int Start, int End, F&& Fn) const {
        Start = std::max(Start, 0);
        End = std::min(End, FLength);
        if (Start >= End)
            return;
        const int Count = RunCount();
        for (int I = Find(Start); I < Count && StartOf(I) < End; ++I)
            Fn(std::max(StartOf(I), Start), std::min(EndOf(I), End), ColorAt(I));
    }

private:
    struct TRun {
        qint32 Start;
        qint32 Color;
    };

    int StartOf(int I) const {
        return I < FGap ? FRuns[std::size_t(I)].Start
                        : FLength - FRuns[std::size_t(I - FGap + FBack)].Start;
    }
    qint32 ColorAt(int I) const {
        return I < FGap ? FRuns[std::size_t(I)].Color : FRuns[std::size_t(I - FGap + FBack)].Color;
    }
    int EndOf(int I) const { return I + 1 < RunCount() ? StartOf(I + 1) : FLength; }

    std::optional<qint32> LookUp(int Start, int End) const;
    // The run holding unit Position, 0 <= Position < Length.
    int Find(int Position) const;
    // The runs changed: what ColorOf found last is no longer known.
    void Forget() {
        FLastStart = 1;
        FLastEnd = -1;
    }
    // Puts the gap before run I.
    void MoveGap(int I);
    // Appends a run before the gap unless the run before it has its colour.
    void Push(int Start, qint32 Color);
    // Joins the runs on both sides of the gap when they have one colour.
    void JoinAtGap();
    void Remove(int Position, int Count);
    void Insert(int Position, int Count);

    // A gap buffer: runs [0, FGap) store their start, runs [FBack, size) the
    // distance of their start from the end of the text, so that an edit at the
    // gap moves every run after it without touching them.
    std::vector<TRun> FRuns;
    int FGap = 0;
    int FBack = 0;
    int FLength = 0;
    qint32 FDefault;
    mutable int FHint = 0;
    // The run ColorOf found last; none when FLastEnd is -1.
    mutable int FLastRun = 0;
    mutable int FLastStart = 1;
    mutable int FLastEnd = -1;
    mutable qint32 FLastColor = 0;
};

} // namespace Platform
