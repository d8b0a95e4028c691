// Colours in the platform layout 0x00BBGGRR, system colours (0xFF000000 plus
// an index) and their resolution to plain RGB values.
#pragma once

#include <QColor>
#include <QtGlobal>

namespace Platform {

using TColor = qint32;

constexpr TColor clBlack = 0x000000;
constexpr TColor clMaroon = 0x000080;
constexpr TColor clGreen = 0x008000;
constexpr TColor clNavy = 0x800000;
constexpr TColor clGray = 0x808080;
constexpr TColor clRed = 0x0000FF;
constexpr TColor clBlue = 0xFF0000;
constexpr TColor clOlive = 0x008080;
constexpr TColor clPurple = 0x800080;
constexpr TColor clTeal = 0x808000;
constexpr TColor clSilver = 0xC0C0C0;
constexpr TColor clLime = 0x00FF00;
constexpr TColor clYellow = 0x00FFFF;
constexpr TColor clFuchsia = 0xFF00FF;
constexpr TColor clAqua = 0xFFFF00;
constexpr TColor clWhite = 0xFFFFFF;
constexpr TColor clNone = 0x1FFFFFFF;
constexpr TColor clDefault = 0x20000000;

constexpr TColor SystemColor(int Index) {
    return TColor(0xFF000000u | quint32(Index));
}

constexpr TColor clScrollBar = SystemColor(0);
constexpr TColor clBackground = SystemColor(1);
constexpr TColor clWindow = SystemColor(5);
constexpr TColor clWindowFrame = SystemColor(6);
constexpr TColor clWindowText = SystemColor(8);
constexpr TColor clHighlight = SystemColor(13);
constexpr TColor clHighlightText = SystemColor(14);
constexpr TColor clBtnFace = SystemColor(15);
constexpr TColor clBtnShadow = SystemColor(16);
constexpr TColor clGrayText = SystemColor(17);
constexpr TColor clBtnText = SystemColor(18);
constexpr TColor clBtnHighlight = SystemColor(20);
constexpr TColor clInfoBk = SystemColor(24);
constexpr TColor clHotLight = SystemColor(26);

constexpr int SystemColorCount = 31;

inline bool IsSystemColor(TColor Color) {
    return (quint32(Color) & 0xFF000000u) == 0xFF000000u;
}

// The current RGB value (0x00BBGGRR) of a system colour; other colours as they are.
TColor ColorToRGB(TColor Color);

// Changes what a system colour resolves to, as a theme or the user would.
void SetSysColor(int Index, TColor Rgb);
// Restores the light default of every system colour.
void ResetSysColors();
// The light default of system colour Index; black for an unknown index.
TColor DefaultSysColor(int Index);

TColor RGB(int R, int G, int B);
inline int GetRValue(TColor C) {
    return int(quint32(C) & 0xFF);
}
inline int GetGValue(TColor C) {
    return int((quint32(C) >> 8) & 0xFF);
}
inline int GetBValue(TColor C) {
    return int((quint32(C) >> 16) & 0xFF);
}

// Conversion between the platform layout and Qt's colour, system colours resolved.
// The contrast ratio of two colours as legibility guidelines measure it,
// from 1 (the same) to 21 (black on white); system colours are resolved.
double ContrastRatio(TColor A, TColor B);
// The relative luminance of a colour, from 0 (black) to 1 (white).
double Luminance(TColor Color);

QColor ToQColor(TColor Color);
TColor FromQColor(const QColor& Color);

} // namespace Platform
