#include "platform/controls/ListView.h"

#include <QListWidget>
#include <QMouseEvent>

namespace Platform {

TListView::TListView(TComponent* AOwner) : TWinControl(AOwner, new QListWidget) {
    List()->setSelectionMode(QAbstractItemView::SingleSelection);
    // Double-clicks land on the viewport; they are the list's messages too.
    List()->viewport()->installEventFilter(this);
    connect(List(), &QListWidget::currentRowChanged, this, [this] {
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

String TListView::Caption(int Index) const {
    const QListWidgetItem* Item = List()->item(Index);
    return Item ? Item->text() : String();
}

void TListView::SetItems(const QStringList& Captions) {
    QListWidget* L = List();
    const int Selected = L->currentRow();
    const QSignalBlocker Quiet(L);
    while (L->count() > Captions.size())
        delete L->takeItem(L->count() - 1);
    for (int I = 0; I < Captions.size(); ++I) {
        if (I < L->count())
            L->item(I)->setText(Captions[I]);
        else
            L->addItem(Captions[I]);
    }
    L->setCurrentRow(std::min(Selected, int(Captions.size()) - 1));
}

int TListView::ItemIndex() const {
    return List()->currentRow();
}

void TListView::SetItemIndex(int Value) {
    List()->setCurrentRow(Value);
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
        const QPoint At = static_cast<QMouseEvent*>(Event)->position().toPoint();
        if (QListWidgetItem* Item = List()->itemAt(At))
            List()->setCurrentItem(Item);
        if (DispatchEvent(Event))
            return true;
    }
    return TWinControl::eventFilter(Watched, Event);
}

} // namespace Platform
