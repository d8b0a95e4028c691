/*
 * Moves the Shift, Alt and Ctrl flags into key data and back, dropping all other bits.
 */
#include "platform/core/Messages.h"

namespace Platform {

TShiftState KeyDataToShiftState(LPARAM KeyData) {
    TShiftState S;
    S.Bits = quint8((quint64(KeyData) >> 24) & 0x07);
    return S;
}

LPARAM ShiftStateToKeyData(TShiftState Shift) {
    return LPARAM(quint64(Shift.Bits & 0x07) << 24);
}

} // namespace Platform
