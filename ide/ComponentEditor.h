// Component editors: what the designer runs when a component is
// double-clicked, and the verbs of its context menu.
#pragma once

#include "platform/core/Classes.h"

#include <memory>
#include <typeindex>

namespace QV::Ide {

using Platform::String;
class IDesigner;

class TComponentEditor {
public:
    TComponentEditor(Platform::TComponent* AComponent, IDesigner* ADesigner);
    virtual ~TComponentEditor();

    // A double-click: runs verb 0 when there is one.
    virtual void Edit();
    virtual void ExecuteVerb(int Index);
    virtual String GetVerb(int Index) const;
    virtual int GetVerbCount() const;

    Platform::TComponent* Component() const { return FComponent; }
    IDesigner* GetDesigner() const { return FDesigner; }

private:
    Platform::TComponent* FComponent;
    IDesigner* FDesigner;
};

// The editor of components without one of their own: a double-click opens
// the code handler of the component's default event, creating it if needed.
class TDefaultEditor : public TComponentEditor {
public:
    using TComponentEditor::TComponentEditor;
    void Edit() override;
    // The component's default event.
    static String DefaultEventName() { return QStringLiteral("OnClick"); }
    // The handler name of the default event ("Button1Click").
    String DefaultEventHandlerName() const;
};

struct TComponentEditorClass {
    std::type_index Type;
    std::unique_ptr<TComponentEditor> (*Create)(Platform::TComponent*, IDesigner*);

    template <class T> static TComponentEditorClass Of() {
        return {typeid(T),
                [](Platform::TComponent* C, IDesigner* D) -> std::unique_ptr<TComponentEditor> {
                    return std::make_unique<T>(C, D);
                }};
    }
    bool operator==(const TComponentEditorClass& Other) const { return Type == Other.Type; }
};

} // namespace QV::Ide
