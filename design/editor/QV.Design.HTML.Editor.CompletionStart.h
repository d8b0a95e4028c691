// What a character typed into a source text starts: a list to complete the
// word after it (tag names, a tag's attributes, variables), or the closing of
// the innermost open tag.
#pragma once

#include "design/editor/QV.Design.HTML.Editor.Vocabulary.h"

#include <QStringList>

namespace QV::Design::HTML {

struct TCompletionStart {
    enum TKind { None, TagName, Attribute, Variable, CloseTag };
    TKind Kind = None;
    // Where the word to complete begins: right after the typed character.
    int WordStart = 0;
    // The candidates; for CloseTag the one name to close.
    QStringList Items;
};

// Position is where the typed character now is in Text:
// "<" in plain text lists the vocabulary's tags;
// a space right after the name of a tag the vocabulary knows, or right after
// a quoted value in it, lists the tag's attributes not yet written in it;
// "/" right after such a "<" closes the innermost tag open before it;
// "~" completing "<~~" lists the variables the text uses elsewhere.
// Nothing to offer is None.
TCompletionStart CompletionAfterTyping(const String& Text, int Position,
                                       const THtmlVocabulary& Vocabulary);

} // namespace QV::Design::HTML
