// The collection editor: a non-modal tool window that lists the items of one
// collection property of a component, one window per collection, with a tool
// bar that adds, deletes and moves items.
#pragma once

#include "platform/controls/ComCtrls.h"
#include "platform/controls/Forms.h"
#include "platform/controls/ListView.h"
#include "platform/core/Collections.h"

#include <QPointer>
#include <typeindex>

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
    // The designer of the collection's form; nullptr once it is gone.
    IDesigner* Designer() const;
    String PropertyName() const { return FPropertyName; }

    // Called by ShowCollectionEditorClass before the window is shown.
    void SetTarget(IDesigner* ADesigner, Platform::TComponent* AComponent,
                   Platform::TCollection* ACollection, const String& APropertyName,
                   TColOptions AOptions);
    // Brings the rows in line with the collection.
    virtual void UpdateListbox();

    // The item list's own key handler: Insert adds, Delete deletes,
    // Ctrl+Up and Ctrl+Down move the selected item.
    void ListView1KeyDown(Platform::TObject* Sender, quint16& Key, Platform::TShiftState Shift);
    // The item list's own double-click handler: shows the item's properties.
    void ListView1DblClick(Platform::TObject* Sender);

    // The tool bar's commands on the selected item.
    void AddItem();
    void DeleteItem();
    void MoveItem(int Delta);

    Platform::TToolBar* ToolBar1;
    Platform::TToolButton* AddBtn;
    Platform::TToolButton* DeleteBtn;
    Platform::TToolButton* MoveUpBtn;
    Platform::TToolButton* MoveDownBtn;
    // One row per item, in collection order.
    Platform::TListView* ListView1;

protected:
    // Closing frees the window.
    void DoClose(Platform::TCloseAction& Action) override;

private:
    void UpdateButtons();
    void SelectItem();
    void ShowSelection();
    // The selected row's item, nullptr when none.
    Platform::TCollectionItem* SelectedItem() const;
    void ChangedHere();

    IDesigner* FDesigner = nullptr;
    // A designer that is a Qt object is watched, so that a window that
    // outlives it never calls it.
    QPointer<QObject> FDesignerObject;
    bool FDesignerIsObject = false;
    QPointer<Platform::TComponent> FComponent;
    QPointer<Platform::TCollection> FCollection;
    String FPropertyName;
    TColOptions FOptions{};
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
// when none is open for that collection yet and bringing it to the front
// otherwise; the window frees itself when closed, and when its component or
// its form goes away.
TCollectionEditor* ShowCollectionEditorClass(IDesigner* ADesigner, TCollectionEditorClass Class,
                                             Platform::TComponent* AComponent,
                                             Platform::TCollection* ACollection,
                                             const String& PropertyName, TColOptions Options);

// The open window of a collection, nullptr when none.
TCollectionEditor* FindCollectionEditor(const Platform::TCollection* ACollection);
// Closes the windows of Component's collections: the designer calls it when
// it takes the component off the form, which does not free it (undo may put
// it back).
void CloseCollectionEditors(const QObject* Component);

} // namespace QV::Ide
