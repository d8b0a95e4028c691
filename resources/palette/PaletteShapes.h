// The pieces the palette pictures share: per-size measures, the rich-text
// stripe and "<>" mark that make them one family, and small control parts.
#pragma once

#include <QColor>
#include <QPainter>
#include <QRectF>

namespace QV::Palette {

// The picture's size in pixels and a choice of measure for each of the three
// sizes, so that every size is laid out on its own pixel grid.
struct TGrid {
    int Size;
    double Pick(double At16, double At24, double At32) const {
        return Size <= 16 ? At16 : Size <= 24 ? At24 : At32;
    }
};

namespace Colors {
inline const QColor Ink{43, 52, 64};
inline const QColor ClearInk{116, 128, 146};
inline const QColor Frame{90, 107, 128};
inline const QColor Etch{138, 152, 170};
inline const QColor Face{222, 228, 236};
inline const QColor Paper{255, 255, 255};
inline const QColor Accent{47, 111, 208};
inline const QColor Markup{226, 94, 28};
inline const QColor Red{210, 60, 60};
inline const QColor Green{46, 158, 91};
} // namespace Colors

// A line of formatted text: runs in different colours with one-pixel gaps.
// Variant rotates the colours so that neighbouring lines differ. Text that
// stands on the clear background uses a lighter ink, to read on dark themes too.
void RichStripe(QPainter& P, const QRectF& Line, int Variant, bool OnClear = false);

// The orange "<>" at the top right that marks the HTML family, in a clear
// notch cut into whatever lies under it.
void MarkupBadge(QPainter& P, const TGrid& G);

// A database cylinder filling Box.
void DataCylinder(QPainter& P, const TGrid& G, const QRectF& Box);

void CheckMark(QPainter& P, const TGrid& G, const QRectF& Box, bool Checked);
void RadioMark(QPainter& P, const TGrid& G, const QRectF& Box, bool Checked);

// A five-pixel check box or radio button set pixel by pixel, for the 16-pixel
// groups, where drawn shapes that small blur into the same blob.
void PixelMark(QPainter& P, const QPoint& TopLeft, bool Radio, bool Checked);

// An etched group frame whose caption (a stripe) interrupts the top edge.
void GroupFrame(QPainter& P, const TGrid& G, const QRectF& Frame, const QRectF& Caption);

// A white field with a one-pixel frame, as edits and list boxes have.
void Field(QPainter& P, const QRectF& Box);

// A vertical scroll bar track with its thumb, inside the field's right edge.
void ScrollBar(QPainter& P, const TGrid& G, const QRectF& Track);

} // namespace QV::Palette
