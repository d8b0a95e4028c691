/*
 * Copies property values out of live objects and writes them back, so that an edit can be undone
 * without keeping the objects' internal state. TakeSnapshot reads each property through Capture,
 * SnapshotDifference reduces two snapshots to what changed, and RestoreSnapshot hands either half
 * to Write. Collections make both directions recursive: Capture and ValuesOf call each other on
 * the way out, Write and WriteAll on the way in. Objects are held by QPointer, so one destroyed in
 * between reads as null and is skipped.
 */
#include "ide/DesignSnapshot.h"

#include "platform/core/Collections.h"
#include "platform/core/ObjectMetaType.h"

#include <QMetaProperty>

namespace QV::Ide {
namespace {

QVariantMap ValuesOf(const QObject* Object);

// The flag is tested first so that plain values are never unpacked as object pointers; a null
// pointer or another class gives nullptr.
Platform::TCollection* CollectionOf(const QVariant& V) {
    if (V.metaType().flags() & QMetaType::PointerToQObject)
        return qobject_cast<Platform::TCollection*>(V.value<QObject*>());
    return nullptr;
}

// A value the designer can give back later; an invalid QVariant for one it
// cannot (an object that is neither a string list nor a collection).
QVariant Capture(const QObject* Object, const QMetaProperty& P) {
    const QVariant V = P.read(Object);
    if (Platform::TCollection* Items = CollectionOf(V)) {
        // One map per item, in item order: two items with captions A and B become [{Caption: A},
        // {Caption: B}]. The place in the list is all that identifies an item later.
        QVariantList List;
        for (int I = 0; I < Items->Count(); ++I)
            List << ValuesOf(Items->Items(I));
        return List;
    }
    if (auto* Lines = dynamic_cast<Platform::TStrings*>(Platform::ObjectOfVariant(V)))
        return Lines->Text();
    // Tested after collections and string lists, so that those are captured even from a read-only
    // property: Write changes their contents in place and does not assign the property.
    if (Platform::ObjectOfVariant(V) || !P.isWritable())
        return {};
    return V;
}

QVariantMap ValuesOf(const QObject* Object) {
    QVariantMap Result;
    const QMetaObject* M = Object->metaObject();
    // Starts past QObject's own properties, so an item's objectName is not recorded.
    for (int I = QObject::staticMetaObject.propertyCount(); I < M->propertyCount(); ++I) {
        const QMetaProperty P = M->property(I);
        if (const QVariant V = Capture(Object, P); V.isValid())
            Result.insert(QString::fromLatin1(P.name()), V);
    }
    return Result;
}

void Write(QObject* Object, const QMetaProperty& P, const QVariant& Value);

void WriteAll(QObject* Object, const QVariantMap& Values) {
    const QMetaObject* M = Object->metaObject();
    // A name the object's class does not have is passed over.
    for (auto It = Values.begin(); It != Values.end(); ++It)
        if (const int I = M->indexOfProperty(It.key().toLatin1().constData()); I >= 0)
            Write(Object, M->property(I), It.value());
}

void Write(QObject* Object, const QMetaProperty& P, const QVariant& Value) {
    const QVariant Current = P.read(Object);
    if (Platform::TCollection* Items = CollectionOf(Current)) {
        const QVariantList List = Value.toList();
        // The count is matched at the end of the collection, then every item is rewritten by its
        // place. With three items now and two stored, item 2 is deleted and items 0 and 1 get the
        // stored values. A deleted item comes back as a new object, so pointers to the old one
        // stay dead.
        while (Items->Count() > List.size())
            Items->Delete(Items->Count() - 1);
        while (Items->Count() < List.size())
            Items->Add();
        for (int I = 0; I < Items->Count(); ++I)
            WriteAll(Items->Items(I), List[I].toMap());
        return;
    }
    if (auto* Lines = dynamic_cast<Platform::TStrings*>(Platform::ObjectOfVariant(Current))) {
        if (Lines->Text() != Value.toString())
            Lines->SetText(Value.toString());
        return;
    }
    // An equal value is not written, so its setter does not run; the first redo after an edit
    // relies on this to change nothing.
    if (Current != Value)
        P.write(Object, Value);
}

} // namespace

TSnapshot TakeSnapshot(const std::vector<QObject*>& Objects) {
    TSnapshot Result;
    Result.reserve(Objects.size());
    for (QObject* O : Objects) {
        // An object gets its entry even if no value is captured, which keeps the snapshot parallel
        // to Objects.
        TObjectValues& Entry = Result.emplace_back(TObjectValues{O, {}});
        const QMetaObject* M = O->metaObject();
        for (int I = 0; I < M->propertyCount(); ++I) {
            const QMetaProperty P = M->property(I);
            // Of QObject's own properties only the name is the component's.
            if (I < QObject::staticMetaObject.propertyCount() &&
                QByteArrayView(P.name()) != "objectName")
                continue;
            if (!P.isDesignable())
                continue;
            if (const QVariant V = Capture(O, P); V.isValid())
                Entry.Values.emplace(P.name(), V);
        }
    }
    return Result;
}

TSnapshot TakeSnapshot(const std::vector<QObject*>& Objects, const std::vector<QByteArray>& Names) {
    TSnapshot Result;
    Result.reserve(Objects.size());
    for (QObject* O : Objects) {
        TObjectValues& Entry = Result.emplace_back(TObjectValues{O, {}});
        const QMetaObject* M = O->metaObject();
        for (const QByteArray& Name : Names)
            if (const int I = M->indexOfProperty(Name.constData()); I >= 0)
                Entry.Values.emplace(Name, Capture(O, M->property(I)));
    }
    return Result;
}

// The two results are parallel: entry N of both names the same object and the same properties.
// Width 75 and Caption A before, Width 90 and Caption A after, give {Width: 75} and {Width: 90}.
std::pair<TSnapshot, TSnapshot> SnapshotDifference(const TSnapshot& Before,
                                                   const TSnapshot& After) {
    std::pair<TSnapshot, TSnapshot> Result;
    for (std::size_t Index = 0; Index < Before.size(); ++Index) {
        const TObjectValues& Old = Before[Index];
        // Both are usually taken of the same objects in the same order.
        auto New = Index < After.size() && After[Index].Object == Old.Object
                       ? After.begin() + std::ptrdiff_t(Index)
                       : std::find_if(After.begin(), After.end(), [&](const TObjectValues& V) {
                             return V.Object == Old.Object;
                         });
        // Two destroyed objects both read as null and would match each other, hence the second
        // test.
        if (New == After.end() || !Old.Object)
            continue;
        TObjectValues From{Old.Object, {}};
        TObjectValues To{Old.Object, {}};
        for (const auto& [Name, Value] : New->Values) {
            const auto Was = Old.Values.find(Name);
            // A property without an earlier value is left out, since undo would have nothing to
            // write back.
            if (Was == Old.Values.end() || Was->second == Value)
                continue;
            From.Values.emplace(Name, Was->second);
            To.Values.emplace(Name, Value);
        }
        if (!To.Values.empty()) {
            Result.first.push_back(std::move(From));
            Result.second.push_back(std::move(To));
        }
    }
    return Result;
}

void RestoreSnapshot(const TSnapshot& Snapshot) {
    for (const TObjectValues& Entry : Snapshot) {
        if (!Entry.Object)
            continue;
        const QMetaObject* M = Entry.Object->metaObject();
        for (const auto& [Name, Value] : Entry.Values)
            if (const int I = M->indexOfProperty(Name.constData()); I >= 0)
                Write(Entry.Object, M->property(I), Value);
    }
}

} // namespace QV::Ide
