// Panels, splitters and shapes.
#pragma once

#include "platform/controls/Controls.h"

namespace Platform {

class TPanel : public TWinControl {
    Q_OBJECT
public:
    explicit TPanel(TComponent* AOwner);
    // Without a bevel the panel draws no frame.
    void SetBevelNone();
};

// A bar between two aligned controls; dragging it resizes the control on the
// side it is aligned to.
class TSplitter : public TControl {
    Q_OBJECT
public:
    explicit TSplitter(TComponent* AOwner);
    // The control that the splitter resizes: the neighbour it is aligned against.
    TControl* Target() const;
    int MinSize() const { return 30; }
};

enum class TShapeType { stRectangle };

// A rectangle drawn with a brush and a pen.
class TShape : public TControl {
    Q_OBJECT
public:
    explicit TShape(TComponent* AOwner);
    void SetBrushColor(TColor Value);
    void SetPen(TColor Color, int Width);
    TColor BrushColor() const { return FBrushColor; }
    TColor PenColor() const { return FPenColor; }
    int PenWidth() const { return FPenWidth; }

private:
    TColor FBrushColor = clWhite;
    TColor FPenColor = clBlack;
    int FPenWidth = 1;
};

} // namespace Platform
