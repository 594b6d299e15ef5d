#pragma once
// Virtual-key codes of the keys the program reads. Letters and digits are their upper-case character
// codes ('A'..'Z', '0'..'9').
#include <cstdint>

namespace vq::window {

enum VirtualKey : uint16_t {
    kVkBack = 8,
    kVkTab = 9,
    kVkClear = 12,
    kVkReturn = 13,
    kVkShift = 16,
    kVkCtrl = 17,
    kVkAlt = 18,
    kVkPause = 19,
    kVkCapsLock = 20,
    kVkEscape = 27,
    kVkSpace = 32,
    kVkPageUp = 33,
    kVkPageDown = 34,
    kVkEnd = 35,
    kVkHome = 36,
    kVkLeft = 37,
    kVkUp = 38,
    kVkRight = 39,
    kVkDown = 40,
    kVkPrintScreen = 44,
    kVkInsert = 45,
    kVkDelete = 46,
    kVkLeftWin = 91,
    kVkRightWin = 92,
    kVkApplication = 93,
    kVkNumPad0 = 96,  // .. kVkNumPad0 + 9
    kVkMultiply = 106,
    kVkAdd = 107,
    kVkSubtract = 109,
    kVkDecimal = 110,
    kVkDivide = 111,
    kVkF1 = 0x70,  // .. kVkF1 + 11 for F12
    kVkNumLock = 144,
    kVkScrollLock = 145,
    kVkSemicolon = 186,
    kVkEquals = 187,
    kVkComma = 188,
    kVkMinus = 189,
    kVkPeriod = 190,
    kVkSlash = 191,
    kVkGrave = 192,
    kVkLeftBracket = 219,
    kVkBackslash = 220,
    kVkRightBracket = 221,
    kVkApostrophe = 222,
};

}  // namespace vq::window
