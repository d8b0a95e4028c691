#include "platform/controls/PaintedWindow.h"

#include "platform/controls/Controls.h"

#include <QPainter>

namespace Platform {

TPaintedWindow::TPaintedWindow(std::function<void(QPainter&)> Paint) : FPaint(std::move(Paint)) {}

void TPaintedWindow::paintEvent(QPaintEvent*) {
    QPainter P(this);
    // An exception must not unwind through Qt's event delivery.
    TControl::RunGuarded([&] { FPaint(P); });
}

} // namespace Platform
