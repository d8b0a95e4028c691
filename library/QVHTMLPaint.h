// Drawing rendered HTML of the library's dialect into a rectangle, as every
// HTML control paints its captions and items.
#pragma once

#include "library/QVHTMLRender.h"

#include <QColor>
#include <QFont>
#include <QRect>

class QPainter;
class QTextDocument;

namespace QV::Library {

// Breaks the document's lines at Width (-1: only at its line breaks). Qt lays
// a document out anew whenever it is given a width, the same one too, so an
// unchanged width is not given again.
void QVHTMLSetTextWidth(QTextDocument& Doc, qreal Width);

// Draws an already rendered document, aligned inside Rect and clipped to it.
// With WordWrap the text is broken at Rect's width.
void QVHTMLDrawDocument(QPainter& P, QTextDocument& Doc, const QRect& Rect, Qt::Alignment Align,
                        const QColor& TextColor, bool WordWrap = false);

// Renders Html once and draws it (for small pieces such as items).
void QVHTMLDraw(QPainter& P, const String& Html, const TQVNamedValues& Values, const QFont& Font,
                const QRect& Rect, Qt::Alignment Align, const QColor& TextColor);

// Prepares a document for drawing: font, a small margin and the rendered HTML.
void QVHTMLPrepareDocument(QTextDocument& Doc, const String& Html, const TQVNamedValues& Values,
                           const QFont& Font);

} // namespace QV::Library
