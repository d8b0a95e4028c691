// Finding a pattern in a text as a find bar does: as typed or as a regular
// expression, with or without case, as a whole word or anywhere, forwards
// and backwards with wrap-around, and replacing every match in one pass.
#pragma once

#include "platform/core/SysUtils.h"

#include <QRegularExpression>
#include <optional>
#include <vector>

namespace Platform {

struct TSearchOptions {
    bool MatchCase = false;
    bool WholeWord = false;
    bool RegularExpression = false;
    friend bool operator==(const TSearchOptions&, const TSearchOptions&) = default;
};

// Length characters of a text from Start; a match is never empty.
struct TTextMatch {
    int Start = 0;
    int Length = 0;
    int End() const { return Start + Length; }
    friend bool operator==(const TTextMatch&, const TTextMatch&) = default;
};

// What replacing every match changes: the span [Start, Start + Length) of the
// text, from the first match's start to the last one's end, becomes Text.
struct TTextReplacement {
    int Count = 0;
    int Start = 0;
    int Length = 0;
    String Text;
};

// One pattern with its options, ready to run over any number of texts.
// Positions count UTF-16 units. Matches do not overlap; a regular expression
// that matches nothing at a place (an empty match) does not match there.
class TTextSearch {
public:
    TTextSearch() = default;
    TTextSearch(const String& Pattern, TSearchOptions Options);

    // A regular expression that finds Text as it stands.
    static String Escaped(const String& Text);

    const String& Pattern() const { return FPattern; }
    const TSearchOptions& Options() const { return FOptions; }
    // An empty pattern, or a regular expression with an error, finds nothing.
    bool CanFind() const;
    // Why the pattern is no regular expression, with the place; else empty.
    const String& ErrorMessage() const { return FError; }

    // The first match that starts at or after From, else the first of all.
    std::optional<TTextMatch> FindNext(const String& Text, int From) const;
    // The last match that starts before Before, else the last of all.
    std::optional<TTextMatch> FindPrevious(const String& Text, int Before) const;
    // The matches that start in [From, To), in order.
    std::vector<TTextMatch> Matches(const String& Text, int From, int To) const;

    // What Match in Text becomes. In a regular expression's replacement \0
    // stands for the whole match, \1 to \9 for its groups and \\ for a
    // backslash; any other replacement is taken as it is.
    String Replacement(const String& Text, const TTextMatch& Match, const String& Replace) const;
    TTextReplacement ReplaceAll(const String& Text, const String& Replace) const;
    // The same replacement cut into parts at matches, in text order: a part
    // spans at most PartSpan characters unless one match alone is longer.
    std::vector<TTextReplacement> ReplaceAllInParts(const String& Text, const String& Replace,
                                                    int PartSpan) const;

private:
    // The first match starting in [From, Text's end).
    std::optional<TTextMatch> First(const String& Text, int From) const;
    // Runs Visit on each match from From on until it returns false.
    template <class TVisit> void ForEach(const String& Text, int From, TVisit&& Visit) const;
    bool Plain() const { return !FOptions.RegularExpression && !FOptions.WholeWord; }

    String FPattern;
    TSearchOptions FOptions;
    QRegularExpression FExpression;
    String FError;
};

} // namespace Platform
