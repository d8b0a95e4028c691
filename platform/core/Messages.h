// Window messages: the message record, message and notification numbers,
// virtual-key codes and the shift state of a key message.
#pragma once

#include <QtGlobal>
#include <cstdint>

namespace Platform {

using WPARAM = std::uintptr_t;
using LPARAM = std::intptr_t;
using LRESULT = std::intptr_t;

struct TMessage {
    quint32 Msg = 0;
    WPARAM WParam = 0;
    LPARAM LParam = 0;
    LRESULT Result = 0;
};

inline quint16 LoWord(std::uintptr_t V) {
    return quint16(V & 0xFFFF);
}
inline quint16 HiWord(std::uintptr_t V) {
    return quint16((V >> 16) & 0xFFFF);
}
inline WPARAM MakeWParam(quint16 Lo, quint16 Hi) {
    return WPARAM(Lo) | (WPARAM(Hi) << 16);
}

constexpr quint32 WM_NULL = 0x0000;
constexpr quint32 WM_DESTROY = 0x0002;
constexpr quint32 WM_SETFOCUS = 0x0007;
constexpr quint32 WM_KILLFOCUS = 0x0008;
constexpr quint32 WM_PAINT = 0x000F;
constexpr quint32 WM_CLOSE = 0x0010;
constexpr quint32 WM_KEYDOWN = 0x0100;
constexpr quint32 WM_KEYUP = 0x0101;
constexpr quint32 WM_CHAR = 0x0102;
constexpr quint32 WM_COMMAND = 0x0111;
constexpr quint32 WM_LBUTTONDOWN = 0x0201;
constexpr quint32 WM_LBUTTONUP = 0x0202;
constexpr quint32 WM_LBUTTONDBLCLK = 0x0203;
constexpr quint32 WM_CUT = 0x0300;
constexpr quint32 WM_COPY = 0x0301;
constexpr quint32 WM_PASTE = 0x0302;
constexpr quint32 WM_USER = 0x0400;
constexpr quint32 EM_GETOLEINTERFACE = WM_USER + 60;
constexpr quint32 EM_GETLINECOUNT = 0x00BA;
constexpr quint32 EM_LINEINDEX = 0x00BB;

// Messages the control library reflects back to the control that caused them.
constexpr quint32 CN_BASE = 0xBC00;
constexpr quint32 CN_COMMAND = CN_BASE + WM_COMMAND;

// Edit-control notifications carried in the high word of WM_COMMAND's WParam.
constexpr quint16 EN_CHANGE = 0x0300;
constexpr quint16 EN_UPDATE = 0x0400;

// Virtual-key codes.
constexpr quint16 VK_BACK = 0x08;
constexpr quint16 VK_TAB = 0x09;
constexpr quint16 VK_RETURN = 0x0D;
constexpr quint16 VK_SHIFT = 0x10;
constexpr quint16 VK_CONTROL = 0x11;
constexpr quint16 VK_MENU = 0x12;
constexpr quint16 VK_ESCAPE = 0x1B;
constexpr quint16 VK_SPACE = 0x20;
constexpr quint16 VK_PRIOR = 0x21;
constexpr quint16 VK_NEXT = 0x22;
constexpr quint16 VK_END = 0x23;
constexpr quint16 VK_HOME = 0x24;
constexpr quint16 VK_LEFT = 0x25;
constexpr quint16 VK_UP = 0x26;
constexpr quint16 VK_RIGHT = 0x27;
constexpr quint16 VK_DOWN = 0x28;
constexpr quint16 VK_INSERT = 0x2D;
constexpr quint16 VK_DELETE = 0x2E;
constexpr quint16 VK_F1 = 0x70;

// Modifier keys held with a key or mouse message.
enum class TShiftStateFlag : quint8 {
    ssShift = 0x01,
    ssAlt = 0x02,
    ssCtrl = 0x04,
    ssLeft = 0x08,
    ssRight = 0x10,
    ssMiddle = 0x20,
    ssDouble = 0x40
};
struct TShiftState {
    quint8 Bits = 0;
    bool Contains(TShiftStateFlag F) const { return (Bits & quint8(F)) != 0; }
    TShiftState& operator<<(TShiftStateFlag F) {
        Bits |= quint8(F);
        return *this;
    }
    bool operator==(const TShiftState&) const = default;
};
constexpr TShiftStateFlag ssShift = TShiftStateFlag::ssShift;
constexpr TShiftStateFlag ssAlt = TShiftStateFlag::ssAlt;
constexpr TShiftStateFlag ssCtrl = TShiftStateFlag::ssCtrl;

// The modifier state recorded in a key message's long parameter. The platform
// keeps the state of Shift, Alt and Ctrl at the time of the key in bits 24..26.
TShiftState KeyDataToShiftState(LPARAM KeyData);
LPARAM ShiftStateToKeyData(TShiftState Shift);

} // namespace Platform
