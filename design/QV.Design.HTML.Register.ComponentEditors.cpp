// The component editors: the verbs of the library's components and what a
// double-click on them does.
#include "design/QV.Design.HTML.Register.h"

#include "ide/CollectionEditor.h"
#include "ide/Designer.h"
#include "library/QVHTMLControl.h"
#include "library/QVHTMLHeaderControl.h"
#include "library/QVHTMLStorage.h"

namespace QV::Design::HTML {

using namespace Platform;
using namespace Library;

namespace {

// Both collection windows opened below share this set, so their rows can be added, deleted and
// moved.
const Ide::TColOptions AllColOptions{Ide::coAdd, Ide::coDelete, Ide::coMove};

} // namespace

void TQVHTMLDefaultEditor::Edit() {
    Ide::TDefaultEditor::Edit();
}

// "Edit HTML...", whatever the index.
void TQVHTMLDefaultEditor::ExecuteVerb(int) {
    // Html is a working copy: the control is written and the designer told only after OK, so
    // Cancel leaves the form unmodified.
    IQVHTMLControl& Control = InterfaceCast<IQVHTMLControl>(Component());
    String Html = Control.GetHTMLText();
    if (EditHTML(Html)) {
        Control.SetHTMLText(Html);
        GetDesigner()->Modified();
    }
}

String TQVHTMLDefaultEditor::GetVerb(int) const {
    return QStringLiteral("Edit HTML...");
}

int TQVHTMLDefaultEditor::GetVerbCount() const {
    return 1;
}

void TQVHTMLControlEditor::Edit() {
    // The virtual count and verb 0 decide what a double-click does; for the header control, verb 0
    // is still the inherited HTML edit, not the sections.
    if (GetVerbCount() > 0)
        ExecuteVerb(0);
}

void TQVHTMLHeaderEditor::ExecuteVerb(int Index) {
    // The sections verb is the last index. With one inherited verb the count is 2, so 0 goes to
    // the base class and 1 opens the window; GetVerb must use the same test, or a caption would
    // run the wrong action.
    if (Index != GetVerbCount() - 1) {
        TQVHTMLControlEditor::ExecuteVerb(Index);
        return;
    }
    auto& Header = ObjectCast<TQVHTMLHeaderControl>(Component());
    Ide::ShowCollectionEditorClass(
        GetDesigner(), Ide::TCollectionEditorClass::Of<TQVHTMLHeaderSectionsEditor>(), &Header,
        Header.Sections(), QStringLiteral("Sections"), AllColOptions);
}

String TQVHTMLHeaderEditor::GetVerb(int Index) const {
    if (Index == GetVerbCount() - 1)
        return QStringLiteral("Edit Sections...");
    return TQVHTMLControlEditor::GetVerb(Index);
}

int TQVHTMLHeaderEditor::GetVerbCount() const {
    return TQVHTMLControlEditor::GetVerbCount() + 1;
}

// "Edit Items...", whatever the index.
void TQVHTMLStorageEditor::ExecuteVerb(int) {
    auto& Storage = ObjectCast<TQVHTMLStorage>(Component());
    // Nothing is marked modified here, since the window itself tells the designer when an HTML
    // edit is confirmed.
    Ide::ShowCollectionEditorClass(
        GetDesigner(), Ide::TCollectionEditorClass::Of<TQVHTMLStorageItemsEditor>(), &Storage,
        Storage.GetItems(), QStringLiteral("Items"), AllColOptions);
}

String TQVHTMLStorageEditor::GetVerb(int) const {
    return QStringLiteral("Edit Items...");
}

int TQVHTMLStorageEditor::GetVerbCount() const {
    return 1;
}

} // namespace QV::Design::HTML
