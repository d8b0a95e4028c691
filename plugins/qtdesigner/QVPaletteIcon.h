// The package's palette bitmap of a component class as an icon.
#pragma once

#include <QIcon>
#include <QMetaObject>

namespace QV::QtDesigner {

// The 16, 24 and 32 pixel bitmaps, their corner colour transparent; a null
// icon when the package has no bitmap for the class.
QIcon PaletteIcon(const QMetaObject& ComponentClass);

} // namespace QV::QtDesigner
