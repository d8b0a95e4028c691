// The pictures the designer's palette shows for the package's fifteen
// components, drawn for each of the three palette sizes.
#pragma once

#include <QImage>
#include <QString>
#include <QStringList>

namespace QV::Palette {

// The colour the palette treats as transparent; the background of every picture.
inline constexpr QRgb TransparentKey = 0xFFF0F0F0;

// The resource base names, the component class names in upper case.
const QStringList& ComponentNames();

// The picture of component Name at Size (16, 24 or 32) on the transparent key
// colour. Edge pixels that are mostly clear become the key so that the palette
// leaves no light fringe, and no pixel of the drawing itself equals the key.
QImage DrawPicture(const QString& Name, int Size);

} // namespace QV::Palette
