// The base of every property editor: one published property of the selected
// components, read from the first and written to all, with the attributes
// that tell the property grid how to offer it.
#pragma once

#include "ide/PropertyAttributes.h"
#include "platform/core/Classes.h"

#include <QMetaProperty>
#include <QVariant>
#include <functional>
#include <memory>
#include <typeindex>
#include <vector>

namespace QV::Ide {

using Platform::String;
class IDesigner;

class TPropertyEditor {
public:
    virtual ~TPropertyEditor();

    // Called by the host once, before any other operation. PropName is the
    // Qt property's name on every component.
    void Initialize(IDesigner* ADesigner, std::vector<QObject*> AComponents,
                    const QByteArray& APropName);

    // The dialog button or a double-click; the base does nothing.
    virtual void Edit();
    virtual TPropertyAttributes GetAttributes() const;
    // The inline text of the value.
    virtual String GetValue() const;
    // Applies inline text; the base ignores it.
    virtual void SetValue(const String& Value);
    // The values a value list offers.
    virtual void GetValues(const std::function<void(const String&)>& Proc) const;
    // Whether every selected component holds the same value.
    virtual bool AllEqual() const;
    // The name the property grid shows.
    virtual String GetName() const;

    // Whether the designer knows an inherited value for the first component.
    bool CanRevert() const;
    // Writes the inherited values and notifies the designer.
    void Revert();

    IDesigner* Designer() const { return FDesigner; }
    // How often this editor has told the designer of a change, so that the
    // host adds no second notification of its own.
    int Notifications() const { return FNotifications; }
    int PropCount() const { return int(FComponents.size()); }
    QObject* GetComponent(int Index) const { return FComponents.at(std::size_t(Index)); }
    QMetaProperty GetProperty(int Index = 0) const;
    QMetaType GetPropType() const { return GetProperty().metaType(); }

protected:
    TPropertyEditor() = default;

    // The object value of the first selected component's property (nullptr
    // when the value is no object).
    Platform::TObject* GetOrdValue() const;
    String GetStrValue() const;
    // Writes to every selected component's property, then notifies the designer.
    void SetStrValue(const String& Value);
    QVariant GetVarValue(int Index = 0) const;
    // Writes Value to every selected component; when a component refuses or
    // raises, those already written get their old values back and the error
    // propagates without a notification.
    void SetVarValue(const QVariant& Value);
    void Modified();

private:
    IDesigner* FDesigner = nullptr;
    std::vector<QObject*> FComponents;
    QByteArray FPropName;
    int FNotifications = 0;
};

// An editor class as the host registers and creates it.
struct TPropertyEditorClass {
    std::type_index Type;
    std::unique_ptr<TPropertyEditor> (*Create)();

    template <class T> static TPropertyEditorClass Of() {
        return {typeid(T),
                []() -> std::unique_ptr<TPropertyEditor> { return std::make_unique<T>(); }};
    }
    bool operator==(const TPropertyEditorClass& Other) const { return Type == Other.Type; }
};

} // namespace QV::Ide
