// Collections: an ordered list of items of one item class, owned by the
// collection, that tells its owner whenever an item or the list changes.
#pragma once

#include "platform/core/Classes.h"

#include <functional>
#include <memory>
#include <vector>

namespace Platform {

class TCollection;

// One item of a collection. Items come to life only through TCollection::Add;
// subclasses declare an invokable constructor taking the collection.
class TCollectionItem : public QObject, public TObject {
    Q_OBJECT
public:
    explicit TCollectionItem(TCollection* ACollection) : FCollection(ACollection) {}

    TCollection* Collection() const { return FCollection; }
    int Index() const;
    // The text a list of the items shows; the class name when nothing better.
    virtual String DisplayName() const;

protected:
    // Reports a change of this item's data to the collection.
    void Changed();

private:
    TCollection* FCollection;
};

class TCollection : public QObject, public TObject {
    Q_OBJECT
public:
    // ItemClass is a TCollectionItem subclass with an invokable constructor
    // (TCollection*); AOwner is the component that owns the collection.
    TCollection(const QMetaObject& ItemClass, QObject* AOwner);
    ~TCollection() override;

    const QMetaObject& ItemClass() const { return *FItemClass; }
    QObject* Owner() const { return parent(); }
    int Count() const { return int(FItems.size()); }
    // Raises an error for an index outside 0..Count-1.
    TCollectionItem* Items(int Index) const;
    TCollectionItem* Add();
    void Delete(int Index);
    void Clear();
    void Move(int FromIndex, int ToIndex);
    int IndexOf(const TCollectionItem* Item) const;

    // Runs after every change; Item is the changed item, or nullptr when the
    // list itself changed.
    std::function<void(TCollectionItem* Item)> OnUpdate;

signals:
    // Every change, for those who watch the collection besides its owner
    // (a window that lists the items).
    void Updated(Platform::TCollectionItem* Item);

protected:
    virtual void Update(TCollectionItem* Item);

private:
    friend class TCollectionItem;
    void CheckIndex(int Index) const;

    const QMetaObject* FItemClass;
    std::vector<std::unique_ptr<TCollectionItem>> FItems;
};

} // namespace Platform
