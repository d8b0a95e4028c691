/*
 * Lays out rendered HTML in a QTextDocument and paints it aligned and clipped inside a rectangle.
 * A document is prepared once and given its width when drawn; the one-shot call does both with a
 * temporary document.
 */
#include "library/QVHTMLPaint.h"

#include <QAbstractTextDocumentLayout>
#include <QPainter>
#include <QTextDocument>

namespace QV::Library {

void QVHTMLPrepareDocument(QTextDocument& Doc, const String& Html, const TQVNamedValues& Values,
                           const QFont& Font) {
    Doc.setDefaultFont(Font);
    Doc.setDocumentMargin(1);
    QVHTMLRenderInto(Doc, Html, Values);
}

void QVHTMLSetTextWidth(QTextDocument& Doc, qreal Width) {
    if (Doc.textWidth() != Width)
        Doc.setTextWidth(Width);
}

void QVHTMLDrawDocument(QPainter& P, QTextDocument& Doc, const QRect& Rect, Qt::Alignment Align,
                        const QColor& TextColor, bool WordWrap) {
    QVHTMLSetTextWidth(Doc, WordWrap ? Rect.width() : -1);
    const QSizeF Size = Doc.size();
    qreal X = Rect.left();
    qreal Y = Rect.top();
    // In a Rect 200 wide, a document 120 wide moves right by 40. A wider one gets a negative
    // shift, so the clip cuts it on both sides.
    if (Align & Qt::AlignHCenter)
        X += (Rect.width() - Size.width()) / 2;
    else if (Align & Qt::AlignRight)
        X += Rect.width() - Size.width();
    if (Align & Qt::AlignVCenter)
        Y += (Rect.height() - Size.height()) / 2;
    else if (Align & Qt::AlignBottom)
        Y += Rect.height() - Size.height();
    P.save();
    // The clip comes before the translate because Rect is in the caller's coordinates; restore
    // undoes both for later drawing.
    P.setClipRect(Rect, Qt::IntersectClip);
    P.translate(X, Y);
    QAbstractTextDocumentLayout::PaintContext Ctx;
    Ctx.palette.setColor(QPalette::Text, TextColor);
    Doc.documentLayout()->draw(&P, Ctx);
    P.restore();
}

void QVHTMLDraw(QPainter& P, const String& Html, const TQVNamedValues& Values, const QFont& Font,
                const QRect& Rect, Qt::Alignment Align, const QColor& TextColor) {
    QTextDocument Doc;
    QVHTMLPrepareDocument(Doc, Html, Values, Font);
    QVHTMLDrawDocument(P, Doc, Rect, Align, TextColor);
}

} // namespace QV::Library
