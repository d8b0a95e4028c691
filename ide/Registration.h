// Registration with the designer: palette pages, hidden properties and the
// bindings of component and property editors, kept in one registry that the
// designer reads.
#pragma once

#include "ide/ComponentEditor.h"
#include "ide/PropertyEditor.h"
#include "platform/core/TypInfo.h"

#include <QMetaObject>
#include <QMetaType>
#include <functional>
#include <initializer_list>
#include <optional>
#include <vector>

namespace QV::Ide {

// Adds the classes to the palette page in the order given. Each class must
// be a component with an invokable constructor taking its owner.
void RegisterComponents(const String& Page, std::initializer_list<const QMetaObject*> Classes);
// Hides the property from the property grid for the class and its descendants.
void UnlistPublishedProperty(const QMetaObject& ComponentClass, const String& PropertyName);
void RegisterComponentEditor(const QMetaObject& ComponentClass, TComponentEditorClass EditorClass);
// No class (nullptr) and an empty name match any component and any property.
void RegisterPropertyEditor(Platform::PTypeInfo PropertyType, const QMetaObject* ComponentClass,
                            const String& PropertyName, TPropertyEditorClass EditorClass);

class TDesignRegistry {
public:
    struct TPaletteEntry {
        String Page;
        const QMetaObject* ComponentClass;
    };

    const std::vector<TPaletteEntry>& Palette() const { return FPalette; }
    std::vector<const QMetaObject*> PaletteClasses(const String& Page) const;
    // The class by its full name, or by its name without namespace.
    const QMetaObject* FindComponentClass(const QByteArray& ClassName) const;

    bool IsUnlisted(const QMetaObject& ComponentClass, const String& PropertyName) const;

    // The editor class of the most derived registered class, the later
    // among equals; TDefaultEditor when none applies.
    TComponentEditorClass ComponentEditorClass(const QMetaObject& ComponentClass) const;
    std::unique_ptr<TComponentEditor> CreateComponentEditor(Platform::TComponent* Component,
                                                            IDesigner* Designer) const;

    // The editor for a property of a component class: the most specific
    // registered binding (closest property type, then closest component
    // class, then a name over any name), the later among equals; else the
    // host's editor for the property's kind; nothing for a kind it cannot edit.
    std::optional<TPropertyEditorClass> PropertyEditorClass(const QMetaObject& ComponentClass,
                                                            const QMetaProperty& Property) const;
    // Whether a registered binding (a package's editor) edits the property,
    // rather than the host's editor for its kind.
    bool HasRegisteredPropertyEditor(const QMetaObject& ComponentClass,
                                     const QMetaProperty& Property) const;

    // Forgets every registration (for tests).
    void Clear();

    // How much has been registered; RollBack forgets what came after, as
    // when the package that registered it goes.
    struct TMark {
        std::size_t Palette, Unlisted, ComponentEditors, PropertyEditors;
    };
    TMark Mark() const;
    void RollBack(const TMark& To);

    // Runs before each registration call takes effect, with the call's name
    // and its first argument; an exception from it fails the call. For the
    // designer's log and for tests.
    std::function<void(const char* Call, const String& Argument)> OnRegistration;

private:
    friend void RegisterComponents(const String&, std::initializer_list<const QMetaObject*>);
    friend void UnlistPublishedProperty(const QMetaObject&, const String&);
    friend void RegisterComponentEditor(const QMetaObject&, TComponentEditorClass);
    friend void RegisterPropertyEditor(Platform::PTypeInfo, const QMetaObject*, const String&,
                                       TPropertyEditorClass);

    std::optional<TPropertyEditorClass>
    RegisteredPropertyEditorClass(const QMetaObject& ComponentClass,
                                  const QMetaProperty& Property) const;

    struct TUnlisted {
        const QMetaObject* ComponentClass;
        String PropertyName;
    };
    struct TComponentEditorBinding {
        const QMetaObject* ComponentClass;
        TComponentEditorClass EditorClass;
    };
    struct TPropertyEditorBinding {
        QMetaType PropertyType;
        const QMetaObject* ComponentClass;
        String PropertyName;
        TPropertyEditorClass EditorClass;
    };

    std::vector<TPaletteEntry> FPalette;
    std::vector<TUnlisted> FUnlisted;
    std::vector<TComponentEditorBinding> FComponentEditors;
    std::vector<TPropertyEditorBinding> FPropertyEditors;
};

TDesignRegistry& DesignRegistry();

} // namespace QV::Ide
