/*
 * Sizes a label to its rendered HTML and makes its links clickable. Changes to the caption, font,
 * AutoSize or WordWrap end in AdjustBounds, which measures the control's document and resizes the
 * window if needed. Measuring, hit testing and painting share that document, so the first two set
 * its text width again before using it, and the event filter turns mouse positions into links
 * through LinkAt.
 */
#include "library/QVHTMLLabel.h"

#include "library/QVHTMLPaint.h"

#include <QAbstractTextDocumentLayout>
#include <QEvent>
#include <QMouseEvent>
#include <QPainter>
#include <QTextDocument>
#include <QWidget>
#include <cmath>

namespace QV::Library {

TQVHTMLCustomLabel::TQVHTMLCustomLabel(Platform::TComponent* AOwner)
    : TQVHTMLCaptionControl(AOwner) {
    SetBounds(0, 0, 120, 20);
    // Without tracking, Qt sends moves only while a button is held, and the hand cursor would not
    // appear on hovering.
    Widget()->setMouseTracking(true);
}

void TQVHTMLCustomLabel::SetHTMLCaption(const TQVHTMLCaption& Value) {
    TQVHTMLCaptionControl::SetHTMLCaption(Value);
    AdjustBounds();
}

void TQVHTMLCustomLabel::SetFont(const Platform::TFont& Value) {
    TQVHTMLCaptionControl::SetFont(Value);
    AdjustBounds();
}

void TQVHTMLCustomLabel::SetAutoSize(bool Value) {
    FAutoSize = Value;
    AdjustBounds();
}

void TQVHTMLCustomLabel::SetWordWrap(bool Value) {
    FWordWrap = Value;
    Invalidate();
    AdjustBounds();
}

void TQVHTMLCustomLabel::AdjustBounds() {
    if (!FAutoSize || FAdjusting || !Widget())
        return;
    // SetBounds can send a Resize, which brings a wrapped label back here through the event
    // filter; the flag ends that inner call at once.
    FAdjusting = true;
    QTextDocument& Doc = Document();
    QVHTMLSetTextWidth(Doc, FWordWrap ? Width() : -1);
    const QSizeF Size = Doc.size();
    // Sizes are rounded up so that no part of a line is cut off: a height of 15.2 gives 16. An
    // empty text still gets at least one pixel.
    const int H = std::max(1, int(std::ceil(Size.height())));
    const int W = FWordWrap ? Width() : std::max(1, int(std::ceil(Size.width())));
    if (W != Width() || H != Height())
        SetBounds(Left(), Top(), W, H);
    FAdjusting = false;
}

// A wrapped label keeps its height fitting the text when its width changes.
bool TQVHTMLCustomLabel::eventFilter(QObject* Watched, QEvent* Event) {
    if (Watched == Widget() &&
        (Event->type() == QEvent::MouseMove || Event->type() == QEvent::MouseButtonRelease)) {
        const auto* Mouse = static_cast<QMouseEvent*>(Event);
        const String Link = LinkAt(Mouse->position().toPoint());
        if (Event->type() == QEvent::MouseMove) {
            if (Link.isEmpty())
                Widget()->unsetCursor();
            else
                Widget()->setCursor(Qt::PointingHandCursor);
        } else if (Mouse->button() == Qt::LeftButton && !Link.isEmpty()) {
            Q_EMIT LinkClicked(Link);
        }
    }
    // The base filter handles the resize first, and the label is refitted to the new width
    // afterwards.
    const bool Result = TQVHTMLCaptionControl::eventFilter(Watched, Event);
    if (Watched == Widget() && Event->type() == QEvent::Resize && FWordWrap)
        AdjustBounds();
    return Result;
}

// The text is drawn from the window's top left corner, as Paint draws it.
String TQVHTMLCustomLabel::LinkAt(QPoint Point) const {
    QTextDocument& Doc = Document();
    QVHTMLSetTextWidth(Doc, FWordWrap ? Widget()->width() : -1);
    return Doc.documentLayout()->anchorAt(Point);
}

void TQVHTMLCustomLabel::Paint(QPainter& P) {
    QVHTMLDrawDocument(P, Document(), Widget()->rect(), Qt::AlignLeft | Qt::AlignTop, TextColor(),
                       FWordWrap);
}

TQVHTMLLabel::TQVHTMLLabel(Platform::TComponent* AOwner) : TQVHTMLCustomLabel(AOwner) {}

TQVHTMLDBLabel::TQVHTMLDBLabel(Platform::TComponent* AOwner) : TQVHTMLCustomLabel(AOwner) {}

void TQVHTMLDBLabel::SetDataField(const String& Value) {
    FDataField = Value;
}

} // namespace QV::Library
