// The system clipboard.
#pragma once

#include "platform/core/SysUtils.h"

namespace Platform {

constexpr int CF_TEXT = 1;
constexpr int CF_UNICODETEXT = 13;

class TClipboard {
public:
    // Whether the clipboard offers data in the given format.
    bool HasFormat(int Format) const;
    String AsText() const;
    void SetAsText(const String& Value);
    void Clear();
};

TClipboard* Clipboard();

} // namespace Platform
