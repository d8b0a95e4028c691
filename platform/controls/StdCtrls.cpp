/*
 * Wraps Qt widgets as platform controls: each constructor hands a new widget to the base class,
 * and a private accessor casts it back, so captions, texts and the checked state live in the
 * widget alone. Qt signals are turned into event handlers run through RunGuarded, while key
 * presses reach an edit box as messages in WndProc. A button also passes its modal result to the
 * form it sits on.
 */
#include "platform/controls/StdCtrls.h"

#include <QCheckBox>
#include <QLabel>
#include <QLineEdit>
#include <QPushButton>

namespace Platform {

// The walk starts at Control itself, so a form is its own parent form; null gives nullptr.
TForm* GetParentForm(TControl* Control) {
    for (TControl* C = Control; C; C = C->Parent())
        if (auto* Form = qobject_cast<TForm*>(C))
            return Form;
    return nullptr;
}

TButton::TButton(TComponent* AOwner) : TWinControl(AOwner, new QPushButton) {
    // Qt makes buttons in a QDialog auto-default unless told otherwise, and they could then act as
    // the default without SetDefault.
    Button()->setAutoDefault(false);
    QObject::connect(Button(), &QPushButton::clicked, this, [this] { Click(); });
}

QPushButton* TButton::Button() const {
    return static_cast<QPushButton*>(Widget());
}

String TButton::Caption() const {
    return Button()->text();
}
void TButton::SetCaption(const String& Value) {
    Button()->setText(Value);
}

void TButton::SetDefault(bool Value) {
    FDefault = Value;
    Button()->setDefault(Value);
}

// The form's modal result is set before the handler runs, so a handler that
// fails still leaves the form closing with the button's result.
void TButton::Click() {
    if (FModalResult != mrNone)
        if (TForm* Form = GetParentForm(this))
            Form->SetModalResult(FModalResult);
    RunGuarded([this] { TControl::Click(); });
}

TCheckBox::TCheckBox(TComponent* AOwner) : TWinControl(AOwner, new QCheckBox) {
    // Unlike clicked, toggled also fires when code changes the state; setting the state the box
    // already has fires nothing.
    QObject::connect(Box(), &QCheckBox::toggled, this,
                     [this] { RunGuarded([this] { TControl::Click(); }); });
}

QCheckBox* TCheckBox::Box() const {
    return static_cast<QCheckBox*>(Widget());
}

String TCheckBox::Caption() const {
    return Box()->text();
}
void TCheckBox::SetCaption(const String& Value) {
    Box()->setText(Value);
}
bool TCheckBox::Checked() const {
    return Box()->isChecked();
}
void TCheckBox::SetChecked(bool Value) {
    Box()->setChecked(Value);
}

TEdit::TEdit(TComponent* AOwner) : TWinControl(AOwner, new QLineEdit) {
    QObject::connect(Edit(), &QLineEdit::textChanged, this, [this] {
        if (OnChange)
            RunGuarded([this] { OnChange(this); });
    });
}

QLineEdit* TEdit::Edit() const {
    return static_cast<QLineEdit*>(Widget());
}

String TEdit::Text() const {
    return Edit()->text();
}
void TEdit::SetText(const String& Value) {
    Edit()->setText(Value);
}
String TEdit::TextHint() const {
    return Edit()->placeholderText();
}
void TEdit::SetTextHint(const String& Value) {
    Edit()->setPlaceholderText(Value);
}
void TEdit::SelectAll() {
    Edit()->selectAll();
}

// Keys without a virtual-key code (most punctuation) are only typed.
void TEdit::WndProc(TMessage& Message) {
    if (Message.Msg == WM_KEYDOWN && OnKeyDown && LoWord(Message.WParam) != 0) {
        // A handler swallows the key by setting this local to 0; another value has no effect,
        // since Message goes on unchanged.
        quint16 Key = LoWord(Message.WParam);
        OnKeyDown(this, Key, KeyDataToShiftState(Message.LParam));
        if (Key == 0)
            return;
    }
    TWinControl::WndProc(Message);
}

TLabel::TLabel(TComponent* AOwner) : TControl(AOwner, new QLabel) {
    // Keeps a caption such as "<b>" literal, where Qt's automatic format could render it as
    // markup.
    Label()->setTextFormat(Qt::PlainText);
}

QLabel* TLabel::Label() const {
    return static_cast<QLabel*>(Widget());
}

String TLabel::Caption() const {
    return Label()->text();
}
void TLabel::SetCaption(const String& Value) {
    Label()->setText(Value);
}

} // namespace Platform
