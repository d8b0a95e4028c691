// Where the next text editor that a package opens is to show its text: the
// host sets it before it runs an editor on a found text, and the package's
// editor takes it when it opens.
#pragma once

#include <optional>

namespace QV::Ide {

struct TEditorPlace {
    int Line = 1;   // 1-based
    int Column = 0; // in the line
    int Length = 0; // selected from there
};

void SetNextEditorPlace(std::optional<TEditorPlace> Place);
// The place, once: it is cleared as it is taken.
std::optional<TEditorPlace> TakeNextEditorPlace();

} // namespace QV::Ide
