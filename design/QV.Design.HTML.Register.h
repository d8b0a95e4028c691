// The package's registration with the designer, the modal HTML editing round
// trip, the property editors for the library's HTML-typed properties and
// collections, the component editors and the themed collection windows.
#pragma once

#include "design/QV.Design.HTML.ItemsDocument.h"
#include "ide/ComponentEditor.h"
#include "ide/StandardPropertyEditors.h"
#include "platform/core/SysUtils.h"

namespace QV::Design::HTML {

using Platform::String;

// Runs the HTML source editor on Text. True when the user confirmed; Text
// then holds the edited text, else it is unchanged.
bool EditHTML(String& Text);

// The editor of every HTML string-list property.
class TQVHTMLStringsProperty : public Ide::TClassProperty {
public:
    void Edit() override;
    Ide::TPropertyAttributes GetAttributes() const override;
};

// The editor of every HTML caption property.
class TQVHTMLCaptionProperty : public Ide::TCaptionProperty {
public:
    void Edit() override;
    Ide::TPropertyAttributes GetAttributes() const override;
};

// The verb "Edit HTML..." on any component with the HTML-control interface;
// a double-click opens the code handler of the component's default event.
class TQVHTMLDefaultEditor : public Ide::TDefaultEditor {
public:
    using Ide::TDefaultEditor::TDefaultEditor;
    void Edit() override;
    void ExecuteVerb(int Index) override;
    String GetVerb(int Index) const override;
    int GetVerbCount() const override;
};

// As the default editor, but a double-click edits the HTML.
class TQVHTMLControlEditor : public TQVHTMLDefaultEditor {
public:
    using TQVHTMLDefaultEditor::TQVHTMLDefaultEditor;
    void Edit() override;
};

// The HTML header control: "Edit HTML..." and, last, "Edit Sections...".
class TQVHTMLHeaderEditor : public TQVHTMLControlEditor {
public:
    using TQVHTMLControlEditor::TQVHTMLControlEditor;
    void ExecuteVerb(int Index) override;
    String GetVerb(int Index) const override;
    int GetVerbCount() const override;
};

// The storage component: "Edit Items..." opens its item window.
class TQVHTMLStorageEditor : public Ide::TComponentEditor {
public:
    using Ide::TComponentEditor::TComponentEditor;
    void ExecuteVerb(int Index) override;
    String GetVerb(int Index) const override;
    int GetVerbCount() const override;
};

// The host's collection window, themed by the IDE, in which a double-click
// or Ctrl+Enter on a row edits that item's HTML, and the tool button "Edit
// All as HTML..." edits all items as one document. Each window class
// calls EnableIDETheme in its own constructor, where its class is known.
class TQVCollectionEditor : public Ide::TCollectionEditor {
    Q_OBJECT
public:
    explicit TQVCollectionEditor(Platform::TComponent* AOwner);
    ~TQVCollectionEditor() override;

    // Edits one item of the collection; this class edits nothing.
    virtual void EditItem(Platform::TCollectionItem* Item);
    // Edits every item in one HTML dialog, each after its separator line;
    // OK writes the changed, removed and added items as one change. A text
    // whose separators are damaged is refused with the line, and opens
    // again.
    void EditAllAsHTML();

    Platform::TToolButton* EditAllBtn;

    void EnableIDETheme();
    void ListDblClick(Platform::TObject* Sender);
    void ListKeyDown(Platform::TObject* Sender, quint16& Key, Platform::TShiftState Shift);

protected:
    // The HTML an item holds; this class knows of none.
    virtual String ItemHTML(Platform::TCollectionItem* Item) const;
    virtual void SetItemHTML(Platform::TCollectionItem* Item, const String& Html);
    // Edits an item's HTML in the HTML dialog and tells the designer when
    // it was confirmed.
    void EditItemHTML(Platform::TCollectionItem* Item);

private:
    // Brings the collection to Parts: kept items in their new places with
    // their new HTML, added ones, and none of the others.
    void ApplyItems(const std::vector<TItemsDocumentPart>& Parts);
};

// Edits the whole HTML of a storage item.
class TQVHTMLStorageItemsEditor : public TQVCollectionEditor {
    Q_OBJECT
public:
    explicit TQVHTMLStorageItemsEditor(Platform::TComponent* AOwner);
    void EditItem(Platform::TCollectionItem* Item) override;

protected:
    String ItemHTML(Platform::TCollectionItem* Item) const override;
    void SetItemHTML(Platform::TCollectionItem* Item, const String& Html) override;
};

// Edits the HTML caption of a header section.
class TQVHTMLHeaderSectionsEditor : public TQVCollectionEditor {
    Q_OBJECT
public:
    explicit TQVHTMLHeaderSectionsEditor(Platform::TComponent* AOwner);
    void EditItem(Platform::TCollectionItem* Item) override;

protected:
    String ItemHTML(Platform::TCollectionItem* Item) const override;
    void SetItemHTML(Platform::TCollectionItem* Item, const String& Html) override;
};

// The storage's "Items" in the property grid: the storage item window.
class TQVHTMLStorageItemsProperty : public Ide::TCollectionProperty {
public:
    Ide::TCollectionEditorClass GetEditorClass() const override;
};

// The header control's "Sections" in the property grid: the section window.
class TQVHTMLHeaderSectionsProperty : public Ide::TCollectionProperty {
public:
    Ide::TCollectionEditorClass GetEditorClass() const override;
};

// Announces the components and editors to the designer; called once.
void Register();

} // namespace QV::Design::HTML
