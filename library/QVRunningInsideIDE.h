// The library's marker that it runs inside the IDE's form designer.
#pragma once

namespace QV::Library {

// Set once by the design-time registration; nothing resets it.
inline bool TarnRunningInsideIDE = false;

} // namespace QV::Library
