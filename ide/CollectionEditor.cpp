/*
 * Runs the windows that edit a component's collection, keeping a list of open ones so that a
 * collection already being edited gets its window raised instead of a second one. SetTarget binds
 * a new window to its collection before it is shown; from then on the collection's Updated signal
 * rebuilds the rows. Tool bar and keyboard share the same commands, which check the allowed
 * options, change the collection, set the selected row again and finally report the modification
 * to the designer. Selecting a row also selects that item in the designer.
 */
#include "ide/CollectionEditor.h"

#include "ide/Designer.h"

#include <QDialog>
#include <QRegularExpression>
#include <vector>

namespace QV::Ide {
namespace {

using namespace Platform;

// The entries are guarded pointers that turn null when a window frees itself; the lookup and the
// closing function below drop those.
std::vector<QPointer<TCollectionEditor>>& OpenEditors() {
    static std::vector<QPointer<TCollectionEditor>> Editors;
    return Editors;
}

// A row shows an item's name on one line; names that hold markup (a header
// section's HTML caption) show their text without it.
String RowText(const String& Name) {
    // Tags go before the references are decoded, so an escaped &lt;b&gt; survives as the visible
    // text <b>. The ampersand is decoded last: &amp;lt; becomes &lt; and is not decoded a second
    // time.
    static const QRegularExpression Tag(QStringLiteral("<[^>]*>"));
    static const QRegularExpression Space(QStringLiteral("\\s+"));
    String Text = Name;
    Text.remove(Tag);
    Text.replace(QStringLiteral("&lt;"), QStringLiteral("<"))
        .replace(QStringLiteral("&gt;"), QStringLiteral(">"))
        .replace(QStringLiteral("&quot;"), QStringLiteral("\""))
        .replace(QStringLiteral("&nbsp;"), QStringLiteral(" "))
        .replace(QStringLiteral("&amp;"), QStringLiteral("&"));
    return Text.replace(Space, QStringLiteral(" ")).trimmed();
}

TToolButton* MakeButton(TToolBar* Bar, TComponent* Owner, const String& Caption, const String& Hint,
                        std::function<void()> Action) {
    auto* B = new TToolButton(Owner);
    B->SetParent(Bar);
    B->SetCaption(Caption);
    B->SetHint(Hint);
    B->SetShowHint(true);
    B->OnClick = [Action](TObject*) { Action(); };
    return B;
}

} // namespace

// The handlers and the final UpdateButtons use the list and all four buttons, so these must exist
// first. With no collection set yet, every button starts disabled.
TCollectionEditor::TCollectionEditor(TComponent* AOwner) : TForm(AOwner) {
    SetClientSize(300, 320);
    Window()->setModal(false);
    // A tool window of the designer: it stays above the designer's window.
    Window()->setWindowFlag(Qt::Tool);

    ToolBar1 = new TToolBar(this);
    ToolBar1->SetParent(this);
    ToolBar1->SetAlign(TAlign::alTop);
    ToolBar1->SetShowCaptions(true);
    ToolBar1->SetButtonSize(72, 26);
    AddBtn = MakeButton(ToolBar1, this, QStringLiteral("Add"), QStringLiteral("Add New (Ins)"),
                        [this] { AddItem(); });
    DeleteBtn = MakeButton(ToolBar1, this, QStringLiteral("Delete"),
                           QStringLiteral("Delete Selected (Del)"), [this] { DeleteItem(); });
    MoveUpBtn = MakeButton(ToolBar1, this, QStringLiteral("Move Up"),
                           QStringLiteral("Move Selected Up (Ctrl+Up)"), [this] { MoveItem(-1); });
    MoveDownBtn =
        MakeButton(ToolBar1, this, QStringLiteral("Move Down"),
                   QStringLiteral("Move Selected Down (Ctrl+Down)"), [this] { MoveItem(1); });

    ListView1 = new TListView(this);
    ListView1->SetParent(this);
    ListView1->SetAlign(TAlign::alClient);
    ListView1->OnKeyDown = [this](TObject* Sender, quint16& Key, TShiftState Shift) {
        ListView1KeyDown(Sender, Key, Shift);
    };
    ListView1->OnDblClick = [this](TObject* Sender) { ListView1DblClick(Sender); };
    ListView1->OnSelectItem = [this](TObject*) {
        UpdateButtons();
        SelectItem();
    };
    UpdateButtons();
}

// The list goes later, with the form's children; what it reports then must
// not reach this window.
TCollectionEditor::~TCollectionEditor() {
    ListView1->OnSelectItem = nullptr;
    ListView1->OnKeyDown = nullptr;
    ListView1->OnDblClick = nullptr;
}

IDesigner* TCollectionEditor::Designer() const {
    // FDesignerIsObject tells a designer that was a Qt object and is gone, which gives nullptr,
    // from one that never was a Qt object, whose lifetime can't be watched and which is returned
    // as it was set.
    return FDesignerObject.isNull() && FDesignerIsObject ? nullptr : FDesigner;
}

void TCollectionEditor::DoClose(TCloseAction& Action) {
    Action = TCloseAction::caFree;
}

// AComponent and ACollection must not be null, while ADesigner may be. Meant for one call per
// window, since the connections made here add to earlier ones.
void TCollectionEditor::SetTarget(IDesigner* ADesigner, TComponent* AComponent,
                                  TCollection* ACollection, const String& APropertyName,
                                  TColOptions AOptions) {
    FDesigner = ADesigner;
    FDesignerObject = dynamic_cast<QObject*>(ADesigner);
    // Recorded now because the guarded pointer will be null later in both cases.
    FDesignerIsObject = !FDesignerObject.isNull();
    FComponent = AComponent;
    FCollection = ACollection;
    FPropertyName = APropertyName;
    FOptions = AOptions;
    SetCaption(QStringLiteral("Editing %1.%2").arg(AComponent->Name(), APropertyName));
    // The rows follow every change, also those made elsewhere; the window
    // goes with its component, its collection and its form.
    connect(ACollection, &TCollection::Updated, this, [this] { UpdateListbox(); });
    for (QObject* Gone : {static_cast<QObject*>(AComponent), static_cast<QObject*>(ACollection),
                          static_cast<QObject*>(ADesigner ? ADesigner->GetRoot() : nullptr),
                          FDesignerObject.data()})
        if (Gone)
            connect(Gone, &QObject::destroyed, this, [this] { Release(); });
    UpdateListbox();
}

void TCollectionEditor::UpdateListbox() {
    QStringList Rows;
    // A collection that is gone leaves the list empty. The name is filled in last, so a %1 inside
    // it stays literal text.
    if (FCollection)
        for (int I = 0; I < FCollection->Count(); ++I)
            Rows << QStringLiteral("%1 - %2").arg(I).arg(
                RowText(FCollection->Items(I)->DisplayName()));
    ListView1->SetItems(Rows);
    UpdateButtons();
}

// The range check covers both no selection and a list index that no longer fits the collection;
// the commands rely on it before they touch FCollection.
TCollectionItem* TCollectionEditor::SelectedItem() const {
    const int Index = ListView1->ItemIndex();
    if (!FCollection || Index < 0 || Index >= FCollection->Count())
        return nullptr;
    return FCollection->Items(Index);
}

void TCollectionEditor::UpdateButtons() {
    const int Index = ListView1->ItemIndex();
    const int Count = FCollection ? FCollection->Count() : 0;
    // With three items, row 0 can only move down and row 2 only up, because Index < Count - 1
    // fails at 2.
    const bool Selected = Index >= 0 && Index < Count;
    AddBtn->SetEnabled(FCollection && FOptions.Contains(coAdd));
    DeleteBtn->SetEnabled(Selected && FOptions.Contains(coDelete));
    MoveUpBtn->SetEnabled(Selected && Index > 0 && FOptions.Contains(coMove));
    MoveDownBtn->SetEnabled(Selected && Index < Count - 1 && FOptions.Contains(coMove));
}

void TCollectionEditor::SelectItem() {
    IDesigner* D = Designer();
    if (!D)
        return;
    // Without a selected row the designer falls back to the component that owns the collection, so
    // it isn't left on an earlier item.
    if (TCollectionItem* Item = SelectedItem())
        D->SelectComponent(Item);
    else if (FComponent)
        D->SelectComponent(FComponent);
}

// The rows may have moved under an unchanged selected index.
void TCollectionEditor::ShowSelection() {
    UpdateButtons();
    SelectItem();
}

void TCollectionEditor::ChangedHere() {
    if (IDesigner* D = Designer())
        D->Modified();
}

void TCollectionEditor::AddItem() {
    // The options are checked again here because the Insert key calls this without passing through
    // the button's enabled state.
    if (!FCollection || !FOptions.Contains(coAdd))
        return;
    FCollection->Add();
    // The rows are not rebuilt here; that comes through the Updated connection.
    ListView1->SetItemIndex(FCollection->Count() - 1);
    ShowSelection();
    ChangedHere();
}

void TCollectionEditor::DeleteItem() {
    const int Index = ListView1->ItemIndex();
    if (!SelectedItem() || !FOptions.Contains(coDelete))
        return;
    // The property grid must not go on showing the item that goes.
    if (IDesigner* D = Designer(); D && FComponent)
        D->SelectComponent(FComponent);
    FCollection->Delete(Index);
    // Selects the item that moved into the gap, or the new last one: deleting row 2 of three gives
    // min(2, 1) = 1. Deleting the sole item gives -1, no selection, and ShowSelection then shows
    // the component.
    ListView1->SetItemIndex(std::min(Index, FCollection->Count() - 1));
    ShowSelection();
    ChangedHere();
}

// Delta is -1 for up and 1 for down; a move past either end does nothing and reports no
// modification.
void TCollectionEditor::MoveItem(int Delta) {
    const int Index = ListView1->ItemIndex();
    if (!SelectedItem() || !FOptions.Contains(coMove))
        return;
    const int To = Index + Delta;
    if (To < 0 || To >= FCollection->Count())
        return;
    FCollection->Move(Index, To);
    // The selection follows the item, so repeated moves carry the same one along.
    ListView1->SetItemIndex(To);
    ShowSelection();
    ChangedHere();
}

// A recognised key is cleared even when its command was refused, such as Ctrl+Up on the first row.
// Plain Up and Down are left untouched for the list's own navigation.
void TCollectionEditor::ListView1KeyDown(TObject*, quint16& Key, TShiftState Shift) {
    const bool Ctrl = Shift.Contains(ssCtrl);
    if (Key == VK_INSERT && !Ctrl) {
        AddItem();
        Key = 0;
    } else if (Key == VK_DELETE && !Ctrl) {
        DeleteItem();
        Key = 0;
    } else if ((Key == VK_UP || Key == VK_DOWN) && Ctrl) {
        MoveItem(Key == VK_UP ? -1 : 1);
        Key = 0;
    }
}

void TCollectionEditor::ListView1DblClick(TObject*) {
    SelectItem();
}

TCollectionEditor* FindCollectionEditor(const TCollection* ACollection) {
    auto& Open = OpenEditors();
    // Windows closed since the last lookup are removed first, so the loop can dereference every
    // entry.
    std::erase_if(Open, [](const QPointer<TCollectionEditor>& E) { return E.isNull(); });
    for (const auto& E : Open)
        if (E->Collection() == ACollection)
            return E;
    return nullptr;
}

void CloseCollectionEditors(const QObject* Component) {
    std::erase_if(OpenEditors(), [Component](const QPointer<TCollectionEditor>& E) {
        // Dead entries are dropped along the way, and live windows of other components stay.
        if (!E || E->Component() != Component)
            return E.isNull();
        E->Window()->hide();
        E->Release();
        // The entry leaves the list at once, so a later request for this collection opens a new
        // window rather than finding the released one.
        return true;
    });
}

TCollectionEditor* ShowCollectionEditorClass(IDesigner* ADesigner, TCollectionEditorClass Class,
                                             TComponent* AComponent, TCollection* ACollection,
                                             const String& PropertyName, TColOptions Options) {
    // For a window already open, Class, PropertyName and Options are ignored and its first
    // settings stay in force.
    if (TCollectionEditor* E = FindCollectionEditor(ACollection)) {
        E->Show();
        E->Window()->raise();
        E->Window()->activateWindow();
        return E;
    }
    // Created without an owner, so until it is shown a failure has to delete it here; it joins the
    // list only after that succeeded.
    TCollectionEditor* Editor = Class.Create(nullptr);
    try {
        Editor->SetTarget(ADesigner, AComponent, ACollection, PropertyName, Options);
        Editor->Show();
    } catch (...) {
        delete Editor;
        throw;
    }
    OpenEditors().emplace_back(Editor);
    return Editor;
}

} // namespace QV::Ide
