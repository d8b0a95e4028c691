// The platform's shared pseudo-random generator and hexadecimal formatting.
#pragma once

#include "platform/core/SysUtils.h"

namespace Platform {

// A number from 0 to Range - 1. The generator is seeded from the system's
// entropy, so its values cannot be foreseen from outside the process.
qint32 Random(qint32 Range);

// Value in upper-case hexadecimal, at least Digits digits with leading zeros.
String IntToHex(quint32 Value, int Digits);

} // namespace Platform
