// The host's property editors for colours and fonts: a colour by its name
// or hex value with the colour dialog, a font as "Name, size" with the font
// dialog.
#pragma once

#include "ide/PropertyEditor.h"
#include "platform/controls/Controls.h"

class QFont;

namespace QV::Ide {

class TColorProperty : public TPropertyEditor {
public:
    TPropertyAttributes GetAttributes() const override;
    // "clBtnFace", "clRed", or "$00BBGGRR" for a colour without a name.
    String GetValue() const override;
    // Takes a name, "$BBGGRR", "#RRGGBB" or a number; raises for anything else.
    void SetValue(const String& Value) override;
    void Edit() override;
};

class TFontProperty : public TPropertyEditor {
public:
    TPropertyAttributes GetAttributes() const override;
    String GetValue() const override;
    void Edit() override;
};

String ColorToString(Platform::TColor Color);
// False when Text names no colour.
bool StringToColor(const String& Text, Platform::TColor& Color);
// "Name, size in points" of a font; an unset name or height shows the
// application's.
String FontToString(const Platform::TFont& Font);
QFont QFontOfFont(const Platform::TFont& Font);
// The font dialog's choice as the platform's font; Base gives the colour.
Platform::TFont FontOfQFont(const QFont& Chosen, const Platform::TFont& Base);

} // namespace QV::Ide
