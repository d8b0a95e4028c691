// The highlighter's default colour of each token class, indexed by
// THtmlTokenizer::TToken; system colours stay symbolic until applied.
#pragma once

#include "platform/core/Graphics.h"

#include <array>

namespace QV::Design::HTML {

constexpr std::array<Platform::TColor, 8> DefaultColors = {
    Platform::clWindowText, // tOther
    Platform::clNavy,       // tTagInside
    Platform::clNavy,       // tTagEnded
    Platform::clMaroon,     // tStringS
    Platform::clMaroon,     // tStringD
    Platform::clGrayText,   // tVariable
    Platform::clGreen,      // tComment
    Platform::clNone,       // tEOf: never applied, its run is always empty
};

} // namespace QV::Design::HTML
