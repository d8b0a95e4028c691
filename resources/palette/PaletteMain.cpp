// Build-time tool: writes the 45 palette bitmaps into a folder and, on
// request, a contact sheet that shows them as the palette will.
//   qv_palette_bitmaps <output folder> [--sheet <file.png>]
#include "resources/palette/DibWriter.h"
#include "resources/palette/PaletteArt.h"

#include <QDir>
#include <QFile>
#include <QGuiApplication>
#include <QPainter>
#include <QTextStream>
#include <array>

namespace {

using namespace QV::Palette;

constexpr std::array<int, 3> Sizes{16, 24, 32};

// The 24-pixel file carries no number: TQVHTMLPANEL.bmp stands beside TQVHTMLPANEL16.bmp and
// TQVHTMLPANEL32.bmp. The writer and the sheet both build their names here, so they cannot drift
// apart.
QString FileName(const QString& Name, int Size) {
    return Name + (Size == 24 ? QString() : QString::number(Size)) + QStringLiteral(".bmp");
}

// Stops at the first file that cannot be opened or is written short. Files written before that
// stay in the folder.
bool WriteBitmaps(const QDir& Folder) {
    for (const QString& Name : ComponentNames()) {
        for (int Size : Sizes) {
            QFile File(Folder.filePath(FileName(Name, Size)));
            const QByteArray Bytes = EncodeDib24(DrawPicture(Name, Size));
            if (!File.open(QIODevice::WriteOnly) || File.write(Bytes) != Bytes.size())
                return false;
        }
    }
    return true;
}

// The written files read back, enlarged four times with the key colour made
// clear, on a light and on a dark band: one column per component.
bool WriteSheet(const QDir& Folder, const QString& Path) {
    constexpr int Zoom = 4;
    // A cell holds the largest picture, 32 * 4 = 128, plus a margin of 8 on either side, so 144.
    constexpr int Cell = 32 * Zoom + 16;
    const int Columns = static_cast<int>(ComponentNames().size());
    QImage Sheet(Columns * Cell, 2 * static_cast<int>(Sizes.size()) * Cell, QImage::Format_RGB32);
    QPainter P(&Sheet);
    const std::array<QColor, 2> Bands{QColor(240, 240, 240), QColor(43, 43, 48)};
    for (int Band = 0; Band < 2; ++Band) {
        const int BandTop = Band * static_cast<int>(Sizes.size()) * Cell;
        P.fillRect(0, BandTop, Sheet.width(), static_cast<int>(Sizes.size()) * Cell, Bands[Band]);
        for (int Column = 0; Column < Columns; ++Column) {
            for (std::size_t Row = 0; Row < Sizes.size(); ++Row) {
                // Reading from disk checks the real files, so WriteBitmaps must have run first. A
                // file that is absent or unreadable ends the sheet with false.
                QImage Picture(Folder.filePath(FileName(ComponentNames()[Column], Sizes[Row])));
                if (Picture.isNull())
                    return false;
                // The bitmaps have no alpha, so they need a format that can hold clear pixels. The
                // conversion makes each pixel opaque, which lets it match the key, whose alpha is
                // also full.
                Picture = Picture.convertToFormat(QImage::Format_ARGB32);
                for (int Y = 0; Y < Picture.height(); ++Y)
                    for (int X = 0; X < Picture.width(); ++X)
                        if (Picture.pixel(X, Y) == TransparentKey)
                            Picture.setPixel(X, Y, qRgba(0, 0, 0, 0));
                const int Side = Sizes[Row] * Zoom;
                // Centres smaller pictures in their cell: at 16 the side is 64 and the offset (144
                // - 64) / 2 = 40.
                P.drawImage(QRect(Column * Cell + (Cell - Side) / 2,
                                  BandTop + static_cast<int>(Row) * Cell + (Cell - Side) / 2, Side,
                                  Side),
                            Picture);
            }
        }
    }
    // Painting has to end before the image is saved.
    P.end();
    return Sheet.save(Path);
}

} // namespace

int main(int argc, char** argv) {
    QGuiApplication App(argc, argv);
    const QStringList Args = App.arguments().mid(1);
    QTextStream Err(stderr);
    // Accepts the folder alone or the folder with --sheet and a file. Wrong arguments return 2,
    // failed writing returns 1.
    if (Args.size() != 1 && !(Args.size() == 3 && Args[1] == QLatin1String("--sheet"))) {
        Err << "usage: qv_palette_bitmaps <output folder> [--sheet <file.png>]\n";
        return 2;
    }
    const QDir Folder(Args[0]);
    // mkpath also succeeds when the folder exists, so the tool can be run again over its earlier
    // output.
    if (!QDir().mkpath(Folder.path()) || !WriteBitmaps(Folder)) {
        Err << "cannot write the bitmaps into " << Folder.path() << '\n';
        return 1;
    }
    if (Args.size() == 3 && !WriteSheet(Folder, Args[2])) {
        Err << "cannot write the contact sheet " << Args[2] << '\n';
        return 1;
    }
    return 0;
}
