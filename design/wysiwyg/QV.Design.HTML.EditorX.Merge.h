// What the WYSIWYG editor's OK gives back: the person's edits carried onto
// the source as it was given, instead of the engine's rewrite of all of it.
// The engine's text of the untouched source (Base) is compared with its text
// of the edited document (Edited); each changed stretch is put into the
// source between the same neighbours, found by comparing the source with
// Base token by token (tags compared by name and attributes, entities by
// the character they stand for). Where a change has no such neighbours, the
// engine's text of the nearest stretch that has them stands in, and is
// counted.
#pragma once

#include "platform/core/SysUtils.h"

#include <QStringList>

#include <vector>

namespace QV::Design::HTML::EditorX {

using Platform::String;

struct TMergeResult {
    String Text;
    // Changes that were carried with some of the engine's text around them.
    int Widened = 0;
    // The whole text is the engine's: the source and Base did not align.
    bool WholeText = false;
};

TMergeResult MergeEdits(const String& Source, const String& Base, const String& Edited);

// One block of the differences between two texts, by lines: the lines of
// Before from FirstLine (1-based) that After has in their place.
struct TTextChange {
    int FirstLine = 1;
    QStringList Removed;
    QStringList Added;
};

std::vector<TTextChange> TextChanges(const String& Before, const String& After);

} // namespace QV::Design::HTML::EditorX
