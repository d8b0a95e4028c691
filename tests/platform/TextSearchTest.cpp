// Finding and replacing in a text: each option, both directions with
// wrap-around, regular expressions over paragraph marks, bad patterns.
#include "platform/core/TextSearch.h"

#include <gtest/gtest.h>

namespace {

using namespace Platform;

// Runs TTextSearch over tables of small texts, once for finding and once for replacing, with a few
// separate tests for bad patterns, ranges and single replacements. A search object is built from a
// pattern and options and then asked about any text, so the text is passed to each call. Positions
// count UTF-16 units from zero, and \r is the paragraph mark. The replace tests also use FindNext
// and FindPrevious to check the span that ReplaceAll reports, so the two halves have to agree.
constexpr TSearchOptions Plain{};
constexpr TSearchOptions Case{.MatchCase = true};
constexpr TSearchOptions Word{.WholeWord = true};
constexpr TSearchOptions Regex{.RegularExpression = true};
constexpr TSearchOptions RegexCase{.MatchCase = true, .RegularExpression = true};
constexpr TSearchOptions RegexWord{.WholeWord = true, .RegularExpression = true};

enum TDirection { Next, Previous };

struct FindCase {
    const char* Name;
    QString Text;
    const char* Pattern;
    TSearchOptions Options;
    TDirection Direction;
    int From;
    // Empty when the search must find nothing.
    std::optional<TTextMatch> Expected;
};

void PrintTo(const FindCase& Case, std::ostream* Os) {
    *Os << Case.Name;
}

class TextSearchFindTest : public testing::TestWithParam<FindCase> {};

TEST_P(TextSearchFindTest, FindsTheExpectedMatch) {
    const FindCase& C = GetParam();
    const TTextSearch Search(QString::fromUtf8(C.Pattern), C.Options);
    const auto Found =
        C.Direction == Next ? Search.FindNext(C.Text, C.From) : Search.FindPrevious(C.Text, C.From);
    // This has to stop the test on a mismatch, because the lines below read Expected whenever
    // something was found.
    ASSERT_EQ(Found.has_value(), C.Expected.has_value());
    if (Found) {
        EXPECT_EQ(Found->Start, C.Expected->Start);
        EXPECT_EQ(Found->Length, C.Expected->Length);
    }
}

// A needle far before a long tail: the backward search must widen its window.
QString FarBack() {
    // The text is 8 + 100000 = 100008 characters long, which is the starting position the two
    // cases using it pass in. The needle lies at 0, and the last three x's start at 100005.
    return QStringLiteral("<needle>") + QString(100000, QLatin1Char('x'));
}

// Forwards, a match at the starting position itself counts: in "ab ab" a search from 3 finds 3,
// while one from 4 wraps to 0. Backwards, the match must start before that position: in "ab ab ab"
// a search from 6 finds 3, and one from 0 wraps to 6. Overlaps are allowed backwards, so "aa" in
// "aaaa" is found at 2. The whole word rule looks only at word characters, so "<b>" may follow an
// x directly. An empty regular expression match is passed over: X* in "aXa" gives 1, not 0.
INSTANTIATE_TEST_SUITE_P(
    Cases, TextSearchFindTest,
    testing::Values(
        FindCase{"IgnoresCase", "Abc abc", "ABC", Plain, Next, 1, TTextMatch{4, 3}},
        FindCase{"MatchesCase", "Abc abc ABC", "ABC", Case, Next, 0, TTextMatch{8, 3}},
        FindCase{"NextWrapsToTheTop", "ab ab", "ab", Plain, Next, 4, TTextMatch{0, 2}},
        FindCase{"NextAtTheCaret", "ab ab", "ab", Plain, Next, 3, TTextMatch{3, 2}},
        FindCase{"PreviousStartsBeforeTheCaret", "ab ab ab", "ab", Plain, Previous, 6,
                 TTextMatch{3, 2}},
        FindCase{"PreviousWrapsToTheEnd", "ab ab ab", "ab", Plain, Previous, 0, TTextMatch{6, 2}},
        FindCase{"PreviousMayOverlapTheLastOne", "aaaa", "aa", Plain, Previous, 4,
                 TTextMatch{2, 2}},
        FindCase{"NoMatch", "abc", "z", Plain, Next, 0, std::nullopt},
        FindCase{"NoMatchBackwards", "abc", "z", Plain, Previous, 3, std::nullopt},
        FindCase{"EmptyPatternFindsNothing", "abc", "", Plain, Next, 0, std::nullopt},
        FindCase{"WholeWordSkipsPartsOfWords", "cart art", "art", Word, Next, 0, TTextMatch{5, 3}},
        FindCase{"WholeWordMayTouchPunctuation", "x<b>Total", "<b>", Word, Next, 0,
                 TTextMatch{1, 3}},
        FindCase{"WholeWordUnicodeLetters", QStringLiteral("Straße ße"), "ße", Word, Next, 0,
                 TTextMatch{7, 2}},
        FindCase{"WholeWordBackwards", "art cart x", "art", Word, Previous, 10, TTextMatch{0, 3}},
        FindCase{"RegexClassAndCount", "a1 b22 c333", "[a-z]\\d{2,}", Regex, Next, 0,
                 TTextMatch{3, 3}},
        FindCase{"RegexIgnoresCase", "xABC", "b+", Regex, Next, 0, TTextMatch{2, 1}},
        FindCase{"RegexMatchesCase", "xB b", "b", RegexCase, Next, 0, TTextMatch{3, 1}},
        FindCase{"RegexCaretAfterAParagraphMark", "ab\rcd\r", "^c", Regex, Next, 0,
                 TTextMatch{3, 1}},
        FindCase{"RegexDollarBeforeAParagraphMark", "ab\rcd\r", "b$", Regex, Next, 0,
                 TTextMatch{1, 1}},
        FindCase{"RegexDotStopsAtAParagraphMark", "ab\rcd", "b.c", Regex, Next, 0, std::nullopt},
        FindCase{"RegexSkipsEmptyMatches", "aXa", "X*", Regex, Next, 0, TTextMatch{1, 1}},
        FindCase{"RegexWholeWord", "foobar foo", "fo+", RegexWord, Next, 0, TTextMatch{7, 3}},
        FindCase{"RegexPreviousWraps", "a1 a2", "a\\d", Regex, Previous, 0, TTextMatch{3, 2}},
        FindCase{"RegexPreviousFarBack", FarBack(), "<ne+dle>", Regex, Previous, 100008,
                 TTextMatch{0, 8}},
        FindCase{"RegexPreviousFromTheEnd", FarBack(), "x{3}$", Regex, Previous, 100008,
                 TTextMatch{100005, 3}}),
    [](const auto& Info) { return std::string(Info.param.Name); });

TEST(TextSearchTest, BadRegularExpressionSaysWhereAndFindsNothing) {
    // Whole words are tried too, because putting brackets around this pattern would make it
    // well-formed: (?:a)(b). The error must be found in the pattern as it was typed.
    for (const TSearchOptions Options : {Regex, RegexWord}) {
        const TTextSearch Search(QStringLiteral("a)(b"), Options);
        EXPECT_FALSE(Search.CanFind());
        // The stray closing bracket is the second character.
        EXPECT_TRUE(Search.ErrorMessage().contains(QStringLiteral("at 2")))
            << Search.ErrorMessage().toStdString();
        // Searching with a bad pattern is allowed and gives no match and a count of zero, so a
        // caller need not ask CanFind first.
        EXPECT_EQ(Search.FindNext(QStringLiteral("a)(b"), 0), std::nullopt);
        EXPECT_EQ(Search.ReplaceAll(QStringLiteral("a)(b"), QStringLiteral("x")).Count, 0);
    }
    // The same characters are fine as typed text.
    const TTextSearch Typed(QStringLiteral("a)(b"), Plain);
    EXPECT_TRUE(Typed.CanFind());
    EXPECT_TRUE(Typed.ErrorMessage().isEmpty());
    EXPECT_EQ(Typed.FindNext(QStringLiteral("xa)(b"), 0), (TTextMatch{1, 4}));
}

TEST(TextSearchTest, MatchesInARangeAreThoseStartingInIt) {
    const QString Text = QStringLiteral("ab ab ab ab");
    for (const TSearchOptions Options : {Plain, Regex}) {
        const TTextSearch Search(QStringLiteral("ab"), Options);
        // The matches start at 0, 3, 6 and 9. The one at 0 reaches into the range but starts
        // before it, so it is left out.
        EXPECT_EQ(Search.Matches(Text, 1, 7), (std::vector<TTextMatch>{{3, 2}, {6, 2}}));
        // A bound far beyond the 11 characters of the text is accepted.
        EXPECT_EQ(Search.Matches(Text, 9, 100), (std::vector<TTextMatch>{{9, 2}}));
        EXPECT_TRUE(Search.Matches(Text, 11, 20).empty());
    }
}

struct ReplaceCase {
    const char* Name;
    const char* Text;
    const char* Pattern;
    TSearchOptions Options;
    const char* Replace;
    const char* Expected;
    int Count;
};

void PrintTo(const ReplaceCase& Case, std::ostream* Os) {
    *Os << Case.Name;
}

class TextSearchReplaceTest : public testing::TestWithParam<ReplaceCase> {};

// The span handed back, put in place of the old one, gives the whole new
// text; what lies outside it is untouched by definition.
TEST_P(TextSearchReplaceTest, ReplacesEveryMatchInOneSpan) {
    const ReplaceCase& C = GetParam();
    const QString Text = QString::fromUtf8(C.Text);
    const TTextSearch Search(QString::fromUtf8(C.Pattern), C.Options);
    const TTextReplacement R = Search.ReplaceAll(Text, QString::fromUtf8(C.Replace));
    // For "<p>a-b-c</p>" with - replaced by +, the span starts at 4, is 3 long and its new text is
    // "+b+". The b between the matches is part of it.
    EXPECT_EQ(R.Count, C.Count);
    QString Whole = Text;
    Whole.replace(R.Start, R.Length, R.Text);
    EXPECT_EQ(Whole, QString::fromUtf8(C.Expected));
    // Without a match there is no first or last one to compare with, and reading them would be
    // invalid.
    if (R.Count > 0) {
        const auto First = Search.FindNext(Text, 0);
        const auto Last = Search.FindPrevious(Text, int(Text.size()));
        EXPECT_EQ(R.Start, First->Start);
        EXPECT_EQ(R.Start + R.Length, Last->End());
    }
    // In parts of a few characters, put in from the last, the result is the same.
    const int PartSpan = 5;
    const std::vector<TTextReplacement> Parts =
        Search.ReplaceAllInParts(Text, QString::fromUtf8(C.Replace), PartSpan);
    QString InParts = Text;
    int Count = 0;
    // Each part's start refers to the old text. Going from the last part to the first keeps the
    // earlier starts valid, even when a replacement is longer or shorter than its match.
    for (auto Part = Parts.rbegin(); Part != Parts.rend(); ++Part) {
        // A part may exceed the limit only when it holds a single match, which cannot be divided.
        // In "x=1, y=22" the two matches together span 9 characters, so they have to come in two
        // parts.
        EXPECT_TRUE(Part->Length <= PartSpan || Part->Count == 1) << Part->Start;
        EXPECT_GE(Part->Count, 1);
        InParts.replace(Part->Start, Part->Length, Part->Text);
        Count += Part->Count;
    }
    EXPECT_EQ(InParts, QString::fromUtf8(C.Expected));
    EXPECT_EQ(Count, C.Count);
}

// Backslash references count only for regular expressions: \0 is the whole match, \1 and \2 are
// groups, a doubled backslash is one backslash, and a group that took no part gives nothing. Typed
// text puts in \1 as it stands. In "a\rb\r" only the first mark is replaced, because no paragraph
// start follows the last one.
INSTANTIATE_TEST_SUITE_P(
    Cases, TextSearchReplaceTest,
    testing::Values(
        ReplaceCase{"Plain", "<p>a-b-c</p>", "-", Plain, "+", "<p>a+b+c</p>", 2},
        ReplaceCase{"PlainIgnoresCase", "Ab aB", "ab", Plain, "x", "x x", 2},
        ReplaceCase{"PlainTakesBackslashesAsTheyAre", "a.b", ".", Plain, "\\1", "a\\1b", 1},
        ReplaceCase{"WholeWord", "art cart art", "art", Word, "X", "X cart X", 2},
        ReplaceCase{"RegexGroups", "x=1, y=22", "(\\w)=(\\d+)", Regex, "\\2=\\1", "1=x, 22=y", 2},
        ReplaceCase{"RegexWholeMatchAndBackslash", "ab", "b", Regex, "[\\0\\\\]", "a[b\\]", 1},
        ReplaceCase{"RegexAbsentGroupIsEmpty", "ab", "(x)?b", Regex, "<\\1>", "a<>", 1},
        ReplaceCase{"RegexOverParagraphMarks", "a\rb\r", "$\\r^", Regex, " ", "a b\r", 1},
        ReplaceCase{"NoMatchChangesNothing", "abc", "z", Plain, "x", "abc", 0}),
    [](const auto& Info) { return std::string(Info.param.Name); });

TEST(TextSearchTest, ReplacementOfOneMatchFillsInItsGroups) {
    const QString Text = QStringLiteral("<font color=red>");
    const TTextSearch Search(QStringLiteral("(\\w+)=(\\w+)"), Regex);
    const auto Found = Search.FindNext(Text, 0);
    ASSERT_TRUE(Found);
    // The match comes with the text it was found in, from which the groups are filled: \1 is color
    // and \2 is red.
    EXPECT_EQ(Search.Replacement(Text, *Found, QStringLiteral("\\1=\"\\2\"")),
              QStringLiteral("color=\"red\""));
    const TTextSearch Typed(QStringLiteral("red"), Plain);
    // The match is given by hand here: "red" starts at 12 and is 3 long. A plain search has no
    // groups, so the replacement comes back unchanged.
    EXPECT_EQ(Typed.Replacement(Text, {12, 3}, QStringLiteral("\\1")), QStringLiteral("\\1"));
}

} // namespace
