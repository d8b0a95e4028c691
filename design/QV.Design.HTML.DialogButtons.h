// The OK/Cancel-style buttons both HTML dialogs place in their bottom panels.
#pragma once

#include "platform/controls/StdCtrls.h"

namespace QV::Design::HTML::Internal {

// A 75 x 25 button named Name in Parent, aligned to one side with the given
// margins, that closes its form with Result.
Platform::TButton* MakeDialogButton(Platform::TComponent* Owner, Platform::TWinControl* Parent,
                                    const char* Name, const char* Caption, Platform::TAlign Align,
                                    Platform::TMargins M, Platform::TModalResult Result);

} // namespace QV::Design::HTML::Internal
