// A drop-down list whose items are HTML lines; the closed box shows the
// current item rendered.
#pragma once

#include "library/QVHTMLCustomControl.h"
#include "library/QVHTMLStrings.h"

namespace QV::Library {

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

private:
    std::unique_ptr<TQVHTMLStrings> FItems;
    int FItemIndex = -1;
};

} // namespace QV::Library
