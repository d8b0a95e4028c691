/*
 * Turns platform colours, either plain RGB values or references into a table of system colours,
 * into RGB and Qt colours, and computes luminance and contrast. The table starts as a copy of the
 * light defaults and can change for the whole process, so system colours are looked up at each
 * conversion.
 */
#include "platform/core/Graphics.h"

#include <cmath>

#include <array>

namespace Platform {
namespace {

// Light defaults of the system colours, in the platform layout.
constexpr std::array<TColor, SystemColorCount> LightSysColors = {
    0xC8C8C8, 0x000000, 0xD1B499, 0xDBCDBF, 0xF0F0F0, 0xFFFFFF, 0x646464, 0x000000,
    0x000000, 0x000000, 0xB4B4B4, 0xFCF7F4, 0xABABAB, 0xD77800, 0xFFFFFF, 0xF0F0F0,
    0xA0A0A0, 0x6D6D6D, 0x000000, 0x000000, 0xFFFFFF, 0x696969, 0xE3E3E3, 0x000000,
    0xE1FFFF, 0x000000, 0xCC6600, 0xEAD1B9, 0xF2E4D7, 0xD77800, 0xF0F0F0};

std::array<TColor, SystemColorCount>& SysColors() {
    static std::array<TColor, SystemColorCount> Colors = LightSysColors;
    return Colors;
}

} // namespace

TColor ColorToRGB(TColor Color) {
    if (!IsSystemColor(Color))
        return Color;
    // The low byte is the table index; one past the end gives black.
    const int Index = int(quint32(Color) & 0xFF);
    return Index < SystemColorCount ? SysColors()[std::size_t(Index)] : clBlack;
}

void SetSysColor(int Index, TColor Rgb) {
    // Only 24 bits are stored, and an index outside the table is ignored.
    if (Index >= 0 && Index < SystemColorCount)
        SysColors()[std::size_t(Index)] = Rgb & 0xFFFFFF;
}

void ResetSysColors() {
    SysColors() = LightSysColors;
}

TColor DefaultSysColor(int Index) {
    return Index >= 0 && Index < SystemColorCount ? LightSysColors[std::size_t(Index)] : clBlack;
}

TColor RGB(int R, int G, int B) {
    // Red sits in the lowest byte: RGB(255, 128, 0) is 0x0080FF. Masking wraps larger values, so
    // 256 becomes 0.
    return TColor((R & 0xFF) | ((G & 0xFF) << 8) | ((B & 0xFF) << 16));
}

QColor ToQColor(TColor Color) {
    const TColor Rgb = ColorToRGB(Color);
    return QColor(GetRValue(Rgb), GetGValue(Rgb), GetBValue(Rgb));
}

double Luminance(TColor Color) {
    const TColor Rgb = ColorToRGB(Color);
    auto Channel = [](int Value) {
        const double C = Value / 255.0;
        // Undoes the sRGB gamma curve, since the weights below apply to linear light.
        return C <= 0.03928 ? C / 12.92 : std::pow((C + 0.055) / 1.055, 2.4);
    };
    return 0.2126 * Channel(GetRValue(Rgb)) + 0.7152 * Channel(GetGValue(Rgb)) +
           0.0722 * Channel(GetBValue(Rgb));
}

double ContrastRatio(TColor A, TColor B) {
    const double X = Luminance(A);
    const double Y = Luminance(B);
    // The order of A and B does not matter. Black on white gives 1.05 / 0.05 = 21, equal colours
    // give 1.
    return (std::max(X, Y) + 0.05) / (std::min(X, Y) + 0.05);
}

TColor FromQColor(const QColor& Color) {
    return RGB(Color.red(), Color.green(), Color.blue());
}

} // namespace Platform
