// The HTML tokenizer of the highlighter: splits NUL-terminated UTF-16 text into
// classified runs (text, tag pieces, quoted values, variables, comments).
#pragma once

#include <cstdint>
#include <functional>

namespace QV::Design::HTML {

struct THtmlTokenizer {
    // The class of a run, which is also the state the next run resumes from.
    // The values index the highlighter's colour table, so their order is fixed.
    enum TToken : std::uint32_t {
        tOther,
        tTagInside,
        tTagEnded,
        tStringS,
        tStringD,
        tVariable,
        tComment,
        tEOf,
    };

    // Receives one run: its first unit, one past its last unit, and its class.
    using TRunProc = std::function<void(const char16_t* Start, const char16_t* End, TToken Token)>;

    // Scans the run that starts at Position, given the token of the run before it
    // (tOther at the start of a text). Advances Position to the end of the run,
    // never past the terminating NUL, and returns the run's class; at the NUL
    // the run is empty and the class is tEOf. Given tEOf it moves Position to
    // the NUL and returns tEOf; a value outside the enumeration counts as tOther.
    static TToken NextToken(TToken Previous, const char16_t*& Position);

    // Calls Proc for every run from Position up to the NUL, the last call being
    // the empty tEOf run at the NUL. Start is the token preceding Position, which
    // lets a scan resume at any run boundary; tEOf makes no call at all.
    static void Parse(const char16_t* Position, TToken Start, const TRunProc& Proc);
};

} // namespace QV::Design::HTML
