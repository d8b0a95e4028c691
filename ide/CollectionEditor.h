// The collection editor: a non-modal design window that lists the items of
// one collection property of a component, one window per collection.
#pragma once

#include "platform/controls/Forms.h"
#include "platform/core/Collections.h"

#include <QPointer>
#include <typeindex>

class QListWidget;

namespace QV::Ide {

using Platform::String;
class IDesigner;

enum TColOption { coAdd, coDelete, coMove };

struct TColOptions {
    quint8 Bits = 0;
    TColOptions(std::initializer_list<TColOption> Members) {
        for (TColOption O : Members)
            Bits |= quint8(1u << O);
    }
    bool Contains(TColOption O) const { return (Bits & (1u << O)) != 0; }
};

class TCollectionEditor : public Platform::TForm {
    Q_OBJECT
public:
    explicit TCollectionEditor(Platform::TComponent* AOwner);
    ~TCollectionEditor() override;

    Platform::TCollection* Collection() const { return FCollection; }
    Platform::TComponent* Component() const { return FComponent; }
    IDesigner* Designer() const { return FDesigner; }
    String PropertyName() const { return FPropertyName; }

    // Called by ShowCollectionEditorClass before the window is shown.
    void SetTarget(IDesigner* ADesigner, Platform::TComponent* AComponent,
                   Platform::TCollection* ACollection, const String& APropertyName,
                   TColOptions AOptions);
    // Refills the item list from the collection.
    virtual void UpdateListbox();
    // The rows shown, in collection order.
    QListWidget* ItemList() const { return FItemList; }

protected:
    // Closing frees the window.
    void DoClose(Platform::TCloseAction& Action) override;

private:
    IDesigner* FDesigner = nullptr;
    Platform::TComponent* FComponent = nullptr;
    QPointer<Platform::TCollection> FCollection;
    String FPropertyName;
    TColOptions FOptions{};
    QListWidget* FItemList;
};

// A collection editor window class as the host creates it.
struct TCollectionEditorClass {
    std::type_index Type;
    TCollectionEditor* (*Create)(Platform::TComponent* AOwner);

    template <class T> static TCollectionEditorClass Of() {
        return {typeid(T),
                [](Platform::TComponent* AOwner) -> TCollectionEditor* { return new T(AOwner); }};
    }
};

// Shows the editor window of that class for the collection, creating it
// when none is open for that collection yet; the window frees itself when closed.
TCollectionEditor* ShowCollectionEditorClass(IDesigner* ADesigner, TCollectionEditorClass Class,
                                             Platform::TComponent* AComponent,
                                             Platform::TCollection* ACollection,
                                             const String& PropertyName, TColOptions Options);

} // namespace QV::Ide
