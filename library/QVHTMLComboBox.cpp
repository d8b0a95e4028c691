/*
 * Shows one current item in a closed box drawn by the Qt style, and opens a temporary popup list
 * to choose another. DropDown fills a fresh list box from the items and named values, and a pick
 * there goes to Choose, as do Up and Down on the closed box. Choose alone announces a change,
 * through OnChange and then Chosen; SetItemIndex only stores the index and repaints. The list
 * stays allocated after it closes, until the next drop or the destructor.
 */
#include "library/QVHTMLComboBox.h"

#include "library/QVHTMLListBox.h"
#include "library/QVHTMLPaint.h"

#include <QKeyEvent>
#include <QListWidget>
#include <QMouseEvent>
#include <QPainter>
#include <QStyleOptionComboBox>
#include <QWidget>

namespace QV::Library {

TQVHTMLComboBox::TQVHTMLComboBox(Platform::TComponent* AOwner)
    : TQVHTMLCustomControl(AOwner), FItems(std::make_unique<TQVHTMLStrings>()) {
    // An index past the end becomes -1 when the list shrinks: with item 4 current and three items
    // left, nothing is current. An index still in range keeps its position, even if another item
    // now stands there.
    FItems->OnChange = [this](Platform::TObject*) {
        if (FItemIndex >= FItems->Count())
            FItemIndex = -1;
        HTMLChanged();
    };
    SetBounds(0, 0, 145, 24);
}

// The dropped list is let go of first, while the box can still hear of it.
TQVHTMLComboBox::~TQVHTMLComboBox() {
    if (FDropped)
        FDropped->List()->removeEventFilter(this);
    FDropped.reset();
}

bool TQVHTMLComboBox::DroppedDown() const {
    // A closed list still exists, so the pointer alone does not tell whether it is showing.
    return FDropped && FDropped->Widget()->isVisible();
}

// The list is a list box of the library in a popup window of its own, as
// wide as the box and at most ten rows high.
void TQVHTMLComboBox::DropDown() {
    if (FItems->Count() == 0 || DroppedDown())
        return;
    if (FDropped)
        FDropped->List()->removeEventFilter(this);
    // The list box has no owner component; FDropped alone keeps it alive. Named values go in
    // before the items, and the items before the row height is measured below.
    FDropped = std::make_unique<TQVHTMLListBox>(nullptr);
    for (auto It = NamedValues().begin(); It != NamedValues().end(); ++It)
        FDropped->SetNamedValue(It.key(), It.value());
    FDropped->GetItems().SetText(FItems->Text());
    QListWidget* List = FDropped->List();
    List->setWindowFlags(Qt::Popup);
    List->setFont(Widget()->font());
    FDropped->SetItemIndex(std::max(FItemIndex, 0));
    const int Rows = std::min(FItems->Count(), 10);
    const int RowHeight = std::max(List->sizeHintForRow(0), 1);
    // With 25 items, rows 18 high and a frame of 1, the height is 10 * 18 + 2 = 182. The row
    // height is at least 1 because sizeHintForRow gives -1 when it has no row to measure.
    List->resize(Widget()->width(), Rows * RowHeight + 2 * List->frameWidth());
    List->move(Widget()->mapToGlobal(QPoint(0, Widget()->height())));
    // Depending on the platform style, one click can send both itemClicked and itemActivated; the
    // second call finds the index already current and Choose returns without announcing it again.
    auto Take = [this, List](QListWidgetItem* Item) {
        const int Index = List->row(Item);
        List->close();
        RunGuarded([this, Index] { Choose(Index); });
    };
    connect(List, &QListWidget::itemClicked, this, Take);
    connect(List, &QListWidget::itemActivated, this, Take);
    List->installEventFilter(this);
    List->show();
    List->setFocus();
}

void TQVHTMLComboBox::Choose(int Index) {
    if (Index == FItemIndex)
        return;
    SetItemIndex(Index);
    if (OnChange)
        OnChange(this);
    Q_EMIT Chosen(FItemIndex);
}

bool TQVHTMLComboBox::eventFilter(QObject* Watched, QEvent* Event) {
    // The type comes first: the list still sends events while it is being
    // destroyed.
    if (Event->type() == QEvent::KeyPress && FDropped && Watched == FDropped->List() &&
        static_cast<QKeyEvent*>(Event)->key() == Qt::Key_Escape) {
        FDropped->List()->close();
        return true;
    }
    if (Watched == Widget() && Enabled()) {
        if (Event->type() == QEvent::MouseButtonPress &&
            static_cast<QMouseEvent*>(Event)->button() == Qt::LeftButton) {
            RunGuarded([this] { DropDown(); });
            return true;
        }
        if (Event->type() == QEvent::KeyPress) {
            const auto* Key = static_cast<QKeyEvent*>(Event);
            const bool Alt = Key->modifiers() == Qt::AltModifier;
            const bool Plain = Key->modifiers() == Qt::NoModifier;
            if ((Plain && (Key->key() == Qt::Key_Space || Key->key() == Qt::Key_F4)) ||
                (Alt && Key->key() == Qt::Key_Down)) {
                RunGuarded([this] { DropDown(); });
                return true;
            }
            if (Plain && (Key->key() == Qt::Key_Up || Key->key() == Qt::Key_Down) &&
                FItems->Count() > 0) {
                const int Step = Key->key() == Qt::Key_Up ? -1 : 1;
                // With nothing current, Down gives 0 and Up gives -2, clamped to 0, so either key
                // takes the first item. At the last of five, Down gives 5, clamped to 4, which
                // Choose ignores.
                const int To = std::clamp(FItemIndex + Step, 0, FItems->Count() - 1);
                RunGuarded([this, To] { Choose(To); });
                return true;
            }
        }
    }
    return TQVHTMLCustomControl::eventFilter(Watched, Event);
}

void TQVHTMLComboBox::SetItemIndex(int Value) {
    FItemIndex = Value < 0 || Value >= FItems->Count() ? -1 : Value;
    Invalidate();
}

void TQVHTMLComboBox::Paint(QPainter& P) {
    QWidget* W = Widget();
    QStyleOptionComboBox Opt;
    Opt.initFrom(W);
    Opt.editable = false;
    W->style()->drawComplexControl(QStyle::CC_ComboBox, &Opt, &P, W);
    if (FItemIndex < 0)
        return;
    const QRect Field =
        W->style()->subControlRect(QStyle::CC_ComboBox, &Opt, QStyle::SC_ComboBoxEditField, W);
    // The item is drawn directly, not through Document(), which would render the whole list that
    // GetHTMLText returns.
    QVHTMLDraw(P, FItems->Get(FItemIndex), NamedValues(), W->font(), Field,
               Qt::AlignLeft | Qt::AlignVCenter, W->palette().color(QPalette::ButtonText));
}

} // namespace QV::Library
