/*
 * Paints the building blocks of the palette pictures straight onto the caller's painter. Filled
 * parts use whole pixel coordinates, while outlined ones expect boxes on half pixels so that a
 * one-pixel pen stays sharp. Parts that change the pen, brush or composition mode save the painter
 * first and restore it afterwards, so callers can mix them freely. The badges and the group frame
 * erase pixels instead of painting over them, so they need an image with alpha, and their place in
 * the drawing order matters.
 */
#include "resources/palette/PaletteShapes.h"

#include <QLinearGradient>
#include <QPainterPath>
#include <array>
#include <cmath>

namespace QV::Palette {

void RichStripe(QPainter& P, const QRectF& Line, int Variant, bool OnClear) {
    const std::array<QColor, 4> Runs{OnClear ? Colors::ClearInk : Colors::Ink, Colors::Accent,
                                     Colors::Red, Colors::Green};
    // Whole pixels only: a run that straddles a pixel edge blurs into the background.
    const int Left = qRound(Line.left());
    // Both edges are rounded and the width is taken from the results, so a fractional line still
    // ends where its right edge rounds to. A line of no or negative width draws nothing, because
    // the loop ends at once.
    const int Right = qRound(Line.right());
    const int Top = qRound(Line.top());
    const int Height = std::max(1, qRound(Line.height()));
    const int Width = Right - Left;
    // The first two runs take 45 and 30 percent, and the third gets the rest. A width of 16 from x
    // 8 gives 8 to 15, 16 to 21 and 22 to 24. A width of 8 gives 4 and 2 pixels, and with the gaps
    // no room is left for a third run.
    const std::array<int, 2> Lengths{qRound(Width * 0.45), qRound(Width * 0.3)};
    int X = Left;
    for (int Run = 0; Run < 3 && X < Right; ++Run) {
        const int End = Run < 2 ? std::min(X + Lengths[Run], Right) : Right;
        // Variant shifts the start in the list of four colours and wraps around: 0 gives ink,
        // blue, red, and 2 gives red, green, ink.
        P.fillRect(QRect(X, Top, End - X, Height), Runs[(Run + Variant) % Runs.size()]);
        X = End + 1;
    }
}

// The mark sits in a clear notch, so that nothing under it shows between
// its brackets. At 16 pixels the mark is set pixel by pixel: drawn as lines it closes into a ring.
void SmallMarkupBadge(QPainter& P, const TGrid& G) {
    static const std::array<const char*, 5> Rows{"..X..X..", ".X....X.", "X......X", ".X....X.",
                                                 "..X..X.."};
    const int Left = G.Size - 8;
    P.save();
    P.setRenderHint(QPainter::Antialiasing, false);
    // Clear mode sets the pixels fully transparent whatever the brush, so the black has no effect.
    // The mode must go back to SourceOver before the mark is drawn, or the mark would erase as
    // well.
    P.setCompositionMode(QPainter::CompositionMode_Clear);
    // At 16 the notch covers columns 7 to 15 and rows 0 to 5, one pixel more than the mark at its
    // left and below it.
    P.fillRect(QRect(Left - 1, 0, 9, static_cast<int>(Rows.size()) + 1), Qt::black);
    P.setCompositionMode(QPainter::CompositionMode_SourceOver);
    for (int Y = 0; Y < static_cast<int>(Rows.size()); ++Y)
        for (int X = 0; Rows[Y][X]; ++X)
            if (Rows[Y][X] == 'X')
                P.fillRect(QRect(Left + X, Y, 1, 1), Colors::Markup);
    P.restore();
}

// Draws the two brackets as one stroked path at 24 and 32. Call it after the rest of the picture,
// since it first clears its corner.
void MarkupBadge(QPainter& P, const TGrid& G) {
    if (G.Size == 16) {
        SmallMarkupBadge(P, G);
        return;
    }
    const double Width = G.Pick(8, 10, 13);
    const double Height = G.Pick(6, 7, 9);
    const double Pen = G.Pick(1.4, 1.7, 2.2);
    const double Inset = Pen / 2;
    const QRectF Box(G.Size - Width - G.Pick(0, 0.5, 0.5), 0, Width, Height);
    // Half the pen width is taken off on each side, so the thick stroke with its round ends stays
    // inside Box.
    const QRectF Ink = Box.adjusted(Inset, Inset, -Inset, -Inset);
    const double Arm = Ink.width() * 0.3;
    QPainterPath Marks;
    Marks.moveTo(Ink.left() + Arm, Ink.top());
    Marks.lineTo(Ink.left(), Ink.center().y());
    Marks.lineTo(Ink.left() + Arm, Ink.bottom());
    Marks.moveTo(Ink.right() - Arm, Ink.top());
    Marks.lineTo(Ink.right(), Ink.center().y());
    Marks.lineTo(Ink.right() - Arm, Ink.bottom());

    P.save();
    P.setCompositionMode(QPainter::CompositionMode_Clear);
    // The notch starts a pixel or more left of the mark, at x 12 for size 24. Its width of G.Size
    // runs past the right edge, where the image clips it, so no strip remains beside the mark.
    P.fillRect(QRectF(std::floor(Box.left()) - 1, 0, G.Size, Box.bottom() + 1), Qt::black);
    P.setCompositionMode(QPainter::CompositionMode_SourceOver);
    P.strokePath(Marks, QPen(Colors::Markup, Pen, Qt::SolidLine, Qt::RoundCap, Qt::RoundJoin));
    P.restore();
}

// Builds the cylinder from a body, a lid drawn over it and, from 24 up, a band around the middle.
void DataCylinder(QPainter& P, const TGrid& G, const QRectF& Box) {
    // Height of the lid's ellipse, and of the curve at the bottom. A box 11 high gives 3.3,
    // rounded to 3.
    const double Cap = std::round(Box.height() * 0.3);
    const QRectF Top(Box.left(), Box.top(), Box.width(), Cap);
    QPainterPath Body;
    Body.moveTo(Box.left(), Top.center().y());
    Body.lineTo(Box.left(), Box.bottom() - Cap / 2);
    // Angles run counter-clockwise from the right, so starting at 180 and sweeping 180 follows the
    // lower half of the ellipse from left to right. The path then climbs the right side and
    // returns along the lid's front edge with a sweep of -180.
    Body.arcTo(QRectF(Box.left(), Box.bottom() - Cap, Box.width(), Cap), 180, 180);
    Body.lineTo(Box.right(), Top.center().y());
    Body.arcTo(Top, 0, -180);

    QLinearGradient Gold(Box.topLeft(), Box.topRight());
    Gold.setColorAt(0, QColor(244, 200, 84));
    Gold.setColorAt(1, QColor(206, 150, 30));
    const QPen Edge(QColor(128, 88, 12), G.Pick(1, 1, 1.2));
    P.save();
    P.setPen(Edge);
    P.setBrush(Gold);
    P.drawPath(Body);
    P.setBrush(QColor(252, 226, 150));
    P.drawEllipse(Top);
    if (G.Size >= 24) {
        QPainterPath Band;
        // The band repeats the curve of the bottom halfway down the side. The brush is switched
        // off for it, because a filled open arc would cover the body below.
        const double Y = Box.top() + (Box.height() - Cap) * 0.5;
        Band.moveTo(Box.left(), Y + Cap / 2);
        Band.arcTo(QRectF(Box.left(), Y, Box.width(), Cap), 180, 180);
        P.setBrush(Qt::NoBrush);
        P.drawPath(Band);
    }
    P.restore();
}

void CheckMark(QPainter& P, const TGrid& G, const QRectF& Box, bool Checked) {
    P.save();
    const double Radius = G.Pick(1, 1.5, 2);
    if (Checked) {
        P.setPen(QPen(Colors::Accent.darker(130), 1));
        P.setBrush(Colors::Accent);
        P.drawRoundedRect(Box, Radius, Radius);
        // Too small for a tick to read: the filled box says checked.
        if (Box.width() < 5) {
            P.restore();
            return;
        }
        // The tick's area is given in fractions of the box, and its low point lies 38 percent
        // across, which makes the left arm the short one.
        const QRectF In = Box.adjusted(Box.width() * 0.2, Box.height() * 0.22, -Box.width() * 0.2,
                                       -Box.height() * 0.25);
        QPainterPath Tick;
        Tick.moveTo(In.left(), In.center().y());
        Tick.lineTo(In.left() + In.width() * 0.38, In.bottom());
        Tick.lineTo(In.right(), In.top());
        // The pen grows with the box but not below 1.3, so that the tick stays visible. A box of 7
        // would give 1.19 and gets 1.3; a box of 13 gives 2.21.
        P.strokePath(Tick, QPen(Colors::Paper, std::max(1.3, Box.width() * 0.17), Qt::SolidLine,
                                Qt::RoundCap, Qt::RoundJoin));
    } else {
        P.setPen(QPen(Colors::Frame, 1));
        P.setBrush(Colors::Paper);
        P.drawRoundedRect(Box, Radius, Radius);
    }
    P.restore();
}

void PixelMark(QPainter& P, const QPoint& TopLeft, bool Radio, bool Checked) {
    using TPattern = std::array<const char*, 5>;
    // F stands for the frame colour, A for the accent and W for white. A dot leaves the pixel as
    // it is, so what lies behind shows at the corners of the round marks.
    static const TPattern Box{"FFFFF", "FWWWF", "FWWWF", "FWWWF", "FFFFF"};
    static const TPattern Ticked{"AAAAA", "AAAWA", "AWAWA", "AAWAA", "AAAAA"};
    static const TPattern Ring{".FFF.", "FWWWF", "FWWWF", "FWWWF", ".FFF."};
    static const TPattern Dotted{".AAA.", "AWAWA", "AAAAA", "AWAWA", ".AAA."};
    const TPattern& Pattern = Radio ? (Checked ? Dotted : Ring) : (Checked ? Ticked : Box);
    for (int Y = 0; Y < static_cast<int>(Pattern.size()); ++Y) {
        for (int X = 0; Pattern[Y][X]; ++X) {
            const char Ink = Pattern[Y][X];
            if (Ink != '.')
                P.fillRect(QRect(TopLeft.x() + X, TopLeft.y() + Y, 1, 1), Ink == 'F' ? Colors::Frame
                                                                          : Ink == 'A'
                                                                              ? Colors::Accent
                                                                              : Colors::Paper);
        }
    }
}

void RadioMark(QPainter& P, const TGrid& G, const QRectF& Box, bool Checked) {
    P.save();
    P.setPen(QPen(Checked ? Colors::Accent : Colors::Frame, G.Pick(1, 1.2, 1.5)));
    P.setBrush(Colors::Paper);
    P.drawEllipse(Box);
    if (Checked) {
        // The dot is drawn in by 26 percent on each side, which leaves 48 percent of the ring's
        // width. It stays centred because all four sides move equally.
        const double Dot = Box.width() * 0.26;
        P.setPen(Qt::NoPen);
        P.setBrush(Colors::Accent);
        P.drawEllipse(Box.adjusted(Dot, Dot, -Dot, -Dot));
    }
    P.restore();
}

void GroupFrame(QPainter& P, const TGrid& G, const QRectF& Frame, const QRectF& Caption) {
    P.save();
    const double Radius = G.Pick(2, 2, 2.5);
    P.setBrush(Qt::NoBrush);
    if (G.Size > 16) {
        P.setPen(QPen(Colors::Paper, 1));
        // The white copy, one pixel down and to the right, is drawn first, so the darker line lies
        // on top and the frame looks engraved. At 16 it is left out.
        P.drawRoundedRect(Frame.translated(1, 1), Radius, Radius);
    }
    P.setPen(QPen(Colors::Etch, 1));
    P.drawRoundedRect(Frame, Radius, Radius);
    P.setCompositionMode(QPainter::CompositionMode_Clear);
    // Clears the caption and one pixel around it, so the frame line breaks off before the text.
    // This removes whatever was drawn there before, so contents must be added after the frame. The
    // stripe then stands on the clear background and takes the lighter ink.
    P.fillRect(Caption.adjusted(-1, -1, 1, 1), Qt::black);
    P.setCompositionMode(QPainter::CompositionMode_SourceOver);
    RichStripe(P, Caption, 0, true);
    P.restore();
}

// Box should lie on half pixels: the frame then fills whole pixels, and the inside starts half a
// pixel further in, which is where callers place their contents.
void Field(QPainter& P, const QRectF& Box) {
    P.save();
    P.setPen(QPen(Colors::Frame, 1));
    P.setBrush(Colors::Paper);
    P.drawRect(Box);
    P.restore();
}

void ScrollBar(QPainter& P, const TGrid& G, const QRectF& Track) {
    P.fillRect(Track, Colors::Face);
    const double Inset = G.Pick(0.5, 1, 1);
    // The thumb starts 15 percent down and takes 40 percent of the height. In a track 4 wide and
    // 16 high at size 24 it is 2 wide and 6.4 high.
    const QRectF Thumb(Track.left() + Inset, Track.top() + Track.height() * 0.15,
                       Track.width() - 2 * Inset, Track.height() * 0.4);
    P.save();
    P.setPen(Qt::NoPen);
    P.setBrush(Colors::Etch);
    // A radius of half the width rounds the thumb's ends completely.
    P.drawRoundedRect(Thumb, Thumb.width() / 2, Thumb.width() / 2);
    P.restore();
}

} // namespace QV::Palette
