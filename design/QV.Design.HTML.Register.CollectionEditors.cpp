// The themed collection windows of the storage items and the header
// sections, and the property editors that open them.
#include "design/QV.Design.HTML.Register.h"

#include "ide/Designer.h"
#include "library/QVHTMLStorage.h"
#include "library/QVIdeTheming.h"
#include "platform/controls/Dialogs.h"
#include "platform/controls/HeaderControl.h"

namespace QV::Design::HTML {

using namespace Platform;
using namespace Library;

TQVCollectionEditor::TQVCollectionEditor(TComponent* AOwner) : Ide::TCollectionEditor(AOwner) {
    ListView1->OnDblClick = [this](TObject* Sender) { ListDblClick(Sender); };
    ListView1->OnKeyDown = [this](TObject* Sender, quint16& Key, TShiftState Shift) {
        ListKeyDown(Sender, Key, Shift);
    };
    EditAllBtn = new TToolButton(this);
    EditAllBtn->SetParent(ToolBar1);
    EditAllBtn->SetCaption(QStringLiteral("Edit All as HTML..."));
    EditAllBtn->SetHint(
        QStringLiteral("Edit all items as one HTML text, each after its <!-- item: N --> line; "
                       "remove a line to delete its item, copy one to add an item"));
    EditAllBtn->SetShowHint(true);
    EditAllBtn->OnClick = [this](TObject*) { EditAllAsHTML(); };
    // Room for the tool bar's buttons with their captions.
    SetClientWidth(std::max(ClientWidth(), 440));
}

// The list may outlive this window's part of the object for a moment; it
// must not call handlers of a window that is going.
TQVCollectionEditor::~TQVCollectionEditor() {
    ListView1->OnDblClick = nullptr;
    ListView1->OnKeyDown = nullptr;
    EditAllBtn->OnClick = nullptr;
}

String TQVCollectionEditor::ItemHTML(TCollectionItem*) const {
    return {};
}

void TQVCollectionEditor::SetItemHTML(TCollectionItem*, const String&) {}

void TQVCollectionEditor::EditItem(TCollectionItem*) {}

// The item's HTML is read first, so that an item of another class raises
// before any dialog opens.
void TQVCollectionEditor::EditItemHTML(TCollectionItem* Item) {
    String Html = ItemHTML(Item);
    if (EditHTML(Html)) {
        SetItemHTML(Item, Html);
        if (Ide::IDesigner* D = Designer())
            D->Modified();
    }
}

void TQVCollectionEditor::EditAllAsHTML() {
    TCollection* Items = Collection();
    if (!Items)
        return;
    QStringList Html;
    for (int I = 0; I < Items->Count(); ++I)
        Html << ItemHTML(Items->Items(I));
    if (const std::optional<int> Item = ItemWithSeparatorLine(Html)) {
        MessageDlg(QStringLiteral("Item %1 holds a line that reads as an item separator "
                                  "(\"<!-- item\"), so the items cannot be edited as one "
                                  "text. Edit that item on its own.")
                       .arg(*Item),
                   {TMsgDlgBtn::mbOK});
        return;
    }
    const String Joined = JoinItems(Html);
    String Text = Joined;
    // A refused text opens again, so that the person can mend it; Cancel
    // then leaves the items as they were.
    while (EditHTML(Text) && Text != Joined) {
        const TItemsDocumentSplit Split = SplitItems(Text, int(Html.size()));
        if (Split.ErrorLine == 0) {
            ApplyItems(Split.Parts);
            return;
        }
        MessageDlg(QStringLiteral("Line %1: %2. Nothing was changed; the text opens again to be "
                                  "mended.")
                       .arg(Split.ErrorLine)
                       .arg(Split.Error),
                   {TMsgDlgBtn::mbOK});
        if (!Collection())
            return;
    }
}

void TQVCollectionEditor::ApplyItems(const std::vector<TItemsDocumentPart>& Parts) {
    TCollection* Items = Collection();
    if (!Items)
        return;
    std::vector<TCollectionItem*> Originals;
    for (int I = 0; I < Items->Count(); ++I)
        Originals.push_back(Items->Items(I));
    std::vector<bool> Kept(Originals.size(), false);
    for (const TItemsDocumentPart& Part : Parts)
        if (Part.Original >= 0)
            Kept[std::size_t(Part.Original)] = true;
    bool Changed = false;
    Ide::IDesigner* D = Designer();
    for (std::size_t I = Originals.size(); I-- > 0;) {
        if (Kept[I])
            continue;
        // The property grid must not go on showing an item that goes.
        if (D && Component())
            D->SelectComponent(Component());
        Items->Delete(Items->IndexOf(Originals[I]));
        Changed = true;
    }
    for (int Place = 0; Place < int(Parts.size()); ++Place) {
        const TItemsDocumentPart& Part = Parts[std::size_t(Place)];
        TCollectionItem* Item =
            Part.Original >= 0 ? Originals[std::size_t(Part.Original)] : Items->Add();
        if (const int At = Items->IndexOf(Item); At != Place) {
            Items->Move(At, Place);
            Changed = true;
        }
        // The editor may give the text other line ends; an item whose text
        // reads the same is left as it is.
        if (Part.Original < 0 || ItemHTML(Item) != Part.Html) {
            SetItemHTML(Item, Part.Html);
            Changed = true;
        }
    }
    if (Changed && D)
        D->Modified();
}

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
    EditItemHTML(Item);
}

String TQVHTMLStorageItemsEditor::ItemHTML(TCollectionItem* Item) const {
    return ObjectCast<TQVHTMLStorageItem>(Item).HTML()->Text();
}

void TQVHTMLStorageItemsEditor::SetItemHTML(TCollectionItem* Item, const String& Html) {
    ObjectCast<TQVHTMLStorageItem>(Item).HTML()->SetText(Html);
}

TQVHTMLHeaderSectionsEditor::TQVHTMLHeaderSectionsEditor(TComponent* AOwner)
    : TQVCollectionEditor(AOwner) {
    EnableIDETheme();
}

void TQVHTMLHeaderSectionsEditor::EditItem(TCollectionItem* Item) {
    EditItemHTML(Item);
}

String TQVHTMLHeaderSectionsEditor::ItemHTML(TCollectionItem* Item) const {
    return ObjectCast<THeaderSection>(Item).Text();
}

void TQVHTMLHeaderSectionsEditor::SetItemHTML(TCollectionItem* Item, const String& Html) {
    ObjectCast<THeaderSection>(Item).SetText(Html);
}

Ide::TCollectionEditorClass TQVHTMLStorageItemsProperty::GetEditorClass() const {
    return Ide::TCollectionEditorClass::Of<TQVHTMLStorageItemsEditor>();
}

Ide::TCollectionEditorClass TQVHTMLHeaderSectionsProperty::GetEditorClass() const {
    return Ide::TCollectionEditorClass::Of<TQVHTMLHeaderSectionsEditor>();
}

} // namespace QV::Design::HTML
