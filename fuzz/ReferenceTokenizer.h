// A deliberately plain tokenizer, one unit per step straight from the rules,
// against which the fuzz target checks the fast one.
#pragma once

#include "design/highlighter/QV.Design.HTML.Highlighter.Tokenizer.h"

namespace QV::Fuzz {

using Design::HTML::THtmlTokenizer;

// Reads one run at Position, moves Position past it and returns its token. Previous carries the
// only state between calls: after a tag part or a quoted string the scan resumes inside the tag,
// otherwise in plain text. So <a "b"> comes back as tTagInside for <a and its space, tStringD for
// "b" and tTagEnded for the final >.
inline THtmlTokenizer::TToken ReferenceNextToken(THtmlTokenizer::TToken Previous,
                                                 const char16_t*& Position) {
    using T = THtmlTokenizer;
    T::TToken State = T::tOther;
    switch (Previous) {
    case T::tTagInside:
    case T::tStringS:
    case T::tStringD:
        State = T::tTagInside;
        break;
    case T::tEOf:
        State = T::tEOf;
        break;
    default:
        break;
    }
    const char16_t* const Start = Position;
    const char16_t*& P = Position;
    // An opener ends the run before it, or switches the state of its own run.
    const auto Open = [&](T::TToken Token) {
        // P stays on the opener, so the next call starts there and opens the new run.
        if (P != Start)
            return true;
        State = Token;
        ++P;
        return false;
    };
    for (;;) {
        const char16_t C = *P;
        // An unclosed string, comment or tag ends here under its own token; the empty tEOf run
        // comes from the following call.
        if (C == 0)
            return P == Start ? T::tEOf : State;
        if (C == u'"' && State == T::tTagInside) {
            if (Open(T::tStringD))
                return State;
        } else if (C == u'"' && State == T::tStringD) {
            ++P;
            return T::tStringD;
        } else if (C == u'\'' && State == T::tTagInside) {
            if (Open(T::tStringS))
                return State;
        } else if (C == u'\'' && State == T::tStringS) {
            ++P;
            return T::tStringS;
        } else if (C == u'-' && State == T::tComment && P[1] == u'-' && P[2] == u'>') {
            // Opening a comment consumes just the <, so its own dashes can also close it: <!--> is
            // one complete comment.
            P += 3;
            return T::tComment;
        } else if (C == u'<' && State == T::tOther) {
            // The tests stop at the first mismatch, so none reads past the terminating NUL.
            const T::TToken Opened = P[1] == u'!' && P[2] == u'-' && P[3] == u'-' ? T::tComment
                                     : P[1] == u'~' && P[2] == u'~'               ? T::tVariable
                                                                                  : T::tTagInside;
            if (Open(Opened))
                return State;
        } else if (C == u'>' && State == T::tTagInside) {
            ++P;
            return T::tTagEnded;
        } else if (C == u'>' && State == T::tVariable) {
            ++P;
            return T::tVariable;
        } else {
            ++P;
        }
    }
}

} // namespace QV::Fuzz
