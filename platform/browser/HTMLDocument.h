// The engine's document interfaces over a browser page: each object stands
// for one loaded document (or an element of it) and runs its calls in the
// page's isolated script world.
#pragma once

#include "platform/browser/MSHTML.h"

namespace Platform {

class TBrowserPage;

// The page's current document: an IHTMLDocument2 (and IOleCommandTarget) for
// HTML, a plain IDispatch for any other content. Raises EOleException when
// the page cannot answer.
std::shared_ptr<IDispatch> CurrentDocument(TBrowserPage* Page);

} // namespace Platform
