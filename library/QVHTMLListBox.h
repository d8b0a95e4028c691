// A list box whose items are HTML strings of the library's dialect, drawn rendered.
#pragma once

#include "platform/Controls.h"

#include <memory>

class QListWidget;

namespace QV::Library {

using Platform::String;
using Platform::TColor;

class TQVHTMLListBox;

// The items of a list box as a string list; writing it refills the list.
class TQVHTMLListBoxStrings : public Platform::TStrings {
public:
    explicit TQVHTMLListBoxStrings(TQVHTMLListBox* Owner) : FOwner(Owner) {}
    int Count() const override;
    String Get(int Index) const override;
    void Clear() override;
    void Add(const String& S) override;

private:
    TQVHTMLListBox* FOwner;
};

class TQVHTMLListBox : public Platform::TWinControl {
    Q_OBJECT
public:
    explicit TQVHTMLListBox(Platform::TComponent* AOwner);
    ~TQVHTMLListBox() override;

    Platform::TStrings& GetItems() { return *FItems; }
    // The current item, -1 when there is none.
    int ItemIndex() const;
    void SetItemIndex(int Value);

    void SetAutoItemHeight(bool Value);
    void SetItemHeight(int Value);
    int ItemHeight() const { return FItemHeight; }
    void SetLineGap(int Value);
    int LineGap() const { return FLineGap; }
    void SetFocusBevelColors(TColor Light, TColor Dark);
    void SetBorderNone();

    QListWidget* List() const;

    // Enter on an item (no other key) is reported here.
    Platform::TNotifyEvent OnEnterKey;

protected:
    void WndProc(Platform::TMessage& Message) override;
    bool eventFilter(QObject* Watched, QEvent* Event) override;

private:
    void UpdateItemSizes();
    std::unique_ptr<TQVHTMLListBoxStrings> FItems;
    bool FAutoItemHeight = true;
    int FItemHeight = 16;
    int FLineGap = 0;
};

} // namespace QV::Library
