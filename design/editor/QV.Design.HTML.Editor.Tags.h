// Tags with their names and attributes, and variables, where the tokenizer's
// runs put them in a source text: what the completion and the matching of
// tags read a text by.
#pragma once

#include "platform/core/SysUtils.h"

#include <QStringList>
#include <functional>

namespace QV::Design::HTML {

using Platform::String;

// A tag: from a "<" that opens a tag run in plain text to the end of the run
// with its ">", or to the end of the text when it never ends. Positions count
// UTF-16 units of the text.
struct THtmlTag {
    int Start = 0;
    int End = 0;
    // After "<", or after "</" for a closing tag; up to whitespace, "/", ">"
    // or the end of the tag's first run.
    int NameStart = 0;
    int NameLength = 0;
    bool Closing = false;
    bool Ended = false;
    // Ends with "/>": opens and closes itself.
    bool SelfClosed = false;

    int NameEnd() const { return NameStart + NameLength; }
};

// Calls Proc for each tag that starts before Limit, in text order, until it
// returns false. The scan goes no further into the text than those tags.
void ScanTags(const String& Text, int Limit, const std::function<bool(const THtmlTag&)>& Proc);

// The attribute names written in Tag, in order; unquoted values do not count.
QStringList AttributeNames(const String& Text, const THtmlTag& Tag);

// The names of the whole variables "<~~Name>" of Text, distinct and sorted,
// leaving out the one that starts at Except.
QStringList VariableNames(const String& Text, int Except = -1);

} // namespace QV::Design::HTML
