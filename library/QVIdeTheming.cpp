#include "library/QVIdeTheming.h"

#include "platform/controls/ExtCtrls.h"

#include <QApplication>
#include <QDialog>
#include <QEvent>
#include <QPainter>
#include <QPointer>
#include <QWidget>
#include <algorithm>
#include <array>
#include <memory>
#include <vector>

namespace QV::Library {

using namespace Platform;

namespace {

using TSysColors = std::array<TColor, SystemColorCount>;

// Dark greys with light text. The window, its text and the grey text are
// chosen so that the editor's token colours and grey qualifiers reach a
// contrast of 4.5:1 on the window colour; the highlight keeps the light
// theme's blue, on which white text reads in both.
constexpr TSysColors DarkColors = {
    0x3E3E3E, 0x1E1E1E, 0x5A3D2B, 0x3C3C3C, 0x2D2D2D, 0x1E1E1E, 0x5A5A5A, 0xDCDCDC,
    0xDCDCDC, 0xF0F0F0, 0x464646, 0x373737, 0x252525, 0xD77800, 0xFFFFFF, 0x2D2D2D,
    0x1A1A1A, 0x8C8C8C, 0xDCDCDC, 0xA0A0A0, 0x505050, 0x101010, 0x3C3C3C, 0xDCDCDC,
    0x3C3C3C, 0x000000, 0xFFB86C, 0x5A3D2B, 0x3C3C3C, 0xD77800, 0x2D2D2D};

// The light theme is the platform's own defaults.
const TSysColors& Colors(bool Dark) {
    static const TSysColors LightColors = [] {
        TSysColors C{};
        for (int I = 0; I < SystemColorCount; ++I)
            C[std::size_t(I)] = DefaultSysColor(I);
        return C;
    }();
    return Dark ? DarkColors : LightColors;
}

TColor SysColor(bool Dark, TColor Color) {
    if (!IsSystemColor(Color))
        return Color;
    const auto Index = std::size_t(quint32(Color) & 0xFF);
    return Index < Colors(Dark).size() ? Colors(Dark)[Index] : clBlack;
}

// The selection keeps the desktop's colours in both themes: a control that
// copies them when it is made (a rich edit that shows its selection while
// another control has the focus) then agrees with them after any switch.
QPalette BuildPalette(bool Dark) {
    auto C = [Dark](TColor SysColorValue) { return ToQColor(SysColor(Dark, SysColorValue)); };
    QPalette P;
    P.setColor(QPalette::Window, C(clBtnFace));
    P.setColor(QPalette::WindowText, C(clWindowText));
    P.setColor(QPalette::Base, C(clWindow));
    P.setColor(QPalette::AlternateBase, C(clBtnFace));
    P.setColor(QPalette::Text, C(clWindowText));
    P.setColor(QPalette::PlaceholderText, C(clGrayText));
    P.setColor(QPalette::Button, C(clBtnFace));
    P.setColor(QPalette::ButtonText, C(clBtnText));
    P.setColor(QPalette::BrightText, C(clHighlightText));
    P.setColor(QPalette::Light, C(clBtnHighlight));
    P.setColor(QPalette::Midlight, C(SystemColor(22)));
    P.setColor(QPalette::Mid, C(clBtnShadow));
    P.setColor(QPalette::Dark, C(clBtnShadow));
    P.setColor(QPalette::Shadow, C(SystemColor(21)));
    P.setColor(QPalette::Link, C(clHotLight));
    P.setColor(QPalette::LinkVisited, C(clHotLight));
    P.setColor(QPalette::ToolTipBase, C(clInfoBk));
    P.setColor(QPalette::ToolTipText, C(SystemColor(23)));
    for (QPalette::ColorRole Role : {QPalette::WindowText, QPalette::Text, QPalette::ButtonText})
        P.setColor(QPalette::Disabled, Role, C(clGrayText));
    return P;
}

} // namespace

// The service behind the class operations: the current theme, the forms
// registered with a callback and the form classes registered for theming.
class TQVThemeService : public QObject {
public:
    static TQVThemeService& Instance() {
        static QPointer<TQVThemeService> S;
        if (!S)
            S = new TQVThemeService;
        return *S;
    }

    bool Dark = false;

    TQVIdeTheming* Add(TForm* Form, TQVThemeChanged Callback) {
        Purge();
        auto& R = *FRegistered.emplace_back(std::make_unique<TRegistration>(TRegistration{
            Form, std::unique_ptr<TQVIdeTheming>(new TQVIdeTheming), std::move(Callback)}));
        connect(Form, &QObject::destroyed, this, [this] {
            if (FRunning == 0)
                Purge();
        });
        ThemeForm(*Form);
        if (R.Callback)
            R.Callback(R.Theming.get());
        return R.Theming.get();
    }

    void AddClass(const QMetaObject& FormClass) {
        if (std::find(FClasses.begin(), FClasses.end(), &FormClass) == FClasses.end())
            FClasses.push_back(&FormClass);
    }

    // Themes every form that the service knows of, then runs the callbacks
    // in the order the forms registered.
    void Apply() {
        ++FRunning;
        struct TDone {
            TQVThemeService& S;
            ~TDone() {
                if (--S.FRunning == 0)
                    S.Purge();
            }
        } Done{*this};
        std::vector<QPointer<TForm>> Forms;
        for (QWidget* W : QApplication::topLevelWidgets())
            if (TForm* F = TForm::OfWindow(W); F && OfRegisteredClass(*F))
                Forms.emplace_back(F);
        std::vector<TRegistration*> Snapshot;
        for (const auto& R : FRegistered) {
            Snapshot.push_back(R.get());
            if (R->Form && std::find(Forms.begin(), Forms.end(), R->Form) == Forms.end())
                Forms.push_back(R->Form);
        }
        for (const QPointer<TForm>& F : Forms)
            if (F && !F->Destroying())
                ThemeForm(*F);
        for (TRegistration* R : Snapshot)
            if (R->Form && !R->Form->Destroying() && R->Callback)
                TControl::RunGuarded([R] { R->Callback(R->Theming.get()); });
    }

    void RunCallback(TForm* Form, TQVIdeTheming& Theming) {
        for (const auto& R : FRegistered)
            if (R->Form == Form && !Form->Destroying() && R->Callback)
                R->Callback(&Theming);
    }

protected:
    // A form of a registered class is themed as it is shown.
    bool eventFilter(QObject* Watched, QEvent* Event) override {
        if (Event->type() == QEvent::Show) {
            auto* W = qobject_cast<QWidget*>(Watched);
            TForm* F = W && W->isWindow() ? TForm::OfWindow(W) : nullptr;
            if (F && !F->Destroying() && OfRegisteredClass(*F))
                ThemeForm(*F);
        }
        return QObject::eventFilter(Watched, Event);
    }

private:
    struct TRegistration {
        QPointer<TForm> Form;
        std::unique_ptr<TQVIdeTheming> Theming;
        TQVThemeChanged Callback;
    };

    TQVThemeService() : QObject(qApp) { qApp->installEventFilter(this); }

    void ThemeForm(TForm& Form) const {
        Form.Window()->setPalette(BuildPalette(Dark));
        Form.SysColorsChanged();
    }

    bool OfRegisteredClass(const TForm& Form) const {
        return std::any_of(FClasses.begin(), FClasses.end(), [&Form](const QMetaObject* C) {
            return Form.metaObject()->inherits(C);
        });
    }

    // The theming object of a destroyed form goes with its registration.
    void Purge() {
        std::erase_if(FRegistered, [](const auto& R) { return R->Form.isNull(); });
    }

    std::vector<std::unique_ptr<TRegistration>> FRegistered;
    std::vector<const QMetaObject*> FClasses;
    int FRunning = 0;
};

TQVIdeTheming::~TQVIdeTheming() = default;

TQVIdeTheming* TQVIdeTheming::ThemeComponent(TForm* Form, TQVThemeChanged Callback) {
    return TQVThemeService::Instance().Add(Form, std::move(Callback));
}

void TQVIdeTheming::RegisterFormClass(const QMetaObject& FormClass) {
    TQVThemeService::Instance().AddClass(FormClass);
}

bool TQVIdeTheming::IsDarkTheme() const {
    return TQVThemeService::Instance().Dark;
}

TColor TQVIdeTheming::GetSystemColor(TColor Color) const {
    return SysColor(TQVThemeService::Instance().Dark, Color);
}

TColor TQVIdeTheming::Blend(TColor A, TColor B, int Percent) const {
    const TColor X = GetSystemColor(A), Y = GetSystemColor(B);
    const int P = std::clamp(Percent, 0, 100);
    auto Mix = [P](int First, int Second) { return (First * (100 - P) + Second * P + 50) / 100; };
    return RGB(Mix(GetRValue(X), GetRValue(Y)), Mix(GetGValue(X), GetGValue(Y)),
               Mix(GetBValue(X), GetBValue(Y)));
}

// A column of dots in the middle of the splitter, in a colour between the
// face and the text of the theme shown when it paints.
TNotifyEvent TQVIdeTheming::GetDialogSplitterPaint() const {
    return [](TObject* Sender) {
        auto* Splitter = dynamic_cast<TSplitter*>(Sender);
        if (!Splitter || !Splitter->Canvas())
            return;
        const TQVIdeTheming Current;
        const QColor Grip = ToQColor(Current.Blend(clBtnFace, clWindowText, 45));
        constexpr int Dots = 5, Size = 2, Step = 4;
        const int X = (Splitter->Width() - Size) / 2;
        const int Y = (Splitter->Height() - (Dots - 1) * Step - Size) / 2;
        for (int I = 0; I < Dots; ++I)
            Splitter->Canvas()->fillRect(X, Y + I * Step, Size, Size, Grip);
    };
}

void TQVIdeTheming::SetDarkTheme(bool Dark) {
    TQVThemeService& S = TQVThemeService::Instance();
    S.Dark = Dark;
    for (int I = 0; I < SystemColorCount; ++I)
        SetSysColor(I, Colors(Dark)[std::size_t(I)]);
    S.Apply();
}

bool TQVIdeTheming::DarkTheme() {
    return TQVThemeService::Instance().Dark;
}

QPalette TQVIdeTheming::Palette() {
    return BuildPalette(TQVThemeService::Instance().Dark);
}

void TQVIdeTheming::RunCallback(TForm* Form, TQVIdeTheming& Theming) {
    TQVThemeService::Instance().RunCallback(Form, Theming);
}

} // namespace QV::Library
