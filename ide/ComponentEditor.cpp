/*
 * Turns a double-click into an action: the base editor runs verb 0 if a subclass offers verbs,
 * while the default editor finds or composes a handler name, creates the method if it is missing,
 * binds it and shows it.
 */
#include "ide/ComponentEditor.h"

#include "ide/Designer.h"

namespace QV::Ide {

TComponentEditor::TComponentEditor(Platform::TComponent* AComponent, IDesigner* ADesigner)
    : FComponent(AComponent), FDesigner(ADesigner) {}

TComponentEditor::~TComponentEditor() = default;

void TComponentEditor::Edit() {
    if (GetVerbCount() > 0)
        ExecuteVerb(0);
}

void TComponentEditor::ExecuteVerb(int) {}

String TComponentEditor::GetVerb(int) const {
    return String();
}

int TComponentEditor::GetVerbCount() const {
    return 0;
}

String TDefaultEditor::DefaultEventHandlerName() const {
    return Component()->Name() + QStringLiteral("Click");
}

void TDefaultEditor::Edit() {
    IDesigner* D = GetDesigner();
    if (!D)
        return;
    // A handler already bound to the event keeps its name.
    String Name = D->GetEventHandler(Component(), DefaultEventName());
    if (Name.isEmpty())
        Name = DefaultEventHandlerName();
    if (!D->MethodExists(Name))
        D->CreateMethod(Name);
    // Binding straight after CreateMethod lets TFormDesigner merge both into one undo step.
    D->SetEventHandler(Component(), DefaultEventName(), Name);
    D->ShowMethod(Name);
}

} // namespace QV::Ide
