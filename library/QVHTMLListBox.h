// A list box whose items are HTML strings of the library's dialect, drawn rendered.
#pragma once

#include "library/QVHTMLControl.h"
#include "library/QVHTMLRender.h"
#include "library/QVHTMLStrings.h"
#include "platform/controls/Controls.h"

#include <memory>

class QListWidget;

namespace QV::Library {

using Platform::String;
using Platform::TColor;

class TQVHTMLListBox : public Platform::TWinControl, public IQVHTMLControl {
    Q_OBJECT
    Q_PROPERTY(QV::Library::TQVHTMLStrings* Items READ Items)
public:
    Q_INVOKABLE explicit TQVHTMLListBox(Platform::TComponent* AOwner);
    ~TQVHTMLListBox() override;

    // The items; every change shows at once.
    Platform::TStrings& GetItems() { return *FItems; }
    TQVHTMLStrings* Items() const { return FItems.get(); }
    // The HTML text of a list box is its whole list of items.
    String GetHTMLText() const override { return FItems->Text(); }
    void SetHTMLText(const String& Value) override { FItems->SetText(Value); }
    void SetNamedValue(const String& Name, const String& Value) override;
    const TQVNamedValues& NamedValues() const { return FValues; }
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
    void ShowItems();
    std::unique_ptr<TQVHTMLStrings> FItems;
    TQVNamedValues FValues;
    bool FAutoItemHeight = true;
    int FItemHeight = 16;
    int FLineGap = 0;
};

} // namespace QV::Library
