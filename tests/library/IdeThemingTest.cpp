// The IDE theming service: its two themes, the blend rule, forms registered
// with a callback or by class, and the splitter grip.
#include "library/QVIdeTheming.h"
#include "platform/controls/ExtCtrls.h"
#include "platform/controls/Forms.h"

#include <QApplication>
#include <QDialog>
#include <QImage>
#include <gtest/gtest.h>
#include <memory>
#include <set>

namespace QV::Tests {

// Two form classes, one derived from the other, and an unrelated one.
class TThemedTestForm : public Platform::TForm {
    Q_OBJECT
public:
    using TForm::TForm;
};
// Needs its own Q_OBJECT so that its meta object names TThemedTestForm as its superclass. That
// chain is what lets a class registration reach derived forms.
class TDerivedThemedTestForm : public TThemedTestForm {
    Q_OBJECT
public:
    using TThemedTestForm::TThemedTestForm;
};
// Derives from TForm directly, so registering TThemedTestForm must leave it alone.
class TPlainTestForm : public Platform::TForm {
    Q_OBJECT
public:
    using TForm::TForm;
};

namespace {

using namespace Platform;
using Library::TQVIdeTheming;

// The theme is static state shared by the whole process, while the fixture is built anew for each
// test. Both ends of a test therefore go back to the light theme, and a test may assume light when
// it starts.
class IdeThemingTest : public testing::Test {
protected:
    // The light theme is set before Holder is registered, so the service object starts out in it.
    // Holder is registered without a callback; it exists just to obtain an object that can be
    // asked for colours.
    void SetUp() override {
        TQVIdeTheming::SetDarkTheme(false);
        Theming = TQVIdeTheming::ThemeComponent(&Holder, nullptr);
    }
    // Changing the theme also changes what the platform's system colours resolve to, so resetting
    // the theme is followed by resetting those colours. Otherwise a dark test could affect the
    // tests that run after it.
    void TearDown() override {
        TQVIdeTheming::SetDarkTheme(false);
        ResetSysColors();
    }

    // A theming object to ask colours of, as a callback gets one.
    TQVIdeTheming& Service() const { return *Theming; }
    // Reads the Base role from the palette of the form's window. The tests compare it with the
    // theme's clWindow to tell whether a form has been themed.
    static TColor Base(const TForm& Form) {
        return FromQColor(Form.Window()->palette().color(QPalette::Base));
    }

    // Declared before the pointer obtained for it. The fixture does not delete Theming.
    TForm Holder{nullptr};
    TQVIdeTheming* Theming = nullptr;
};

// The light colours are kept in locals because the dark theme must differ from them and the way
// back must restore exactly them.
TEST_F(IdeThemingTest, EachThemeAnswersItsOwnSystemColoursAndSetsThePlatformsToThem) {
    const TColor LightWindow = Service().GetSystemColor(clWindow);
    const TColor LightText = Service().GetSystemColor(clWindowText);
    EXPECT_FALSE(Service().IsDarkTheme());
    EXPECT_EQ(LightWindow, clWhite);
    EXPECT_EQ(LightText, clBlack);
    // A value that is no system colour is returned unchanged in any theme's place, so callers can
    // pass either kind.
    EXPECT_EQ(Service().GetSystemColor(0x123456), 0x123456) << "plain colours pass through";

    TQVIdeTheming::SetDarkTheme(true);
    EXPECT_TRUE(Service().IsDarkTheme());
    for (TColor C : {clWindow, clWindowText, clBtnFace, clBtnText, clHighlight, clHighlightText,
                     clGrayText, clBtnShadow, clBtnHighlight, clInfoBk}) {
        // ColorToRGB asks the platform and GetSystemColor asks the theme. They have to agree, or
        // controls that use system colours would not match those painted with the theme's.
        EXPECT_EQ(ColorToRGB(C), Service().GetSystemColor(C)) << std::hex << C;
    }
    EXPECT_NE(Service().GetSystemColor(clWindow), LightWindow);
    EXPECT_NE(Service().GetSystemColor(clWindowText), LightText);
    // The green channel serves as a simple measure of lightness: the window's must be lower than
    // the text's.
    EXPECT_LT(GetGValue(Service().GetSystemColor(clWindow)),
              GetGValue(Service().GetSystemColor(clWindowText)))
        << "dark means light text on a dark window";

    TQVIdeTheming::SetDarkTheme(false);
    EXPECT_EQ(ColorToRGB(clWindow), LightWindow);
    EXPECT_EQ(Service().GetSystemColor(clWindowText), LightText);
}

TEST_F(IdeThemingTest, BlendWeighsTheSecondColourByThePercentage) {
    struct TCase {
        TColor A, B;
        int Percent;
        TColor Expected;
    };
    // A channel moves from A towards B by Percent and is rounded to the nearest value. In the 60 %
    // row, 0xC8 is 200 and 60 % of it is 120, or 0x78. In the 40 % row, the middle channel goes
    // from 158 towards 255: 158 + 38.8 = 196.8, which gives 197 or 0xC5, where cutting off the
    // fraction would give 0xC4.
    const TCase Cases[] = {
        {0x4959D7, 0x0014A8, 100, 0x0014A8},     // all of the second
        {0x4959D7, 0x0014A8, 0, 0x4959D7},       // all of the first
        {0x000000, 0xC8C8C8, 60, 0x787878},      // 60 % of the way to the second
        {0x944C00, 0x703A00, 50, 0x824300},      // halves, rounded
        {0x759E4C, 0xBEFF7D, 40, 0x92C560},      // each channel on its own
        {0x000000, 0xFFFFFF, 150, 0xFFFFFF},     // beyond 100 stays at the second
        {clWindow, clWindowText, 100, 0x000000}, // system colours resolved
    };
    for (const TCase& C : Cases)
        EXPECT_EQ(Service().Blend(C.A, C.B, C.Percent), C.Expected)
            << std::hex << C.A << " " << C.B << " " << std::dec << C.Percent;
}

// Registering calls back once, before ThemeComponent returns, and each of the two theme changes
// adds one more call. The callback receives the same object that the registration returned.
TEST_F(IdeThemingTest, ARegisteredFormIsThemedAndCalledBackAtOnceAndAtEveryChange) {
    TForm Form(nullptr);
    auto* Panel = new TPanel(&Form);
    Panel->SetParent(&Form);
    // The panel is given the system colour constant and not a fixed RGB value, so there is
    // something to resolve again when the theme changes.
    Panel->SetColor(clWindow);
    std::vector<std::pair<TQVIdeTheming*, bool>> Calls;
    // This local hides the fixture's member of the same name. The callback notes the theme at the
    // moment of the call, which shows that the new theme is already in force when callbacks run.
    TQVIdeTheming* Theming = TQVIdeTheming::ThemeComponent(
        &Form, [&Calls](TQVIdeTheming* T) { Calls.emplace_back(T, T->IsDarkTheme()); });
    ASSERT_EQ(Calls.size(), 1u) << "the form opens in the current theme";
    EXPECT_EQ(Calls[0].first, Theming);
    EXPECT_EQ(Base(Form), clWhite);

    TQVIdeTheming::SetDarkTheme(true);
    ASSERT_EQ(Calls.size(), 2u);
    EXPECT_EQ(Calls[1], std::make_pair(Theming, true));
    EXPECT_EQ(Base(Form), Theming->GetSystemColor(clWindow));
    EXPECT_EQ(FromQColor(Form.Window()->palette().color(QPalette::Text)),
              Theming->GetSystemColor(clWindowText));
    EXPECT_EQ(FromQColor(Panel->Widget()->palette().color(QPalette::Window)),
              Theming->GetSystemColor(clWindow))
        << "a control's system colour follows the theme";

    TQVIdeTheming::SetDarkTheme(false);
    ASSERT_EQ(Calls.size(), 3u);
    EXPECT_EQ(Base(Form), clWhite);
    EXPECT_EQ(FromQColor(Panel->Widget()->palette().color(QPalette::Window)), clWhite);
}

// Covers two ways for a form to disappear: before a theme change starts, and in the middle of one,
// freed by another form's callback.
TEST_F(IdeThemingTest, NoCallbackReachesAFormThatIsGoneOrGoing) {
    int DestroyedCalls = 0, GoingCalls = 0;
    auto Destroyed = std::make_unique<TForm>(nullptr);
    TQVIdeTheming::ThemeComponent(Destroyed.get(), [&](TQVIdeTheming*) { ++DestroyedCalls; });
    // The form dies while its callback is registered. The count must stay at the one call made at
    // registration.
    Destroyed.reset();

    // The first form's callback frees the second while the change runs.
    auto Going = std::make_unique<TForm>(nullptr);
    TForm First(nullptr);
    // Registering calls this callback at once, still in the light theme. Without the IsDarkTheme
    // test it would free Going right there, before Going is registered below. With it, the form is
    // freed during the switch to dark.
    TQVIdeTheming::ThemeComponent(&First, [&](TQVIdeTheming* T) {
        if (T->IsDarkTheme())
            Going.reset();
    });
    TQVIdeTheming::ThemeComponent(Going.get(), [&](TQVIdeTheming*) { ++GoingCalls; });

    TQVIdeTheming::SetDarkTheme(true);
    EXPECT_EQ(DestroyedCalls, 1) << "only the call at registration";
    // The one call comes from Going's own registration. First was registered earlier and frees
    // Going during the change, so Going must be skipped although it was registered when the change
    // began.
    EXPECT_EQ(GoingCalls, 1);
    EXPECT_EQ(Going, nullptr);
    // A further change after the form is gone must not reach it either.
    TQVIdeTheming::SetDarkTheme(false);
    EXPECT_EQ(GoingCalls, 1);
}

// No form is passed to ThemeComponent here. The class registration alone has to theme the windows,
// and the plain form serves as the control case.
TEST_F(IdeThemingTest, FormsOfARegisteredClassAreThemedWhenShownAndAtEveryChange) {
    TQVIdeTheming::RegisterFormClass(TThemedTestForm::staticMetaObject);
    // Registering the same class a second time must not alter the outcome.
    TQVIdeTheming::RegisterFormClass(TThemedTestForm::staticMetaObject);
    // The theme is dark before any of the forms exists, so their dark palette cannot come from a
    // theme change: it has to be applied when they are shown.
    TQVIdeTheming::SetDarkTheme(true);
    const TColor DarkWindow = Service().GetSystemColor(clWindow);

    TThemedTestForm Registered(nullptr);
    TDerivedThemedTestForm Derived(nullptr);
    TPlainTestForm Plain(nullptr);
    for (TForm* F : std::initializer_list<TForm*>{&Registered, &Derived, &Plain})
        F->Show();
    EXPECT_EQ(Base(Registered), DarkWindow);
    EXPECT_EQ(Base(Derived), DarkWindow) << "a derived class counts as registered";
    EXPECT_NE(Base(Plain), DarkWindow);

    // The forms stay open while the theme goes to light and back, so these checks cover the change
    // itself and not the showing.
    TQVIdeTheming::SetDarkTheme(false);
    EXPECT_EQ(Base(Registered), clWhite);
    EXPECT_EQ(Base(Derived), clWhite);
    TQVIdeTheming::SetDarkTheme(true);
    EXPECT_EQ(Base(Registered), DarkWindow) << "an open window follows every change";
    EXPECT_NE(Base(Plain), DarkWindow);
}

// Renders the splitter with the service's paint handler in both themes and examines the pixels.
TEST_F(IdeThemingTest, TheSplitterPaintDrawsAGripInTheThemesColours) {
    for (bool Dark : {false, true}) {
        TQVIdeTheming::SetDarkTheme(Dark);
        TForm Form(nullptr);
        auto* Splitter = new TSplitter(&Form);
        Splitter->SetParent(&Form);
        // Gives the background the theme's resolved face colour, so the corner pixel can be
        // compared with it exactly.
        Splitter->SetColor(Service().GetSystemColor(clBtnFace));
        Splitter->SetBounds(0, 0, 8, 60);
        Splitter->OnPaint = Service().GetDialogSplitterPaint();

        // Sizes are taken from the image and not from the bounds set above, since a grab is scaled
        // by the screen's pixel ratio.
        const QImage Image = Splitter->Widget()->grab().toImage();
        const TColor Face = Service().GetSystemColor(clBtnFace);
        // The grip has to cover the centre of the splitter, and the corner has to stay background.
        const TColor Grip = FromQColor(Image.pixelColor(Image.width() / 2, Image.height() / 2));
        EXPECT_EQ(FromQColor(Image.pixelColor(0, 0)), Face) << "dark " << Dark;
        EXPECT_EQ(Grip, Service().Blend(clBtnFace, clWindowText, 45)) << "dark " << Dark;
        // Collecting the colours of all pixels proves that there are just two. A smoothed edge
        // would add mixed colours and fail the comparison.
        std::set<TColor> Seen;
        for (int Y = 0; Y < Image.height(); ++Y)
            for (int X = 0; X < Image.width(); ++X)
                Seen.insert(FromQColor(Image.pixelColor(X, Y)));
        EXPECT_EQ(Seen, (std::set<TColor>{Face, Grip})) << "dark " << Dark;
    }
}

} // namespace
} // namespace QV::Tests

#include "IdeThemingTest.moc"
