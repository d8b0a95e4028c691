/*
 * Keeps HTML texts under names in a collection owned by a component. A new name and an edit of an
 * item's lines both end in the item's Changed call.
 */
#include "library/QVHTMLStorage.h"

namespace QV::Library {

TQVHTMLStorageItem::TQVHTMLStorageItem(Platform::TCollection* ACollection)
    : TCollectionItem(ACollection), FHTML(std::make_unique<TQVHTMLStrings>()) {
    // The item owns the list, so the captured pointer stays valid as long as the list does.
    FHTML->OnChange = [this](Platform::TObject*) { Changed(); };
}

TQVHTMLStorageItem::~TQVHTMLStorageItem() = default;

void TQVHTMLStorageItem::SetName(const String& Value) {
    FName = Value;
    Changed();
}

String TQVHTMLStorageItem::DisplayName() const {
    return FName.isEmpty() ? TCollectionItem::DisplayName() : FName;
}

TQVHTMLStorageItems::TQVHTMLStorageItems(QObject* AOwner)
    : TCollection(TQVHTMLStorageItem::staticMetaObject, AOwner) {}

TQVHTMLStorageItem* TQVHTMLStorageItems::Items(int Index) const {
    // The cast relies on the item class given to TCollection in the constructor.
    return static_cast<TQVHTMLStorageItem*>(TCollection::Items(Index));
}

TQVHTMLStorageItem* TQVHTMLStorageItems::Add() {
    return static_cast<TQVHTMLStorageItem*>(TCollection::Add());
}

TQVHTMLStorageItem* TQVHTMLStorageItems::Find(const String& Name) const {
    // With duplicate names the lowest index wins.
    for (int I = 0; I < Count(); ++I)
        if (Items(I)->Name().compare(Name, Qt::CaseInsensitive) == 0)
            return Items(I);
    return nullptr;
}

TQVHTMLStorage::TQVHTMLStorage(Platform::TComponent* AOwner)
    : TComponent(AOwner), FItems(new TQVHTMLStorageItems(this)) {}

} // namespace QV::Library
