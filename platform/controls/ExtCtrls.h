// Panels, splitters, shapes and timers.
#pragma once

#include "platform/controls/Controls.h"

class QPainter;
class QTimer;

namespace Platform {

class TPanel : public TWinControl {
    Q_OBJECT
public:
    explicit TPanel(TComponent* AOwner);
    // Without a bevel the panel draws no frame.
    void SetBevelNone();
};

// A bar between two aligned controls; dragging it resizes the control on the
// side it is aligned to. It shows its colour, and OnPaint draws over it.
class TSplitter : public TControl {
    Q_OBJECT
public:
    explicit TSplitter(TComponent* AOwner);
    // The control that the splitter resizes: the neighbour it is aligned against.
    TControl* Target() const;
    int MinSize() const { return 30; }

    // What OnPaint draws with; only while OnPaint runs.
    QPainter* Canvas() const { return FCanvas; }
    TNotifyEvent OnPaint;

private:
    friend class TSplitterWindow;
    void Paint(QPainter& P);
    QPainter* FCanvas = nullptr;
};

enum class TShapeType { stRectangle };

// A rectangle drawn with a brush and a pen.
class TShape : public TControl {
    Q_OBJECT
public:
    explicit TShape(TComponent* AOwner);
    void SetBrushColor(TColor Value);
    void SetPen(TColor Color, int Width);
    void SetPenColor(TColor Value);
    TColor BrushColor() const { return FBrushColor; }
    TColor PenColor() const { return FPenColor; }
    int PenWidth() const { return FPenWidth; }

private:
    TColor FBrushColor = clWhite;
    TColor FPenColor = clBlack;
    int FPenWidth = 1;
};

// Runs OnTimer every Interval milliseconds while enabled. Enabling it again,
// or changing the interval, starts the wait anew.
class TTimer : public TComponent {
    Q_OBJECT
public:
    explicit TTimer(TComponent* AOwner);
    ~TTimer() override;
    int Interval() const { return FInterval; }
    void SetInterval(int Value);
    bool Enabled() const { return FEnabled; }
    void SetEnabled(bool Value);
    TNotifyEvent OnTimer;

private:
    void Restart();
    QTimer* FTimer;
    int FInterval = 1000;
    bool FEnabled = true;
};

} // namespace Platform
