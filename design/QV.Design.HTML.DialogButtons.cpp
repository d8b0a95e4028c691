/*
 * Builds one button for a dialog's bottom panel; its modal result closes the form, so the caller
 * needs no click handler.
 */
#include "design/QV.Design.HTML.DialogButtons.h"

namespace QV::Design::HTML::Internal {

using namespace Platform;

TButton* MakeDialogButton(TComponent* Owner, TWinControl* Parent, const char* Name,
                          const char* Caption, TAlign Align, TMargins M, TModalResult Result) {
    auto* B = new TButton(Owner);
    // Name and Caption are decoded as Latin-1, so pass plain ASCII literals.
    B->SetName(QString::fromLatin1(Name));
    B->SetParent(Parent);
    B->SetBounds(0, 0, 75, 25);
    B->SetCaption(QString::fromLatin1(Caption));
    B->SetModalResult(Result);
    B->SetMargins(M.Left, M.Top, M.Right, M.Bottom);
    B->SetAlign(Align);
    return B;
}

} // namespace QV::Design::HTML::Internal
