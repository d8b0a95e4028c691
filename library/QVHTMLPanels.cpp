/*
 * Paints two containers from the caption document they inherit: one centres it on a raised face,
 * the other sets it into the top line of a frame. The group box measures the caption first, since
 * both the frame and the room inside depend on its height.
 */
#include "library/QVHTMLPanels.h"

#include "library/QVHTMLPaint.h"

#include <QPainter>
#include <QTextDocument>
#include <QWidget>
#include <qdrawutil.h>

namespace QV::Library {

TQVHTMLPanel::TQVHTMLPanel(Platform::TComponent* AOwner) : TQVHTMLCaptionControl(AOwner) {
    SetBounds(0, 0, 185, 41);
}

void TQVHTMLPanel::Paint(QPainter& P) {
    QWidget* W = Widget();
    P.fillRect(W->rect(), W->palette().color(QPalette::Window));
    qDrawShadePanel(&P, W->rect(), W->palette(), false, 1);
    QVHTMLDrawDocument(P, Document(), W->rect().adjusted(2, 2, -2, -2), Qt::AlignCenter,
                       TextColor());
}

TQVHTMLGroupBox::TQVHTMLGroupBox(Platform::TComponent* AOwner) : TQVHTMLCaptionControl(AOwner) {
    SetBounds(0, 0, 185, 105);
}

QRect TQVHTMLGroupBox::PaintFrame(QPainter& P) {
    QWidget* W = Widget();
    QTextDocument& Doc = Document();
    QVHTMLSetTextWidth(Doc, -1);
    const int CaptionHeight = int(Doc.size().height());
    const int Top = CaptionHeight / 2;
    qDrawShadeRect(&P, QRect(0, Top, W->width(), W->height() - Top), W->palette(), true);
    // The filled strip interrupts the frame line behind the caption. It starts 8 in and is at most
    // 16 narrower than the control.
    const QRect Caption(8, 0, std::min(int(Doc.idealWidth()) + 4, W->width() - 16), CaptionHeight);
    P.fillRect(Caption, W->palette().color(QPalette::Window));
    QVHTMLDrawDocument(P, Doc, Caption.adjusted(2, 0, 0, 0), Qt::AlignLeft | Qt::AlignTop,
                       TextColor());
    return Inside();
}

QRect TQVHTMLGroupBox::Inside() const {
    QTextDocument& Doc = Document();
    QVHTMLSetTextWidth(Doc, -1);
    const int CaptionHeight = int(Doc.size().height());
    const QWidget* W = Widget();
    // With a caption 20 high, a box of 185 by 105 gives 4, 22, 177, 79, which leaves 4 free below.
    return QRect(4, CaptionHeight + 2, W->width() - 8, W->height() - CaptionHeight - 6);
}

void TQVHTMLGroupBox::Paint(QPainter& P) {
    PaintFrame(P);
}

} // namespace QV::Library
