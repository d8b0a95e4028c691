// The interface of every control that shows HTML of the library's dialect.
#pragma once

#include "platform/core/Classes.h"

namespace QV::Library {

using Platform::String;

// {9819C554-F3C0-494C-BB85-CC98374BF822}
class IQVHTMLControl {
public:
    static constexpr const char* IID = "{9819C554-F3C0-494C-BB85-CC98374BF822}";
    virtual ~IQVHTMLControl() = default;
    virtual String GetHTMLText() const = 0;
    virtual void SetHTMLText(const String& Value) = 0;
    // Stores a named string setting of the control.
    virtual void SetNamedValue(const String& Name, const String& Value) = 0;
};

} // namespace QV::Library
