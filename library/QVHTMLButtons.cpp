/*
 * Turns left clicks and Space on a control's window into one Click call, and draws push buttons,
 * check boxes and radio buttons in the current Qt style with an HTML caption. The event filter
 * recognises the gesture and runs Click through RunGuarded; a check control changes its state
 * first and then calls the base, which ends in the Clicked signal. SetDefault and SetChecked store
 * their value and ask for a repaint, and Paint reads it back.
 */
#include "library/QVHTMLButtons.h"

#include "library/QVHTMLPaint.h"

#include <QKeyEvent>
#include <QMouseEvent>
#include <QPainter>
#include <QStyleOptionButton>
#include <QWidget>

namespace QV::Library {

bool TQVHTMLClickControl::eventFilter(QObject* Watched, QEvent* Event) {
    if (Watched == Widget() && Enabled()) {
        switch (Event->type()) {
        case QEvent::MouseButtonPress:
            if (static_cast<QMouseEvent*>(Event)->button() == Qt::LeftButton)
                FPressed = true;
            break;
        case QEvent::MouseButtonRelease: {
            const auto* Mouse = static_cast<QMouseEvent*>(Event);
            // The exchange clears the press on a left release even when the pointer has left the
            // window, so a press dragged away and let go cannot pair with a later release. A
            // release without a press does nothing.
            if (Mouse->button() == Qt::LeftButton && std::exchange(FPressed, false) &&
                Widget()->rect().contains(Mouse->position().toPoint()))
                RunGuarded([this] { Click(); });
            break;
        }
        case QEvent::KeyPress: {
            const auto* Key = static_cast<QKeyEvent*>(Event);
            // Auto-repeat is left out so that holding Space clicks once. The accepted key ends
            // here, while mouse events still go on to the base filter.
            if (Key->key() == Qt::Key_Space && Key->modifiers() == Qt::NoModifier &&
                !Key->isAutoRepeat()) {
                RunGuarded([this] { Click(); });
                return true;
            }
            break;
        }
        default:
            break;
        }
    }
    return TQVHTMLCaptionControl::eventFilter(Watched, Event);
}

void TQVHTMLClickControl::Click() {
    TQVHTMLCaptionControl::Click();
    Q_EMIT Clicked();
}

TQVHTMLButton::TQVHTMLButton(Platform::TComponent* AOwner) : TQVHTMLClickControl(AOwner) {
    SetBounds(0, 0, 90, 28);
}

void TQVHTMLButton::SetDefault(bool Value) {
    FDefault = Value;
    Invalidate();
}

void TQVHTMLButton::Paint(QPainter& P) {
    QWidget* W = Widget();
    QStyleOptionButton Opt;
    Opt.initFrom(W);
    Opt.state |= QStyle::State_Raised;
    if (FDefault)
        Opt.features |= QStyleOptionButton::DefaultButton;
    W->style()->drawControl(QStyle::CE_PushButtonBevel, &Opt, &P, W);
    const QRect Content = W->style()->subElementRect(QStyle::SE_PushButtonContents, &Opt, W);
    QVHTMLDrawDocument(P, Document(), Content, Qt::AlignCenter,
                       W->palette().color(QPalette::ButtonText));
}

QRect QVDrawCheckIndicator(QPainter& P, QWidget* W, const QRect& Rect, bool Radio, bool Checked) {
    QStyleOptionButton Opt;
    Opt.initFrom(W);
    const QStyle::PixelMetric WidthMetric =
        Radio ? QStyle::PM_ExclusiveIndicatorWidth : QStyle::PM_IndicatorWidth;
    const QStyle::PixelMetric HeightMetric =
        Radio ? QStyle::PM_ExclusiveIndicatorHeight : QStyle::PM_IndicatorHeight;
    const int Width = W->style()->pixelMetric(WidthMetric, nullptr, W);
    const int Height = W->style()->pixelMetric(HeightMetric, nullptr, W);
    // In a Rect of 120 by 20 at the origin, center().y() is 9; an indicator 13 high starts at 9 -
    // 6 = 3, and one 13 wide leaves the caption from x = 17.
    Opt.rect = QRect(Rect.left(), Rect.center().y() - Height / 2, Width, Height);
    Opt.state |= Checked ? QStyle::State_On : QStyle::State_Off;
    W->style()->drawPrimitive(
        Radio ? QStyle::PE_IndicatorRadioButton : QStyle::PE_IndicatorCheckBox, &Opt, &P, W);
    return Rect.adjusted(Width + 4, 0, 0, 0);
}

TQVHTMLCustomCheckControl::TQVHTMLCustomCheckControl(Platform::TComponent* AOwner, bool Radio)
    : TQVHTMLClickControl(AOwner), FRadio(Radio) {
    SetBounds(0, 0, 120, 20);
}

void TQVHTMLCustomCheckControl::SetChecked(bool Value) {
    FChecked = Value;
    Invalidate();
}

void TQVHTMLCustomCheckControl::Click() {
    // The state changes before the base runs, so click handlers already read the new value. A
    // radio button that is checked stays checked and still reports the click.
    SetChecked(FRadio || !FChecked);
    TQVHTMLClickControl::Click();
}

void TQVHTMLCustomCheckControl::Paint(QPainter& P) {
    const QRect Caption = QVDrawCheckIndicator(P, Widget(), Widget()->rect(), FRadio, FChecked);
    QVHTMLDrawDocument(P, Document(), Caption, Qt::AlignLeft | Qt::AlignVCenter, TextColor());
}

TQVHTMLCheckBox::TQVHTMLCheckBox(Platform::TComponent* AOwner)
    : TQVHTMLCustomCheckControl(AOwner, false) {}

TQVHTMLRadioButton::TQVHTMLRadioButton(Platform::TComponent* AOwner)
    : TQVHTMLCustomCheckControl(AOwner, true) {}

} // namespace QV::Library
