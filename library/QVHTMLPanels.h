// Containers with an HTML caption: the panel (caption centred on a raised
// face) and the group box (caption on its frame).
#pragma once

#include "library/QVHTMLCustomControl.h"

namespace QV::Library {

class TQVHTMLPanel : public TQVHTMLCaptionControl {
    Q_OBJECT
public:
    Q_INVOKABLE explicit TQVHTMLPanel(Platform::TComponent* AOwner);
    void Paint(QPainter& P) override;
};

class TQVHTMLGroupBox : public TQVHTMLCaptionControl {
    Q_OBJECT
public:
    Q_INVOKABLE explicit TQVHTMLGroupBox(Platform::TComponent* AOwner);
    void Paint(QPainter& P) override;

protected:
    // Draws the frame and the caption on it; returns the area inside the frame.
    QRect PaintFrame(QPainter& P);
    // The room inside the frame, below the caption, as PaintFrame leaves it.
    QRect Inside() const;
};

} // namespace QV::Library
