// The palette bitmaps compiled into the package, read as the designer's
// palette reads them: uncompressed 24-bit bitmap files whose corners carry
// the transparent colour, every picture its own.
#include <QFile>
#include <QStringList>
#include <cstdint>
#include <gtest/gtest.h>
#include <vector>

namespace QV::Tests {
namespace {

// The list is built once and returned by reference. Its order matters to the last test, which uses
// a picture's position to find the name for its failure message.
const QStringList& BaseNames() {
    static const QStringList Names{
        "TQVHTMLBUTTON",     "TQVHTMLCHECKBOX", "TQVHTMLCHECKGROUP", "TQVHTMLCOMBOBOX",
        "TQVHTMLDBLABEL",    "TQVHTMLDBVIEW",   "TQVHTMLGROUPBOX",   "TQVHTMLHEADERCONTROL",
        "TQVHTMLLABEL",      "TQVHTMLLISTBOX",  "TQVHTMLPANEL",      "TQVHTMLRADIOBUTTON",
        "TQVHTMLRADIOGROUP", "TQVHTMLSTORAGE",  "TQVHTMLVIEW"};
    return Names;
}

// One picture size: Suffix is appended to the base name to form the resource name, and Pixels is
// the side of the square.
struct TSize {
    const char* Suffix;
    int Pixels;
};
constexpr TSize Sizes[] = {{"16", 16}, {"", 24}, {"32", 32}};

// The 14-byte file header and the 40-byte info header. The pixels start right after them, at
// offset 54.
constexpr int HeaderBytes = 14 + 40;

// A resource that cannot be opened gives an empty array, which the size check of the first test
// reports as a failure.
QByteArray Resource(const QString& Name) {
    QFile File(QStringLiteral(":/dclqvhtml190/palette/") + Name + QStringLiteral(".bmp"));
    return File.open(QIODevice::ReadOnly) ? File.readAll() : QByteArray();
}

// Reads four bytes stored lowest first by shifting them in from the highest down: 36 03 00 00
// (hex) gives 0x336, or 822, the size of a 16-pixel file.
std::uint32_t U32(const QByteArray& Bytes, int At) {
    std::uint32_t Value = 0;
    // The cast to an unsigned byte matters because char may be signed: a byte of 0xF0 would
    // otherwise extend its sign over the higher bits.
    for (int I = 3; I >= 0; --I)
        Value = Value << 8 | static_cast<std::uint8_t>(Bytes[At + I]);
    return Value;
}

std::uint16_t U16(const QByteArray& Bytes, int At) {
    return static_cast<std::uint16_t>(static_cast<std::uint8_t>(Bytes[At]) |
                                      static_cast<std::uint8_t>(Bytes[At + 1]) << 8);
}

// Bitmap rows are padded to a multiple of four bytes. Sides 16, 24 and 32 give 48, 72 and 96
// without padding; a side of 17 would need 51 bytes and take 52.
int RowBytes(int Side) {
    return (Side * 3 + 3) / 4 * 4;
}

// Red, green and blue of the pixel at (X, Y) counted from the top left, in a
// file whose rows run bottom-up in blue-green-red order.
std::vector<int> Pixel(const QByteArray& Bytes, int Side, int X, int Y) {
    // The top row is stored last: for side 16, pixel (0, 0) is at 54 + 15 * 48 = 774, and (0, 15)
    // is at 54.
    const int At = HeaderBytes + (Side - 1 - Y) * RowBytes(Side) + X * 3;
    return {static_cast<std::uint8_t>(Bytes[At + 2]), static_cast<std::uint8_t>(Bytes[At + 1]),
            static_cast<std::uint8_t>(Bytes[At])};
}

TEST(PaletteBitmapsTest, EachIsAnUncompressedBottomUpTwentyFourBitFileWithClearCorners) {
    const std::vector<int> Clear{240, 240, 240};
    for (const QString& Base : BaseNames()) {
        for (const TSize& Size : Sizes) {
            const QString Name = Base + QLatin1String(Size.Suffix);
            SCOPED_TRACE(Name.toStdString());
            const QByteArray Bytes = Resource(Name);
            const int Side = Size.Pixels;
            const std::uint32_t Pixels = static_cast<std::uint32_t>(RowBytes(Side) * Side);
            // This has to be an ASSERT, as the reads below use fixed offsets and would run past a
            // shorter array. The expected sizes are 822, 1782 and 3126 bytes.
            ASSERT_EQ(Bytes.size(), HeaderBytes + static_cast<qsizetype>(Pixels));
            EXPECT_EQ(Bytes.left(2), "BM");
            EXPECT_EQ(U32(Bytes, 2), static_cast<std::uint32_t>(Bytes.size()));
            EXPECT_EQ(U32(Bytes, 6), 0u);
            // The header's own offset to the pixels must agree with HeaderBytes, on which Pixel()
            // relies.
            EXPECT_EQ(U32(Bytes, 10), static_cast<std::uint32_t>(HeaderBytes));
            EXPECT_EQ(U32(Bytes, 14), 40u);
            EXPECT_EQ(static_cast<std::int32_t>(U32(Bytes, 18)), Side);
            EXPECT_EQ(static_cast<std::int32_t>(U32(Bytes, 22)), Side); // positive: bottom-up
            EXPECT_EQ(U16(Bytes, 26), 1u);
            EXPECT_EQ(U16(Bytes, 28), 24u);
            // Compression 0 means plain RGB rows.
            EXPECT_EQ(U32(Bytes, 30), 0u);
            // The format allows an image size of 0 when the pixels are uncompressed, so both forms
            // pass.
            EXPECT_TRUE(U32(Bytes, 34) == Pixels || U32(Bytes, 34) == 0u);
            // No palette colours are declared, so nothing stands between the headers and the
            // pixels.
            EXPECT_EQ(U32(Bytes, 46), 0u);
            for (int Y : {0, Side - 1})
                for (int X : {0, Side - 1})
                    EXPECT_EQ(Pixel(Bytes, Side, X, Y), Clear) << X << "," << Y;
        }
    }
}

TEST(PaletteBitmapsTest, AllFortyFivePicturesDiffer) {
    QStringList Names;
    std::vector<QByteArray> Payloads;
    for (const QString& Base : BaseNames())
        for (const TSize& Size : Sizes) {
            Names << Base + QLatin1String(Size.Suffix);
            // Only the pixels are kept, so a difference in the headers cannot make two equal
            // pictures pass.
            Payloads.push_back(Resource(Names.back()).mid(HeaderBytes));
        }
    // B starts after A, so each pair is compared once: 45 pictures make 990 pairs.
    for (std::size_t A = 0; A < Payloads.size(); ++A)
        for (std::size_t B = A + 1; B < Payloads.size(); ++B)
            EXPECT_NE(Payloads[A], Payloads[B])
                << Names[A].toStdString() << " " << Names[B].toStdString();
}

// At 16 pixels a person tells the components apart: any two pictures differ
// in at least an eighth of their pixels, not in a stray dot.
TEST(PaletteBitmapsTest, SmallPicturesDifferByAnEighthOfTheirPixels) {
    constexpr int Side = 16;
    std::vector<QByteArray> Pictures;
    for (const QString& Base : BaseNames())
        Pictures.push_back(Resource(Base + QStringLiteral("16")));
    for (std::size_t A = 0; A < Pictures.size(); ++A) {
        for (std::size_t B = A + 1; B < Pictures.size(); ++B) {
            // Pixel() applies the same offsets to both arrays, so their sizes must match first.
            ASSERT_EQ(Pictures[A].size(), Pictures[B].size());
            int Differing = 0;
            for (int Y = 0; Y < Side; ++Y)
                for (int X = 0; X < Side; ++X)
                    Differing += Pixel(Pictures[A], Side, X, Y) != Pixel(Pictures[B], Side, X, Y);
            // The threshold is 256 / 8 = 32 pixels. A pixel counts once, however many of its
            // colours differ.
            EXPECT_GE(Differing, Side * Side / 8)
                << BaseNames()[static_cast<int>(A)].toStdString() << " "
                << BaseNames()[static_cast<int>(B)].toStdString();
        }
    }
}

} // namespace
} // namespace QV::Tests
