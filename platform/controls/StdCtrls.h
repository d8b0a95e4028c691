// Push buttons, check boxes, single-line edits and labels.
#pragma once

#include "platform/controls/Forms.h"

class QPushButton;
class QCheckBox;
class QLabel;
class QLineEdit;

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

// A single-line edit box.
class TEdit : public TWinControl {
    Q_OBJECT
public:
    explicit TEdit(TComponent* AOwner);
    String Text() const;
    // A new text runs OnChange, as typing does.
    void SetText(const String& Value);
    // Shown in grey while the box is empty.
    String TextHint() const;
    void SetTextHint(const String& Value);
    void SelectAll();

    TNotifyEvent OnChange;
    // A key pressed in the box; setting Key to 0 keeps it from the box.
    TKeyEvent OnKeyDown;

protected:
    void WndProc(TMessage& Message) override;

private:
    QLineEdit* Edit() const;
};

// A line of text that cannot be edited or focused.
class TLabel : public TControl {
    Q_OBJECT
public:
    explicit TLabel(TComponent* AOwner);
    String Caption() const override;
    void SetCaption(const String& Value) override;

private:
    QLabel* Label() const;
};

} // namespace Platform
