// The list view: rows of text with at most one selected row, whose key
// presses and double-clicks reach handlers that may replace the control's.
#pragma once

#include "platform/controls/Controls.h"

#include <QStringList>

class QListWidget;

namespace Platform {

class TListView : public TWinControl {
    Q_OBJECT
public:
    explicit TListView(TComponent* AOwner);

    int Count() const;
    String ItemCaption(int Index) const;
    // Shows Captions as the rows; the selected index stays where it can.
    void SetItems(const QStringList& Captions);
    // The selected row, -1 when none.
    int ItemIndex() const;
    void SetItemIndex(int Value);

    // A key press on the list; a handler that sets Key to 0 keeps it from
    // the list's own handling.
    TKeyEvent OnKeyDown;
    // The selected row changed.
    TNotifyEvent OnSelectItem;

    QListWidget* List() const;

protected:
    void WndProc(TMessage& Message) override;
    bool eventFilter(QObject* Watched, QEvent* Event) override;
};

} // namespace Platform
