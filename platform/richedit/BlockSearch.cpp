#include "platform/richedit/BlockSearch.h"

#include <QAbstractTextDocumentLayout>
#include <QTextDocument>
#include <QTextLayout>

#include <optional>

namespace Platform {
namespace {

// The place Qt last gave the paragraph, read without asking the document's
// layout, which would first lay out everything down to the paragraph. A
// paragraph not laid out yet has none.
std::optional<QRectF> LastPlace(const QTextBlock& Block) {
    const QTextLayout* Layout = Block.layout();
    if (!Layout || Layout->lineCount() == 0)
        return std::nullopt;
    QRectF Place = Layout->boundingRect();
    Place.moveTopLeft(Layout->position());
    return Place;
}

} // namespace

// Qt lays a document out from the top, in steps, so paragraphs without a
// place come after those with one and count as below Y; places further down
// may be from an earlier layout, which is why the walk at the end asks the
// layout itself.
QTextBlock BlockAtHeight(const QTextDocument* Document, qreal Y) {
    int Low = 0;
    int High = Document->blockCount() - 1;
    while (Low < High) {
        const int Middle = Low + (High - Low + 1) / 2;
        const std::optional<QRectF> Place = LastPlace(Document->findBlockByNumber(Middle));
        if (Place && Place->top() <= Y)
            Low = Middle;
        else
            High = Middle - 1;
    }
    const QAbstractTextDocumentLayout* Layout = Document->documentLayout();
    QTextBlock Block = Document->findBlockByNumber(Low);
    while (Block.previous().isValid() && Layout->blockBoundingRect(Block).top() > Y)
        Block = Block.previous();
    while (Block.next().isValid() && Layout->blockBoundingRect(Block).bottom() <= Y)
        Block = Block.next();
    return Block;
}

} // namespace Platform
