// Published properties as the JSON values of a form file: which kind of
// value a property holds, and writing and reading them in class order.
#pragma once

#include "platform/core/Classes.h"

#include <QJsonObject>
#include <QMetaProperty>
#include <functional>
#include <set>

namespace QV::Ide::Internal {

using Platform::String;

enum class TValueKind {
    None,        // nothing a form file can hold
    Boolean,     // true or false
    Integer,     // a whole number
    Float,       // a number
    Enumeration, // a member's name; the names joined by "|" for a set
    Text,        // a string, or a type that converts to and from one
    Lines,       // a string list, as an array of lines
    Collection,  // an array of items, each an object of its properties
    Record,      // a value type with properties of its own, as an object
    Reference,   // another component, by name; null for none
};

// The kind of value a property holds; its current value tells which object
// an object-valued property refers to.
TValueKind ValueKindOf(const QMetaProperty& Property, const QVariant& Value);

// Finds a component of the form being read by the name a file gives it;
// nullptr when there is none.
using TComponentLookup = std::function<Platform::TComponent*(const String& Name)>;

// The properties a form file holds for an object (a component or a
// collection item): the published ones that can be read and written, and
// the object-valued ones that are edited in place. Skipped names are left
// out. Path names the object in messages. Raises EFilerError for a property
// of no value kind.
QJsonObject WriteProperties(QObject& Object, const String& Path,
                            const std::set<QByteArray>& Skipped = {});
// Sets the properties that Values names, in the order the class declares
// them. Raises EReadError naming Path and the property for a name the class
// does not store, a value of the wrong kind or one the object refuses.
void ReadProperties(QObject& Object, const QJsonObject& Values, const String& Path,
                    const TComponentLookup& Lookup);

// Raises EReadError as "Path: What".
[[noreturn]] void ReadFault(const String& Path, const String& What);

} // namespace QV::Ide::Internal
