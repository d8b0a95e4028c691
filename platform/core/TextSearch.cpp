/*
 * Finds and replaces text either by plain string search or through one compiled regular
 * expression, which the constructor prepares and the searches share. An empty or faulty pattern
 * makes every search come back empty rather than fail. Matches of length zero are skipped
 * throughout, so each reported match covers some text. Replacing leaves the source text alone: it
 * yields spans of the source with the text to put in their place.
 */
#include "platform/core/TextSearch.h"

#include <algorithm>
#include <limits>

namespace Platform {
namespace {

// A whole word neither begins nor ends inside a word: a match that starts
// or ends with a letter has no letter next to it there, while one that
// starts or ends with punctuation (a tag's "<", say) may touch anything.
const QString WordEdge = QStringLiteral("(?:(?<!\\w)|(?!\\w))");

// Used for the check of the typed pattern and for the final one, so both are read alike. Unicode
// properties let \w, and with it the word edge, know letters beyond ASCII.
QRegularExpression::PatternOptions PatternOptionsOf(const TSearchOptions& Options) {
    QRegularExpression::PatternOptions Result =
        QRegularExpression::MultilineOption | QRegularExpression::UseUnicodePropertiesOption;
    if (!Options.MatchCase)
        Result |= QRegularExpression::CaseInsensitiveOption;
    return Result;
}

// A replacement split once into what it says and the groups it names.
struct TReplacePart {
    String Literal;
    int Group = -1;
};

// "a\1b" becomes {"a", 1} and {"b", -1}. A group is one digit, so "\12" is group 1 followed by
// "2". A doubled backslash gives one; before any other character, or at the end, it stays as
// typed.
std::vector<TReplacePart> ParseReplacement(const String& Replace) {
    std::vector<TReplacePart> Parts(1);
    for (qsizetype I = 0; I < Replace.size(); ++I) {
        const QChar C = Replace[I];
        if (C != QLatin1Char('\\') || I + 1 == Replace.size()) {
            Parts.back().Literal += C;
            continue;
        }
        const QChar Next = Replace[++I];
        if (Next >= QLatin1Char('0') && Next <= QLatin1Char('9')) {
            Parts.back().Group = Next.unicode() - '0';
            Parts.emplace_back();
        } else if (Next == QLatin1Char('\\')) {
            Parts.back().Literal += Next;
        } else {
            Parts.back().Literal += C;
            Parts.back().Literal += Next;
        }
    }
    return Parts;
}

void AppendExpanded(String& Out, const std::vector<TReplacePart>& Parts,
                    const QRegularExpressionMatch& Match) {
    for (const TReplacePart& Part : Parts) {
        Out += Part.Literal;
        // A group that took no part in the match, or that the pattern lacks, adds nothing.
        if (Part.Group >= 0)
            Out += Match.capturedView(Part.Group);
    }
}

TTextMatch MatchOf(const QRegularExpressionMatch& M) {
    return {int(M.capturedStart()), int(M.capturedLength())};
}

} // namespace

TTextSearch::TTextSearch(const String& Pattern, TSearchOptions Options)
    : FPattern(Pattern), FOptions(Options) {
    if (Pattern.isEmpty() || Plain())
        return;
    const QRegularExpression::PatternOptions Flags = PatternOptionsOf(Options);
    // The pattern is checked on its own, so that the error's place is one in
    // what was typed and a stray ")" cannot pair with the word-edge group.
    QString Source = Pattern;
    if (Options.RegularExpression) {
        const QRegularExpression Typed(Pattern, Flags);
        if (!Typed.isValid()) {
            // The offset counts from 0, the reported place from 1.
            FError = QStringLiteral("%1 at %2")
                         .arg(Typed.errorString())
                         .arg(Typed.patternErrorOffset() + 1);
            return;
        }
    } else {
        Source = QRegularExpression::escape(Pattern);
    }
    // The inner group keeps alternatives together: without it, "a|b" would tie the first edge to
    // "a" and the last to "b". It does not capture, so \1 still means the first group typed.
    if (Options.WholeWord)
        Source = WordEdge + QStringLiteral("(?:") + Source + QLatin1Char(')') + WordEdge;
    // Paragraph marks read as CR: they end lines for ^, $ and the dot.
    FExpression.setPattern(QStringLiteral("(*ANYCRLF)") + Source);
    FExpression.setPatternOptions(Flags);
    FExpression.optimize();
}

String TTextSearch::Escaped(const String& Text) {
    return QRegularExpression::escape(Text);
}

bool TTextSearch::CanFind() const {
    return !FPattern.isEmpty() && FError.isEmpty();
}

// Hands matches to Visit in text order until it returns false. From must not be negative, as Qt
// would count it from the end; callers clamp it.
template <class TVisit>
void TTextSearch::ForEach(const String& Text, int From, TVisit&& Visit) const {
    if (!CanFind() || From >= Text.size())
        return;
    if (Plain()) {
        const Qt::CaseSensitivity Case =
            FOptions.MatchCase ? Qt::CaseSensitive : Qt::CaseInsensitive;
        // Going on after the whole match keeps matches from overlapping: "aa" in "aaaa" is found
        // at 0 and 2.
        for (qsizetype At = Text.indexOf(FPattern, From, Case); At >= 0;
             At = Text.indexOf(FPattern, At + FPattern.size(), Case))
            if (!Visit(TTextMatch{int(At), int(FPattern.size())}))
                return;
        return;
    }
    QRegularExpressionMatchIterator It = FExpression.globalMatch(Text, From);
    while (It.hasNext()) {
        const QRegularExpressionMatch M = It.next();
        if (M.capturedLength() > 0 && !Visit(MatchOf(M)))
            return;
    }
}

std::optional<TTextMatch> TTextSearch::First(const String& Text, int From) const {
    if (!CanFind() || From >= Text.size())
        return std::nullopt;
    if (Plain()) {
        const qsizetype At = Text.indexOf(
            FPattern, From, FOptions.MatchCase ? Qt::CaseSensitive : Qt::CaseInsensitive);
        if (At < 0)
            return std::nullopt;
        return TTextMatch{int(At), int(FPattern.size())};
    }
    // A single match does not look ahead for the next one, as an iterator does.
    for (int At = From; At < Text.size();) {
        const QRegularExpressionMatch M = FExpression.match(Text, At);
        if (!M.hasMatch())
            return std::nullopt;
        if (M.capturedLength() > 0)
            return MatchOf(M);
        // After an empty match, try one character on: "x*" in "abx" is empty at 0 and 1, then
        // finds the "x" at 2.
        At = int(M.capturedStart()) + 1;
    }
    return std::nullopt;
}

std::optional<TTextMatch> TTextSearch::FindNext(const String& Text, int From) const {
    From = std::max(From, 0);
    if (auto Found = First(Text, From))
        return Found;
    // Wraps round to the start; the second search covers the whole text, so it also finds a match
    // that reaches across From.
    return From > 0 ? First(Text, 0) : std::nullopt;
}

// Regular expressions only run forwards, so the text before Before is
// searched in windows that grow fourfold towards its start: a match far back
// costs about as much as one far ahead.
std::optional<TTextMatch> TTextSearch::FindPrevious(const String& Text, int Before) const {
    if (!CanFind())
        return std::nullopt;
    // The last match that starts before Limit; it may end beyond it.
    auto LastBefore = [&](int Limit) -> std::optional<TTextMatch> {
        if (Plain()) {
            // With Limit 0 the start below would be -1, which Qt takes as the end of the text.
            if (Limit <= 0)
                return std::nullopt;
            const qsizetype At = Text.lastIndexOf(
                FPattern, Limit - 1, FOptions.MatchCase ? Qt::CaseSensitive : Qt::CaseInsensitive);
            if (At < 0)
                return std::nullopt;
            return TTextMatch{int(At), int(FPattern.size())};
        }
        std::optional<TTextMatch> Last;
        for (qsizetype Window = 4096; !Last; Window *= 4) {
            const int From = int(std::max<qsizetype>(0, Limit - Window));
            ForEach(Text, From, [&](const TTextMatch& M) {
                // Matches arrive in order, so the first one at or past Limit ends the scan and
                // Last holds the one before it.
                if (M.Start >= Limit)
                    return false;
                Last = M;
                return true;
            });
            if (From == 0)
                break;
        }
        return Last;
    };
    Before = std::clamp(Before, 0, int(Text.size()));
    if (auto Found = LastBefore(Before))
        return Found;
    // Wraps round to the end, unless the first search already began there.
    return Before < Text.size() ? LastBefore(int(Text.size())) : std::nullopt;
}

// From and To bound where a match starts, so the last one may reach past To.
std::vector<TTextMatch> TTextSearch::Matches(const String& Text, int From, int To) const {
    std::vector<TTextMatch> Result;
    ForEach(Text, std::max(From, 0), [&](const TTextMatch& M) {
        if (M.Start >= To)
            return false;
        Result.push_back(M);
        return true;
    });
    return Result;
}

String TTextSearch::Replacement(const String& Text, const TTextMatch& Match,
                                const String& Replace) const {
    if (!FOptions.RegularExpression || !CanFind())
        return Replace;
    // Matched again for its groups, anchored at the known start but against the whole text, so
    // that word edges and lookbehinds still see what surrounds it.
    const QRegularExpressionMatch M =
        FExpression.match(Text, Match.Start, QRegularExpression::NormalMatch,
                          QRegularExpression::AnchorAtOffsetMatchOption);
    if (!M.hasMatch())
        return Replace;
    String Out;
    AppendExpanded(Out, ParseReplacement(Replace), M);
    return Out;
}

TTextReplacement TTextSearch::ReplaceAll(const String& Text, const String& Replace) const {
    // With the largest span there is a single part, or none when nothing matches.
    std::vector<TTextReplacement> Parts =
        ReplaceAllInParts(Text, Replace, std::numeric_limits<int>::max());
    return Parts.empty() ? TTextReplacement() : std::move(Parts.front());
}

// Each part replaces Length characters at Start; text between parts is left out. With "a" to "bb"
// in "a-a---a" and PartSpan 3, the first part is "bb-bb" for 3 characters at 0, the second "bb"
// for 1 at 6. A match longer than PartSpan still gets a part of its own.
std::vector<TTextReplacement>
TTextSearch::ReplaceAllInParts(const String& Text, const String& Replace, int PartSpan) const {
    std::vector<TTextReplacement> Parts;
    if (!CanFind())
        return Parts;
    // End of the last match taken in; -1 until there is one, which keeps Close off an empty Parts.
    qsizetype Copied = -1;
    auto Close = [&] {
        if (Copied >= 0)
            Parts.back().Length = int(Copied) - Parts.back().Start;
    };
    // Starts the next match's output: a new part when the match would take
    // the current one past PartSpan.
    auto Add = [&](int Start, int End) -> String& {
        if (Copied < 0 || qint64(End) - Parts.back().Start > PartSpan) {
            Close();
            Parts.push_back({0, Start, 0, {}});
            Parts.back().Text.reserve(std::min<qint64>(PartSpan, Text.size() - Start));
        } else {
            // The unchanged text between two matches of one part is carried over.
            Parts.back().Text += QStringView(Text).sliced(Copied, Start - Copied);
        }
        Copied = End;
        ++Parts.back().Count;
        return Parts.back().Text;
    };
    if (!FOptions.RegularExpression) {
        ForEach(Text, 0, [&](const TTextMatch& M) {
            Add(M.Start, M.End()) += Replace;
            return true;
        });
    } else {
        const std::vector<TReplacePart> Expanded = ParseReplacement(Replace);
        // ForEach passes on only place and length, while the expansion needs the groups, so this
        // loop runs the iterator itself and skips empty matches too.
        QRegularExpressionMatchIterator It = FExpression.globalMatch(Text);
        while (It.hasNext()) {
            const QRegularExpressionMatch M = It.next();
            if (M.capturedLength() == 0)
                continue;
            AppendExpanded(Add(int(M.capturedStart()), int(M.capturedEnd())), Expanded, M);
        }
    }
    // The last part has no successor to close it and would keep Length 0.
    Close();
    return Parts;
}

} // namespace Platform
