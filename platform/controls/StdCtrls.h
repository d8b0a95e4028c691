// Push buttons and check boxes.
#pragma once

#include "platform/controls/Forms.h"

class QPushButton;
class QCheckBox;

namespace Platform {

// The form that a control sits on, or nullptr.
TForm* GetParentForm(TControl* Control);

class TButton : public TWinControl {
    Q_OBJECT
public:
    explicit TButton(TComponent* AOwner);
    String Caption() const override;
    void SetCaption(const String& Value) override;
    TModalResult ModalResult() const { return FModalResult; }
    void SetModalResult(TModalResult Value) { FModalResult = Value; }
    bool Default() const { return FDefault; }
    void SetDefault(bool Value);
    bool Cancel() const { return FCancel; }
    void SetCancel(bool Value) { FCancel = Value; }
    // Clicks the button as the user would.
    void Click() override;

private:
    QPushButton* Button() const;
    TModalResult FModalResult = mrNone;
    bool FDefault = false;
    bool FCancel = false;
};

class TCheckBox : public TWinControl {
    Q_OBJECT
public:
    explicit TCheckBox(TComponent* AOwner);
    String Caption() const override;
    void SetCaption(const String& Value) override;
    bool Checked() const;
    // Changing the state runs OnClick, as a click does.
    void SetChecked(bool Value);

private:
    QCheckBox* Box() const;
};

} // namespace Platform
