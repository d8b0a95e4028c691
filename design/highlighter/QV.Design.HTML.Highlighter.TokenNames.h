// The names of the tokenizer's token classes, as tools print them.
#pragma once

#include "design/highlighter/QV.Design.HTML.Highlighter.Tokenizer.h"

#include <array>
#include <string_view>

namespace QV::Design::HTML {

constexpr std::array<std::string_view, 8> TokenNames = {
    "tOther", "tTagInside", "tTagEnded", "tStringS", "tStringD", "tVariable", "tComment", "tEOf",
};

constexpr std::string_view TokenName(THtmlTokenizer::TToken Token) {
    return Token < TokenNames.size() ? TokenNames[Token] : std::string_view("?");
}

} // namespace QV::Design::HTML
