// Colour runs: edits and writes in any order agree with a colour per unit.
#include "platform/richedit/ColorRuns.h"

#include <QRandomGenerator>
#include <gtest/gtest.h>

namespace {

using namespace Platform;

// The colour given to the runs as their default. It lies outside the 0 to 3 that the random test
// writes, so default and written units cannot be confused.
constexpr qint32 Auto = -1;

// The runs as one colour per unit, checking on the way that neighbouring
// runs differ and that they cover the text without gaps.
std::vector<qint32> Units(const TColorRuns& Runs) {
    std::vector<qint32> Result;
    // Starts out empty, so the first run differs from it whatever its colour is.
    std::optional<qint32> Previous;
    // End is exclusive. As the result grows by End - Start per run, a Start that differs from its
    // size reveals a gap or an overlap.
    Runs.ForEach(0, Runs.Length(), [&](int Start, int End, qint32 Color) {
        EXPECT_EQ(Start, int(Result.size()));
        EXPECT_NE(Previous, Color) << "runs of one colour side by side at " << Start;
        Previous = Color;
        Result.insert(Result.end(), std::size_t(End - Start), Color);
    });
    return Result;
}

TEST(ColorRunsTest, TypedUnitsTakeTheColourBeforeThem) {
    TColorRuns Runs(Auto);
    // The arguments are the position, the number of units removed and the number added.
    Runs.Replace(0, 0, 3);
    EXPECT_EQ(Units(Runs), (std::vector<qint32>{Auto, Auto, Auto}));
    // Set reports whether anything changed: the first write does, and repeating it does not.
    EXPECT_TRUE(Runs.Set(1, 2, 5));
    EXPECT_FALSE(Runs.Set(1, 2, 5));
    // The units are now Auto, 5, Auto. Two units added at 2 follow the 5 and take its colour,
    // giving Auto, 5, 5, 5, Auto; one added at 0 has nothing before it and takes the Auto after
    // it.
    Runs.Replace(2, 0, 2); // after the coloured unit
    Runs.Replace(0, 0, 1); // at the start: the colour after
    EXPECT_EQ(Units(Runs), (std::vector<qint32>{Auto, Auto, 5, 5, 5, Auto}));
    EXPECT_EQ(Runs.ColorOf(2, 5), 5);
    // The range from 1 to 5 holds Auto and 5, and a mixed range has no single colour.
    EXPECT_EQ(Runs.ColorOf(1, 5), std::nullopt);
    EXPECT_EQ(Runs.ColorOf(5, 5), 5); // empty: the unit before
    // Removing all six units must leave no run behind. The text added next then has no neighbour
    // and gets the default colour, not the last one used.
    Runs.Replace(0, 6, 0);
    EXPECT_EQ(Runs.Length(), 0);
    EXPECT_EQ(Runs.RunCount(), 0);
    Runs.Replace(0, 0, 2);
    EXPECT_EQ(Units(Runs), (std::vector<qint32>{Auto, Auto}));
}

// Applies the same random operation to the runs and to a plain vector with one colour per unit,
// then compares them. The fixed seed repeats the same sequence, so a failing step can be reached
// again.
TEST(ColorRunsTest, RandomEditsAndWritesMatchAColourPerUnit) {
    QRandomGenerator Random(20240611);
    TColorRuns Runs(Auto);
    std::vector<qint32> Model;
    for (int Step = 0; Step < 20000; ++Step) {
        const int Length = int(Model.size());
        // The upper bound is exclusive, so positions run from 0 to Length and both the end of the
        // text and empty ranges occur.
        const int A = Random.bounded(Length + 1);
        const int B = Random.bounded(Length + 1);
        const int Start = std::min(A, B);
        const int End = std::max(A, B);
        switch (Random.bounded(4)) {
        case 0: {
            // Passes write in text order, so most writes follow each other.
            const qint32 Color = Random.bounded(4);
            // An empty range changes nothing, so Set has to return false for it too.
            const bool Changes = std::any_of(Model.begin() + Start, Model.begin() + End,
                                             [&](qint32 C) { return C != Color; });
            ASSERT_EQ(Runs.Set(Start, End, Color), Changes) << "step " << Step;
            std::fill(Model.begin() + Start, Model.begin() + End, Color);
            break;
        }
        case 1: {
            const int Added = Random.bounded(1, 8);
            Runs.Replace(Start, End - Start, Added);
            // Worked out before the model is edited, since it needs the old units: the colour
            // before Start, else the one just after the removed range, else the default.
            const qint32 Inherited = Start > 0 ? Model[std::size_t(Start - 1)]
                                               : (End < Length ? Model[std::size_t(End)] : Auto);
            Model.erase(Model.begin() + Start, Model.begin() + End);
            Model.insert(Model.begin() + Start, std::size_t(Added), Inherited);
            break;
        }
        case 2:
            // Removes at most three units. The model applies the same limit through Start + 3.
            Runs.Replace(Start, std::min(End - Start, 3), 0);
            Model.erase(Model.begin() + Start, Model.begin() + std::min(End, Start + 3));
            break;
        default:
            // Empty ranges are left out because Start may then equal the length, where the model
            // has no unit to read.
            if (Start < End) {
                const bool Same = std::all_of(Model.begin() + Start, Model.begin() + End,
                                              [&](qint32 C) { return C == Model[Start]; });
                ASSERT_EQ(Runs.ColorOf(Start, End),
                          Same ? std::optional<qint32>(Model[Start]) : std::nullopt);
            }
        }
        ASSERT_EQ(Runs.Length(), int(Model.size()));
        // The length is checked at every step, but the full comparison walks the whole text and
        // runs at every 97th. The check after the loop covers the steps since the last of these.
        if (Step % 97 == 0) {
            ASSERT_EQ(Units(Runs), Model) << "step " << Step;
        }
    }
    EXPECT_EQ(Units(Runs), Model);
}

} // namespace
