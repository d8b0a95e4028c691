/*
 * Shows the open dialog made in the constructor and reports the outcome through one of two
 * callbacks.
 */
#include "platform/controls/StdActns.h"

namespace Platform {

// The platform's defaults; forms usually set their own texts.
TFileOpen::TFileOpen(TComponent* AOwner) : TCustomAction(AOwner), FDialog(new TOpenDialog(this)) {
    FDialog->SetName(QStringLiteral("OpenDialog"));
    SetCaption(QStringLiteral("&Open..."));
    SetHint(QStringLiteral("Open|Opens an existing file"));
    SetShortCut(Platform::ShortCut('O', TShiftState() << ssCtrl));
}

bool TFileOpen::Execute() {
    if (BeforeExecute)
        BeforeExecute(this);
    if (FDialog->Execute()) {
        if (OnAccept)
            OnAccept(this);
    } else if (OnCancel) {
        OnCancel(this);
    }
    // True after a cancel as well, so a caller learns the user's choice only from the callbacks.
    return true;
}

} // namespace Platform
