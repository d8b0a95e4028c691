#include "design/highlighter/QV.Design.HTML.Highlighter.Tokenizer.h"

#include "design/highlighter/QV.Design.HTML.Highlighter.Scanners.h"

#include <cstdint>

namespace QV::Design::HTML {
namespace {

using T = THtmlTokenizer;

// Emits the runs from P, where the run before ended with Previous (not tEOf),
// until Emit returns false or the empty tEOf run at the NUL has been emitted.
// Each label is a scanning state at a known point, so that a run's end leads
// straight to the code for the next run instead of through a dispatch on the
// state; this keeps the branches few and specific to their place, which is
// what the speed of the tokenizer comes down to. Scanner.Next<Set> skips to
// the next unit of Set.
template <class TScanner, class TEmit>
void ScanRuns(const char16_t* P, T::TToken Previous, TScanner& Scanner, TEmit&& Emit) {
    const char16_t* S; // start of the run being scanned
    switch (Previous) {
    case T::tTagInside:
    case T::tStringS:
    case T::tStringD:
        goto Tag;
    default:
        goto Text;
    }

Text:
    if (*P == u'<')
        goto Opener;
    if (*P == 0)
        goto End;
    S = P;
    P = Scanner.template Next<TStopSet::Text>(P + 1);
    if (!Emit(S, P, T::tOther))
        return;
    if (*P == 0)
        goto End;

Opener:
    // A "<" that starts a run; the comment test goes first, so "<!--~~" is a
    // comment. Each look-ahead stops at the first mismatch, which the NUL is.
    S = P;
    if (P[1] == u'!' && P[2] == u'-' && P[3] == u'-') {
        // The opener's own dashes may be part of the closer: "<!-->" is whole.
        for (P += 2;; ++P) {
            P = Scanner.template Next<TStopSet::Comment>(P);
            if (*P == 0) {
                if (!Emit(S, P, T::tComment))
                    return;
                goto End;
            }
            if (P[1] == u'-' && P[2] == u'>')
                break;
        }
        P += 3;
        if (!Emit(S, P, T::tComment))
            return;
        goto Text;
    }
    if (P[1] == u'~' && P[2] == u'~') {
        P = Scanner.template Next<TStopSet::Variable>(P + 3);
        if (*P == 0) {
            if (!Emit(S, P, T::tVariable))
                return;
            goto End;
        }
        ++P;
        if (!Emit(S, P, T::tVariable))
            return;
        goto Text;
    }
    P = Scanner.template Next<TStopSet::Tag>(P + 1);
    goto TagStop;

Tag:
    // Inside a tag after a quoted value, or resumed there.
    S = P;
    P = Scanner.template Next<TStopSet::Tag>(P);
    if (P == S) {
        if (*P == u'"')
            goto Quote;
        if (*P == u'\'')
            goto Apostrophe;
    }
TagStop:
    if (*P == u'>') {
        ++P;
        if (!Emit(S, P, T::tTagEnded))
            return;
        goto Text;
    }
    if (*P == 0) {
        if (P != S && !Emit(S, P, T::tTagInside))
            return;
        goto End;
    }
    if (!Emit(S, P, T::tTagInside))
        return;
    if (*P == u'\'')
        goto Apostrophe;

Quote:
    S = P;
    P = Scanner.template Next<TStopSet::Quote>(P + 1);
    if (*P == 0) {
        if (!Emit(S, P, T::tStringD))
            return;
        goto End;
    }
    ++P;
    if (!Emit(S, P, T::tStringD))
        return;
    goto Tag;

Apostrophe:
    S = P;
    P = Scanner.template Next<TStopSet::Apostrophe>(P + 1);
    if (*P == 0) {
        if (!Emit(S, P, T::tStringS))
            return;
        goto End;
    }
    ++P;
    if (!Emit(S, P, T::tStringS))
        return;
    goto Tag;

End:
    Emit(P, P, T::tEOf);
}

} // namespace

THtmlTokenizer::TToken THtmlTokenizer::NextToken(TToken Previous, const char16_t*& Position) {
    if (Previous == tEOf) {
        while (*Position != 0)
            ++Position;
        return tEOf;
    }
    TUnitScanner Scanner;
    TToken Token = tEOf;
    ScanRuns(Position, Previous, Scanner, [&](const char16_t*, const char16_t* End, TToken Run) {
        Position = End;
        Token = Run;
        return false;
    });
    return Token;
}

void THtmlTokenizer::Parse(const char16_t* Position, TToken Start, const TRunProc& Proc) {
    if (Start == tEOf)
        return;
    const auto Emit = [&](const char16_t* RunStart, const char16_t* RunEnd, TToken Token) {
        Proc(RunStart, RunEnd, Token);
        return true;
    };
#if defined(__SSE2__)
    if ((reinterpret_cast<std::uintptr_t>(Position) & 1) == 0) {
        TBlockScanner Scanner(Position);
        ScanRuns(Position, Start, Scanner, Emit);
        return;
    }
#endif
    TUnitScanner Scanner;
    ScanRuns(Position, Start, Scanner, Emit);
}

} // namespace QV::Design::HTML
