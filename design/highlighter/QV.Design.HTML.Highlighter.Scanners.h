// Finders for the next code unit that matters to the tokenizer in a given state,
// over NUL-terminated UTF-16 text: one unit at a time, or 64 units at a time.
#pragma once

#include <cstdint>

#if defined(__SSE2__)
#include <emmintrin.h>
#endif

namespace QV::Design::HTML {

// The units that can end or split a run, by scanning state; NUL is in every set.
enum class TStopSet { Text, Tag, Apostrophe, Quote, Variable, Comment };

template <TStopSet Set> constexpr bool IsStop(char16_t C) {
    if (C == 0)
        return true;
    switch (Set) {
    case TStopSet::Text:
        return C == u'<';
    case TStopSet::Tag:
        return C == u'"' || C == u'\'' || C == u'>';
    case TStopSet::Apostrophe:
        return C == u'\'';
    case TStopSet::Quote:
        return C == u'"';
    case TStopSet::Variable:
        return C == u'>';
    case TStopSet::Comment:
        return C == u'-';
    }
    return true;
}

// Looks at every unit; for single runs and for text that is not 2-byte aligned.
struct TUnitScanner {
    template <TStopSet Set> static const char16_t* Next(const char16_t* P) {
        while (!IsStop<Set>(*P))
            ++P;
        return P;
    }
};

#if defined(__SSE2__)

// Classifies an aligned block of 64 units at once into one bit mask per stop
// set, so that finding the next stop is a shift and a bit scan. A whole parse
// mostly stays within the current block's masks.
class TBlockScanner {
public:
    // Text must be 2-byte aligned.
    explicit TBlockScanner(const char16_t* Text) { Enter(reinterpret_cast<std::uintptr_t>(Text)); }

    template <TStopSet Set> const char16_t* Next(const char16_t* P) {
        for (;;) {
            const std::uintptr_t Address = reinterpret_cast<std::uintptr_t>(P);
            if (Address - FBlock >= BlockBytes)
                Enter(Address);
            const std::uint64_t Stops = FStops[int(Set)] >> ((Address - FBlock) / 2);
            if (Stops != 0)
                return P + __builtin_ctzll(Stops);
            P = reinterpret_cast<const char16_t*>(FBlock + BlockBytes);
        }
    }

private:
    static constexpr std::uintptr_t BlockBytes = 128;
    static constexpr int SetCount = int(TStopSet::Comment) + 1;

    std::uintptr_t FBlock;
    std::uint64_t FStops[SetCount];

    void Enter(std::uintptr_t Address) {
        FBlock = Address & ~(BlockBytes - 1);
        Classify(reinterpret_cast<const __m128i*>(FBlock), FStops);
    }

    // The block holding the NUL usually extends past the end of the text (and
    // the first block may start before it). An aligned block never crosses a
    // page, so reading it cannot fault; AddressSanitizer would still flag the
    // bytes outside the text, which only ever end up in bits no scan looks at.
    __attribute__((no_sanitize_address, noinline)) static void
    Classify(const __m128i* Block, std::uint64_t (&Stops)[SetCount]) {
        // Locals, not Stops: stores to Stops might alias the block for all the
        // compiler knows, and would be redone for every part.
        std::uint64_t Found[SetCount] = {};
        for (int Part = 0; Part < 4; ++Part) {
            // Signed saturation maps every unit above 0x7F to 0x7F or 0x80,
            // neither of which is significant, and keeps ASCII as it is.
            const __m128i Bytes = _mm_packs_epi16(_mm_load_si128(Block + 2 * Part),
                                                  _mm_load_si128(Block + 2 * Part + 1));
            const auto Is = [&](char C) { return _mm_cmpeq_epi8(Bytes, _mm_set1_epi8(C)); };
            const __m128i Nul = Is('\0');
            const __m128i Greater = _mm_or_si128(Nul, Is('>'));
            const __m128i Quote = _mm_or_si128(Nul, Is('"'));
            const __m128i Apostrophe = _mm_or_si128(Nul, Is('\''));
            const auto Add = [&](TStopSet Set, __m128i Hits) {
                const unsigned Bits = unsigned(_mm_movemask_epi8(Hits));
                Found[int(Set)] |= std::uint64_t(Bits) << (16 * Part);
            };
            Add(TStopSet::Text, _mm_or_si128(Nul, Is('<')));
            Add(TStopSet::Tag, _mm_or_si128(Greater, _mm_or_si128(Quote, Apostrophe)));
            Add(TStopSet::Apostrophe, Apostrophe);
            Add(TStopSet::Quote, Quote);
            Add(TStopSet::Variable, Greater);
            Add(TStopSet::Comment, _mm_or_si128(Nul, Is('-')));
        }
        for (int Set = 0; Set < SetCount; ++Set)
            Stops[Set] = Found[Set];
    }
};

#endif

} // namespace QV::Design::HTML
