/*
 * Checks the HTML tokenizer against one table of texts and their expected runs. It goes through
 * two entry points: Parse, which reports runs to a callback, and NextToken, which moves a pointer
 * on by one run per call. Two helpers collect either output into the same kind of run list, so a
 * table row serves both scanners and their results can be compared directly. Further tests restart
 * inside a text, put a NUL in the middle, slide the stops across block positions and feed in very
 * long or arbitrary input.
 */
#include "design/highlighter/QV.Design.HTML.Highlighter.TokenNames.h"
#include "design/highlighter/QV.Design.HTML.Highlighter.Tokenizer.h"

#include <gtest/gtest.h>

#include <cstdint>
#include <ostream>
#include <string>
#include <vector>

namespace QV::Design::HTML {

// GoogleTest finds this overload by argument-dependent lookup, so it has to stand in a namespace
// associated with the token type. Failures then show the token's name.
static void PrintTo(THtmlTokenizer::TToken Token, std::ostream* Out) {
    *Out << TokenName(Token);
}

namespace {

using namespace std::string_literals;
using T = THtmlTokenizer;

// Holds a copy of the run's characters, so runs compare by content and not by where they lie in a
// buffer.
struct TRun {
    std::u16string Text;
    T::TToken Token;
    bool operator==(const TRun&) const = default;
};

void PrintTo(const TRun& Run, std::ostream* Out) {
    *Out << TokenName(Run.Token) << " \"";
    for (char16_t C : Run.Text) {
        if (C >= 0x20 && C < 0x7F)
            *Out << char(C);
        else
            *Out << "\\u" << std::hex << unsigned(C) << std::dec;
    }
    *Out << '"';
}

// The runs Parse reports from Start, checked to be contiguous.
std::vector<TRun> Parse(const char16_t* Start, T::TToken Previous = T::tOther) {
    std::vector<TRun> Runs;
    // Each run must start where the one before it ended. Expected carries that end from one
    // callback to the next, beginning at Start itself.
    const char16_t* Expected = Start;
    T::Parse(Start, Previous,
             [&](const char16_t* RunStart, const char16_t* RunEnd, T::TToken Token) {
                 EXPECT_EQ(RunStart, Expected) << "runs must be contiguous";
                 Expected = RunEnd;
                 Runs.push_back({std::u16string(RunStart, RunEnd), Token});
             });
    return Runs;
}

// The runs of repeated NextToken calls, until and including tEOf.
std::vector<TRun> NextTokens(const char16_t* Start) {
    std::vector<TRun> Runs;
    // The token goes in as the state left by the previous run and comes out as the kind of the new
    // one. It starts as tOther, the same as Parse's default, so both helpers begin in the same
    // state.
    T::TToken Token = T::tOther;
    const char16_t* P = Start;
    do {
        // NextToken moves P, so the start of the run has to be saved before the call.
        const char16_t* RunStart = P;
        Token = T::NextToken(Token, P);
        Runs.push_back({std::u16string(RunStart, P), Token});
    } while (Token != T::tEOf);
    return Runs;
}

struct TCase {
    std::u16string Text;
    std::vector<TRun> Runs; // without the final empty tEOf run
};

// A tag is split only around its quoted values. In <p align='center'> the part up to the quote is
// tTagInside, the value with both quotes is tStringS, and the lone > is tTagEnded. A tag without
// quoted values, such as </p>, is one tTagEnded run.
const std::vector<TCase> Cases = {
    {u"", {}},
    {u"plain text", {{u"plain text", T::tOther}}},
    {u"<p align='center'>Hi</p>",
     {{u"<p align=", T::tTagInside},
      {u"'center'", T::tStringS},
      {u">", T::tTagEnded},
      {u"Hi", T::tOther},
      {u"</p>", T::tTagEnded}}},
    {u"<p align=\"center\">Hi</p>",
     {{u"<p align=", T::tTagInside},
      {u"\"center\"", T::tStringD},
      {u">", T::tTagEnded},
      {u"Hi", T::tOther},
      {u"</p>", T::tTagEnded}}},
    {u"a<~~MyVariable>b",
     {{u"a", T::tOther}, {u"<~~MyVariable>", T::tVariable}, {u"b", T::tOther}}},
    // Constructs still open when the text ends.
    {u"<", {{u"<", T::tTagInside}}},
    {u"<b", {{u"<b", T::tTagInside}}},
    {u"<a b='c", {{u"<a b=", T::tTagInside}, {u"'c", T::tStringS}}},
    {u"<a b=\"c", {{u"<a b=", T::tTagInside}, {u"\"c", T::tStringD}}},
    {u"<a b='c'", {{u"<a b=", T::tTagInside}, {u"'c'", T::tStringS}}},
    {u"<!-- open", {{u"<!-- open", T::tComment}}},
    {u"<!--", {{u"<!--", T::tComment}}},
    {u"<~~Name", {{u"<~~Name", T::tVariable}}},
    {u"<~~", {{u"<~~", T::tVariable}}},
    // Characters that only matter in other states.
    {u"a>b", {{u"a>b", T::tOther}}},
    {u"x='y' \"z\" --> -", {{u"x='y' \"z\" --> -", T::tOther}}},
    {u"<<b>>", {{u"<<b>", T::tTagEnded}, {u">", T::tOther}}},
    {u"<a x='>'>", {{u"<a x=", T::tTagInside}, {u"'>'", T::tStringS}, {u">", T::tTagEnded}}},
    {u"<a x=\"<b>\">",
     {{u"<a x=", T::tTagInside}, {u"\"<b>\"", T::tStringD}, {u">", T::tTagEnded}}},
    {u"<a x='say \"hi\"'>",
     {{u"<a x=", T::tTagInside}, {u"'say \"hi\"'", T::tStringS}, {u">", T::tTagEnded}}},
    {u"<!-- <b x='1'> \" ~~ -->y", {{u"<!-- <b x='1'> \" ~~ -->", T::tComment}, {u"y", T::tOther}}},
    {u"<~~a<b 'c'>d", {{u"<~~a<b 'c'>", T::tVariable}, {u"d", T::tOther}}},
    // Quoted values anywhere in a tag, adjacent, with or without "=".
    {u"<a x='1' y=\"2\">",
     {{u"<a x=", T::tTagInside},
      {u"'1'", T::tStringS},
      {u" y=", T::tTagInside},
      {u"\"2\"", T::tStringD},
      {u">", T::tTagEnded}}},
    {u"<a'x'\"y\">",
     {{u"<a", T::tTagInside},
      {u"'x'", T::tStringS},
      {u"\"y\"", T::tStringD},
      {u">", T::tTagEnded}}},
    // Comment ends: the opener's dashes count, a dash run may precede the closer.
    {u"<!-->x", {{u"<!-->", T::tComment}, {u"x", T::tOther}}},
    {u"<!--->x", {{u"<!--->", T::tComment}, {u"x", T::tOther}}},
    {u"<!-- a -- > b ---->c", {{u"<!-- a -- > b ---->", T::tComment}, {u"c", T::tOther}}},
    {u"<!--~~x-->", {{u"<!--~~x-->", T::tComment}}},
    // Near misses of the openers are tags.
    {u"<!-x>", {{u"<!-x>", T::tTagEnded}}},
    {u"<!- -->", {{u"<!- -->", T::tTagEnded}}},
    {u"<~x>", {{u"<~x>", T::tTagEnded}}},
    {u"<~~>", {{u"<~~>", T::tVariable}}},
    // Adjacent tags give separate runs.
    {u"<p>a<b>c</b></p>",
     {{u"<p>", T::tTagEnded},
      {u"a", T::tOther},
      {u"<b>", T::tTagEnded},
      {u"c", T::tOther},
      {u"</b>", T::tTagEnded},
      {u"</p>", T::tTagEnded}}},
    // Line breaks are ordinary.
    {u"<a\r\nx='1\n2'>\r\n<!--\n-->",
     {{u"<a\r\nx=", T::tTagInside},
      {u"'1\n2'", T::tStringS},
      {u">", T::tTagEnded},
      {u"\r\n", T::tOther},
      {u"<!--\n-->", T::tComment}}},
    // Units whose low byte is significant, surrogates and other non-ASCII are
    // ordinary: only whole code units are compared.
    {u"\u013C\u023E\u0122\u0127\u032D\uFF1C\xD800<b \u013E\u0122>\xDC00",
     {{u"\u013C\u023E\u0122\u0127\u032D\uFF1C\xD800", T::tOther},
      {u"<b \u013E\u0122>", T::tTagEnded},
      {u"\xDC00", T::tOther}}},
};

// Takes the runs by value, so the shared table stays as it is while the closing run is appended.
std::vector<TRun> WithEnd(std::vector<TRun> Runs) {
    Runs.push_back({u"", T::tEOf});
    return Runs;
}

TEST(TokenizerTest, SplitsTextsIntoRuns) {
    for (const TCase& Case : Cases) {
        // Wrapping the text in a TRun reuses the escaping of PrintTo; the tOther in it has no
        // meaning here.
        SCOPED_TRACE(testing::PrintToString(TRun{Case.Text, T::tOther}));
        EXPECT_EQ(Parse(Case.Text.c_str()), WithEnd(Case.Runs));
        EXPECT_EQ(NextTokens(Case.Text.c_str()), WithEnd(Case.Runs));
    }
}

TEST(TokenizerTest, ResumesAtEveryRunBoundary) {
    for (const TCase& Case : Cases) {
        SCOPED_TRACE(testing::PrintToString(TRun{Case.Text, T::tOther}));
        const std::vector<TRun> All = WithEnd(Case.Runs);
        const char16_t* Boundary = Case.Text.c_str();
        // Starts at 1 because a parse from the beginning is covered above. For a<~~MyVariable>b, I
        // = 1 starts at offset 1 after tOther and expects the variable, b and tEOf. The last
        // boundary expects tEOf alone.
        for (std::size_t I = 1; I < All.size(); ++I) {
            Boundary += All[I - 1].Text.size();
            const std::vector<TRun> Rest(All.begin() + std::ptrdiff_t(I), All.end());
            EXPECT_EQ(Parse(Boundary, All[I - 1].Token), Rest) << "after run " << I - 1;
        }
    }
}

TEST(TokenizerTest, FirstNulEndsTheText) {
    // The s suffix keeps the characters behind the embedded NUL in the string, so there is text
    // that a scanner could wrongly run into.
    const std::u16string Text = u"ab\0<b>"s;
    EXPECT_EQ(Parse(Text.c_str()), WithEnd({{u"ab", T::tOther}}));
    const std::u16string InValue = u"<a x='1\0'>"s;
    EXPECT_EQ(Parse(InValue.c_str()), WithEnd({{u"<a x=", T::tTagInside}, {u"'1", T::tStringS}}));
    const std::u16string InComment = u"<!--\0-->"s;
    EXPECT_EQ(Parse(InComment.c_str()), WithEnd({{u"<!--", T::tComment}}));
}

TEST(TokenizerTest, EndOfTextIsFinal) {
    const std::u16string Text = u"<b>text";
    const char16_t* P = Text.c_str();
    // With tEOf as the previous token the pointer jumps over the whole text to its terminator, and
    // a second call leaves it there.
    EXPECT_EQ(T::NextToken(T::tEOf, P), T::tEOf);
    EXPECT_EQ(P, Text.c_str() + Text.size());
    EXPECT_EQ(T::NextToken(T::tEOf, P), T::tEOf);
    EXPECT_EQ(P, Text.c_str() + Text.size());

    // Parse reports nothing at all after tEOf, not even the empty closing run.
    bool Called = false;
    T::Parse(Text.c_str(), T::tEOf,
             [&](const char16_t*, const char16_t*, T::TToken) { Called = true; });
    EXPECT_FALSE(Called);
}

// Parse classifies the text 64 units at a time, NextToken unit by unit: every
// stop sits at each position of a block, and runs cross blocks, in some text.
TEST(TokenizerTest, RunsDoNotDependOnBlockPositions) {
    // Lengths up to 139 make a fill longer than two blocks of 64, so a run can start in one block,
    // span a whole one and end in a third.
    for (std::size_t Length = 0; Length < 140; ++Length) {
        const std::u16string Fill(Length, u'x');
        const std::u16string Text = Fill + u"<a x='" + Fill + u"' y=\"" + Fill + u"\"" + Fill +
                                    u">" + Fill + u"<!--" + Fill + u"-->" + Fill + u"<~~" + Fill +
                                    u">" + Fill + u"<!--->" + Fill + u"<b";
        SCOPED_TRACE(Length);
        // Both scanners read whole blocks ahead; start at every 2-byte alignment.
        for (std::size_t Shift = 0; Shift < 8; ++Shift) {
            // The spaces lie before Start and are not scanned; they only move the text by two
            // bytes each, 0 to 14 in all.
            const std::u16string Shifted = std::u16string(Shift, u' ') + Text;
            const char16_t* Start = Shifted.c_str() + Shift;
            ASSERT_EQ(Parse(Start), NextTokens(Start)) << "shifted by " << Shift;
        }
    }
}

TEST(TokenizerTest, ToleratesAnyContent) {
    // About ten million units that stay one run, because a < inside an open tag starts nothing
    // new.
    const std::u16string Lesses(10u << 20, u'<');
    EXPECT_EQ(Parse(Lesses.c_str()), WithEnd({{Lesses, T::tTagInside}}));

    // Every unit value but NUL, control characters and lone surrogates included.
    std::u16string Any;
    // The fixed seed gives the same text on each run, and the unsigned arithmetic wraps by
    // definition.
    std::uint32_t Seed = 1;
    for (int I = 0; I < 1 << 20; ++I) {
        Seed = Seed * 1103515245u + 12345u;
        // The remainder lies in 0 to 65534, so adding one gives 1 to 65535 and no NUL can cut the
        // text short.
        Any += char16_t(1 + (Seed >> 8) % 0xFFFF);
    }
    for (char16_t C = 1; C < 0x20; ++C)
        Any += C;
    const std::vector<TRun> Runs = Parse(Any.c_str());
    std::size_t Covered = 0;
    // Leaves out the last run, the only one that may be empty. Writing I + 1 avoids an unsigned
    // underflow if there are no runs.
    for (std::size_t I = 0; I + 1 < Runs.size(); ++I) {
        EXPECT_FALSE(Runs[I].Text.empty());
        Covered += Runs[I].Text.size();
    }
    // Together with the contiguity check in Parse, an equal total means that no unit was dropped
    // or reported twice.
    EXPECT_EQ(Covered, Any.size());
    EXPECT_EQ(Runs.back(), (TRun{u"", T::tEOf}));
}

} // namespace
} // namespace QV::Design::HTML
