#include "ide/CollectionEditor.h"

#include <QDialog>
#include <QListWidget>
#include <vector>

namespace QV::Ide {
namespace {

std::vector<QPointer<TCollectionEditor>>& OpenEditors() {
    static std::vector<QPointer<TCollectionEditor>> Editors;
    return Editors;
}

} // namespace

TCollectionEditor::TCollectionEditor(Platform::TComponent* AOwner)
    : TForm(AOwner), FItemList(new QListWidget) {
    auto* List = new Platform::TWinControl(this, FItemList);
    List->SetParent(this);
    List->SetAlign(Platform::TAlign::alClient);
    SetClientSize(260, 300);
    Window()->setModal(false);
}

TCollectionEditor::~TCollectionEditor() = default;

void TCollectionEditor::DoClose(Platform::TCloseAction& Action) {
    Action = Platform::TCloseAction::caFree;
}

void TCollectionEditor::SetTarget(IDesigner* ADesigner, Platform::TComponent* AComponent,
                                  Platform::TCollection* ACollection, const String& APropertyName,
                                  TColOptions AOptions) {
    FDesigner = ADesigner;
    FComponent = AComponent;
    FCollection = ACollection;
    FPropertyName = APropertyName;
    FOptions = AOptions;
    SetCaption(QStringLiteral("Editing %1.%2").arg(AComponent->Name(), APropertyName));
    UpdateListbox();
}

void TCollectionEditor::UpdateListbox() {
    FItemList->clear();
    if (!FCollection)
        return;
    for (int I = 0; I < FCollection->Count(); ++I)
        FItemList->addItem(
            QStringLiteral("%1 - %2").arg(I).arg(FCollection->Items(I)->DisplayName()));
}

TCollectionEditor* ShowCollectionEditorClass(IDesigner* ADesigner, TCollectionEditorClass Class,
                                             Platform::TComponent* AComponent,
                                             Platform::TCollection* ACollection,
                                             const String& PropertyName, TColOptions Options) {
    auto& Open = OpenEditors();
    std::erase_if(Open, [](const QPointer<TCollectionEditor>& E) { return E.isNull(); });
    for (const auto& E : Open) {
        if (E->Collection() == ACollection) {
            E->Show();
            return E;
        }
    }
    TCollectionEditor* Editor = Class.Create(nullptr);
    try {
        Editor->SetTarget(ADesigner, AComponent, ACollection, PropertyName, Options);
        Editor->Show();
    } catch (...) {
        delete Editor;
        throw;
    }
    Open.emplace_back(Editor);
    return Editor;
}

} // namespace QV::Ide
