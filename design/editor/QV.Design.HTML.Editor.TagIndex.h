// The tags of one version of a source text with the partner of each, so that
// a caret move finds its tag and that tag's partner without a new scan; and
// the innermost tag left open before a position.
#pragma once

#include "design/editor/QV.Design.HTML.Editor.Tags.h"
#include "design/editor/QV.Design.HTML.Editor.Vocabulary.h"

#include <vector>

namespace QV::Design::HTML {

// Pairs opening and closing tags as a stack does: an opening tag that can
// close is pushed, a closing tag pops down to the nearest opening tag of its
// name (case-insensitive) and pairs with it, leaving those above it unclosed;
// a closing tag without such an opening tag pairs with nothing.
class THtmlTagIndex {
public:
    THtmlTagIndex(const String& Text, const THtmlVocabulary& Vocabulary);

    int Count() const { return int(FTags.size()); }
    const THtmlTag& Tag(int Index) const { return FTags[std::size_t(Index)]; }
    // The tag whose "<name" or "</name" a caret at Position is in or right
    // after (not before its "<"); -1 when none, or when it has no name.
    int TagAt(int Position) const;
    // The tag that pairs with the tag at Index; -1 when none.
    int Partner(int Index) const { return FPartners[std::size_t(Index)]; }
    // Whether the tag at Index wants a partner: not a void or self-closed
    // opening tag, nor a nameless one.
    bool WantsPartner(int Index) const;

private:
    std::vector<THtmlTag> FTags;
    std::vector<int> FPartners;
    std::vector<bool> FWantsPartner;
};

// The name, as written, of the innermost tag still open before Position
// (pairing as THtmlTagIndex does); empty when none is.
String InnermostOpenTag(const String& Text, int Position, const THtmlVocabulary& Vocabulary);

} // namespace QV::Design::HTML
