// Actions: commands with a caption, hint, image and shortcut that menus and
// buttons share; a control bound to an action shows its settings and runs it
// when clicked.
#pragma once

#include "platform/controls/Controls.h"
#include "platform/controls/ImgList.h"

#include <QPointer>
#include <vector>

class QShortcut;

namespace Platform {

class TActionList;

// A key with its modifiers, as the platform encodes shortcuts.
using TShortCut = quint16;
constexpr TShortCut scShift = 0x2000;
constexpr TShortCut scCtrl = 0x4000;
constexpr TShortCut scAlt = 0x8000;
TShortCut ShortCut(quint16 Key, TShiftState Shift);

class TBasicAction : public TComponent {
    Q_OBJECT
public:
    explicit TBasicAction(TComponent* AOwner);
    // Runs the action; true when something handled it.
    virtual bool Execute();
    TNotifyEvent OnExecute;
};

// An action that belongs to an action list and carries what its clients show.
class TCustomAction : public TBasicAction {
    Q_OBJECT
public:
    explicit TCustomAction(TComponent* AOwner);
    ~TCustomAction() override;

    TActionList* ActionList() const { return FActionList; }
    void SetActionList(TActionList* Value);
    String Category() const { return FCategory; }
    void SetCategory(const String& Value) { FCategory = Value; }
    String Caption() const { return FCaption; }
    void SetCaption(const String& Value);
    String Hint() const { return FHint; }
    void SetHint(const String& Value);
    int ImageIndex() const { return FImageIndex; }
    void SetImageIndex(int Value);
    TShortCut ShortCut() const { return FShortCut; }
    void SetShortCut(TShortCut Value);
    bool Enabled() const { return FEnabled; }
    void SetEnabled(bool Value);

Q_SIGNALS:
    // A setting that clients show has changed.
    void Changed();

private:
    void UpdateShortCut();

    QPointer<TActionList> FActionList;
    String FCategory;
    String FCaption;
    String FHint;
    int FImageIndex = -1;
    TShortCut FShortCut = 0;
    bool FEnabled = true;
    // Active while the window of the list's owning form is active.
    QPointer<QShortcut> FShortCutKey;
};

class TAction : public TCustomAction {
    Q_OBJECT
public:
    explicit TAction(TComponent* AOwner);
};

// The actions of a form; the owner's window receives their shortcuts.
class TActionList : public TComponent {
    Q_OBJECT
public:
    explicit TActionList(TComponent* AOwner);
    void SetImages(TImageList* Value) { FImages = Value; }
    TImageList* Images() const { return FImages; }
    const std::vector<TCustomAction*>& Actions() const { return FActions; }

private:
    friend class TCustomAction;
    TImageList* FImages = nullptr;
    std::vector<TCustomAction*> FActions;
};

// Binds a control to an action: the control takes over the action's caption,
// hint, image and enabled state, now and when they change, and a click runs
// the action. nullptr unbinds.
void SetAction(TControl* Control, TCustomAction* Action);

} // namespace Platform
