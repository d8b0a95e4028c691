#include "library/QVHTMLButtonGroups.h"

#include "library/QVHTMLButtons.h"
#include "library/QVHTMLPaint.h"

#include <QPainter>
#include <QWidget>

namespace QV::Library {

TQVHTMLCustomButtonGroup::TQVHTMLCustomButtonGroup(Platform::TComponent* AOwner, bool Radio)
    : TQVHTMLGroupBox(AOwner), FItems(std::make_unique<TQVHTMLStrings>()), FRadio(Radio) {
    FItems->OnChange = [this](Platform::TObject*) { Invalidate(); };
}

TQVHTMLCustomButtonGroup::~TQVHTMLCustomButtonGroup() = default;

void TQVHTMLCustomButtonGroup::SetColumns(int Value) {
    FColumns = std::max(1, Value);
    Invalidate();
}

void TQVHTMLCustomButtonGroup::Paint(QPainter& P) {
    const QRect Inside = PaintFrame(P);
    const int Count = FItems->Count();
    if (Count == 0)
        return;
    const int Rows = (Count + FColumns - 1) / FColumns;
    const int ColumnWidth = Inside.width() / FColumns;
    const int RowHeight = Inside.height() / Rows;
    for (int I = 0; I < Count; ++I) {
        const QRect Cell(Inside.left() + (I / Rows) * ColumnWidth,
                         Inside.top() + (I % Rows) * RowHeight, ColumnWidth, RowHeight);
        const QRect Caption =
            QVDrawCheckIndicator(P, Widget(), Cell.adjusted(4, 0, 0, 0), FRadio, ItemChecked(I));
        QVHTMLDraw(P, FItems->Get(I), NamedValues(), Widget()->font(), Caption,
                   Qt::AlignLeft | Qt::AlignVCenter, TextColor());
    }
}

TQVHTMLCheckGroup::TQVHTMLCheckGroup(Platform::TComponent* AOwner)
    : TQVHTMLCustomButtonGroup(AOwner, false) {}

TQVHTMLRadioGroup::TQVHTMLRadioGroup(Platform::TComponent* AOwner)
    : TQVHTMLCustomButtonGroup(AOwner, true) {}

void TQVHTMLRadioGroup::SetItemIndex(int Value) {
    FItemIndex = Value < 0 || Value >= Items()->Count() ? -1 : Value;
    Invalidate();
}

} // namespace QV::Library
