// The themed collection windows of the storage items and the header
// sections, and the property editors that open them.
#include "design/QV.Design.HTML.Register.h"

#include "ide/Designer.h"
#include "library/QVHTMLStorage.h"
#include "library/QVIdeTheming.h"
#include "platform/controls/HeaderControl.h"

namespace QV::Design::HTML {

using namespace Platform;
using namespace Library;

TQVCollectionEditor::TQVCollectionEditor(TComponent* AOwner) : Ide::TCollectionEditor(AOwner) {
    ListView1->OnDblClick = [this](TObject* Sender) { ListDblClick(Sender); };
    ListView1->OnKeyDown = [this](TObject* Sender, quint16& Key, TShiftState Shift) {
        ListKeyDown(Sender, Key, Shift);
    };
}

// The list may outlive this window's part of the object for a moment; it
// must not call handlers of a window that is going.
TQVCollectionEditor::~TQVCollectionEditor() {
    ListView1->OnDblClick = nullptr;
    ListView1->OnKeyDown = nullptr;
}

void TQVCollectionEditor::EditItem(TCollectionItem*) {}

void TQVCollectionEditor::EnableIDETheme() {
    TQVIdeTheming::RegisterFormClass(*metaObject());
}

void TQVCollectionEditor::ListDblClick(TObject*) {
    const int Index = ListView1->ItemIndex();
    if (Index < 0 || !Collection() || Index >= Collection()->Count())
        return;
    EditItem(Collection()->Items(Index));
}

void TQVCollectionEditor::ListKeyDown(TObject* Sender, quint16& Key, TShiftState Shift) {
    if (Key == VK_RETURN && Shift.Contains(ssCtrl)) {
        ListDblClick(Sender);
        return;
    }
    ListView1KeyDown(Sender, Key, Shift);
}

TQVHTMLStorageItemsEditor::TQVHTMLStorageItemsEditor(TComponent* AOwner)
    : TQVCollectionEditor(AOwner) {
    EnableIDETheme();
}

void TQVHTMLStorageItemsEditor::EditItem(TCollectionItem* Item) {
    TQVHTMLStorageItem& StorageItem = ObjectCast<TQVHTMLStorageItem>(Item);
    String Html = StorageItem.HTML()->Text();
    if (EditHTML(Html)) {
        StorageItem.HTML()->SetText(Html);
        if (Ide::IDesigner* D = Designer())
            D->Modified();
    }
}

TQVHTMLHeaderSectionsEditor::TQVHTMLHeaderSectionsEditor(TComponent* AOwner)
    : TQVCollectionEditor(AOwner) {
    EnableIDETheme();
}

void TQVHTMLHeaderSectionsEditor::EditItem(TCollectionItem* Item) {
    THeaderSection& Section = ObjectCast<THeaderSection>(Item);
    String Html = Section.Text();
    if (EditHTML(Html)) {
        Section.SetText(Html);
        if (Ide::IDesigner* D = Designer())
            D->Modified();
    }
}

Ide::TCollectionEditorClass TQVHTMLStorageItemsProperty::GetEditorClass() const {
    return Ide::TCollectionEditorClass::Of<TQVHTMLStorageItemsEditor>();
}

Ide::TCollectionEditorClass TQVHTMLHeaderSectionsProperty::GetEditorClass() const {
    return Ide::TCollectionEditorClass::Of<TQVHTMLHeaderSectionsEditor>();
}

} // namespace QV::Design::HTML
