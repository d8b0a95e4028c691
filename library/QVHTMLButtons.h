// Buttons with an HTML caption: the push button, the check box and the radio
// button.
#pragma once

#include "library/QVHTMLCustomControl.h"

namespace QV::Library {

// A control that a person clicks, with the mouse (pressed and released over
// it) or with Space while it has the focus; a click runs Click, which fires
// OnClick and then Clicked, for Qt code that leaves OnClick to others.
class TQVHTMLClickControl : public TQVHTMLCaptionControl {
    Q_OBJECT
public:
    void Click() override;
Q_SIGNALS:
    void Clicked();

protected:
    using TQVHTMLCaptionControl::TQVHTMLCaptionControl;
    bool eventFilter(QObject* Watched, QEvent* Event) override;

private:
    bool FPressed = false;
};

class TQVHTMLButton : public TQVHTMLClickControl {
    Q_OBJECT
    Q_PROPERTY(bool Default READ Default WRITE SetDefault)
    Q_PROPERTY(bool Cancel READ Cancel WRITE SetCancel)
public:
    Q_INVOKABLE explicit TQVHTMLButton(Platform::TComponent* AOwner);
    bool Default() const { return FDefault; }
    void SetDefault(bool Value);
    bool Cancel() const { return FCancel; }
    void SetCancel(bool Value) { FCancel = Value; }
    void Paint(QPainter& P) override;

private:
    bool FDefault = false;
    bool FCancel = false;
};

// A check box or radio button: an indicator followed by the HTML caption. A
// click checks a radio button and turns a check box over.
class TQVHTMLCustomCheckControl : public TQVHTMLClickControl {
    Q_OBJECT
    Q_PROPERTY(bool Checked READ Checked WRITE SetChecked)
public:
    bool Checked() const { return FChecked; }
    void SetChecked(bool Value);
    void Paint(QPainter& P) override;
    void Click() override;

protected:
    TQVHTMLCustomCheckControl(Platform::TComponent* AOwner, bool Radio);

private:
    bool FRadio;
    bool FChecked = false;
};

class TQVHTMLCheckBox : public TQVHTMLCustomCheckControl {
    Q_OBJECT
public:
    Q_INVOKABLE explicit TQVHTMLCheckBox(Platform::TComponent* AOwner);
};

class TQVHTMLRadioButton : public TQVHTMLCustomCheckControl {
    Q_OBJECT
public:
    Q_INVOKABLE explicit TQVHTMLRadioButton(Platform::TComponent* AOwner);
};

// Draws a check-box or radio indicator at the left of Rect, vertically
// centred; returns the rectangle that is left for the caption.
QRect QVDrawCheckIndicator(QPainter& P, QWidget* W, const QRect& Rect, bool Radio, bool Checked);

} // namespace QV::Library
