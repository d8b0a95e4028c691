// A drop-down list whose items are HTML lines; the closed box shows the
// current item rendered. A click, Space, F4 or Alt+Down drops the list down,
// rendered too; Up and Down on the closed box step through the items.
#pragma once

#include "library/QVHTMLCustomControl.h"
#include "library/QVHTMLStrings.h"

namespace QV::Library {

class TQVHTMLListBox;

class TQVHTMLComboBox : public TQVHTMLCustomControl {
    Q_OBJECT
    Q_PROPERTY(QV::Library::TQVHTMLStrings* Items READ Items)
    Q_PROPERTY(int ItemIndex READ ItemIndex WRITE SetItemIndex)
public:
    Q_INVOKABLE explicit TQVHTMLComboBox(Platform::TComponent* AOwner);
    ~TQVHTMLComboBox() override;

    TQVHTMLStrings* Items() const { return FItems.get(); }
    // The current item, -1 when none.
    int ItemIndex() const { return FItemIndex; }
    void SetItemIndex(int Value);

    // The HTML text of a combo box is its whole list of items.
    String GetHTMLText() const override { return FItems->Text(); }
    void SetHTMLText(const String& Value) override { FItems->SetText(Value); }
    void Paint(QPainter& P) override;

    // Shows the items under the box; a click or Enter takes one, Escape or a
    // click elsewhere closes them.
    void DropDown();
    bool DroppedDown() const;

    // A person chose another item (not a program's SetItemIndex).
    Platform::TNotifyEvent OnChange;
Q_SIGNALS:
    void Chosen(int Index);

protected:
    bool eventFilter(QObject* Watched, QEvent* Event) override;

private:
    // Makes Index current as a person's choice.
    void Choose(int Index);

    std::unique_ptr<TQVHTMLStrings> FItems;
    int FItemIndex = -1;
    std::unique_ptr<TQVHTMLListBox> FDropped;
};

} // namespace QV::Library
