// The host's property editors for the common kinds of property: strings and
// captions, integers, enumerations (Booleans included), objects, collections
// and a component's name.
#pragma once

#include "ide/CollectionEditor.h"
#include "ide/PropertyEditor.h"

namespace QV::Ide {

class TStringProperty : public TPropertyEditor {
public:
    TPropertyAttributes GetAttributes() const override;
    String GetValue() const override;
    void SetValue(const String& Value) override;
};

// A caption: a string whose every change shows at once.
class TCaptionProperty : public TStringProperty {
public:
    TPropertyAttributes GetAttributes() const override;
};

class TIntegerProperty : public TPropertyEditor {
public:
    TPropertyAttributes GetAttributes() const override;
    String GetValue() const override;
    // Raises an error for text that is not a whole number.
    void SetValue(const String& Value) override;
};

// Enumerations by their member names; a Boolean is "False" or "True".
class TEnumProperty : public TPropertyEditor {
public:
    TPropertyAttributes GetAttributes() const override;
    String GetValue() const override;
    // Raises an error for a name that is no member.
    void SetValue(const String& Value) override;
    void GetValues(const std::function<void(const String&)>& Proc) const override;
};

// A property whose value is an object: shown by its class name, not edited inline.
class TClassProperty : public TPropertyEditor {
public:
    TPropertyAttributes GetAttributes() const override;
    String GetValue() const override;
};

// A collection: its dialog is the collection editor window that
// GetEditorClass names.
class TCollectionProperty : public TClassProperty {
public:
    TPropertyAttributes GetAttributes() const override;
    void Edit() override;
    virtual TCollectionEditorClass GetEditorClass() const;
};

// A component's name: unique on its form and a valid identifier.
class TComponentNameProperty : public TStringProperty {
public:
    TPropertyAttributes GetAttributes() const override;
    String GetName() const override { return QStringLiteral("Name"); }
    void SetValue(const String& Value) override;
};

// The class name a property value shows: an object's class without its
// namespace, in parentheses; empty for no object.
String ClassNameOfValue(const QVariant& Value);

} // namespace QV::Ide
