/*
 * Carries an edit made in one rendering of a text over to another rendering of it, and lists the
 * line differences between two texts. MergeEdits cuts its three texts into tokens, compares the
 * source with Base and Base with Edited, and joins the two results through Base's token indexes.
 * Matches does both comparisons and serves TextChanges too, with lines in place of tokens. When it
 * gives up, both callers fall back to an answer that covers the whole text.
 */
#include "design/wysiwyg/QV.Design.HTML.EditorX.Merge.h"

#include "design/wysiwyg/QV.Design.HTML.EditorX.h"

#include <QRegularExpression>
#include <algorithm>
#include <optional>
#include <utility>

namespace QV::Design::HTML::EditorX {
namespace {

// Past this many differing tokens the comparison gives up: the texts have
// too little in common for a change to be placed.
constexpr int MostDifferences = 4000;

// Start and End are half-open offsets. Tokens lie end to end, each starting where the one before
// it ended, so the text between two tokens can be cut out by their edges alone.
struct TToken {
    qsizetype Start = 0;
    qsizetype End = 0;
    String Key; // what is compared
};

// A tag by its name and attributes, in lower case and without quotes, so
// that the engine's way of writing it compares equal to the source's.
String TagKey(const String& Tag) {
    static const QRegularExpression Attribute(
        QStringLiteral(R"re(([^\s=/>]+)(?:\s*=\s*(?:"([^"]*)"|'([^']*)'|([^\s>]+)))?)re"));
    static const QRegularExpression Name(QStringLiteral(R"(^<\s*(/?)\s*([^\s/>]+))"));
    const QRegularExpressionMatch N = Name.match(Tag);
    if (!N.hasMatch())
        return Tag;
    // The slash of a closing tag stays in the key, so it can't match its opening tag.
    String Key = N.captured(1) + N.captured(2).toLower();
    for (auto It = Attribute.globalMatch(Tag, N.capturedEnd()); It.hasNext();) {
        const QRegularExpressionMatch A = It.next();
        // At most one of the three groups is filled: double-quoted, single-quoted or bare value.
        String Value = A.captured(2) + A.captured(3) + A.captured(4);
        // A bare value takes in the slash of a self-closing tag: src=a.png/ yields "a.png/", cut
        // to "a.png". A quoted value keeps its slash.
        if (Value.endsWith(QLatin1Char('/')) && A.captured(4).size())
            Value.chop(1);
        // An attribute without a value gets the same key as one with an empty value. Attributes
        // stay in written order, so a different order makes a different key.
        Key += QLatin1Char(' ') + A.captured(1).toLower() + QLatin1Char('=') + Value;
    }
    return Key;
}

// Tags, comments, entities, runs of white space, words and single other
// characters; white space compares as one space.
std::vector<TToken> Tokens(const String& Text) {
    std::vector<TToken> Result;
    const qsizetype Size = Text.size();
    qsizetype I = 0;
    while (I < Size) {
        const qsizetype Start = I;
        const QChar C = Text[I];
        String Key;
        if (C == QLatin1Char('<') && Text.mid(I, 4) == QLatin1String("<!--")) {
            const qsizetype End = Text.indexOf(QLatin1String("-->"), I + 4);
            // An unclosed comment runs to the end of the text.
            I = End < 0 ? Size : End + 3;
            Key = Text.mid(Start, I - Start);
        } else if (C == QLatin1Char('<') && I + 1 < Size &&
                   (Text[I + 1].isLetter() || Text[I + 1] == QLatin1Char('/') ||
                    Text[I + 1] == QLatin1Char('!') || Text[I + 1] == QLatin1Char('~'))) {
            QChar Quote;
            ++I;
            // A closing bracket inside quotes doesn't end the tag.
            while (I < Size && (!Quote.isNull() || Text[I] != QLatin1Char('>'))) {
                if (Quote.isNull() && (Text[I] == QLatin1Char('"') || Text[I] == QLatin1Char('\'')))
                    Quote = Text[I];
                else if (Text[I] == Quote)
                    Quote = QChar();
                ++I;
            }
            // Steps over the closing bracket; the limit matters when the text ended before one
            // came.
            I = std::min(Size, I + 1);
            Key = TagKey(Text.mid(Start, I - Start));
        } else if (C == QLatin1Char('&')) {
            qsizetype End = I + 1;
            // Takes at most 11 characters after the ampersand, so a stray one can't swallow a long
            // word.
            while (End < Size && End - I < 12 &&
                   (Text[End].isLetterOrNumber() || Text[End] == QLatin1Char('#')))
                ++End;
            if (End < Size && Text[End] == QLatin1Char(';') && End > I + 1) {
                I = End + 1;
                Key = DecodeReferences(QStringView(Text).mid(Start, I - Start));
            } else {
                I = I + 1;
                Key = QStringLiteral("&");
            }
        } else if (C.isSpace()) {
            while (I < Size && Text[I].isSpace())
                ++I;
            Key = QStringLiteral(" ");
        } else if (C.isLetterOrNumber()) {
            while (I < Size && Text[I].isLetterOrNumber())
                ++I;
            Key = Text.mid(Start, I - Start);
        } else {
            ++I;
            Key = Text.mid(Start, 1);
        }
        Result.push_back({Start, I, Key});
    }
    return Result;
}

// The pairs of equal items of A and B in a longest common subsequence, in
// order (Myers' comparison); nothing when more than MostDifferences differ.
template <class TEqual>
std::optional<std::vector<std::pair<int, int>>> Matches(int N, int M, TEqual Equal) {
    // Kept for every round because the way back needs them. Round d holds 2d + 1 numbers, so
    // giving up after round 4000 has cost about 16 million of them.
    std::vector<std::vector<int>> Trace; // x of each diagonal k, per round d
    std::vector<int> Previous;
    const auto At = [](const std::vector<int>& V, int D, int K) { return V[std::size_t(K + D)]; };
    // A round is one insertion or deletion, so a replaced item costs two. N + M rounds always
    // suffice, which leaves the limit as the only way to give up; two empty inputs give an empty
    // list instead.
    for (int D = 0; D <= std::min(N + M, MostDifferences); ++D) {
        std::vector<int> V(std::size_t(2 * D + 1));
        // After D steps only diagonals of D's parity can be reached, hence the step of 2.
        for (int K = -D; K <= D; K += 2) {
            int X;
            if (D == 0)
                X = 0;
            else if (K == -D || (K != D && At(Previous, D - 1, K - 1) < At(Previous, D - 1, K + 1)))
                X = At(Previous, D - 1, K + 1);
            else
                X = At(Previous, D - 1, K - 1) + 1;
            int Y = X - K;
            while (X < N && Y < M && Equal(X, Y)) {
                ++X;
                ++Y;
            }
            V[std::size_t(K + D)] = X;
            if (X >= N && Y >= M) {
                Trace.push_back(std::move(V));
                std::vector<std::pair<int, int>> Result;
                int Px = N, Py = M;
                // Walks back from the end, repeating the choice of the forward pass; the two
                // conditions must stay alike. For A = x, y and B = y, round 1 reaches (2, 1) on
                // diagonal 1, and the way back yields the single pair (1, 0).
                for (int Step = D; Step >= 0; --Step) {
                    const int Kk = Px - Py;
                    int StartX = 0, StartY = 0;
                    if (Step > 0) {
                        const std::vector<int>& P = Trace[std::size_t(Step - 1)];
                        const bool Down =
                            Kk == -Step ||
                            (Kk != Step && At(P, Step - 1, Kk - 1) < At(P, Step - 1, Kk + 1));
                        const int PrevK = Down ? Kk + 1 : Kk - 1;
                        StartX = At(P, Step - 1, PrevK);
                        StartY = StartX - PrevK;
                        // The snake starts after the step from (StartX, StartY).
                        const int SnakeX = Down ? StartX : StartX + 1;
                        const int SnakeY = Down ? StartY + 1 : StartY;
                        while (Px > SnakeX && Py > SnakeY)
                            Result.emplace_back(--Px, --Py);
                        Px = StartX;
                        Py = StartY;
                    } else {
                        while (Px > 0 && Py > 0)
                            Result.emplace_back(--Px, --Py);
                    }
                }
                std::reverse(Result.begin(), Result.end());
                return Result;
            }
        }
        Trace.push_back(V);
        Previous = std::move(V);
    }
    return std::nullopt;
}

} // namespace

TMergeResult MergeEdits(const String& Source, const String& Base, const String& Edited) {
    // Without an edit the source comes back unchanged, even where it could not be aligned.
    if (Edited == Base)
        return {Source};
    const std::vector<TToken> S = Tokens(Source), B = Tokens(Base), E = Tokens(Edited);
    const int NS = int(S.size()), NB = int(B.size()), NE = int(E.size());
    const auto Aligned = Matches(
        NS, NB, [&](int I, int J) { return S[std::size_t(I)].Key == B[std::size_t(J)].Key; });
    // Compares exact spelling, not keys: a second space typed beside the first is an edit, though
    // both runs have the same key.
    const auto Changed = Matches(NB, NE, [&](int I, int J) {
        return QStringView(Base).mid(B[std::size_t(I)].Start,
                                     B[std::size_t(I)].End - B[std::size_t(I)].Start) ==
               QStringView(Edited).mid(E[std::size_t(J)].Start,
                                       E[std::size_t(J)].End - E[std::size_t(J)].Start);
    });
    if (!Aligned || !Changed)
        return {Edited, 0, true};
    // The source token that stands for each of Base's, where there is one.
    std::vector<int> InSource(std::size_t(NB), -1);
    for (const auto& [I, J] : *Aligned)
        InSource[std::size_t(J)] = I;

    // The stretches of Base that Edited replaced, with what replaced them.
    struct THunk {
        // Half-open token ranges. B0 == B1 is a pure insertion, E0 == E1 a pure deletion.
        int B0, B1, E0, E1;
    };
    std::vector<THunk> Hunks;
    int Pb = 0, Pe = 0;
    std::vector<std::pair<int, int>> Pairs = *Changed;
    // A closing pair past both ends brings out a change after the last match.
    Pairs.emplace_back(NB, NE);
    for (const auto& [Bi, Ei] : Pairs) {
        if (Bi > Pb || Ei > Pe)
            Hunks.push_back({Pb, Bi, Pe, Ei});
        Pb = Bi + 1;
        Pe = Ei + 1;
    }

    // Each hunk widens, over unchanged tokens, until the tokens on both
    // sides of it are in the source; widened hunks that meet become one.
    std::vector<THunk> Placed;
    int Widened = 0;
    for (THunk H : Hunks) {
        bool Wide = false;
        // Afterwards the token before B0 has a place in the source, or B0 is 0; the lookup of From
        // below relies on it.
        while (H.B0 > 0 && InSource[std::size_t(H.B0 - 1)] < 0) {
            --H.B0;
            --H.E0;
            Wide = true;
        }
        while (H.B1 < NB && InSource[std::size_t(H.B1)] < 0) {
            ++H.B1;
            ++H.E1;
            Wide = true;
        }
        if (!Placed.empty() && H.B0 <= Placed.back().B1) {
            Placed.back().B1 = std::max(Placed.back().B1, H.B1);
            Placed.back().E1 = std::max(Placed.back().E1, H.E1);
        } else {
            Placed.push_back(H);
            // Hunks that joined an earlier one add nothing here, so a merged stretch counts once.
            Widened += Wide ? 1 : 0;
        }
    }

    String Text = Source;
    qsizetype Limit = Source.size();
    // Goes from back to front, so that offsets taken from Source still hold in Text left of Limit.
    // With Source "one  two" (two spaces), Base "one two" and Edited "one six", From is 5 and To
    // is 8; the result "one  six" keeps both spaces.
    for (auto It = Placed.rbegin(); It != Placed.rend(); ++It) {
        const qsizetype From =
            It->B0 == 0 ? 0 : S[std::size_t(InSource[std::size_t(It->B0 - 1)])].End;
        const qsizetype To =
            It->B1 == NB ? Source.size() : S[std::size_t(InSource[std::size_t(It->B1)])].Start;
        // A range that runs backwards or reaches into the part already replaced abandons the merge
        // for the engine's text.
        if (From > To || To > Limit)
            return {Edited, 0, true};
        const qsizetype EFrom = It->E0 == 0 ? 0 : E[std::size_t(It->E0 - 1)].End;
        const qsizetype ETo = It->E1 == NE ? Edited.size() : E[std::size_t(It->E1)].Start;
        Text.replace(From, To - From, Edited.mid(EFrom, ETo - EFrom));
        Limit = From;
    }
    return {Text, Widened, false};
}

std::vector<TTextChange> TextChanges(const String& Before, const String& After) {
    // Splitting an empty text gives one empty line, not none.
    const QStringList A = Before.split(QLatin1Char('\n')), B = After.split(QLatin1Char('\n'));
    std::vector<TTextChange> Result;
    const auto Same =
        Matches(int(A.size()), int(B.size()), [&](int I, int J) { return A[I] == B[J]; });
    if (!Same) {
        Result.push_back({1, A, B});
        return Result;
    }
    int Pa = 0, Pb = 0;
    std::vector<std::pair<int, int>> Pairs = *Same;
    Pairs.emplace_back(int(A.size()), int(B.size()));
    for (const auto& [I, J] : Pairs) {
        if (I > Pa || J > Pb)
            Result.push_back({Pa + 1, A.mid(Pa, I - Pa), B.mid(Pb, J - Pb)});
        Pa = I + 1;
        Pb = J + 1;
    }
    return Result;
}

} // namespace QV::Design::HTML::EditorX
