// A non-visual store of named HTML texts that other controls draw from: a
// collection of items, each holding its HTML as lines.
#pragma once

#include "library/QVHTMLStrings.h"
#include "platform/core/Collections.h"

#include <memory>

namespace QV::Library {

class TQVHTMLStorageItem : public Platform::TCollectionItem {
    Q_OBJECT
    Q_PROPERTY(QString Name READ Name WRITE SetName)
    Q_PROPERTY(QV::Library::TQVHTMLStrings* HTML READ HTML)
public:
    Q_INVOKABLE explicit TQVHTMLStorageItem(Platform::TCollection* ACollection);
    ~TQVHTMLStorageItem() override;

    String Name() const { return FName; }
    void SetName(const String& Value);
    TQVHTMLStrings* HTML() const { return FHTML.get(); }
    String DisplayName() const override;

private:
    String FName;
    std::unique_ptr<TQVHTMLStrings> FHTML;
};

class TQVHTMLStorageItems : public Platform::TCollection {
    Q_OBJECT
public:
    explicit TQVHTMLStorageItems(QObject* AOwner);
    TQVHTMLStorageItem* Items(int Index) const;
    TQVHTMLStorageItem* Add();
    // The item of that name (compared without case), or nullptr.
    TQVHTMLStorageItem* Find(const String& Name) const;
};

class TQVHTMLStorage : public Platform::TComponent {
    Q_OBJECT
    Q_PROPERTY(QV::Library::TQVHTMLStorageItems* Items READ GetItems)
public:
    Q_INVOKABLE explicit TQVHTMLStorage(Platform::TComponent* AOwner);
    TQVHTMLStorageItems* GetItems() const { return FItems; }

private:
    TQVHTMLStorageItems* FItems;
};

} // namespace QV::Library
