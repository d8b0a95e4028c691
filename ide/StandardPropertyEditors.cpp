/*
 * Turns property values into the text the designer shows and turns typed text back into values.
 * Each editor reads and writes through the accessors it inherits from TPropertyEditor, and its
 * attribute set declares what the property supports. Setters check the text first and throw before
 * they store anything, so a refused entry leaves the property unchanged. Object values are shown
 * by class name only, and a collection opens a separate editor window.
 */
#include "ide/StandardPropertyEditors.h"

#include "ide/CollectionEditor.h"
#include "ide/Designer.h"
#include "platform/core/Collections.h"
#include "platform/core/ObjectMetaType.h"

#include <QMetaEnum>
#include <QRegularExpression>

namespace QV::Ide {
namespace {

// Takes class names as well as pointer type names, hence the trailing '*' is removed first.
// "Platform::TFont*" becomes "Platform::TFont", the last "::" is at 8, and the text from 10 on is
// "TFont".
String WithoutNamespace(QByteArray Name) {
    if (Name.endsWith('*'))
        Name.chop(1);
    const qsizetype Colon = Name.lastIndexOf("::");
    return QString::fromLatin1(Colon < 0 ? Name : Name.mid(Colon + 2)).trimmed();
}

} // namespace

String ClassNameOfValue(const QVariant& Value) {
    // A QObject pointer is named by the run-time class of the object, so a property declared with
    // a base class shows the descendant it holds.
    if (Value.metaType().flags() & QMetaType::PointerToQObject) {
        const QObject* Obj = Value.value<QObject*>();
        return Obj ? QStringLiteral("(%1)").arg(WithoutNamespace(Obj->metaObject()->className()))
                   : String();
    }
    // Other object values are named by the type stored in the variant, once ObjectOfVariant has
    // found an object in it.
    if (!Platform::ObjectOfVariant(Value))
        return String();
    return QStringLiteral("(%1)").arg(WithoutNamespace(Value.metaType().name()));
}

TPropertyAttributes TStringProperty::GetAttributes() const {
    return {paMultiSelect, paRevertable};
}

String TStringProperty::GetValue() const {
    return GetStrValue();
}

void TStringProperty::SetValue(const String& Value) {
    SetStrValue(Value);
}

TPropertyAttributes TCaptionProperty::GetAttributes() const {
    // The set replaces the one from TStringProperty rather than adding to it, so the inherited
    // attributes are listed again beside paAutoUpdate.
    return {paMultiSelect, paAutoUpdate, paRevertable};
}

TPropertyAttributes TIntegerProperty::GetAttributes() const {
    return {paMultiSelect, paRevertable};
}

String TIntegerProperty::GetValue() const {
    // Reads through 64 bits because unsigned and 64-bit properties use this editor too; an
    // unsigned 3000000000 would not fit an int.
    return QString::number(GetVarValue().toLongLong());
}

void TIntegerProperty::SetValue(const String& Value) {
    bool Ok = false;
    // Surrounding spaces are accepted, so " 12 " stores 12. Empty text, "1.5" and numbers outside
    // the range of int leave Ok false.
    const int N = Value.trimmed().toInt(&Ok);
    if (!Ok)
        throw Platform::Exception(QStringLiteral("'%1' is not a valid integer value").arg(Value));
    SetVarValue(N);
}

TPropertyAttributes TEnumProperty::GetAttributes() const {
    return {paMultiSelect, paValueList, paSortList, paRevertable};
}

String TEnumProperty::GetValue() const {
    const QVariant V = GetVarValue();
    // Booleans share this editor but have no QMetaEnum, so every method here handles them before
    // it asks for the enumerator.
    if (V.metaType().id() == QMetaType::Bool)
        return V.toBool() ? QStringLiteral("True") : QStringLiteral("False");
    const QMetaEnum E = GetProperty().enumerator();
    const char* Key = E.valueToKey(V.toInt());
    // A value that matches no member has no key and is shown as its number.
    return Key ? QString::fromLatin1(Key) : QString::number(V.toInt());
}

void TEnumProperty::SetValue(const String& Value) {
    if (GetPropType().id() == QMetaType::Bool) {
        if (Value.compare(QLatin1String("True"), Qt::CaseInsensitive) == 0)
            SetVarValue(true);
        else if (Value.compare(QLatin1String("False"), Qt::CaseInsensitive) == 0)
            SetVarValue(false);
        else
            throw Platform::Exception(QStringLiteral("Invalid property value"));
        return;
    }
    const QMetaEnum E = GetProperty().enumerator();
    bool Ok = false;
    // Member names must match in case, unlike True and False above.
    const int N = E.keyToValue(Value.toLatin1().constData(), &Ok);
    if (!Ok)
        throw Platform::Exception(QStringLiteral("Invalid property value"));
    SetVarValue(N);
}

void TEnumProperty::GetValues(const std::function<void(const String&)>& Proc) const {
    if (GetPropType().id() == QMetaType::Bool) {
        Proc(QStringLiteral("False"));
        Proc(QStringLiteral("True"));
        return;
    }
    const QMetaEnum E = GetProperty().enumerator();
    // Hands the names over in the order of the declaration; the attribute paSortList leaves
    // sorting to the receiver.
    for (int I = 0; I < E.keyCount(); ++I)
        Proc(QString::fromLatin1(E.key(I)));
}

TPropertyAttributes TClassProperty::GetAttributes() const {
    return {paMultiSelect, paSubProperties, paReadOnly};
}

String TClassProperty::GetValue() const {
    return ClassNameOfValue(GetVarValue());
}

TPropertyAttributes TCollectionProperty::GetAttributes() const {
    // Leaves out paMultiSelect, which TClassProperty has: Edit works on the collection of the
    // first component only.
    return {paDialog, paReadOnly};
}

// A descendant overrides this to open another window; Edit asks for the class at each call.
TCollectionEditorClass TCollectionProperty::GetEditorClass() const {
    return TCollectionEditorClass::Of<TCollectionEditor>();
}

void TCollectionProperty::Edit() {
    auto* Collection = dynamic_cast<Platform::TCollection*>(GetOrdValue());
    auto* Component = dynamic_cast<Platform::TComponent*>(GetComponent(0));
    // A failed cast and a null value both end here, so the editor window is opened only with a
    // real collection and a component that owns the property.
    if (!Collection || !Component)
        throw Platform::EInvalidCast(QStringLiteral("Invalid class typecast"));
    ShowCollectionEditorClass(Designer(), GetEditorClass(), Component, Collection, GetName(),
                              {coAdd, coDelete, coMove});
}

TPropertyAttributes TComponentNameProperty::GetAttributes() const {
    // Without paMultiSelect, as one name cannot be given to several components at once.
    return {};
}

void TComponentNameProperty::SetValue(const String& Value) {
    // Built once and reused. "Button1" and "_x" pass; "1Button", "My Button" and empty text are
    // refused.
    static const QRegularExpression Identifier(QStringLiteral("^[A-Za-z_][A-Za-z0-9_]*$"));
    if (!Identifier.match(Value).hasMatch())
        throw Platform::Exception(QStringLiteral("'%1' is not a valid component name").arg(Value));
    const QObject* Self = GetComponent(0);
    // Without a designer the component's parent stands in for the root. When there is neither, the
    // name is stored without a check for duplicates.
    const QObject* Root = Designer() ? Designer()->GetRoot() : Self->parent();
    if (Root) {
        auto Holds = [&](const QObject* C) {
            // The component itself is left out, so changing only the case of its own name, such as
            // "button1" to "Button1", is allowed.
            return C != Self && C->objectName().compare(Value, Qt::CaseInsensitive) == 0;
        };
        // Compares with the root and its direct children; objects nested deeper are not searched.
        if (Holds(Root) || std::any_of(Root->children().begin(), Root->children().end(), Holds))
            throw Platform::Exception(
                QStringLiteral("A component named %1 already exists").arg(Value));
    }
    SetStrValue(Value);
}

} // namespace QV::Ide
