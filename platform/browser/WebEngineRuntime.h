// The browser engine's runtime behind OleInitialize: one private profile that
// every browser control shares, locked down so that the content of a page
// never runs and never reaches the network.
#pragma once

class QWebEngineProfile;

namespace Platform::WebEngineRuntime {

// Starts and stops the runtime. A stop while pages still use the profile
// takes effect when the last of them is gone.
void Start();
void Stop();

// The profile for a new page, counted until ReleaseProfile. Raises
// EOleSysError (CO_E_NOTINITIALIZED) when the runtime is not running.
QWebEngineProfile* AcquireProfile();
void ReleaseProfile();

} // namespace Platform::WebEngineRuntime
