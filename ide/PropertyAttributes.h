// What a property editor offers the property grid: the attribute set, one bit per
// member at the member's ordinal.
#pragma once

#include <QtGlobal>
#include <initializer_list>

namespace QV::Ide {

enum TPropertyAttribute {
    paValueList = 0,     // a list of values to pick from
    paSubProperties = 1, // the value has properties of its own
    paDialog = 2,        // Edit opens a dialog ("..." button)
    paMultiSelect = 3,   // offered when several components are selected
    paAutoUpdate = 4,    // every change while typing is applied at once
    paSortList = 5,      // the value list is shown sorted
    paReadOnly = 6,      // no inline editing
    paRevertable = 7,    // can be reverted to the inherited value
};

struct TPropertyAttributes {
    quint32 Bits = 0;

    constexpr TPropertyAttributes() = default;
    constexpr TPropertyAttributes(std::initializer_list<TPropertyAttribute> Members) {
        for (TPropertyAttribute A : Members)
            Bits |= 1u << A;
    }
    constexpr bool Contains(TPropertyAttribute A) const { return (Bits & (1u << A)) != 0; }
    constexpr TPropertyAttributes& operator<<(TPropertyAttribute A) {
        Bits |= 1u << A;
        return *this;
    }
    constexpr TPropertyAttributes& operator>>(TPropertyAttribute A) {
        Bits &= ~(1u << A);
        return *this;
    }
    constexpr bool operator==(const TPropertyAttributes&) const = default;
};

} // namespace QV::Ide
