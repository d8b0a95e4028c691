// Standard actions: the file-open action with its own open dialog.
#pragma once

#include "platform/controls/ActnList.h"
#include "platform/controls/Dialogs.h"

namespace Platform {

// Runs its file dialog; OnAccept when the user chose a file (then in
// Dialog()->FileName), OnCancel when not.
class TFileOpen : public TCustomAction {
    Q_OBJECT
public:
    explicit TFileOpen(TComponent* AOwner);
    TOpenDialog* Dialog() const { return FDialog; }
    bool Execute() override;

    TNotifyEvent BeforeExecute;
    TNotifyEvent OnAccept;
    TNotifyEvent OnCancel;

private:
    TOpenDialog* FDialog;
};

} // namespace Platform
