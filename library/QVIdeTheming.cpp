#include "library/QVIdeTheming.h"

#include <QPointer>
#include <vector>

namespace QV::Library {
namespace {

struct TThemeService {
    bool Dark = false;
    std::vector<QPointer<TQVIdeTheming>> Registered;
};

TThemeService& Service() {
    static TThemeService S;
    return S;
}

} // namespace

TQVIdeTheming* TQVIdeTheming::ThemeComponent(Platform::TForm* Form, TQVThemeChanged Callback) {
    // The theming object lives as long as the form; the service owns it
    // through the form's object tree and never hands out ownership.
    auto* Theming = new TQVIdeTheming;
    Theming->setParent(Form);
    Theming->FCallback = std::move(Callback);
    Service().Registered.emplace_back(Theming);
    return Theming;
}

bool TQVIdeTheming::IsDarkTheme() const {
    return Service().Dark;
}

TColor TQVIdeTheming::GetSystemColor(TColor Color) const {
    return Platform::ColorToRGB(Color);
}

TColor TQVIdeTheming::Blend(TColor A, TColor B, int Percent) const {
    const TColor X = Platform::ColorToRGB(A), Y = Platform::ColorToRGB(B);
    auto Mix = [Percent](int P, int Q) { return (P * Percent + Q * (100 - Percent)) / 100; };
    return Platform::RGB(Mix(Platform::GetRValue(X), Platform::GetRValue(Y)),
                         Mix(Platform::GetGValue(X), Platform::GetGValue(Y)),
                         Mix(Platform::GetBValue(X), Platform::GetBValue(Y)));
}

void TQVIdeTheming::SetDarkTheme(bool Dark) {
    Service().Dark = Dark;
    auto& List = Service().Registered;
    std::erase_if(List, [](const QPointer<TQVIdeTheming>& P) { return P.isNull(); });
    for (const QPointer<TQVIdeTheming>& P : std::vector(List))
        if (P && P->FCallback)
            Platform::TControl::RunGuarded([&P] { P->FCallback(P); });
}

bool TQVIdeTheming::DarkTheme() {
    return Service().Dark;
}

} // namespace QV::Library
