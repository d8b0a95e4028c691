// Object pointers as Qt meta-types: a property whose value is an object of
// the platform (a string list, say) can be read as a plain TObject pointer.
#pragma once

#include "platform/core/Classes.h"

#include <QMetaType>
#include <QVariant>

Q_DECLARE_METATYPE(Platform::TObject*)

namespace Platform {

// Lets a QVariant holding a T* convert to TObject*; T derives from TObject.
template <class T> void RegisterObjectPointerType() {
    if (!QMetaType::hasRegisteredConverterFunction<T*, TObject*>())
        QMetaType::registerConverter<T*, TObject*>([](T* P) -> TObject* { return P; });
}

// The object a property value refers to: QObject pointers and registered
// object pointer types; nullptr for anything else.
inline TObject* ObjectOfVariant(const QVariant& Value) {
    if (Value.metaType().flags() & QMetaType::PointerToQObject)
        return dynamic_cast<TObject*>(Value.value<QObject*>());
    QVariant Converted = Value;
    if (Value.isValid() && Converted.convert(QMetaType::fromType<TObject*>()))
        return Converted.value<TObject*>();
    return nullptr;
}

} // namespace Platform
