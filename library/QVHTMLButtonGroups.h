// Groups of check boxes or radio buttons whose items are HTML lines, drawn
// in columns inside a group box.
#pragma once

#include "library/QVHTMLPanels.h"
#include "library/QVHTMLStrings.h"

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

protected:
    TQVHTMLCustomButtonGroup(Platform::TComponent* AOwner, bool Radio);
    virtual bool ItemChecked(int Index) const = 0;

private:
    std::unique_ptr<TQVHTMLStrings> FItems;
    bool FRadio;
    int FColumns = 1;
};

class TQVHTMLCheckGroup : public TQVHTMLCustomButtonGroup {
    Q_OBJECT
public:
    Q_INVOKABLE explicit TQVHTMLCheckGroup(Platform::TComponent* AOwner);

protected:
    bool ItemChecked(int) const override { return false; }
};

class TQVHTMLRadioGroup : public TQVHTMLCustomButtonGroup {
    Q_OBJECT
    Q_PROPERTY(int ItemIndex READ ItemIndex WRITE SetItemIndex)
public:
    Q_INVOKABLE explicit TQVHTMLRadioGroup(Platform::TComponent* AOwner);
    // The checked item, -1 when none.
    int ItemIndex() const { return FItemIndex; }
    void SetItemIndex(int Value);

protected:
    bool ItemChecked(int Index) const override { return Index == FItemIndex; }

private:
    int FItemIndex = -1;
};

} // namespace QV::Library
