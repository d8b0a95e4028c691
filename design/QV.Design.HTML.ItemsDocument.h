// The items of a collection as one HTML document, to edit them together in
// the source editor: each item's HTML follows a separator line
// "<!-- item: N -->" (N its index), which the highlighter colours as the
// comment it is. Splitting the edited text gives the items back: a numbered
// separator keeps its item, a removed one deletes it, and a copied one,
// "<!-- item: new -->" or a number past the last item adds one, in the order
// of the text.
#pragma once

#include "platform/core/SysUtils.h"

#include <QStringList>
#include <optional>
#include <vector>

namespace QV::Design::HTML {

using Platform::String;

// One block of the edited document.
struct TItemsDocumentPart {
    int Original = -1; // the index of the item it comes from; -1 for a new item
    String Html;

    bool operator==(const TItemsDocumentPart&) const = default;
};

struct TItemsDocumentSplit {
    std::vector<TItemsDocumentPart> Parts;
    int ErrorLine = 0; // 1-based; 0 when the text split
    String Error;
};

// The first item, if any, that holds a line reading as a separator: joined,
// it would split into other items.
std::optional<int> ItemWithSeparatorLine(const QStringList& Items);
String JoinItems(const QStringList& Items);
// Refuses, with the line and why, a damaged separator or text before the
// first separator.
TItemsDocumentSplit SplitItems(const String& Text, int ItemCount);

} // namespace QV::Design::HTML
