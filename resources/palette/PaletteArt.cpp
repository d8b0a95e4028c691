/*
 * Draws a small picture for a component name by looking up a drawing function in a map and running
 * it on a transparent square image. The drawing functions choose coordinates by grid size and
 * build on the shared shapes, so a change at one size leaves the other two alone. The markup badge
 * goes on after the component's own drawing because it erases what lies under it. The finished
 * image is then blended onto the key colour, pixel by pixel. Several functions leave their pen and
 * brush set on the painter, so code that draws after them must set its own.
 */
#include "resources/palette/PaletteArt.h"

#include "resources/palette/PaletteShapes.h"

#include <QLinearGradient>
#include <QPainterPath>
#include <functional>
#include <map>

namespace QV::Palette {
namespace {

using TDraw = std::function<void(QPainter&, const TGrid&)>;

// A raised button face, shaded from white at the top to a darker grey at the bottom, with a stripe
// as its text.
void Button(QPainter& P, const TGrid& G) {
    // The half-pixel offsets centre the one-pixel outline on whole pixel rows and columns. At 16
    // the left edge at 0.5 fills column 0 and the right edge at 15.5 fills column 15; whole
    // coordinates would spread the line over two columns. Sizes other than 16 and 24 take the last
    // layout.
    const QRectF Body = G.Size == 16   ? QRectF(0.5, 6.5, 15, 8)
                        : G.Size == 24 ? QRectF(1.5, 9.5, 21, 12)
                                       : QRectF(1.5, 12.5, 29, 16);
    QLinearGradient Face(Body.topLeft(), Body.bottomLeft());
    Face.setColorAt(0, Colors::Paper);
    Face.setColorAt(1, Colors::Face.darker(108));
    const double Radius = G.Pick(2, 2.5, 3);
    P.setPen(QPen(Colors::Frame, 1));
    P.setBrush(Face);
    P.drawRoundedRect(Body, Radius, Radius);
    const double Width = G.Pick(8, 12, 16);
    const double Height = G.Pick(2, 2, 3);
    // The rounding centres the stripe on whole pixels. At 16 the body's centre is (8, 10.5), so a
    // stripe of 8 by 2 starts at x 4 and at y 9.5 rounded to 10.
    RichStripe(P,
               QRectF(std::round(Body.center().x() - Width / 2),
                      std::round(Body.center().y() - Height / 2), Width, Height),
               0);
}

// Draws the text beside a check or radio mark, placed from the mark's own rectangle so that it
// follows when the mark moves. The stripe counts as standing on the clear background and therefore
// gets the lighter ink.
void RowText(QPainter& P, const TGrid& G, const QRectF& Mark, bool Checked, double TextWidth) {
    const double Height = G.Pick(2, 2, 3);
    const double Gap = G.Pick(2, 3, 4);
    // At 24 a box that ends at 11.5 is taken as 12, and the gap of 3 puts the text at x 15. With a
    // width of 8 it ends at 23, inside the picture. The widths are not clipped here, so a wider
    // mark or gap needs a narrower text.
    RichStripe(P,
               QRectF(std::ceil(Mark.right()) + Gap, std::round(Mark.center().y() - Height / 2),
                      TextWidth, Height),
               Checked ? 0 : 1, true);
}

// One drawn mark with its text. The 16-pixel groups bypass this and pair PixelMark with RowText
// themselves.
void TickRow(QPainter& P, const TGrid& G, const QRectF& Mark, bool Checked, bool Radio,
             double TextWidth) {
    if (Radio)
        RadioMark(P, G, Mark, Checked);
    else
        CheckMark(P, G, Mark, Checked);
    RowText(P, G, Mark, Checked, TextWidth);
}

void SingleChoice(QPainter& P, const TGrid& G, bool Radio) {
    const QRectF Mark = G.Size == 16   ? QRectF(0.5, 7.5, 7, 7)
                        : G.Size == 24 ? QRectF(1.5, 10.5, 10, 10)
                                       : QRectF(1.5, 13.5, 13, 13);
    // A ring centred on a pixel centre stays crisp.
    const double Shift = Radio && G.Size != 24 ? -0.5 : 0;
    TickRow(P, G, Mark.translated(Shift, Shift), true, Radio, G.Pick(6, 8, 12));
}

QRectF GroupBody(const TGrid& G) {
    return G.Size == 16   ? QRectF(0.5, 3.5, 14, 12)
           : G.Size == 24 ? QRectF(1.5, 5.5, 20, 17)
                          : QRectF(1.5, 7.5, 28, 23);
}

// Draws the empty group frame. ChoiceGroup uses it as its base, so a change here also shows in the
// check and radio group pictures.
void Group(QPainter& P, const TGrid& G) {
    const QRectF Caption = G.Size == 16   ? QRectF(2, 3, 5, 2)
                           : G.Size == 24 ? QRectF(4, 5, 8, 2)
                                          : QRectF(5, 6, 11, 3);
    GroupFrame(P, G, GroupBody(G), Caption);
}

// A group frame filled with two rows, or three at 32. The frame must come first: cutting out its
// caption erases pixels and could take part of a row with it.
void ChoiceGroup(QPainter& P, const TGrid& G, bool Radio) {
    Group(P, G);
    const double Mark = G.Pick(4, 5, 5);
    const double Left = G.Pick(2.5, 3.5, 4.5);
    const double Step = G.Pick(5, 7, 6);
    // The last row has to end above the frame's bottom edge. At 32 the rows start at 11.5, 17.5
    // and 23.5, so the last mark ends at 28.5 while the frame ends at 30.5.
    const int Rows = G.Size == 32 ? 3 : 2;
    const double Top = G.Pick(5.5, 8.5, 11.5);
    for (int Row = 0; Row < Rows; ++Row) {
        // A radio group has a single choice, so just row 1 is set. The check group is the reverse:
        // the rows other than row 1 are set, which shows that several can be on.
        const bool Checked = Radio ? Row == 1 : Row != 1;
        const QRectF Box(Left, Top + Row * Step, Mark, Mark);
        // Odd rows are shorter so that the texts look like different words. At 32 the widths are
        // 13, 10 and 13.
        const double TextWidth = G.Pick(6, 8, 13) - Row % 2 * G.Pick(1, 2, 3);
        if (G.Size == 16) {
            // toPoint rounds 2.5 up to 3, so the five-pixel pattern covers columns 3 to 7. The
            // text is still placed from Box, which ends at 6.5: 7 plus a gap of 2 gives column 9,
            // leaving one clear column between them.
            PixelMark(P, Box.topLeft().toPoint(), Radio, Checked);
            RowText(P, G, Box, Checked, TextWidth);
        } else {
            TickRow(P, G, Box, Checked, Radio, TextWidth);
        }
    }
}

// Fills a triangle that points down and spans Box. fillPath uses neither the current pen nor the
// current brush, so the painter's state does not matter here and is not changed.
void DownArrow(QPainter& P, const QRectF& Box) {
    QPainterPath Arrow;
    Arrow.moveTo(Box.topLeft());
    Arrow.lineTo(Box.topRight());
    Arrow.lineTo(Box.center().x(), Box.bottom());
    Arrow.closeSubpath();
    P.fillPath(Arrow, Colors::Ink);
}

// An edit field with a drop-down button; at 32 there is room for the open list below it as well.
void ComboBox(QPainter& P, const TGrid& G) {
    const QRectF Edit = G.Size == 16   ? QRectF(0.5, 6.5, 15, 8)
                        : G.Size == 24 ? QRectF(1.5, 8.5, 21, 11)
                                       : QRectF(1.5, 9.5, 29, 10);
    if (G.Size == 32) {
        // The list starts at 19.5, exactly where the edit field ends, so the two share one border
        // row instead of showing a double line.
        const QRectF List(1.5, 19.5, 22, 10);
        Field(P, List);
        // The selected row fills the list from border to border: the frame takes columns 1 and 23,
        // and the fill covers 2 to 22. Its text is plain white because the stripe's blue run would
        // vanish on the blue fill.
        P.fillRect(QRectF(2, 23, 21, 3), Colors::Accent);
        RichStripe(P, QRectF(4, 21, 10, 1), 1);
        P.fillRect(QRectF(4, 24, 12, 1), Colors::Paper);
        RichStripe(P, QRectF(4, 27, 8, 1), 2);
    }
    // The field paints its whole inside white, so the button face, the divider and the arrow have
    // to follow it.
    Field(P, Edit);
    const double ButtonWidth = G.Pick(5, 7, 8);
    const QRectF Drop(Edit.right() - ButtonWidth, Edit.top(), ButtonWidth, Edit.height());
    // Drawing in by half a pixel keeps the fill off the frame. At 16 the button spans 10.5 to
    // 15.5, and the fill covers the whole columns 11 to 14.
    P.fillRect(Drop.adjusted(0.5, 0.5, -0.5, -0.5), Colors::Face);
    P.setPen(QPen(Colors::Frame, 1));
    P.drawLine(QPointF(Drop.left(), Drop.top()), QPointF(Drop.left(), Drop.bottom()));
    const double ArrowWidth = G.Pick(3, 5, 6);
    const double ArrowHeight = G.Pick(2, 3, 3);
    DownArrow(P, QRectF(Drop.center().x() - ArrowWidth / 2, Drop.center().y() - ArrowHeight / 2,
                        ArrowWidth, ArrowHeight));
    const double Height = G.Pick(2, 2, 3);
    // The text width is what remains left of the button. At 16 that is 10.5 - 0.5 - 3.5 = 6.5 from
    // x 2, which RichStripe rounds to end at 9, one column short of the divider.
    RichStripe(P,
               QRectF(Edit.left() + G.Pick(1.5, 2.5, 2.5),
                      std::round(Edit.center().y() - Height / 2),
                      Drop.left() - Edit.left() - G.Pick(3.5, 5.5, 6.5), Height),
               0);
}

// Strokes a capital A as two legs and a crossbar in one path. The box is drawn in by half the pen
// at the top and sides to make room for the stroke's thickness; the bottom stays, because flat
// caps do not extend past the ends of the legs.
void LetterA(QPainter& P, const TGrid& G, const QRectF& Box) {
    const double Pen = G.Pick(1.8, 2.4, 3);
    const QRectF In = Box.adjusted(Pen / 2, Pen / 2, -Pen / 2, 0);
    const double Bar = In.top() + In.height() * 0.64;
    // Half the length of the crossbar, found from how far the legs have spread at that height, so
    // that it ends on their centre lines. At 32 the inner box is 13 wide, so the bar reaches 0.64
    // * 13 / 2 = 4.16 to either side.
    const double Shift = (Bar - In.top()) / In.height() * In.width() / 2;
    QPainterPath Glyph;
    Glyph.moveTo(In.left(), In.bottom());
    Glyph.lineTo(In.center().x(), In.top());
    Glyph.lineTo(In.right(), In.bottom());
    Glyph.moveTo(In.center().x() - Shift, Bar);
    Glyph.lineTo(In.center().x() + Shift, Bar);
    P.strokePath(Glyph, QPen(QColor(40, 96, 190), Pen, Qt::SolidLine, Qt::FlatCap, Qt::MiterJoin));
}

// A letter with a short stripe to its right and a long one below. Both stripes stand on the clear
// background, hence the lighter ink.
void Label(QPainter& P, const TGrid& G) {
    LetterA(P, G,
            G.Size == 16   ? QRectF(1, 3, 8, 9)
            : G.Size == 24 ? QRectF(1.5, 4, 12, 14)
                           : QRectF(2, 5, 16, 18));
    RichStripe(P,
               G.Size == 16   ? QRectF(10, 9, 5, 2)
               : G.Size == 24 ? QRectF(15, 14, 8, 2)
                              : QRectF(20, 18, 10, 3),
               1, true);
    RichStripe(P,
               G.Size == 16   ? QRectF(1, 13, 14, 2)
               : G.Size == 24 ? QRectF(1, 20, 21, 2)
                              : QRectF(2, 26, 27, 3),
               0, true);
}

// The same letter as in Label, with a shorter stripe below it so that the cylinder fits at the
// lower right.
void DataLabel(QPainter& P, const TGrid& G) {
    LetterA(P, G,
            G.Size == 16   ? QRectF(0.5, 3, 8, 9)
            : G.Size == 24 ? QRectF(1.5, 4, 12, 14)
                           : QRectF(2, 5, 16, 18));
    RichStripe(P,
               G.Size == 16   ? QRectF(1, 13, 7, 2)
               : G.Size == 24 ? QRectF(1, 20, 12, 2)
                              : QRectF(2, 26, 16, 3),
               0, true);
    DataCylinder(P, G,
                 G.Size == 16   ? QRectF(9.5, 7.5, 5.5, 7)
                 : G.Size == 24 ? QRectF(14.5, 10.5, 8, 11)
                                : QRectF(19.5, 13.5, 11, 15));
}

// A window-like page: a field, a blue title bar, a heading and some lines of text. View and
// DataView add their own parts on top. Wide lets the even lines run the full text width.
void Page(QPainter& P, const TGrid& G, const QRectF& Box, bool Wide) {
    Field(P, Box);
    const double Title = G.Pick(2, 3, 4);
    P.fillRect(QRectF(Box.left() + 0.5, Box.top() + 0.5, Box.width() - 1, Title), Colors::Accent);
    const double Left = Box.left() + G.Pick(1.5, 2.5, 2.5);
    // Positions build on each other from the inner edge down. For View at 32 the inside starts at
    // y 5, the title takes 4 and the space 3, so the heading is at 12 and the lines are at 18, 21,
    // 24 and 27, above the bottom edge at 29.5.
    const double Top = Box.top() + 0.5 + Title + G.Pick(2, 2, 3);
    const double Width = Box.width() - G.Pick(3, 5, 5);
    RichStripe(P, QRectF(Left, Top, std::round(Width * 0.55), G.Pick(2, 2, 3)), 2);
    const int Lines = G.Size == 16 ? 2 : G.Size == 24 ? 3 : 4;
    const double LineStep = G.Pick(2, 3, 3);
    const double First = Top + G.Pick(4, 4, 6);
    for (int Line = 0; Line < Lines; ++Line) {
        // Uneven lengths make the lines read as a paragraph. A text width of 23 gives 21 for the
        // even lines and 16 for the odd ones when Wide is false.
        const double Length = std::round(Width * (Line % 2 ? 0.7 : Wide ? 1.0 : 0.9));
        // Line + 1 rotates the colours, so that no two neighbouring lines start with the same one.
        RichStripe(P, QRectF(Left, First + Line * LineStep, Length, 1), Line + 1);
    }
}

// A tiny landscape of sky, hills and sun, in fractions of Box so that it works at more than one
// size. It leaves the painter with no pen and a yellow brush.
void Picture(QPainter& P, const QRectF& Box) {
    P.fillRect(Box, QColor(206, 232, 250));
    QPainterPath Hill;
    Hill.moveTo(Box.bottomLeft());
    Hill.lineTo(Box.left() + Box.width() * 0.4, Box.top() + Box.height() * 0.4);
    Hill.lineTo(Box.left() + Box.width() * 0.65, Box.top() + Box.height() * 0.7);
    Hill.lineTo(Box.left() + Box.width() * 0.8, Box.top() + Box.height() * 0.55);
    Hill.lineTo(Box.bottomRight());
    Hill.closeSubpath();
    P.fillPath(Hill, Colors::Green);
    const double Sun = Box.width() * 0.26;
    P.setPen(Qt::NoPen);
    P.setBrush(QColor(244, 190, 40));
    // The sun keeps 0.4 of its own diameter from the right edge: 1.4 diameters back from the edge,
    // minus the one it fills.
    P.drawEllipse(QRectF(Box.right() - Sun * 1.4, Box.top() + Sun * 0.3, Sun, Sun));
}

void View(QPainter& P, const TGrid& G) {
    const QRectF Box = G.Size == 16   ? QRectF(0.5, 2.5, 14, 12)
                       : G.Size == 24 ? QRectF(1.5, 3.5, 20, 18)
                                      : QRectF(1.5, 4.5, 28, 25);
    // At 16 there is no picture beside the text, so the lines may use the full width.
    Page(P, G, Box, G.Size == 16);
    if (G.Size == 24)
        Picture(P, QRectF(14, 10, 6, 5));
    if (G.Size == 32) {
        // The picture is painted over the finished page and hides the end of the text line it
        // meets, as if the text ran up to it.
        Picture(P, QRectF(18, 13, 7, 6));
        // The bar fits the page's inside exactly: it starts at y 9, right below the title bar, and
        // ends at x 29 and y 29, where the frame begins.
        ScrollBar(P, G, QRectF(26, 9, 3, 20));
    }
}

// A smaller page than in View, with the cylinder overlapping its lower right corner; it is drawn
// second to stand in front.
void DataView(QPainter& P, const TGrid& G) {
    Page(P, G,
         G.Size == 16   ? QRectF(0.5, 2.5, 11, 11)
         : G.Size == 24 ? QRectF(1.5, 3.5, 16, 16)
                        : QRectF(1.5, 4.5, 22, 22),
         false);
    DataCylinder(P, G,
                 G.Size == 16   ? QRectF(9.5, 8.5, 5.5, 6.5)
                 : G.Size == 24 ? QRectF(14.5, 12.5, 8, 10)
                                : QRectF(19.5, 17.5, 11, 13));
}

// A field with rows of text, a selected second row and a scroll bar at the right.
void ListBox(QPainter& P, const TGrid& G) {
    const QRectF Box = G.Size == 16   ? QRectF(0.5, 3.5, 14, 11)
                       : G.Size == 24 ? QRectF(1.5, 4.5, 20, 17)
                                      : QRectF(1.5, 6.5, 28, 23);
    Field(P, Box);
    const double Track = G.Pick(3, 4, 4);
    // The track lies inside the frame, and the rows get the width that is left. At 32 the rows
    // cover x 2 to 25 and the track 25 to 29, so they touch without overlapping.
    ScrollBar(P, G, QRectF(Box.right() - 0.5 - Track, Box.top() + 0.5, Track, Box.height() - 1));
    const int Rows = G.Size == 16 ? 3 : 4;
    const double Step = G.Pick(3, 4, 5);
    const double Height = G.Pick(1, 2, 2);
    const double Left = Box.left() + 0.5;
    const double Width = Box.width() - 1 - Track;
    for (int Row = 0; Row < Rows; ++Row) {
        // At 32 the rows start at 9, 14, 19 and 24 and are 5 high, so the last one ends at 29, the
        // inner edge of the frame. Another row or a larger step would run over it.
        const double Top = Box.top() + 0.5 + G.Pick(1, 1.5, 2) + Row * Step;
        const QRectF Text(Left + G.Pick(1, 2, 2), Top + (Step - Height) / 2 - 0.5,
                          std::round(Width * (Row % 2 ? 0.55 : 0.7)), Height);
        if (Row == 1) {
            P.fillRect(QRectF(Left, Top, Width, Step), Colors::Accent);
            P.fillRect(Text, Colors::Paper);
        } else {
            RichStripe(P, Text, Row);
        }
    }
}

// A raised panel. Its edges are filled strips instead of pen lines, so the box has whole
// coordinates, unlike the outlined shapes.
void Panel(QPainter& P, const TGrid& G) {
    const QRectF Box = G.Size == 16   ? QRectF(1, 3, 14, 12)
                       : G.Size == 24 ? QRectF(1, 4, 22, 18)
                                      : QRectF(1, 5, 30, 25);
    P.fillRect(Box, Colors::Face);
    const int Bevel = G.Size == 32 ? 2 : 1;
    // Light strips go on the top and left, dark ones on the bottom and right. The dark ones come
    // later and so own the two corners they share with the light ones. At 32 a second ring, one
    // pixel further in, uses the softer etch colour to give the edge depth.
    for (int Step = 0; Step < Bevel; ++Step) {
        const QRectF Ring = Box.adjusted(Step, Step, -Step, -Step);
        P.fillRect(QRectF(Ring.left(), Ring.top(), Ring.width(), 1), Colors::Paper);
        P.fillRect(QRectF(Ring.left(), Ring.top(), 1, Ring.height()), Colors::Paper);
        P.fillRect(QRectF(Ring.left(), Ring.bottom() - 1, Ring.width(), 1),
                   Step == 0 ? Colors::Frame : Colors::Etch);
        P.fillRect(QRectF(Ring.right() - 1, Ring.top(), 1, Ring.height()),
                   Step == 0 ? Colors::Frame : Colors::Etch);
    }
    const double Width = G.Pick(8, 12, 16);
    const double Height = G.Pick(2, 2, 3);
    RichStripe(P,
               QRectF(std::round(Box.center().x() - Width / 2),
                      std::round(Box.center().y() - Height / 2), Width, Height),
               0);
}

// A header bar above an empty grid whose columns line up with its sections.
void HeaderControl(QPainter& P, const TGrid& G) {
    const QRectF Bar = G.Size == 16   ? QRectF(0.5, 6.5, 15, 5)
                       : G.Size == 24 ? QRectF(1.5, 7.5, 21, 7)
                                      : QRectF(1.5, 9.5, 29, 9);
    const int Sections = G.Size == 16 ? 2 : 3;
    const double Width = Bar.width() / Sections;
    std::vector<double> Dividers;
    for (int Section = 1; Section < Sections; ++Section)
        Dividers.push_back(std::floor(Bar.left() + Section * Width) + 0.5);

    P.setPen(QPen(Colors::Etch, 1));
    const double Row = G.Pick(2, 3, 4);
    // The limit keeps grid lines off the last pixel row. At 16 a line is drawn at 13.5, and the
    // next at 15.5 ends the loop.
    for (double Y = Bar.bottom() + Row; Y < G.Size - 0.5; Y += Row)
        P.drawLine(QPointF(Bar.left() + 1, Y), QPointF(Bar.right() - 1, Y));
    for (double X : Dividers)
        P.drawLine(QPointF(X, Bar.bottom()), QPointF(X, G.Size - 1.5));

    QLinearGradient Face(Bar.topLeft(), Bar.bottomLeft());
    Face.setColorAt(0, Colors::Paper);
    Face.setColorAt(1, Colors::Face);
    P.setPen(QPen(Colors::Frame, 1));
    P.setBrush(Face);
    P.drawRect(Bar);
    // The dividers are drawn again inside the bar, in the darker frame colour, because the bar's
    // fill covers its whole inside. The earlier lines only served the grid below.
    for (double X : Dividers)
        P.drawLine(QPointF(X, Bar.top()), QPointF(X, Bar.bottom()));

    const double Height = G.Pick(2, 2, 3);
    const double Top = std::round(Bar.center().y() - Height / 2);
    double Left = Bar.left() + 0.5;
    for (int Section = 0; Section < Sections; ++Section) {
        // Left and Right bound a section's inside in whole pixels, without the divider columns. At
        // 32 they are 2 to 11, 12 to 20 and 21 to 30. Dividers has one entry fewer than there are
        // sections, so the last section ends at the bar itself.
        const double Right = Section + 1 < Sections ? Dividers[Section] - 0.5 : Bar.right() - 0.5;
        const double Inset = G.Pick(1.5, 2, 3);
        const double Arrow = Section == 0 && G.Size > 16 ? G.Pick(0, 4, 5) : 0;
        RichStripe(P, QRectF(Left + Inset, Top, Right - Left - 2 * Inset - Arrow, Height), Section);
        if (Arrow > 0)
            DownArrow(P, QRectF(Right - Inset - Arrow + 1, Top, Arrow - 1, G.Pick(2, 2, 3)));
        Left = Right + 1;
    }
}

// A steel cabinet with two drawers, or three from 24 up.
void Storage(QPainter& P, const TGrid& G) {
    const QRectF Body = G.Size == 16   ? QRectF(1.5, 2.5, 11, 12)
                        : G.Size == 24 ? QRectF(2.5, 3.5, 16, 18)
                                       : QRectF(3.5, 4.5, 21, 25);
    QLinearGradient Steel(Body.topLeft(), Body.topRight());
    Steel.setColorAt(0, QColor(160, 178, 200));
    Steel.setColorAt(1, QColor(118, 138, 166));
    P.setPen(QPen(QColor(66, 82, 104), 1));
    P.setBrush(Steel);
    P.drawRoundedRect(Body, G.Pick(1, 1.5, 2), G.Pick(1, 1.5, 2));
    const int Drawers = G.Size == 16 ? 2 : 3;
    const double Inset = G.Pick(2, 2, 3);
    const double Gap = G.Pick(2, 1, 2);
    // Shares what is left after the insets and gaps between the drawers. At 32 that is (25 - 6 -
    // 4) / 3 = 5, a whole number, so the drawer outlines stay on the half-pixel grid. Changing the
    // body, inset or gap alone can break this.
    const double Height = (Body.height() - 2 * Inset - (Drawers - 1) * Gap) / Drawers;
    for (int Drawer = 0; Drawer < Drawers; ++Drawer) {
        const QRectF Front(Body.left() + Inset, Body.top() + Inset + Drawer * (Height + Gap),
                           Body.width() - 2 * Inset, Height);
        P.setPen(QPen(QColor(66, 82, 104), 1));
        P.setBrush(QColor(226, 232, 240));
        P.drawRect(Front);
        const double Handle = G.Pick(3, 6, 8);
        const double HandleTop = G.Size == 16 ? std::floor(Front.center().y())
                                              : std::floor(Front.bottom()) - G.Pick(2, 2, 3);
        P.fillRect(
            QRectF(std::round(Front.center().x() - Handle / 2), HandleTop, Handle, G.Pick(1, 1, 2)),
            QColor(66, 82, 104));
        if (G.Size == 16)
            continue;
        const double Label = G.Pick(4, 6, 8);
        RichStripe(P,
                   QRectF(std::round(Front.center().x() - Label / 2), std::floor(Front.top()) + 2,
                          Label, 1),
                   Drawer);
    }
}

// Links the component names to their drawing functions. The table is built on the first call and
// then kept. Its keys are also the list that ComponentNames returns, so an entry added here is
// enough to make a new picture known.
const std::map<QString, TDraw>& Artists() {
    static const std::map<QString, TDraw> Map{
        {"TQVHTMLBUTTON", Button},
        {"TQVHTMLCHECKBOX", [](QPainter& P, const TGrid& G) { SingleChoice(P, G, false); }},
        {"TQVHTMLCHECKGROUP", [](QPainter& P, const TGrid& G) { ChoiceGroup(P, G, false); }},
        {"TQVHTMLCOMBOBOX", ComboBox},
        {"TQVHTMLDBLABEL", DataLabel},
        {"TQVHTMLDBVIEW", DataView},
        {"TQVHTMLGROUPBOX", Group},
        {"TQVHTMLHEADERCONTROL", HeaderControl},
        {"TQVHTMLLABEL", Label},
        {"TQVHTMLLISTBOX", ListBox},
        {"TQVHTMLPANEL", Panel},
        {"TQVHTMLRADIOBUTTON", [](QPainter& P, const TGrid& G) { SingleChoice(P, G, true); }},
        {"TQVHTMLRADIOGROUP", [](QPainter& P, const TGrid& G) { ChoiceGroup(P, G, true); }},
        {"TQVHTMLSTORAGE", Storage},
        {"TQVHTMLVIEW", View},
    };
    return Map;
}

// Flattens the drawing onto the key colour the way the palette will show it.
QImage OnKey(const QImage& Drawing) {
    QImage Out(Drawing.size(), QImage::Format_RGB32);
    const QColor Key = QColor::fromRgb(TransparentKey);
    for (int Y = 0; Y < Drawing.height(); ++Y) {
        // Both images use 32 bits per pixel, which is what makes it valid to read their lines as
        // QRgb.
        const auto* In = reinterpret_cast<const QRgb*>(Drawing.constScanLine(Y));
        auto* Line = reinterpret_cast<QRgb*>(Out.scanLine(Y));
        for (int X = 0; X < Drawing.width(); ++X) {
            const int Alpha = qAlpha(In[X]);
            if (Alpha < 64) {
                Line[X] = TransparentKey;
                continue;
            }
            // The source colours are already multiplied by their alpha, so just the background has
            // to be weighted. Black at alpha 128 gives 0 + 240 * 127 / 255 = 119, while an opaque
            // pixel keeps its colour.
            const auto Mix = [&](int Premultiplied, int Back) {
                return Premultiplied + Back * (255 - Alpha) / 255;
            };
            const QRgb Pixel = qRgb(Mix(qRed(In[X]), Key.red()), Mix(qGreen(In[X]), Key.green()),
                                    Mix(qBlue(In[X]), Key.blue()));
            // A blended pixel may happen to equal the key and would then show as a hole, so it is
            // moved to a slightly lighter grey.
            Line[X] = Pixel == TransparentKey ? qRgb(244, 244, 244) : Pixel;
        }
    }
    return Out;
}

} // namespace

// The names come out in the map's sorted order, which is also the order of the files written and
// of the columns on the contact sheet. The list is built once, and the reference stays valid while
// the program runs.
const QStringList& ComponentNames() {
    static const QStringList Names = [] {
        QStringList List;
        for (const auto& [Name, Draw] : Artists())
            List << Name;
        return List;
    }();
    return Names;
}

QImage DrawPicture(const QString& Name, int Size) {
    QImage Drawing(Size, Size, QImage::Format_ARGB32_Premultiplied);
    Drawing.fill(Qt::transparent);
    {
        // The painter lives in its own block so that it has finished with the image before OnKey
        // reads it.
        QPainter P(&Drawing);
        P.setRenderHint(QPainter::Antialiasing);
        const TGrid G{Size};
        // A name that is not in the table makes at() throw std::out_of_range, so pass names from
        // ComponentNames.
        Artists().at(Name)(P, G);
        MarkupBadge(P, G);
    }
    return OnKey(Drawing);
}

} // namespace QV::Palette
