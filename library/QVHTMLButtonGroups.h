// Groups of check boxes or radio buttons whose items are HTML lines, drawn
// in columns inside a group box. A click on an item, or Space on the item
// the arrow keys moved to, turns it (a radio item only checks); OnClick
// fires, then ItemClicked.
#pragma once

#include "library/QVHTMLPanels.h"
#include "library/QVHTMLStrings.h"

#include <vector>

namespace QV::Library {

class TQVHTMLCustomButtonGroup : public TQVHTMLGroupBox {
    Q_OBJECT
    Q_PROPERTY(QV::Library::TQVHTMLStrings* Items READ Items)
    Q_PROPERTY(int Columns READ Columns WRITE SetColumns)
public:
    ~TQVHTMLCustomButtonGroup() override;
    TQVHTMLStrings* Items() const { return FItems.get(); }
    int Columns() const { return FColumns; }
    // At least one column.
    void SetColumns(int Value);
    void Paint(QPainter& P) override;
    virtual bool ItemChecked(int Index) const = 0;
    // The item at Point of the window, -1 where there is none.
    int ItemAt(QPoint Point) const;
Q_SIGNALS:
    void ItemClicked(int Index);

protected:
    TQVHTMLCustomButtonGroup(Platform::TComponent* AOwner, bool Radio);
    // Turns the item a person clicked.
    virtual void TurnItem(int Index) = 0;
    bool eventFilter(QObject* Watched, QEvent* Event) override;

private:
    QRect CellOf(int Index, const QRect& Room) const;
    void ClickItem(int Index);

    std::unique_ptr<TQVHTMLStrings> FItems;
    bool FRadio;
    int FColumns = 1;
    // The item the keys work on.
    int FFocusItem = 0;
};

class TQVHTMLCheckGroup : public TQVHTMLCustomButtonGroup {
    Q_OBJECT
public:
    Q_INVOKABLE explicit TQVHTMLCheckGroup(Platform::TComponent* AOwner);
    bool ItemChecked(int Index) const override;
    void SetItemChecked(int Index, bool Value);

protected:
    void TurnItem(int Index) override { SetItemChecked(Index, !ItemChecked(Index)); }

private:
    std::vector<bool> FChecked;
};

class TQVHTMLRadioGroup : public TQVHTMLCustomButtonGroup {
    Q_OBJECT
    Q_PROPERTY(int ItemIndex READ ItemIndex WRITE SetItemIndex)
public:
    Q_INVOKABLE explicit TQVHTMLRadioGroup(Platform::TComponent* AOwner);
    // The checked item, -1 when none.
    int ItemIndex() const { return FItemIndex; }
    void SetItemIndex(int Value);

    bool ItemChecked(int Index) const override { return Index == FItemIndex; }

protected:
    void TurnItem(int Index) override { SetItemIndex(Index); }

private:
    int FItemIndex = -1;
};

} // namespace QV::Library
