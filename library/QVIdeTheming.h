// The IDE theming service: forms register with a callback that applies the
// theme's colours; the service owns the theming objects it hands out.
#pragma once

#include "platform/controls/Forms.h"

#include <functional>

namespace QV::Library {

using Platform::TColor;

class TQVIdeTheming;
using TQVThemeChanged = std::function<void(TQVIdeTheming* Theming)>;

class TQVIdeTheming : public QObject {
    Q_OBJECT
public:
    // Registers a form; the callback runs whenever the form's colours are to
    // be applied, for as long as the form exists.
    static TQVIdeTheming* ThemeComponent(Platform::TForm* Form, TQVThemeChanged Callback);

    bool IsDarkTheme() const;
    // The theme's colour for a system colour; other colours as they are.
    TColor GetSystemColor(TColor Color) const;
    TColor Blend(TColor A, TColor B, int Percent) const;

    // Switches the whole service's theme and runs every registered callback.
    static void SetDarkTheme(bool Dark);
    static bool DarkTheme();

private:
    TQVIdeTheming() = default;
    TQVThemeChanged FCallback;
};

} // namespace QV::Library
