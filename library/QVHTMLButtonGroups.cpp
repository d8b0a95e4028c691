/*
 * Lays out HTML items in a grid of cells, paints them with check marks, and turns mouse and key
 * events into item clicks. CellOf is the one source of the layout, used both to paint and to find
 * the item under the pointer. Every click, from mouse or keys, goes through ClickItem, which lets
 * the descendant change its state in TurnItem before handlers run. The descendants hold just the
 * checked state, as one flag per item or as a single index.
 */
#include "library/QVHTMLButtonGroups.h"

#include "library/QVHTMLButtons.h"
#include "library/QVHTMLPaint.h"

#include <QKeyEvent>
#include <QMouseEvent>
#include <QPainter>
#include <QWidget>

namespace QV::Library {

TQVHTMLCustomButtonGroup::TQVHTMLCustomButtonGroup(Platform::TComponent* AOwner, bool Radio)
    : TQVHTMLGroupBox(AOwner), FItems(std::make_unique<TQVHTMLStrings>()), FRadio(Radio) {
    // Repaints when the item list reports a change, as the number of items decides the size of
    // every cell.
    FItems->OnChange = [this](Platform::TObject*) { Invalidate(); };
}

TQVHTMLCustomButtonGroup::~TQVHTMLCustomButtonGroup() = default;

void TQVHTMLCustomButtonGroup::SetColumns(int Value) {
    // CellOf divides by this number, so it must never fall below 1.
    FColumns = std::max(1, Value);
    Invalidate();
}

// Items fill the columns of Room from the top, one column after the other.
QRect TQVHTMLCustomButtonGroup::CellOf(int Index, const QRect& Room) const {
    // Rounds up: 5 items in 2 columns need (5 + 2 - 1) / 2 = 3 rows, so item 3 lands in column 1,
    // row 0. There must be at least one item, or Rows would be 0 and the divisions by it fail;
    // both callers only ask from within a loop over the items.
    const int Rows = (FItems->Count() + FColumns - 1) / FColumns;
    const int ColumnWidth = Room.width() / FColumns;
    const int RowHeight = Room.height() / Rows;
    return {Room.left() + (Index / Rows) * ColumnWidth, Room.top() + (Index % Rows) * RowHeight,
            ColumnWidth, RowHeight};
}

int TQVHTMLCustomButtonGroup::ItemAt(QPoint Point) const {
    // This rectangle has to agree with the one PaintFrame gives to Paint, or clicks would land
    // beside the drawn items.
    const QRect Room = Inside();
    for (int I = 0; I < FItems->Count(); ++I)
        if (CellOf(I, Room).contains(Point))
            return I;
    return -1;
}

void TQVHTMLCustomButtonGroup::Paint(QPainter& P) {
    const QRect Room = PaintFrame(P);
    const bool Focused = Widget()->hasFocus();
    for (int I = 0; I < FItems->Count(); ++I) {
        const QRect Cell = CellOf(I, Room);
        // The indicator is drawn 4 pixels in from the cell's edge, and the rectangle returned is
        // what remains for the text.
        const QRect Caption =
            QVDrawCheckIndicator(P, Widget(), Cell.adjusted(4, 0, 0, 0), FRadio, ItemChecked(I));
        QVHTMLDraw(P, FItems->Get(I), NamedValues(), Widget()->font(), Caption,
                   Qt::AlignLeft | Qt::AlignVCenter, TextColor());
        if (Focused && I == FFocusItem) {
            P.setPen(QPen(TextColor(), 1, Qt::DotLine));
            // With a pen one pixel wide, drawRect reaches one pixel past the right and bottom of
            // its rectangle. The adjustment keeps the dotted frame inside the caption, with one
            // row free above and below.
            P.drawRect(Caption.adjusted(0, 1, -1, -2));
        }
    }
}

void TQVHTMLCustomButtonGroup::ClickItem(int Index) {
    // The keys go on from the item clicked last. The state changes before Click and ItemClicked,
    // so handlers already read the new value.
    FFocusItem = Index;
    TurnItem(Index);
    Click();
    Q_EMIT ItemClicked(Index);
}

bool TQVHTMLCustomButtonGroup::eventFilter(QObject* Watched, QEvent* Event) {
    // The item the keys work on is marked while the group has the focus.
    if (Watched == Widget() &&
        (Event->type() == QEvent::FocusIn || Event->type() == QEvent::FocusOut))
        Invalidate();
    // Requiring an item keeps Last at 0 or more for the clamp below.
    if (Watched == Widget() && Enabled() && FItems->Count() > 0) {
        switch (Event->type()) {
        case QEvent::MouseButtonRelease: {
            const auto* Mouse = static_cast<QMouseEvent*>(Event);
            // The item under the pointer at release counts, wherever the button was pressed. The
            // event still goes on to the base class, while handled keys stop here.
            const int Index = ItemAt(Mouse->position().toPoint());
            if (Mouse->button() == Qt::LeftButton && Index >= 0)
                RunGuarded([this, Index] { ClickItem(Index); });
            break;
        }
        case QEvent::KeyPress: {
            const auto* Key = static_cast<QKeyEvent*>(Event);
            if (Key->modifiers() != Qt::NoModifier)
                break;
            const int Last = FItems->Count() - 1;
            if (Key->key() == Qt::Key_Up || Key->key() == Qt::Key_Down) {
                // Stops at both ends without wrapping, and also brings back an index left too high
                // after items were removed: from 5 with 3 items, Up gives 4, clamped to 2.
                FFocusItem = std::clamp(FFocusItem + (Key->key() == Qt::Key_Up ? -1 : 1), 0, Last);
                // Radio buttons are checked as the arrows reach them.
                if (FRadio)
                    RunGuarded([this] { ClickItem(FFocusItem); });
                Invalidate();
                return true;
            }
            if (Key->key() == Qt::Key_Space) {
                // The stored index may lie past the end when the list has shrunk, so it is limited
                // to the last item.
                RunGuarded([this, Last] { ClickItem(std::min(FFocusItem, Last)); });
                return true;
            }
            break;
        }
        default:
            break;
        }
    }
    return TQVHTMLGroupBox::eventFilter(Watched, Event);
}

TQVHTMLCheckGroup::TQVHTMLCheckGroup(Platform::TComponent* AOwner)
    : TQVHTMLCustomButtonGroup(AOwner, false) {}

bool TQVHTMLCheckGroup::ItemChecked(int Index) const {
    // FChecked grows only when an item is set, so an index beyond its end reads as unchecked.
    return Index >= 0 && Index < int(FChecked.size()) && FChecked[std::size_t(Index)];
}

void TQVHTMLCheckGroup::SetItemChecked(int Index, bool Value) {
    if (Index < 0 || Index >= Items()->Count())
        return;
    // Grows just far enough: setting item 4 first makes five flags, the new ones false.
    if (int(FChecked.size()) <= Index)
        FChecked.resize(std::size_t(Index) + 1, false);
    FChecked[std::size_t(Index)] = Value;
    Invalidate();
}

TQVHTMLRadioGroup::TQVHTMLRadioGroup(Platform::TComponent* AOwner)
    : TQVHTMLCustomButtonGroup(AOwner, true) {}

void TQVHTMLRadioGroup::SetItemIndex(int Value) {
    // An index outside the list clears the choice: with 3 items, 3 becomes -1. The items must
    // therefore be filled in before an index is set.
    FItemIndex = Value < 0 || Value >= Items()->Count() ? -1 : Value;
    Invalidate();
}

} // namespace QV::Library
