/*
 * Hands its owner on to the HTML view's constructor.
 */
#include "library/QVHTMLDBView.h"

namespace QV::Library {

TQVHTMLDBView::TQVHTMLDBView(Platform::TComponent* AOwner) : TQVHTMLView(AOwner) {}

} // namespace QV::Library
