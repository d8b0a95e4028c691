/*
 * Works out where the eight handles of a rectangle lie, which one a point hits and what bounds a
 * drag gives. A handle travels as an int that is both its index in GrabHandleRects and its THandle
 * value, so the centres there must keep the order of the enum. Nothing is stored between calls.
 */
#include "ide/GrabHandles.h"

#include <cmath>

namespace QV::Ide {
namespace {

// A corner answers to two of these four tests, so ResizedByHandle moves both of its edges.
bool MovesLeft(THandle H) {
    return H == THandle::TopLeft || H == THandle::Left || H == THandle::BottomLeft;
}
bool MovesRight(THandle H) {
    return H == THandle::TopRight || H == THandle::Right || H == THandle::BottomRight;
}
bool MovesTop(THandle H) {
    return H == THandle::TopLeft || H == THandle::Top || H == THandle::TopRight;
}
bool MovesBottom(THandle H) {
    return H == THandle::BottomLeft || H == THandle::Bottom || H == THandle::BottomRight;
}

} // namespace

std::array<QRect, 8> GrabHandleRects(const QRect& Bounds) {
    // For bounds at 10,10 of size 20 by 20, Outer runs from 8 to 31, and the first square covers 6
    // to 10, just touching the corner pixel.
    const QRect Outer = Bounds.adjusted(-2, -2, 2, 2);
    const int L = Outer.left(), X = Outer.center().x(), R = Outer.right();
    const int T = Outer.top(), Y = Outer.center().y(), B = Outer.bottom();
    const QPoint Centres[] = {{L, T}, {X, T}, {R, T}, {R, Y}, {R, B}, {X, B}, {L, B}, {L, Y}};
    std::array<QRect, 8> Result;
    for (std::size_t I = 0; I < Result.size(); ++I)
        Result[I] = QRect(Centres[I] - QPoint(2, 2), QSize(5, 5));
    return Result;
}

int GrabHandleAt(const QRect& Bounds, const QPoint& P) {
    // On a small control the squares overlap, and the lowest index wins.
    const std::array<QRect, 8> Rects = GrabHandleRects(Bounds);
    // A pixel of slack around each handle: they are small targets.
    for (std::size_t I = 0; I < Rects.size(); ++I)
        if (Rects[I].adjusted(-1, -1, 1, 1).contains(P))
            return int(I);
    return -1;
}

Qt::CursorShape GrabHandleCursor(int Handle) {
    switch (THandle(Handle)) {
    case THandle::TopLeft:
    case THandle::BottomRight:
        return Qt::SizeFDiagCursor;
    case THandle::TopRight:
    case THandle::BottomLeft:
        return Qt::SizeBDiagCursor;
    case THandle::Top:
    case THandle::Bottom:
        return Qt::SizeVerCursor;
    case THandle::Left:
    case THandle::Right:
        return Qt::SizeHorCursor;
    }
    // Reached for -1, when no handle is hit.
    return Qt::ArrowCursor;
}

int SnapToGrid(int Value, int Grid) {
    // Halves round away from zero: with a grid of 8, 12 gives 16 and -12 gives -16.
    return Grid > 0 ? int(std::lround(double(Value) / Grid)) * Grid : Value;
}

QRect ResizedByHandle(const QRect& Start, int Handle, const QPoint& Delta, int Grid) {
    const auto H = THandle(Handle);
    const int Min = std::max(Grid, 1);
    int L = Start.left(), T = Start.top();
    // These edges lie one past the last pixel, unlike QRect::right(), so R - L is the width. With
    // L 10, R 30 and a grid of 8, dragging the right edge by 5 snaps 35 to 32, and dragging it far
    // left stops at 18.
    int R = Start.left() + Start.width(), B = Start.top() + Start.height();
    if (MovesLeft(H))
        L = std::min(SnapToGrid(L + Delta.x(), Grid), R - Min);
    if (MovesRight(H))
        R = std::max(SnapToGrid(R + Delta.x(), Grid), L + Min);
    if (MovesTop(H))
        T = std::min(SnapToGrid(T + Delta.y(), Grid), B - Min);
    if (MovesBottom(H))
        B = std::max(SnapToGrid(B + Delta.y(), Grid), T + Min);
    return QRect(L, T, R - L, B - T);
}

} // namespace QV::Ide
