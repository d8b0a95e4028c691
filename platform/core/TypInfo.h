// Run-time type information: what a type registration names a property type by.
#pragma once

#include <QMetaType>

namespace Platform {

using PTypeInfo = QMetaType;

template <class T> PTypeInfo TypeInfo() {
    return QMetaType::fromType<T>();
}

} // namespace Platform
