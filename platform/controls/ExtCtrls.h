// Panels, splitters and shapes.
#pragma once

#include "platform/controls/Controls.h"

class QPainter;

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

} // namespace Platform
