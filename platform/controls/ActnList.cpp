/*
 * Couples controls to shared actions and keeps a list's shortcuts alive on its form. Each setter
 * that clients show stores its value and emits Changed; the link object made by SetAction listens
 * and copies the settings into its control, while a click on the control goes back to the action's
 * Execute. Shortcuts take a separate path: UpdateShortCut builds a Qt shortcut on the widget of
 * the list's owner, so an action needs both a list owned by a control and a nonzero key before one
 * exists.
 */
#include "platform/controls/ActnList.h"

#include "platform/controls/ComCtrls.h"

#include <QKeySequence>
#include <QShortcut>

namespace Platform {

// The key sits in the low byte and the modifiers in the top bits: key 0x53 with ssCtrl gives 0x53
// | 0x4000 = 0x4053.
TShortCut ShortCut(quint16 Key, TShiftState Shift) {
    TShortCut Result = Key & 0xFF;
    if (Shift.Contains(ssShift))
        Result |= scShift;
    if (Shift.Contains(ssCtrl))
        Result |= scCtrl;
    if (Shift.Contains(ssAlt))
        Result |= scAlt;
    return Result;
}

namespace {

// Letters and digits share their codes with Qt's keys; that is all the
// platform's shortcuts here need.
QKeySequence KeySequenceOf(TShortCut Value) {
    int Key = Value & 0xFF;
    if (Value & scShift)
        Key |= Qt::SHIFT;
    if (Value & scCtrl)
        Key |= Qt::CTRL;
    if (Value & scAlt)
        Key |= Qt::ALT;
    return QKeySequence(Key);
}

// What ties a control to its action; it lives as long as the control.
class TActionLink : public QObject {
public:
    TActionLink(TControl* Client, TCustomAction* Action)
        : QObject(Client), FClient(Client), FAction(Action) {
        // SetAction finds the link by this name; the class has no Q_OBJECT, so its type alone
        // would not tell it from other children.
        setObjectName(QStringLiteral("ActionLink"));
        connect(Action, &TCustomAction::Changed, this, &TActionLink::Update);
        // The handler holds its own guarded pointer, so a click after the action is destroyed does
        // nothing.
        Client->OnClick = [Target = QPointer<TCustomAction>(Action)](TObject*) {
            if (Target)
                Target->Execute();
        };
        Update();
    }

    // Deleting the link leaves OnClick in place, so SetAction must call this first.
    void Unbind() { FClient->OnClick = nullptr; }

private:
    void Update() {
        if (!FAction)
            return;
        FClient->SetCaption(FAction->Caption());
        FClient->SetHint(FAction->Hint());
        FClient->SetEnabled(FAction->Enabled());
        if (auto* Button = qobject_cast<TToolButton*>(FClient))
            Button->SetImageIndex(FAction->ImageIndex());
    }

    TControl* FClient;
    QPointer<TCustomAction> FAction;
};

} // namespace

TBasicAction::TBasicAction(TComponent* AOwner) : TComponent(AOwner) {}

bool TBasicAction::Execute() {
    if (!OnExecute)
        return false;
    OnExecute(this);
    return true;
}

TCustomAction::TCustomAction(TComponent* AOwner) : TBasicAction(AOwner) {}

TCustomAction::~TCustomAction() {
    // Leaving the list also deletes the shortcut, as UpdateShortCut finds no form.
    SetActionList(nullptr);
}

void TCustomAction::SetActionList(TActionList* Value) {
    // The old list must be left before the pointer is overwritten; a list already destroyed reads
    // as null here.
    if (FActionList)
        std::erase(FActionList->FActions, this);
    FActionList = Value;
    if (Value)
        Value->FActions.push_back(this);
    UpdateShortCut();
}

void TCustomAction::SetCaption(const String& Value) {
    FCaption = Value;
    Q_EMIT Changed();
}

void TCustomAction::SetHint(const String& Value) {
    FHint = Value;
    Q_EMIT Changed();
}

void TCustomAction::SetImageIndex(int Value) {
    FImageIndex = Value;
    Q_EMIT Changed();
}

void TCustomAction::SetEnabled(bool Value) {
    FEnabled = Value;
    // The shortcut does not listen to Changed, so it is switched here.
    if (FShortCutKey)
        FShortCutKey->setEnabled(Value);
    Q_EMIT Changed();
}

void TCustomAction::SetShortCut(TShortCut Value) {
    FShortCut = Value;
    UpdateShortCut();
}

void TCustomAction::UpdateShortCut() {
    // The shortcut is always rebuilt; after the delete the QPointer is null, so the early return
    // below leaves none.
    delete FShortCutKey.data();
    auto* Form = FActionList ? qobject_cast<TControl*>(FActionList->Owner()) : nullptr;
    if (!Form || FShortCut == 0)
        return;
    FShortCutKey = new QShortcut(KeySequenceOf(FShortCut), Form->Widget());
    FShortCutKey->setContext(Qt::WindowShortcut);
    FShortCutKey->setEnabled(FEnabled);
    connect(FShortCutKey, &QShortcut::activated, this,
            [this] { TControl::RunGuarded([this] { Execute(); }); });
}

TAction::TAction(TComponent* AOwner) : TCustomAction(AOwner) {}

TActionList::TActionList(TComponent* AOwner) : TComponent(AOwner) {}

void SetAction(TControl* Control, TCustomAction* Action) {
    if (auto* Old = Control->findChild<TActionLink*>(QStringLiteral("ActionLink"),
                                                     Qt::FindDirectChildrenOnly)) {
        Old->Unbind();
        delete Old;
    }
    if (Action)
        new TActionLink(Control, Action);
}

} // namespace Platform
