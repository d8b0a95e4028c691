// Bases of the library's HTML controls: a window that paints itself with its
// HTML rendered by the library's renderer, and the variant whose HTML is its
// caption.
#pragma once

#include "library/QVHTMLCaption.h"
#include "library/QVHTMLControl.h"
#include "library/QVHTMLRender.h"
#include "platform/controls/Controls.h"

#include <memory>

class QPainter;
class QTextDocument;

namespace QV::Library {

class TQVHTMLCustomControl : public Platform::TWinControl, public IQVHTMLControl {
    Q_OBJECT
public:
    ~TQVHTMLCustomControl() override;

    void SetNamedValue(const String& Name, const String& Value) override;
    String NamedValue(const String& Name) const { return FValues.value(Name); }
    // The visible text of the control's HTML as drawn (for tests and tools).
    String RenderedText() const;
    void SetFont(const Platform::TFont& Value) override;

    // Draws the whole control; called by its window.
    virtual void Paint(QPainter& P) = 0;

protected:
    explicit TQVHTMLCustomControl(Platform::TComponent* AOwner);

    // To be called whenever the HTML that GetHTMLText returns has changed.
    void HTMLChanged();
    // The control's HTML, rendered; rebuilt lazily after a change. The
    // controls share a bounded cache of rendered documents: the reference
    // holds until another control's document is asked for.
    QTextDocument& Document() const;
    const TQVNamedValues& NamedValues() const { return FValues; }
    QColor TextColor() const;

private:
    TQVNamedValues FValues;
};

// A control that shows its caption as HTML; the caption is its HTML text.
class TQVHTMLCaptionControl : public TQVHTMLCustomControl {
    Q_OBJECT
    Q_PROPERTY(QV::Library::TQVHTMLCaption Caption READ HTMLCaption WRITE SetHTMLCaption)
public:
    TQVHTMLCaption HTMLCaption() const { return FCaption; }
    void SetHTMLCaption(const TQVHTMLCaption& Value);

    String Caption() const override { return FCaption; }
    void SetCaption(const String& Value) override { SetHTMLCaption(Value); }
    String GetHTMLText() const override { return FCaption; }
    void SetHTMLText(const String& Value) override { SetHTMLCaption(Value); }

protected:
    using TQVHTMLCustomControl::TQVHTMLCustomControl;

private:
    TQVHTMLCaption FCaption;
};

} // namespace QV::Library
