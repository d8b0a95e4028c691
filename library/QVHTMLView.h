// A read-only view that shows HTML of the library's dialect rendered.
#pragma once

#include "library/QVHTMLBackgroundRender.h"
#include "library/QVHTMLControl.h"
#include "library/QVHTMLRender.h"
#include "library/QVHTMLStrings.h"
#include "platform/controls/Controls.h"

#include <memory>

class QTextBrowser;

namespace QV::Library {

using Platform::TColor;

class TQVHTMLView : public Platform::TWinControl, public IQVHTMLControl {
    Q_OBJECT
    Q_PROPERTY(QV::Library::TQVHTMLStrings* HTML READ HTML)
    Q_PROPERTY(bool WordWrap READ WordWrap WRITE SetWordWrap)
public:
    Q_INVOKABLE explicit TQVHTMLView(Platform::TComponent* AOwner);
    ~TQVHTMLView() override;

    // The HTML text as lines; changing them changes the text and the display.
    TQVHTMLStrings* HTML() const { return FLines.get(); }

    String GetHTMLText() const override { return FHTML; }
    // Takes a whole HTML string and shows it rendered.
    void SetHTMLText(const String& Value) override;
    // Shows a new version of the text in place of the shown one once it is
    // rendered, which happens away from the UI thread: the view stays where
    // it was scrolled to, as far as the new text reaches, and a text equal to
    // the one shown or on its way is not rendered again.
    void RefreshHTMLText(const String& Value);
    // A refreshed text is still being rendered.
    bool Refreshing() const;
    // Scrolls the rendered text at Fraction (0 to 1) of its characters to
    // the middle of the view, laying out no more than the text down to it.
    void ShowNear(double Fraction);
    void SetNamedValue(const String& Name, const String& Value) override;
    String NamedValue(const String& Name) const { return FValues.value(Name); }
    const TQVNamedValues& NamedValues() const { return FValues; }

    bool WordWrap() const { return FWordWrap; }
    void SetWordWrap(bool Value);
    void SetBorderNone();
    void SetTransparent(bool Value);
    void SetGradient(TColor StartColor, TColor EndColor);
    void SetColor(TColor Value) override;
    // The colour of text the page gives none. On a page background the text
    // chose (a body's bgColor) it gives way to black or white, whichever
    // reads, when it would not reach a contrast of 4.5:1 there.
    void SetFontColor(TColor Value);
    // A theme change resolves the system colours of text and links anew.
    void SysColorsChanged() override;
    // The rendered text as shown, without markup (for tests and tools).
    String RenderedText() const;

private:
    QTextBrowser* Browser() const;
    void Render();
    void SetSource(const String& Value);
    void ShowRendered(std::unique_ptr<QTextDocument> Document);
    void FitTextToPage();

    String FHTML;
    std::unique_ptr<TQVHTMLStrings> FLines;
    bool FSettingLines = false;
    TQVNamedValues FValues;
    bool FWordWrap = true;
    TColor FFontColor = Platform::clWindowText;
    TColor FGradientStart = Platform::clBlack;
    TColor FGradientEnd = Platform::clBlack;
    std::unique_ptr<TQVHTMLBackgroundRender> FBackground;
};

} // namespace QV::Library
