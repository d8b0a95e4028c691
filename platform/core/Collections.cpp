/*
 * Holds items in an ordered vector of owning pointers and creates them through Qt's meta-object
 * system from the class given at construction. Changes to the list and Changed calls from items
 * meet in Update, which runs OnUpdate before it emits Updated. An item's index is searched for,
 * not stored, so it stays right after a Move or Delete.
 */
#include "platform/core/Collections.h"

#include <algorithm>

namespace Platform {

int TCollectionItem::Index() const {
    return FCollection ? FCollection->IndexOf(this) : -1;
}

String TCollectionItem::DisplayName() const {
    return String::fromLatin1(metaObject()->className()).section(QStringLiteral("::"), -1);
}

void TCollectionItem::Changed() {
    if (FCollection)
        FCollection->Update(this);
}

TCollection::TCollection(const QMetaObject& ItemClass, QObject* AOwner)
    : QObject(AOwner), FItemClass(&ItemClass) {}

TCollection::~TCollection() = default;

void TCollection::CheckIndex(int Index) const {
    if (Index < 0 || Index >= Count())
        throw Exception(QStringLiteral("List index out of bounds (%1)").arg(Index));
}

TCollectionItem* TCollection::Items(int Index) const {
    CheckIndex(Index);
    return FItems[std::size_t(Index)].get();
}

TCollectionItem* TCollection::Add() {
    // newInstance gives nullptr when no invokable constructor fits; the cast passes that on, so
    // the throw below covers this case and a wrong class alike.
    QObject* Created = FItemClass->newInstance(Q_ARG(Platform::TCollection*, this));
    auto* Item = qobject_cast<TCollectionItem*>(Created);
    if (!Item) {
        delete Created;
        throw EInvalidCast(QStringLiteral("%1 is not a collection item class")
                               .arg(QString::fromLatin1(FItemClass->className())));
    }
    FItems.emplace_back(Item);
    Update(nullptr);
    return Item;
}

void TCollection::Delete(int Index) {
    CheckIndex(Index);
    // Destroys the item, so pointers to it are dead by the time Update runs.
    FItems.erase(FItems.begin() + Index);
    Update(nullptr);
}

void TCollection::Clear() {
    if (FItems.empty())
        return;
    FItems.clear();
    Update(nullptr);
}

void TCollection::Move(int FromIndex, int ToIndex) {
    CheckIndex(FromIndex);
    CheckIndex(ToIndex);
    auto Item = std::move(FItems[std::size_t(FromIndex)]);
    FItems.erase(FItems.begin() + FromIndex);
    // ToIndex counts in the finished list: moving 0 to 2 in A, B, C first leaves B, C, then gives
    // B, C, A.
    FItems.insert(FItems.begin() + ToIndex, std::move(Item));
    Update(nullptr);
}

int TCollection::IndexOf(const TCollectionItem* Item) const {
    const auto It = std::find_if(FItems.begin(), FItems.end(),
                                 [Item](const auto& P) { return P.get() == Item; });
    return It == FItems.end() ? -1 : int(It - FItems.begin());
}

void TCollection::Update(TCollectionItem* Item) {
    if (OnUpdate)
        OnUpdate(Item);
    emit Updated(Item);
}

} // namespace Platform
