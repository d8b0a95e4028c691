// The main thread's stack, which Qt's widget painting recurses on once per
// sibling window: a form with tens of thousands of controls on one parent
// needs more than the usual 8 MB.
#pragma once

#include <cstddef>

namespace Platform {

// Makes sure the main thread may grow its stack to Bytes: when the soft limit
// is lower and the hard limit allows, raises it and starts the program anew
// (the kernel lays out a main stack when a program starts). Returns when the
// stack is large enough, or cannot be made so; call first thing in main.
void ReserveMainStack(char** argv, std::size_t Bytes);

} // namespace Platform
