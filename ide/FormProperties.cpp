/*
 * Turns an object's properties into JSON and back through Qt's meta-object system. WriteProperties
 * and ReadProperties wrap the object in a TTarget for WriteTarget and ReadTarget, which go through
 * its properties and call themselves again for nested records and collection items. ValueKindOf
 * chooses the JSON form in both directions, so a new kind needs a case in WriteValue and one on
 * the reading side. A path such as Form.Items[2].Width grows on the way down and opens the error
 * messages. Reading stops at the first fault by throwing, and properties set before it keep their
 * new values.
 */
#include "ide/FormProperties.h"

#include "platform/core/Collections.h"
#include "platform/core/ObjectMetaType.h"

#include <QJsonArray>
#include <QMetaEnum>
#include <cmath>
#include <limits>

namespace QV::Ide::Internal {
namespace {

// Where the properties of an object or of a value type (a gadget) live.
struct TTarget {
    // One of the two pointers is set and the other is null; FirstProperty's argument is taken from
    // Gadget. Neither is owned, so the object or value must outlive the target.
    QObject* Object = nullptr;
    void* Gadget = nullptr;

    QVariant Read(const QMetaProperty& P) const {
        return Object ? P.read(Object) : P.readOnGadget(Gadget);
    }
    bool Write(const QMetaProperty& P, const QVariant& V) const {
        // False means that Qt could not set the property; ReadProperty turns that into a fault.
        return Object ? P.write(Object, V) : P.writeOnGadget(Gadget, V);
    }
};

// The char types are not listed, so ValueKindOf does not treat them as numbers.
bool IsIntegerType(int Id) {
    switch (Id) {
    case QMetaType::Int:
    case QMetaType::UInt:
    case QMetaType::Long:
    case QMetaType::ULong:
    case QMetaType::LongLong:
    case QMetaType::ULongLong:
    case QMetaType::Short:
    case QMetaType::UShort:
        return true;
    default:
        return false;
    }
}

// For these kinds the object behind the property stays and its contents are replaced. A property
// without a setter can therefore still be saved and loaded.
bool IsEditedInPlace(TValueKind Kind) {
    return Kind == TValueKind::Lines || Kind == TValueKind::Collection;
}

// The names carry their article because they complete the sentence in WrongKind, as in
// "Form.Width: expected a whole number, found a string".
String JsonTypeName(const QJsonValue& V) {
    switch (V.type()) {
    case QJsonValue::Null:
        return QStringLiteral("null");
    case QJsonValue::Bool:
        return QStringLiteral("a Boolean");
    case QJsonValue::Double:
        return QStringLiteral("a number");
    case QJsonValue::String:
        return QStringLiteral("a string");
    case QJsonValue::Array:
        return QStringLiteral("an array");
    case QJsonValue::Object:
        return QStringLiteral("an object");
    case QJsonValue::Undefined:
        break;
    }
    return QStringLiteral("nothing");
}

[[noreturn]] void WrongKind(const String& Path, const String& Expected, const QJsonValue& Found) {
    ReadFault(Path, QStringLiteral("expected %1, found %2").arg(Expected, JsonTypeName(Found)));
}

String NoKindMessage(const QMetaProperty& P) {
    return QStringLiteral("the property's type %1 has no value kind that a form file can hold")
        .arg(QString::fromLatin1(P.metaType().name()));
}

// The properties of a class beyond QObject's, or all of a value type's.
int FirstProperty(bool IsGadget) {
    // QObject's own properties come first in the index order, so starting at their count leaves
    // out objectName. A value type has no such base and starts at 0.
    return IsGadget ? 0 : QObject::staticMetaObject.propertyCount();
}

// Declared ahead because the functions call each other: WriteValue needs WriteTarget for items and
// records, and ReadCollection and ReadValue need ReadTarget.
QJsonObject WriteTarget(const QMetaObject& M, const TTarget& T, const String& Path,
                        const std::set<QByteArray>& Skipped);
void ReadTarget(const QMetaObject& M, const TTarget& T, const QJsonObject& Values,
                const String& Path, const TComponentLookup& Lookup);

// Each case produces the form that the reading side expects for the same kind. A property without
// a kind throws, which ends the writing of the whole object.
QJsonValue WriteValue(const QMetaProperty& P, const QVariant& V, const String& Path) {
    switch (ValueKindOf(P, V)) {
    case TValueKind::Boolean:
        return V.toBool();
    case TValueKind::Integer:
        return V.toLongLong();
    case TValueKind::Float:
        return V.toDouble();
    case TValueKind::Enumeration: {
        const QMetaEnum E = P.enumerator();
        const int Value = V.toInt();
        // A flag type gives its keys joined by a vertical bar, a plain enumeration a single key.
        const QByteArray Key = E.isFlag() ? E.valueToKeys(Value) : QByteArray(E.valueToKey(Value));
        // An empty key is valid only for a flag set of value 0, which is stored as an empty
        // string. A plain enumeration value without a name throws, since it could not be read
        // back.
        if (Key.isEmpty() && !(E.isFlag() && Value == 0))
            throw Platform::EFilerError(QStringLiteral("%1: %2 is no value of %3")
                                            .arg(Path)
                                            .arg(Value)
                                            .arg(QString::fromLatin1(E.name())));
        return QString::fromLatin1(Key);
    }
    case TValueKind::Text: {
        QVariant S = V;
        // ValueKindOf has checked that the type converts to a string and back.
        S.convert(QMetaType::fromType<QString>());
        return S.toString();
    }
    case TValueKind::Lines: {
        // The reference cast relies on ValueKindOf, which reports Lines only when the variant
        // holds a TStrings.
        const auto& Lines = dynamic_cast<const Platform::TStrings&>(*Platform::ObjectOfVariant(V));
        QJsonArray Result;
        for (int I = 0; I < Lines.Count(); ++I)
            Result.append(Lines.Get(I));
        return Result;
    }
    case TValueKind::Collection: {
        const auto* Items = dynamic_cast<Platform::TCollection*>(Platform::ObjectOfVariant(V));
        QJsonArray Result;
        for (int I = 0; I < Items->Count(); ++I) {
            QObject* Item = Items->Items(I);
            // Items are written with an empty skip set: the caller's skipped names concern the
            // outermost object only.
            Result.append(WriteTarget(*Item->metaObject(), TTarget{Item, nullptr},
                                      QStringLiteral("%1[%2]").arg(Path).arg(I), {}));
        }
        return Result;
    }
    case TValueKind::Record: {
        // The target needs a pointer to changeable data and V is const, so a local copy supplies
        // it for the length of the call.
        QVariant Copy = V;
        return WriteTarget(*P.metaType().metaObject(), TTarget{nullptr, Copy.data()}, Path, {});
    }
    case TValueKind::Reference: {
        const QObject* Other = V.value<QObject*>();
        // References are stored by name. A component without one cannot be found again, so it is
        // written as null, just like an empty reference.
        if (!Other || Other->objectName().isEmpty())
            return QJsonValue::Null;
        return Other->objectName();
    }
    case TValueKind::None:
        break;
    }
    throw Platform::EFilerError(QStringLiteral("%1: %2").arg(Path, NoKindMessage(P)));
}

qint64 ReadInteger(const QMetaProperty& P, const QJsonValue& J, const String& Path) {
    if (!J.isDouble())
        WrongKind(Path, QStringLiteral("a whole number"), J);
    const double D = J.toDouble();
    // JSON numbers arrive as doubles, so a fraction has to be ruled out: 2.5 truncates to 2 and
    // fails, 3.0 passes.
    const bool Whole = std::trunc(D) == D;
    const bool Unsigned = P.metaType().id() == QMetaType::UInt ||
                          P.metaType().id() == QMetaType::UShort ||
                          P.metaType().id() == QMetaType::UChar;
    // An Int takes -2147483648 to 2147483647 and a UInt 0 to 4294967295. So 3000000000 is refused
    // for the first and accepted for the second, and -1 the other way round.
    const double Least = Unsigned ? 0 : double(std::numeric_limits<qint32>::min());
    const double Most = Unsigned ? double(std::numeric_limits<quint32>::max())
                                 : double(std::numeric_limits<qint32>::max());
    const bool Fits = P.metaType().sizeOf() >= 8 || (D >= Least && D <= Most);
    if (!Whole || !Fits)
        ReadFault(
            Path,
            QStringLiteral("%1 is not a whole number of the property's range").arg(J.toDouble()));
    return qint64(D);
}

QVariant ReadEnumeration(const QMetaProperty& P, const QJsonValue& J, const String& Path) {
    const QMetaEnum E = P.enumerator();
    if (!J.isString())
        WrongKind(Path, QStringLiteral("a name of %1").arg(QString::fromLatin1(E.name())), J);
    const QByteArray Key = J.toString().toLatin1();
    // An empty set has no key.
    bool Ok = E.isFlag() && Key.isEmpty();
    // An empty string gives 0 for a flag type without a lookup. For a plain enumeration it goes to
    // keyToValue, finds no key and becomes a fault. The lookups set Ok themselves.
    const int Value = Ok ? 0 : E.isFlag() ? E.keysToValue(Key, &Ok) : E.keyToValue(Key, &Ok);
    if (!Ok)
        ReadFault(Path, QStringLiteral("%1 is no value of %2")
                            .arg(J.toString(), QString::fromLatin1(E.name())));
    // Returned as an int, which QMetaProperty accepts when it writes an enumeration.
    return Value;
}

// Null clears the reference, and a string must name a component that Lookup can find at this
// moment, so the components referred to have to exist before properties are read.
QVariant ReadReference(const QMetaProperty& P, const QJsonValue& J, const String& Path,
                       const TComponentLookup& Lookup) {
    QObject* Other = nullptr;
    if (J.isString()) {
        Other = Lookup(J.toString());
        if (!Other)
            ReadFault(Path, QStringLiteral("no component named %1").arg(J.toString()));
        // The class must be checked here, because the variant below takes the raw pointer as the
        // property's own type without checking it.
        if (!Other->metaObject()->inherits(P.metaType().metaObject()))
            ReadFault(Path, QStringLiteral("%1 is not a %2")
                                .arg(J.toString(),
                                     QString::fromLatin1(P.metaType().metaObject()->className())));
    } else if (!J.isNull()) {
        WrongKind(Path, QStringLiteral("a component's name or null"), J);
    }
    // The variant copies the pointer stored in Other, so the address of a local is enough.
    return QVariant(P.metaType(), &Other);
}

void ReadLines(Platform::TStrings& Lines, const QJsonValue& J, const String& Path) {
    if (!J.isArray())
        WrongKind(Path, QStringLiteral("an array of lines"), J);
    // Lines are gathered in a separate list and assigned at the end. A bad entry, reported as for
    // example Form.Lines[3], leaves the property's old lines in place.
    Platform::TStringList Read;
    const QJsonArray A = J.toArray();
    for (qsizetype I = 0; I < A.size(); ++I) {
        if (!A[I].isString())
            WrongKind(QStringLiteral("%1[%2]").arg(Path).arg(I), QStringLiteral("a line"), A[I]);
        Read.Add(A[I].toString());
    }
    Lines.Assign(Read);
}

void ReadCollection(Platform::TCollection& Items, const QJsonValue& J, const String& Path,
                    const TComponentLookup& Lookup) {
    if (!J.isArray())
        WrongKind(Path, QStringLiteral("an array of items"), J);
    const QJsonArray A = J.toArray();
    // Emptied only once the value is known to be an array; the old items are replaced, not merged
    // with the new ones.
    Items.Clear();
    for (qsizetype I = 0; I < A.size(); ++I) {
        const String ItemPath = QStringLiteral("%1[%2]").arg(Path).arg(I);
        if (!A[I].isObject())
            WrongKind(ItemPath, QStringLiteral("an object of the item's properties"), A[I]);
        // The collection makes the item, and the item's own class then decides which property
        // names are allowed.
        QObject* Item = Items.Add();
        ReadTarget(*Item->metaObject(), TTarget{Item, nullptr}, A[I].toObject(), ItemPath, Lookup);
    }
}

// The value to write for a property that is set rather than edited in place.
QVariant ReadValue(const QMetaProperty& P, TValueKind Kind, const QVariant& Current,
                   const QJsonValue& J, const String& Path, const TComponentLookup& Lookup) {
    switch (Kind) {
    case TValueKind::Boolean:
        if (!J.isBool())
            WrongKind(Path, QStringLiteral("true or false"), J);
        return J.toBool();
    case TValueKind::Integer: {
        QVariant V(ReadInteger(P, J, Path));
        // ReadInteger returns a 64-bit number; this gives it the property's own type before it is
        // written.
        V.convert(P.metaType());
        return V;
    }
    case TValueKind::Float:
        if (!J.isDouble())
            WrongKind(Path, QStringLiteral("a number"), J);
        return J.toDouble();
    case TValueKind::Enumeration:
        return ReadEnumeration(P, J, Path);
    case TValueKind::Text: {
        if (!J.isString())
            WrongKind(Path, QStringLiteral("a string"), J);
        QVariant V(J.toString());
        V.convert(P.metaType());
        return V;
    }
    case TValueKind::Record: {
        if (!J.isObject())
            WrongKind(Path,
                      QStringLiteral("an object of %1's properties")
                          .arg(QString::fromLatin1(P.metaType().name())),
                      J);
        // Starts from the current value, so properties absent from the JSON keep what they had:
        // with X 1 and Y 2, an object holding only X 5 gives X 5 and Y 2. The caller then writes
        // the whole record back.
        QVariant V = Current;
        ReadTarget(*P.metaType().metaObject(), TTarget{nullptr, V.data()}, J.toObject(), Path,
                   Lookup);
        return V;
    }
    case TValueKind::Reference:
        return ReadReference(P, J, Path, Lookup);
    // ReadProperty deals with these three before it calls this function. ReadFault does not
    // return, so no value is needed after it.
    case TValueKind::Lines:
    case TValueKind::Collection:
    case TValueKind::None:
        break;
    }
    ReadFault(Path, NoKindMessage(P));
}

void ReadProperty(const QMetaProperty& P, const TTarget& T, const QJsonValue& J, const String& Path,
                  const TComponentLookup& Lookup) {
    // The current value is read first because the kind can depend on the object it holds, and
    // because a record is built on it.
    const QVariant Current = T.Read(P);
    const TValueKind Kind = ValueKindOf(P, Current);
    if (Kind == TValueKind::None)
        ReadFault(Path, NoKindMessage(P));
    // Lines and collections are handled before the check for a setter, since they are filled in
    // place and may well be read-only.
    if (Kind == TValueKind::Lines) {
        ReadLines(dynamic_cast<Platform::TStrings&>(*Platform::ObjectOfVariant(Current)), J, Path);
        return;
    }
    if (Kind == TValueKind::Collection) {
        ReadCollection(dynamic_cast<Platform::TCollection&>(*Platform::ObjectOfVariant(Current)), J,
                       Path, Lookup);
        return;
    }
    if (!P.isWritable())
        ReadFault(Path, QStringLiteral("the property cannot be set"));
    if (!T.Write(P, ReadValue(P, Kind, Current, J, Path, Lookup)))
        ReadFault(Path, QStringLiteral("the value was refused"));
}

QJsonObject WriteTarget(const QMetaObject& M, const TTarget& T, const String& Path,
                        const std::set<QByteArray>& Skipped) {
    QJsonObject Result;
    for (int I = FirstProperty(T.Gadget != nullptr); I < M.propertyCount(); ++I) {
        const QMetaProperty P = M.property(I);
        // A property that is not stored is left out here and refused by ReadTarget, so both sides
        // agree on which names a file may hold.
        if (!P.isReadable() || !P.isStored() || Skipped.count(P.name()))
            continue;
        const QVariant V = T.Read(P);
        // A value without a setter could not be read back, so it is skipped unless its contents
        // are edited in place.
        if (!P.isWritable() && !IsEditedInPlace(ValueKindOf(P, V)))
            continue;
        const String Name = QString::fromLatin1(P.name());
        Result.insert(Name, WriteValue(P, V, Path + QLatin1Char('.') + Name));
    }
    return Result;
}

void ReadTarget(const QMetaObject& M, const TTarget& T, const QJsonObject& Values,
                const String& Path, const TComponentLookup& Lookup) {
    const int First = FirstProperty(T.Gadget != nullptr);
    // All names at this level are checked before any property is set, so a misspelt one changes
    // nothing here. Names inside nested objects are checked only when those are reached.
    for (auto It = Values.begin(); It != Values.end(); ++It) {
        const int Index = M.indexOfProperty(It.key().toLatin1().constData());
        // An unknown name has index -1. For an object the comparison with First also refuses
        // objectName, which lies below it.
        if (Index < First || !M.property(Index).isStored())
            ReadFault(Path + QLatin1Char('.') + It.key(),
                      QStringLiteral("%1 has no property %2")
                          .arg(QString::fromLatin1(M.className()).section(QStringLiteral("::"), -1),
                               It.key()));
    }
    // Properties are set in the order of the class, base class first, whatever the order in the
    // JSON. A setter that relies on an earlier property depends on this.
    for (int I = First; I < M.propertyCount(); ++I) {
        const QMetaProperty P = M.property(I);
        const String Name = QString::fromLatin1(P.name());
        const auto Value = Values.constFind(Name);
        // A name missing from the JSON leaves the property as it is, not reset to a default.
        if (Value == Values.constEnd())
            continue;
        const String PropertyPath = Path + QLatin1Char('.') + Name;
        // A read error already carries the path of the place where it arose, perhaps deep in a
        // nested item, and passes unchanged. Other platform exceptions, such as one thrown by a
        // setter, get this property's path added.
        try {
            ReadProperty(P, T, *Value, PropertyPath, Lookup);
        } catch (const Platform::EReadError&) {
            throw;
        } catch (const Platform::Exception& E) {
            ReadFault(PropertyPath, E.Message());
        }
    }
}

} // namespace

// Marked as not returning, so callers can end a branch with it without returning a value.
[[noreturn]] void ReadFault(const String& Path, const String& What) {
    throw Platform::EReadError(QStringLiteral("%1: %2").arg(Path, What));
}

// The order of the tests matters, since a type may pass several of them; the first match wins.
// Most look only at the declared type, but lines and collections are recognised by the object in
// Value.
TValueKind ValueKindOf(const QMetaProperty& Property, const QVariant& Value) {
    if (Property.isEnumType())
        return TValueKind::Enumeration;
    const QMetaType Type = Property.metaType();
    if (Type.id() == QMetaType::Bool)
        return TValueKind::Boolean;
    if (IsIntegerType(Type.id()))
        return TValueKind::Integer;
    if (Type.id() == QMetaType::Double || Type.id() == QMetaType::Float)
        return TValueKind::Float;
    if (Type.id() == QMetaType::QString)
        return TValueKind::Text;
    // Judged by the actual object, so a property holding a class derived from TStrings still
    // counts as lines. When there is no object, the declared type decides below.
    if (Platform::TObject* Object = Platform::ObjectOfVariant(Value)) {
        if (dynamic_cast<Platform::TStrings*>(Object))
            return TValueKind::Lines;
        if (dynamic_cast<Platform::TCollection*>(Object))
            return TValueKind::Collection;
    }
    if (Type.flags() & QMetaType::PointerToQObject) {
        const QMetaObject* M = Type.metaObject();
        // Only a settable pointer to a component class is a reference. Without a setter it has no
        // kind, and WriteTarget then skips it instead of failing.
        if (M && M->inherits(&Platform::TComponent::staticMetaObject) && Property.isWritable())
            return TValueKind::Reference;
        return TValueKind::None;
    }
    // Tested before the conversion to text, so a value type that also converts to a string is
    // still stored property by property.
    if ((Type.flags() & QMetaType::IsGadget) && Type.metaObject())
        return TValueKind::Record;
    // Both directions are needed, because writing turns the value into a string and reading turns
    // it back. QDate, for one, converts both ways.
    if (QMetaType::canConvert(Type, QMetaType::fromType<QString>()) &&
        QMetaType::canConvert(QMetaType::fromType<QString>(), Type))
        return TValueKind::Text;
    return TValueKind::None;
}

QJsonObject WriteProperties(QObject& Object, const String& Path,
                            const std::set<QByteArray>& Skipped) {
    return WriteTarget(*Object.metaObject(), TTarget{&Object, nullptr}, Path, Skipped);
}

void ReadProperties(QObject& Object, const QJsonObject& Values, const String& Path,
                    const TComponentLookup& Lookup) {
    ReadTarget(*Object.metaObject(), TTarget{&Object, nullptr}, Values, Path, Lookup);
}

} // namespace QV::Ide::Internal
