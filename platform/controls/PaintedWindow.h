// The window of a control that draws itself: each paint calls the control's
// drawing function, and what that raises goes to the application's report.
#pragma once

#include <QWidget>
#include <functional>

class QPainter;

namespace Platform {

class TPaintedWindow : public QWidget {
public:
    explicit TPaintedWindow(std::function<void(QPainter&)> Paint);

protected:
    void paintEvent(QPaintEvent* Event) override;

private:
    std::function<void(QPainter&)> FPaint;
};

} // namespace Platform
