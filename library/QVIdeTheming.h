// The IDE theming service: a light and a dark theme, each with its own system
// colours and palette, applied to registered forms and form classes.
#pragma once

#include "platform/controls/Forms.h"

#include <QPalette>
#include <functional>

namespace QV::Library {

using Platform::TColor;

class TQVIdeTheming;
using TQVThemeChanged = std::function<void(TQVIdeTheming* Theming)>;

class TQVIdeTheming {
public:
    virtual ~TQVIdeTheming();
    TQVIdeTheming(const TQVIdeTheming&) = delete;
    TQVIdeTheming& operator=(const TQVIdeTheming&) = delete;

    // Themes the form now and at every theme change, and runs the callback
    // each time, the first time before returning; never once the form's
    // destruction has begun. The object returned is the service's and lives
    // as long as the form.
    static TQVIdeTheming* ThemeComponent(Platform::TForm* Form, TQVThemeChanged Callback);
    // Forms of this class or of a class derived from it are themed when they
    // are shown and at every theme change. Registering a class again is harmless.
    static void RegisterFormClass(const QMetaObject& FormClass);

    virtual bool IsDarkTheme() const;
    // The current theme's colour for a system colour; other colours as they are.
    virtual TColor GetSystemColor(TColor Color) const;
    // Mixes the two colours; Percent weighs B, so 0 gives A and 100 gives B.
    virtual TColor Blend(TColor A, TColor B, int Percent) const;
    // A paint handler that draws a splitter as a grip in the theme's colours.
    virtual Platform::TNotifyEvent GetDialogSplitterPaint() const;

    // Switches the theme: the platform's system colours follow it, every
    // themed form is themed again and every callback runs.
    static void SetDarkTheme(bool Dark);
    static bool DarkTheme();
    // The current theme's palette, for windows that are not forms.
    static QPalette Palette();

    // Runs the callback registered for Form with Theming in place of the
    // service's object; a host with colours of its own, or a test that
    // records what the callback asks, passes its own object.
    static void RunCallback(Platform::TForm* Form, TQVIdeTheming& Theming);

protected:
    TQVIdeTheming() = default;

private:
    friend class TQVThemeService;
};

} // namespace QV::Library
