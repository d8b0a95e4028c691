#include "library/QVHTMLLabel.h"

#include "library/QVHTMLPaint.h"

#include <QPainter>

namespace QV::Library {

TQVHTMLCustomLabel::TQVHTMLCustomLabel(Platform::TComponent* AOwner)
    : TQVHTMLCaptionControl(AOwner) {
    SetBounds(0, 0, 120, 20);
}

void TQVHTMLCustomLabel::SetWordWrap(bool Value) {
    FWordWrap = Value;
    Invalidate();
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
