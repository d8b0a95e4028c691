// Writes an image as an uncompressed 24-bit device-independent bitmap file,
// the layout the designer's palette reads.
#pragma once

#include <QByteArray>
#include <QImage>

namespace QV::Palette {

// File header, 40-byte information header, no colour table, rows bottom-up
// and padded to four bytes, pixels in blue-green-red order.
QByteArray EncodeDib24(const QImage& Image);

} // namespace QV::Palette
