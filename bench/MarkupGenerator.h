// Generates markup of the component library's dialect the way its captions and
// lists look: paragraphs of words with inline tags, quoted attribute values,
// variables and comments, about 8 code units per token run.
#pragma once

#include <array>
#include <cstdint>
#include <string>
#include <string_view>

namespace QV::Bench {

// Appends random paragraphs to one string until it is long enough, then cuts it to length.
// Paragraph joins runs from Inline, and those take their words from Sentence. Each choice goes
// through Pick, which advances FSeed, the only state, so the order of the draws decides the text.
// A second Make on the same object goes on from where the first stopped instead of starting over.
class TMarkupGenerator {
public:
    explicit TMarkupGenerator(std::uint32_t Seed) : FSeed(Seed) {}

    // Exactly Units code units; the same seed gives the same text.
    std::u16string Make(std::size_t Units) {
        std::u16string Text;
        Text.reserve(Units + 256);
        while (Text.size() < Units)
            Paragraph(Text);
        // The last paragraph can run past Units, so the cut may fall inside a tag or between CR
        // and LF.
        Text.resize(Units);
        return Text;
    }

private:
    std::uint32_t FSeed;

    static constexpr std::array<std::u16string_view, 12> Words = {
        u"Total", u"items", u"Name:",  u"value", u"the",  u"selected",
        u"row",   u"of",    u"Status", u"OK",    u"free", u"space"};
    static constexpr std::array<std::u16string_view, 6> Colors = {
        u"#FF0000", u"#008000", u"clRed", u"#0000FF", u"clGray", u"#808080"};
    static constexpr std::array<std::u16string_view, 5> Variables = {u"MyVariable", u"UserName",
                                                                     u"Count", u"Date", u"Total"};
    static constexpr std::array<std::u16string_view, 4> Styles = {u"b", u"i", u"u", u"s"};

    unsigned Pick(unsigned N) {
        // Unsigned arithmetic wraps, which keeps the sequence repeatable. The upper half is used
        // because the low bits of such a generator repeat in short cycles. N must not be zero.
        // Seed 1 becomes 1103527590, whose upper half is 16838, so Pick(6) gives 2.
        FSeed = FSeed * 1103515245u + 12345u;
        return (FSeed >> 16) % N;
    }
    template <std::size_t N> std::u16string_view Any(const std::array<std::u16string_view, N>& A) {
        return A[Pick(N)];
    }
    char16_t Digit() { return char16_t(u'1' + Pick(9)); }

    void Sentence(std::u16string& T) {
        const unsigned Count = 2 + Pick(5);
        for (unsigned I = 0; I < Count; ++I) {
            if (I > 0)
                T += u' ';
            T += Any(Words);
        }
    }

    void Inline(std::u16string& T) {
        switch (Pick(8)) {
        case 0:
        case 1: {
            // Drawn once and kept, so that the closing tag matches the opening one.
            const std::u16string_view Style = Any(Styles);
            T.append(u"<").append(Style).append(u">");
            Sentence(T);
            T.append(u"</").append(Style).append(u">");
            break;
        }
        case 2:
            T.append(u"<font color=\"").append(Any(Colors)).append(u"\" size='");
            T.append(1, Digit()).append(u"'>");
            Sentence(T);
            T.append(u"</font>");
            break;
        case 3:
            T.append(u"<~~").append(Any(Variables)).append(u">");
            break;
        case 4:
            T.append(u"<a href=\"http://example.org/").append(Any(Words)).append(u"\">");
            Sentence(T);
            T.append(u"</a>");
            break;
        case 5:
            // The 0 after a digit from 1 to 9 gives widths from 10 to 90.
            T.append(u"<ind width=\"").append(1, Digit()).append(u"0\">");
            break;
        default:
            Sentence(T);
            // Sentence ends without a space; this one keeps the next run's words apart.
            T += u' ';
            break;
        }
    }

    void Paragraph(std::u16string& T) {
        switch (Pick(6)) {
        case 0:
            T.append(u"<!-- ").append(Any(Words)).append(u" -->");
            break;
        case 1:
            T.append(u"<control type=\"TEdit\" name=\"Edit").append(1, Digit());
            T.append(u"\" valign=\"middle\">");
            break;
        default:
            break;
        }
        T.append(u"<p align=\"center\">");
        const unsigned Count = 2 + Pick(3);
        for (unsigned I = 0; I < Count; ++I)
            Inline(T);
        T.append(u"</p><br>\r\n");
    }
};

} // namespace QV::Bench
