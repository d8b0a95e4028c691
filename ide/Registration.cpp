/*
 * Keeps the designer's registrations in four append-only lists and answers the lookups made on
 * them. The free Register and Unlist functions report each call through Notify first and only then
 * append to the single registry that DesignRegistry returns. Lookups scan a list from front to
 * back and measure how near a binding is by counting superclass steps, so order of registration
 * decides between equal matches. A property first tries the registered bindings and then falls
 * back on the fixed rules of DefaultPropertyEditorClass. Since the lists grow only at the end,
 * four sizes are enough for Mark and RollBack to undo a run of registrations.
 */
#include "ide/Registration.h"

#include "ide/GraphicsPropertyEditors.h"
#include "ide/StandardPropertyEditors.h"
#include "platform/core/Collections.h"
#include "platform/core/ObjectMetaType.h"

#include <limits>

namespace QV::Ide {
namespace {

// How many steps Derived is below Base; -1 when it does not descend from it.
int InheritanceDistance(const QMetaObject* Derived, const QMetaObject* Base) {
    // Counts superclass links: a class against itself gives 0, against its direct base 1, against
    // its grandparent 2. A null Derived or a null Base gives -1, as the loop never finds a match.
    int Steps = 0;
    for (const QMetaObject* M = Derived; M; M = M->superClass(), ++Steps)
        if (M == Base)
            return Steps;
    return -1;
}

// How far a property's type is from a registered type: 0 when the same,
// the inheritance distance for QObject pointer types, -1 when unrelated.
int TypeDistance(QMetaType PropertyType, QMetaType Registered) {
    if (PropertyType == Registered)
        return 0;
    // Both types must be pointers to QObject classes with a known meta-object. A pointer to a base
    // class registered for a property of a class two levels down gives 2; the reverse gives -1,
    // because the walk only goes upwards.
    const QMetaObject* P = PropertyType.metaObject();
    const QMetaObject* R = Registered.metaObject();
    if ((PropertyType.flags() & QMetaType::PointerToQObject) &&
        (Registered.flags() & QMetaType::PointerToQObject) && P && R)
        return InheritanceDistance(P, R);
    return -1;
}

// Returns a view into the class name held by the meta-object, so nothing is copied. For
// "QV::Ide::TFoo" the last "::" is at 7 and the view starts at 9, giving "TFoo".
QByteArrayView ShortClassName(const QMetaObject& Class) {
    const QByteArrayView Full(Class.className());
    const qsizetype Colons = Full.lastIndexOf("::");
    return Colons < 0 ? Full : Full.sliced(Colons + 2);
}

// The meta-object lists only constructors marked Q_INVOKABLE, and only those of the class itself,
// so a descendant has to declare its own. The parameter type is compared as text and must carry
// the full namespace.
bool HasOwnerConstructor(const QMetaObject& Class) {
    for (int I = 0; I < Class.constructorCount(); ++I) {
        const QMetaMethod C = Class.constructor(I);
        if (C.parameterCount() == 1 && C.parameterTypes().value(0) == "Platform::TComponent*")
            return true;
    }
    return false;
}

// Picks the host's editor by the first rule that fits, so the special cases have to stay ahead of
// the general ones.
std::optional<TPropertyEditorClass> DefaultPropertyEditorClass(const QMetaProperty& Property) {
    const QMetaType Type = Property.metaType();
    // Has to come before the QString case below, which would otherwise give the name a plain
    // string editor without the checks for identifier and uniqueness.
    if (QByteArrayView(Property.name()) == "objectName")
        return TPropertyEditorClass::Of<TComponentNameProperty>();
    if (Type == QMetaType::fromType<Platform::TFont>())
        return TPropertyEditorClass::Of<TFontProperty>();
    // Only the property's name tells a colour from a plain int. The match is case-sensitive:
    // "Color" and "FontColor" get the colour editor, "color" and "ColorCount" the integer editor.
    if (Type.id() == QMetaType::Int && QByteArrayView(Property.name()).endsWith("Color"))
        return TPropertyEditorClass::Of<TColorProperty>();
    if (Property.isEnumType() || Type.id() == QMetaType::Bool)
        return TPropertyEditorClass::Of<TEnumProperty>();
    switch (Type.id()) {
    case QMetaType::QString:
        return TPropertyEditorClass::Of<TStringProperty>();
    case QMetaType::Int:
    case QMetaType::UInt:
    case QMetaType::LongLong:
        return TPropertyEditorClass::Of<TIntegerProperty>();
    default:
        break;
    }
    // A collection is also an object pointer, so it is tested first; any other QObject pointer,
    // even one whose meta-object is not known, gets the class editor.
    if (Type.flags() & QMetaType::PointerToQObject) {
        const QMetaObject* M = Type.metaObject();
        if (M && M->inherits(&Platform::TCollection::staticMetaObject))
            return TPropertyEditorClass::Of<TCollectionProperty>();
        return TPropertyEditorClass::Of<TClassProperty>();
    }
    if (QMetaType::canConvert(Type, QMetaType::fromType<Platform::TObject*>()))
        return TPropertyEditorClass::Of<TClassProperty>();
    // A value edited as text must convert both ways, to be shown and to be stored again. A type
    // that converts only to QString gets no editor from this rule.
    if (QMetaType::canConvert(Type, QMetaType::fromType<QString>()) &&
        QMetaType::canConvert(QMetaType::fromType<QString>(), Type))
        return TPropertyEditorClass::Of<TStringProperty>();
    return std::nullopt;
}

// Callers run this before they change a list, so an exception from the handler leaves the registry
// as it was. Without a handler it does nothing.
void Notify(const char* Call, const String& Argument) {
    if (DesignRegistry().OnRegistration)
        DesignRegistry().OnRegistration(Call, Argument);
}

String ClassName(const QMetaObject* Class) {
    return Class ? QString::fromLatin1(Class->className()).section(QStringLiteral("::"), -1)
                 : String();
}

} // namespace

TDesignRegistry& DesignRegistry() {
    // Created at the first call, so registrations made during the static initialization of other
    // source files find a constructed registry.
    static TDesignRegistry Registry;
    return Registry;
}

void RegisterComponents(const String& Page, std::initializer_list<const QMetaObject*> Classes) {
    auto& R = DesignRegistry();
    Notify("RegisterComponents", Page);
    for (const QMetaObject* C : Classes) {
        // Classes are checked one at a time, so those listed before a refused one are already on
        // the palette when the exception leaves. A caller that wants all or nothing can take a
        // Mark first and roll back to it.
        if (!C || !C->inherits(&Platform::TComponent::staticMetaObject) || !HasOwnerConstructor(*C))
            throw Platform::Exception(
                QStringLiteral("%1 is not a component class that the designer can create")
                    .arg(C ? QString::fromLatin1(C->className()) : QStringLiteral("nil")));
        // A class appears once on the whole palette: registering it again, even for another page,
        // keeps its first entry and page.
        const bool Known = std::any_of(R.FPalette.begin(), R.FPalette.end(),
                                       [C](const auto& E) { return E.ComponentClass == C; });
        if (!Known)
            R.FPalette.push_back({Page, C});
    }
}

void UnlistPublishedProperty(const QMetaObject& ComponentClass, const String& PropertyName) {
    Notify("UnlistPublishedProperty", ClassName(&ComponentClass));
    // The registry keeps the meta-object's address, not a copy, so it must stay valid until the
    // entry is rolled back or cleared. The same goes for the other lists.
    DesignRegistry().FUnlisted.push_back({&ComponentClass, PropertyName});
}

void RegisterComponentEditor(const QMetaObject& ComponentClass, TComponentEditorClass EditorClass) {
    Notify("RegisterComponentEditor", ClassName(&ComponentClass));
    DesignRegistry().FComponentEditors.push_back({&ComponentClass, EditorClass});
}

void RegisterPropertyEditor(QMetaType PropertyType, const QMetaObject* ComponentClass,
                            const String& PropertyName, TPropertyEditorClass EditorClass) {
    Notify("RegisterPropertyEditor", QString::fromLatin1(PropertyType.name()));
    // Checked after Notify, so the handler hears of a refused call too, but no binding is stored.
    if (!PropertyType.isValid())
        throw Platform::Exception(QStringLiteral("Property editor for an unknown property type"));
    DesignRegistry().FPropertyEditors.push_back(
        {PropertyType, ComponentClass, PropertyName, EditorClass});
}

std::vector<const QMetaObject*> TDesignRegistry::PaletteClasses(const String& Page) const {
    std::vector<const QMetaObject*> Result;
    for (const auto& E : FPalette)
        if (E.Page == Page)
            Result.push_back(E.ComponentClass);
    return Result;
}

const QMetaObject* TDesignRegistry::FindComponentClass(const QByteArray& ClassName) const {
    // Full names are tried over the whole palette before short ones, so an exact match wins even
    // when an earlier entry shares the short name. Among equal short names the first registered
    // wins.
    for (const auto& E : FPalette)
        if (ClassName == E.ComponentClass->className())
            return E.ComponentClass;
    // Form files name a class without its namespace.
    for (const auto& E : FPalette)
        if (ClassName == ShortClassName(*E.ComponentClass))
            return E.ComponentClass;
    return nullptr;
}

bool TDesignRegistry::IsUnlisted(const QMetaObject& ComponentClass,
                                 const String& PropertyName) const {
    return std::any_of(FUnlisted.begin(), FUnlisted.end(), [&](const TUnlisted& U) {
        // QMetaObject::inherits also holds for the class itself, so the entry covers the named
        // class and its descendants.
        return ComponentClass.inherits(U.ComponentClass) &&
               U.PropertyName.compare(PropertyName, Qt::CaseInsensitive) == 0;
    });
}

TComponentEditorClass
TDesignRegistry::ComponentEditorClass(const QMetaObject& ComponentClass) const {
    std::optional<TComponentEditorClass> Best;
    int BestDistance = std::numeric_limits<int>::max();
    for (const auto& B : FComponentEditors) {
        const int D = InheritanceDistance(&ComponentClass, B.ComponentClass);
        // Using <= rather than < lets a later registration replace an earlier one at the same
        // distance. With distances 2, 1 and 1 in that order, the third binding is chosen.
        if (D >= 0 && D <= BestDistance) {
            Best = B.EditorClass;
            BestDistance = D;
        }
    }
    return Best.value_or(TComponentEditorClass::Of<TDefaultEditor>());
}

std::unique_ptr<TComponentEditor>
TDesignRegistry::CreateComponentEditor(Platform::TComponent* Component, IDesigner* Designer) const {
    // Looks the editor up by the object's run-time class, so Component must not be null.
    return ComponentEditorClass(*Component->metaObject()).Create(Component, Designer);
}

std::optional<TPropertyEditorClass>
TDesignRegistry::RegisteredPropertyEditorClass(const QMetaObject& ComponentClass,
                                               const QMetaProperty& Property) const {
    // Lower is more specific; a binding without a class or a name ranks
    // below every binding that has one.
    struct TRank {
        int Type;
        int Class;
        int Name;
        // Compares the fields in the order they are declared, so Type outweighs Class and Class
        // outweighs Name; reordering them would change which editor wins. {0, Any, Any} ranks
        // before {1, 0, 0}: an exact type beats a nearer class and a matching name.
        auto operator<=>(const TRank&) const = default;
    };
    constexpr int Any = std::numeric_limits<int>::max();
    std::optional<TPropertyEditorClass> Best;
    TRank BestRank{Any, Any, Any};
    const String Name = QString::fromLatin1(Property.name());
    for (const auto& B : FPropertyEditors) {
        const int T = TypeDistance(Property.metaType(), B.PropertyType);
        if (T < 0)
            continue;
        int C = Any;
        // A binding for a class that the component does not descend from is skipped outright,
        // while one without a class keeps Any and stays a candidate of last resort.
        if (B.ComponentClass) {
            C = InheritanceDistance(&ComponentClass, B.ComponentClass);
            if (C < 0)
                continue;
        }
        int N = Any;
        if (!B.PropertyName.isEmpty()) {
            if (B.PropertyName.compare(Name, Qt::CaseInsensitive) != 0)
                continue;
            N = 0;
        }
        const TRank Rank{T, C, N};
        // Equality counts as better, so the later of two equally specific bindings replaces the
        // earlier.
        if (!Best || Rank <= BestRank) {
            Best = B.EditorClass;
            BestRank = Rank;
        }
    }
    return Best;
}

std::optional<TPropertyEditorClass>
TDesignRegistry::PropertyEditorClass(const QMetaObject& ComponentClass,
                                     const QMetaProperty& Property) const {
    if (auto Registered = RegisteredPropertyEditorClass(ComponentClass, Property))
        return Registered;
    return DefaultPropertyEditorClass(Property);
}

bool TDesignRegistry::HasRegisteredPropertyEditor(const QMetaObject& ComponentClass,
                                                  const QMetaProperty& Property) const {
    return RegisteredPropertyEditorClass(ComponentClass, Property).has_value();
}

TDesignRegistry::TMark TDesignRegistry::Mark() const {
    return {FPalette.size(), FUnlisted.size(), FComponentEditors.size(), FPropertyEditors.size()};
}

// Marks nest: going back to an older mark also drops everything registered since by others. A list
// already shorter than its mark, as after Clear, is left alone.
void TDesignRegistry::RollBack(const TMark& To) {
    const auto Truncate = [](auto& List, std::size_t Size) {
        if (List.size() > Size)
            List.erase(List.begin() + std::ptrdiff_t(Size), List.end());
    };
    Truncate(FPalette, To.Palette);
    Truncate(FUnlisted, To.Unlisted);
    Truncate(FComponentEditors, To.ComponentEditors);
    Truncate(FPropertyEditors, To.PropertyEditors);
}

// Empties the lists only; the OnRegistration handler stays installed.
void TDesignRegistry::Clear() {
    FPalette.clear();
    FUnlisted.clear();
    FComponentEditors.clear();
    FPropertyEditors.clear();
}

} // namespace QV::Ide
