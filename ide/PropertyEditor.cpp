/*
 * Gives property editors their shared base: one named Qt property is read from the first selected
 * component and written to all of them. Initialize must run first, since the other methods work on
 * the components and the name it stores. GetProperty finds the property on each component, and the
 * read and write helpers build on it. SetVarValue and Revert end in Modified, which counts the
 * notification and passes it to the designer.
 */
#include "ide/PropertyEditor.h"

#include "ide/Designer.h"
#include "platform/core/ObjectMetaType.h"

namespace QV::Ide {

TPropertyEditor::~TPropertyEditor() = default;

void TPropertyEditor::Initialize(IDesigner* ADesigner, std::vector<QObject*> AComponents,
                                 const QByteArray& APropName) {
    FDesigner = ADesigner;
    FComponents = std::move(AComponents);
    FPropName = APropName;
}

QMetaProperty TPropertyEditor::GetProperty(int Index) const {
    const QObject* C = GetComponent(Index);
    // The index is looked up in each component's own class, because the same name can sit at
    // different indexes in different classes.
    const int I = C->metaObject()->indexOfProperty(FPropName.constData());
    if (I < 0)
        throw Platform::Exception(
            QStringLiteral("Property %1 does not exist").arg(QString::fromLatin1(FPropName)));
    return C->metaObject()->property(I);
}

void TPropertyEditor::Edit() {}

TPropertyAttributes TPropertyEditor::GetAttributes() const {
    return {paMultiSelect, paRevertable};
}

String TPropertyEditor::GetValue() const {
    return QStringLiteral("(unknown)");
}

void TPropertyEditor::SetValue(const String&) {}

void TPropertyEditor::GetValues(const std::function<void(const String&)>&) const {}

// One component gives true without a comparison; with no components the first read throws from
// at(0).
bool TPropertyEditor::AllEqual() const {
    const QVariant First = GetVarValue(0);
    for (int I = 1; I < PropCount(); ++I)
        if (GetVarValue(I) != First)
            return false;
    return true;
}

String TPropertyEditor::GetName() const {
    return QString::fromLatin1(FPropName);
}

QVariant TPropertyEditor::GetVarValue(int Index) const {
    return GetProperty(Index).read(GetComponent(Index));
}

Platform::TObject* TPropertyEditor::GetOrdValue() const {
    return Platform::ObjectOfVariant(GetVarValue());
}

String TPropertyEditor::GetStrValue() const {
    return GetVarValue().toString();
}

// Qt converts the text on writing: "12" reaches an int property as 12, while "abc" makes the write
// fail and SetVarValue raise.
void TPropertyEditor::SetStrValue(const String& Value) {
    SetVarValue(Value);
}

void TPropertyEditor::SetVarValue(const QVariant& Value) {
    std::vector<QVariant> Old;
    Old.reserve(FComponents.size());
    try {
        for (int I = 0; I < PropCount(); ++I) {
            const QMetaProperty P = GetProperty(I);
            // Saved before the write, so a component that refuses is restored too: when the second
            // of three fails, Old holds two values and the third was never touched.
            Old.push_back(P.read(GetComponent(I)));
            if (!P.write(GetComponent(I), Value))
                throw Platform::EInvalidCast(
                    QStringLiteral("Invalid property value for %1").arg(GetName()));
        }
    } catch (...) {
        for (std::size_t I = 0; I < Old.size(); ++I) {
            try {
                GetProperty(int(I)).write(GetComponent(int(I)), Old[I]);
            } catch (...) {
                // Restoring is best effort; the first error is the one reported.
            }
        }
        throw;
    }
    Modified();
}

void TPropertyEditor::Modified() {
    if (!FDesigner)
        return;
    ++FNotifications;
    FDesigner->Modified();
}

bool TPropertyEditor::CanRevert() const {
    return FDesigner && PropCount() > 0 &&
           FDesigner->GetInheritedValue(GetComponent(0), QString::fromLatin1(FPropName)).isValid();
}

void TPropertyEditor::Revert() {
    if (!FDesigner)
        return;
    // All inherited values are read before the first write, so no write can alter one still to be
    // read. Components without an inherited value keep their own.
    std::vector<QVariant> Values;
    for (int I = 0; I < PropCount(); ++I)
        Values.push_back(
            FDesigner->GetInheritedValue(GetComponent(I), QString::fromLatin1(FPropName)));
    for (int I = 0; I < PropCount(); ++I)
        if (Values[std::size_t(I)].isValid())
            GetProperty(I).write(GetComponent(I), Values[std::size_t(I)]);
    Modified();
}

} // namespace QV::Ide
