// The text that the read-only commands of qvhtml work on: a file, or standard
// input for "-", decoded as the source editor decodes files.
#pragma once

#include "platform/core/SysUtils.h"

#include <optional>

namespace QV::Apps {

// Reads and decodes FileName ("-" for standard input); on failure reports the
// file and the reason on standard error and returns nothing.
std::optional<Platform::String> ReadInputText(const QString& FileName);

} // namespace QV::Apps
