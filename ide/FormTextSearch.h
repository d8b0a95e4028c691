// Find and replace across a form: the texts that packages' property editors
// edit (an HTML caption, an HTML string list, each item of a collection such
// as the storage's items or the header's sections), searched as one, with
// match case, whole words and regular expressions.
#pragma once

#include "platform/core/Classes.h"

#include <QPointer>
#include <QRegularExpression>
#include <optional>
#include <vector>

namespace QV::Ide {

using Platform::String;
class TFormDesigner;

// A text a property holds: of the component itself, or of an item of one of
// its collections (Item >= 0, ItemProperty the item's property).
struct TTextPlace {
    QPointer<Platform::TComponent> Component;
    QByteArray Property;
    int Item = -1;
    QByteArray ItemProperty;

    // "Caption", "Items[2].HTML".
    String Path() const;
};

struct TTextHit {
    TTextPlace Place;
    int Start = 0; // in the place's text
    int Length = 0;
    int Line = 1;   // 1-based
    int Column = 0; // in the line
    String LineText;
};

struct TTextSearchOptions {
    bool MatchCase = false;
    bool WholeWord = false;
    bool RegularExpression = false;
};

// The pattern as a regular expression; an invalid one gives nothing and
// the reason in Error.
std::optional<QRegularExpression>
SearchExpression(const String& Pattern, const TTextSearchOptions& Options, String* Error = nullptr);

// The places of the components' texts that a registered (package) editor
// edits, in component and property order.
std::vector<TTextPlace> EditedTextPlaces(const std::vector<Platform::TComponent*>& Components);
// The text at a place now; empty when the place is gone.
String PlaceText(const TTextPlace& Place);
// Writes a text to a place; false when the place is gone.
bool SetPlaceText(const TTextPlace& Place, const String& Text);

std::vector<TTextHit> FindInTexts(const std::vector<TTextPlace>& Places,
                                  const QRegularExpression& Expression);
// Replaces every match in the places (Replacement as typed, or with \1 for
// captured text when Options.RegularExpression), as one undo step of the
// designer; returns how many matches were replaced.
int ReplaceInForm(TFormDesigner& Designer, const std::vector<TTextPlace>& Places,
                  const QRegularExpression& Expression, const String& Replacement,
                  const TTextSearchOptions& Options);

} // namespace QV::Ide
