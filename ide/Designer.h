// The form designer as editors see it: the designed root component, change
// notification, inherited values and the code handlers of events.
#pragma once

#include "platform/core/Classes.h"

#include <QVariant>
#include <set>

namespace QV::Ide {

using Platform::String;

// The designed form's place (Left, Top) is its window's, not a value of the
// design: no file, grid row or undo step holds it.
inline const std::set<QByteArray>& RootPlacement() {
    static const std::set<QByteArray> Names = {"Left", "Top"};
    return Names;
}

class IDesigner {
public:
    virtual ~IDesigner() = default;

    // The designed form.
    virtual Platform::TComponent* GetRoot() const = 0;
    // Marks the designed form as changed; called after an editor changed a component.
    virtual void Modified() = 0;
    // The value the property has on the form this one inherits from; an
    // invalid QVariant when there is none.
    virtual QVariant GetInheritedValue(QObject* Component, const String& PropName) const = 0;

    // Shows Component (a component or a collection item) in the property
    // grid as the designer's selection; a designer without a grid ignores it.
    virtual void SelectComponent(QObject*) {}

    // The code handler bound to a component's event ("OnClick"); empty when
    // none. A designer without handlers binds nothing.
    virtual String GetEventHandler(QObject*, const String&) const { return {}; }
    virtual void SetEventHandler(QObject*, const String&, const String&) {}

    // A property's value typed into the grid a keystroke at a time: each
    // keystroke still reports Modified, and a designer with an undo history
    // makes of the run one step.
    virtual void BeginTyping() {}
    virtual void EndTyping() {}

    // Code handlers of events, by method name.
    virtual bool MethodExists(const String& Name) const = 0;
    virtual void CreateMethod(const String& Name) = 0;
    virtual void ShowMethod(const String& Name) = 0;
};

} // namespace QV::Ide
