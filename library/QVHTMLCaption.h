// The library's HTML caption: a string that holds HTML, a type of its own so
// that the properties of this type get their own editor.
#pragma once

#include "platform/core/SysUtils.h"

#include <QMetaType>

namespace QV::Library {

class TQVHTMLCaption : public Platform::String {
public:
    TQVHTMLCaption();
    TQVHTMLCaption(const Platform::String& Value);
};

} // namespace QV::Library

Q_DECLARE_METATYPE(QV::Library::TQVHTMLCaption)
