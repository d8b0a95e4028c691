// The eight grab handles around a selected control: where they are drawn,
// which one a point hits, its cursor and what dragging it does to the bounds.
#pragma once

#include <QPoint>
#include <QRect>
#include <Qt>
#include <array>

namespace QV::Ide {

// Clockwise from the top left corner.
enum class THandle { TopLeft, Top, TopRight, Right, BottomRight, Bottom, BottomLeft, Left };

std::array<QRect, 8> GrabHandleRects(const QRect& Bounds);
// The handle of Bounds under P, or -1.
int GrabHandleAt(const QRect& Bounds, const QPoint& P);
Qt::CursorShape GrabHandleCursor(int Handle);
// Start dragged by Delta at a handle; the edges that move land on the
// Grid (no snapping for 0), and the bounds never shrink below one grid step.
QRect ResizedByHandle(const QRect& Start, int Handle, const QPoint& Delta, int Grid);
// Value rounded to the nearest multiple of Grid (Value itself for 0).
int SnapToGrid(int Value, int Grid);

} // namespace QV::Ide
