/*
 * Turns colours and fonts into text and dialog values and back for their property editors.
 * ColorToString and StringToColor share one table of names, so a name that is shown can be typed
 * in again. A font goes through QFontOfFont to the dialog and returns through FontOfQFont, laid
 * over the old value so that what the dialog does not give is kept. Both Edit methods write the
 * property only when the dialog was accepted.
 */
#include "ide/GraphicsPropertyEditors.h"

#include "platform/controls/Dialogs.h"
#include "platform/core/Graphics.h"

#include <QApplication>
#include <QFontDialog>
#include <QFontInfo>

namespace QV::Ide {
namespace {

struct TColorName {
    Platform::TColor Color;
    const char* Name;
};

// Searched from the top, so of two names with the same value the first would be shown.
constexpr TColorName ColorNames[] = {
    // The sixteen standard colours.
    {Platform::clBlack, "clBlack"},
    {Platform::clMaroon, "clMaroon"},
    {Platform::clGreen, "clGreen"},
    {Platform::clOlive, "clOlive"},
    {Platform::clNavy, "clNavy"},
    {Platform::clPurple, "clPurple"},
    {Platform::clTeal, "clTeal"},
    {Platform::clGray, "clGray"},
    {Platform::clSilver, "clSilver"},
    {Platform::clRed, "clRed"},
    {Platform::clLime, "clLime"},
    {Platform::clYellow, "clYellow"},
    {Platform::clBlue, "clBlue"},
    {Platform::clFuchsia, "clFuchsia"},
    {Platform::clAqua, "clAqua"},
    {Platform::clWhite, "clWhite"},
    {Platform::clNone, "clNone"},
    {Platform::clDefault, "clDefault"},
    {Platform::clScrollBar, "clScrollBar"},
    {Platform::clBackground, "clBackground"},
    {Platform::clWindow, "clWindow"},
    {Platform::clWindowFrame, "clWindowFrame"},
    {Platform::clWindowText, "clWindowText"},
    {Platform::clHighlight, "clHighlight"},
    {Platform::clHighlightText, "clHighlightText"},
    {Platform::clBtnFace, "clBtnFace"},
    {Platform::clBtnShadow, "clBtnShadow"},
    {Platform::clGrayText, "clGrayText"},
    {Platform::clBtnText, "clBtnText"},
    {Platform::clBtnHighlight, "clBtnHighlight"},
    {Platform::clInfoBk, "clInfoBk"},
    {Platform::clHotLight, "clHotLight"},
};

// Pairs of a style bit and its index in the Set array of FontOfQFont; the two orders must agree.
constexpr int StyleBits[][2] = {
    {int(Platform::TFontStyle::fsBold), 0},
    {int(Platform::TFontStyle::fsItalic), 1},
    {int(Platform::TFontStyle::fsUnderline), 2},
    {int(Platform::TFontStyle::fsStrikeOut), 3},
};

} // namespace

String ColorToString(Platform::TColor Color) {
    for (const TColorName& N : ColorNames)
        if (N.Color == Color)
            return QString::fromLatin1(N.Name);
    // The unsigned cast keeps a value with the top bit set from getting a minus sign. 33023 gives
    // "$000080FF".
    return QStringLiteral("$%1").arg(quint32(Color), 8, 16, QLatin1Char('0')).toUpper();
}

// Color is written only on success; after a false it holds what it held before.
bool StringToColor(const String& Text, Platform::TColor& Color) {
    const String T = Text.trimmed();
    for (const TColorName& N : ColorNames)
        if (T.compare(QLatin1String(N.Name), Qt::CaseInsensitive) == 0) {
            Color = N.Color;
            return true;
        }
    bool Ok = false;
    if (T.startsWith(QLatin1Char('$'))) {
        const quint32 V = T.mid(1).toUInt(&Ok, 16);
        if (Ok)
            Color = Platform::TColor(V);
        return Ok;
    }
    // Red comes first here, the reverse of the "$" form: "#FF8000" gives 255, 128 and 0. With any
    // other length the text falls through to the decimal parse, which refuses the "#".
    if (T.startsWith(QLatin1Char('#')) && T.size() == 7) {
        const quint32 V = T.mid(1).toUInt(&Ok, 16);
        if (Ok)
            Color = Platform::RGB(int(V >> 16), int((V >> 8) & 0xFF), int(V & 0xFF));
        return Ok;
    }
    // Plain decimal, negative numbers included; empty text fails here.
    const int V = T.toInt(&Ok);
    if (Ok)
        Color = V;
    return Ok;
}

TPropertyAttributes TColorProperty::GetAttributes() const {
    return {paMultiSelect, paDialog, paRevertable};
}

String TColorProperty::GetValue() const {
    return ColorToString(GetVarValue().toInt());
}

void TColorProperty::SetValue(const String& Value) {
    Platform::TColor Color = 0;
    // Raises before the property is touched, so the old colour stays.
    if (!StringToColor(Value, Color))
        throw Platform::Exception(QStringLiteral("'%1' is not a valid colour").arg(Value));
    SetVarValue(Color);
}

void TColorProperty::Edit() {
    Platform::TColorDialog Dialog(nullptr);
    // The dialog needs a real colour, so a system colour such as clBtnFace is resolved first.
    // Accepting stores the dialog's colour, and the property no longer follows the system one.
    Dialog.Color = Platform::ColorToRGB(GetVarValue().toInt());
    if (Dialog.Execute())
        SetVarValue(Dialog.Color);
}

String FontToString(const Platform::TFont& Font) {
    // The font may be sized in pixels, where QFont::pointSize() gives -1; QFontInfo tells the size
    // really used.
    const QFont F = QFontOfFont(Font);
    // In points, as the font dialog offers sizes.
    return QStringLiteral("%1, %2").arg(F.family()).arg(QFontInfo(F).pointSize());
}

QFont QFontOfFont(const Platform::TFont& Font) {
    QFont F = QApplication::font();
    if (!Font.Name.isEmpty())
        F.setFamily(Font.Name);
    // A height of zero or less leaves the application font's size.
    if (Font.Height > 0)
        F.setPixelSize(Font.Height);
    // Each style is set on or off, so a bold application font does not make this one bold.
    F.setBold(Font.Style & int(Platform::TFontStyle::fsBold));
    F.setItalic(Font.Style & int(Platform::TFontStyle::fsItalic));
    F.setUnderline(Font.Style & int(Platform::TFontStyle::fsUnderline));
    F.setStrikeOut(Font.Style & int(Platform::TFontStyle::fsStrikeOut));
    return F;
}

Platform::TFont FontOfQFont(const QFont& Chosen, const Platform::TFont& Base) {
    Platform::TFont Result = Base;
    Result.Name = Chosen.family();
    // A font sized in points has a pixelSize() of -1, so the height is also taken from QFontInfo.
    Result.Height = QFontInfo(Chosen).pixelSize();
    const bool Set[] = {Chosen.bold(), Chosen.italic(), Chosen.underline(), Chosen.strikeOut()};
    // Cleared first, or styles of Base that were switched off in the dialog would remain. Bold and
    // underline chosen give fsBold | fsUnderline.
    Result.Style = 0;
    for (const auto& [Bit, Index] : StyleBits)
        if (Set[Index])
            Result.Style |= Bit;
    return Result;
}

TPropertyAttributes TFontProperty::GetAttributes() const {
    // Read-only as text: the class has no SetValue of its own, and the font changes through the
    // dialog.
    return {paMultiSelect, paDialog, paReadOnly};
}

String TFontProperty::GetValue() const {
    return FontToString(GetVarValue().value<Platform::TFont>());
}

void TFontProperty::Edit() {
    const auto Current = GetVarValue().value<Platform::TFont>();
    bool Ok = false;
    const QFont Chosen = QFontDialog::getFont(&Ok, QFontOfFont(Current),
                                              QApplication::activeWindow(), QStringLiteral("Font"));
    // On cancel getFont returns the font it was given, so only Ok tells the two apart.
    if (Ok)
        SetVarValue(QVariant::fromValue(FontOfQFont(Chosen, Current)));
}

} // namespace QV::Ide
