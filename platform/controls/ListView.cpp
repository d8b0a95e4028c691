#include "platform/controls/ListView.h"

#include <QListWidget>
#include <QMouseEvent>

namespace Platform {

TListView::TListView(TComponent* AOwner) : TWinControl(AOwner, new QListWidget) {
    List()->setSelectionMode(QAbstractItemView::SingleSelection);
    // Double-clicks land on the viewport; they are the list's messages too.
    List()->viewport()->installEventFilter(this);
    connect(List(), &QListWidget::itemSelectionChanged, this, [this] {
        if (OnSelectItem)
            RunGuarded([this] { OnSelectItem(this); });
    });
}

QListWidget* TListView::List() const {
    return static_cast<QListWidget*>(Widget());
}

int TListView::Count() const {
    return List()->count();
}

String TListView::ItemCaption(int Index) const {
    const QListWidgetItem* Item = List()->item(Index);
    return Item ? Item->text() : String();
}

void TListView::SetItems(const QStringList& Captions) {
    QListWidget* L = List();
    const int Selected = ItemIndex();
    const QSignalBlocker Quiet(L);
    while (L->count() > Captions.size())
        delete L->takeItem(L->count() - 1);
    for (int I = 0; I < Captions.size(); ++I) {
        if (I < L->count())
            L->item(I)->setText(Captions[I]);
        else
            L->addItem(Captions[I]);
    }
    SetItemIndex(std::min(Selected, int(Captions.size()) - 1));
}

// The selected row, not the current one: a list shows a current row (the
// focus frame) with none selected.
int TListView::ItemIndex() const {
    const QList<QListWidgetItem*> Selected = List()->selectedItems();
    return Selected.isEmpty() ? -1 : List()->row(Selected.front());
}

void TListView::SetItemIndex(int Value) {
    if (Value < 0 || Value >= Count()) {
        List()->clearSelection();
        return;
    }
    List()->setCurrentRow(Value, QItemSelectionModel::ClearAndSelect);
}

void TListView::WndProc(TMessage& Message) {
    if (Message.Msg == WM_KEYDOWN && OnKeyDown) {
        quint16 Key = LoWord(Message.WParam);
        OnKeyDown(this, Key, KeyDataToShiftState(Message.LParam));
        if (Key == 0)
            return;
    }
    TWinControl::WndProc(Message);
}

bool TListView::eventFilter(QObject* Watched, QEvent* Event) {
    // The type is tested first: the viewport still sends events while the
    // list around it is being destroyed.
    if (Event->type() == QEvent::MouseButtonDblClick && Watched == List()->viewport()) {
        // A double-click below the rows selects none.
        const QPoint At = static_cast<QMouseEvent*>(Event)->position().toPoint();
        if (QListWidgetItem* Item = List()->itemAt(At))
            List()->setCurrentItem(Item);
        else
            List()->clearSelection();
        if (DispatchEvent(Event))
            return true;
    }
    return TWinControl::eventFilter(Watched, Event);
}

} // namespace Platform
