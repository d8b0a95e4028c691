/*
 * Builds the whole bitmap file in memory: file header, information header, then the pixel rows.
 * The sizes are worked out before the first byte is written, since the headers carry them and
 * nothing is patched afterwards. Two helpers write the integers low byte first, whatever the
 * machine's own byte order.
 */
#include "resources/palette/DibWriter.h"

#include <cstdint>

namespace QV::Palette {
namespace {

constexpr int FileHeaderSize = 14;
constexpr int InfoHeaderSize = 40;

void PutU16(QByteArray& Out, std::uint16_t Value) {
    Out.append(static_cast<char>(Value & 0xFF));
    Out.append(static_cast<char>(Value >> 8));
}

void PutU32(QByteArray& Out, std::uint32_t Value) {
    for (int Shift = 0; Shift < 32; Shift += 8)
        Out.append(static_cast<char>((Value >> Shift) & 0xFF));
}

} // namespace

QByteArray EncodeDib24(const QImage& Image) {
    // In this format each scan line can be read as QRgb values below; transparency is not kept.
    const QImage Source = Image.convertToFormat(QImage::Format_RGB32);
    const int Width = Source.width();
    const int Height = Source.height();
    // Rounds the row up to a multiple of four: 5 pixels need 15 bytes and take 16. With 2 rows
    // that makes 32 pixel bytes and a file of 86.
    const int RowBytes = (Width * 3 + 3) / 4 * 4;
    const std::uint32_t PixelBytes = static_cast<std::uint32_t>(RowBytes * Height);
    const std::uint32_t DataOffset = FileHeaderSize + InfoHeaderSize;

    QByteArray Out;
    Out.reserve(static_cast<qsizetype>(DataOffset + PixelBytes));
    Out.append("BM", 2);
    PutU32(Out, DataOffset + PixelBytes);
    PutU32(Out, 0); // two reserved words
    PutU32(Out, DataOffset);

    PutU32(Out, InfoHeaderSize);
    PutU32(Out, static_cast<std::uint32_t>(Width));
    PutU32(Out, static_cast<std::uint32_t>(Height)); // positive: bottom-up rows
    PutU16(Out, 1);                                  // planes
    PutU16(Out, 24);                                 // bits per pixel
    PutU32(Out, 0);                                  // BI_RGB
    PutU32(Out, PixelBytes);
    PutU32(Out, 2835); // 72 dots per inch, in dots per metre
    PutU32(Out, 2835);
    PutU32(Out, 0); // colours used: none, no table
    PutU32(Out, 0); // important colours: all

    for (int Y = Height - 1; Y >= 0; --Y) {
        const auto* Line = reinterpret_cast<const QRgb*>(Source.constScanLine(Y));
        for (int X = 0; X < Width; ++X) {
            Out.append(static_cast<char>(qBlue(Line[X])));
            Out.append(static_cast<char>(qGreen(Line[X])));
            Out.append(static_cast<char>(qRed(Line[X])));
        }
        // Adds the zero to three bytes by which RowBytes exceeds the pixels; without them the next
        // row would start too early.
        Out.append(RowBytes - Width * 3, '\0');
    }
    return Out;
}

} // namespace QV::Palette
