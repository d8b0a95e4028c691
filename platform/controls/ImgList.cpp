/*
 * Keeps icons by index and derives lighter variants of them for dark backgrounds. The variant is
 * built on the first request for a background and index, then served from FOnBackground. Images
 * are only appended, so an index keeps its image and the stored variants stay valid.
 */
#include "platform/controls/ImgList.h"

#include <QImage>
#include <QPixmap>

namespace Platform {

TImageList::TImageList(TComponent* AOwner, int AWidth, int AHeight)
    : TComponent(AOwner), FWidth(AWidth), FHeight(AHeight) {}

int TImageList::AddFromFile(const String& FileName) {
    // The file takes an index even if it cannot be read, so later indexes do not shift.
    FImages.emplace_back(FileName);
    return Count() - 1;
}

QIcon TImageList::Icon(int Index) const {
    return Index >= 0 && Index < Count() ? FImages[std::size_t(Index)] : QIcon();
}

namespace {

constexpr double GlyphContrast = 3.0;

// Each pixel that fades into Background is blended towards white, in steps,
// until it stands out; its alpha stays.
QPixmap Lightened(const QPixmap& Source, TColor Background) {
    // This format is 32 bits a pixel without premultiplied alpha, so a line can be read as QRgb
    // and the colours are the true ones.
    QImage Image = Source.toImage().convertToFormat(QImage::Format_ARGB32);
    for (int Y = 0; Y < Image.height(); ++Y) {
        auto* Line = reinterpret_cast<QRgb*>(Image.scanLine(Y));
        for (int X = 0; X < Image.width(); ++X) {
            const QRgb Pixel = Line[X];
            if (qAlpha(Pixel) == 0)
                continue;
            QColor C = QColor::fromRgb(Pixel);
            for (int Step = 1;
                 Step <= 10 && ContrastRatio(FromQColor(C), Background) < GlyphContrast; ++Step) {
                const QColor From = QColor::fromRgb(Pixel);
                // Each step starts from the original pixel, not the last blend: a channel of 100
                // becomes 146 at step 3 and 255 at step 10.
                C.setRgb(From.red() + (255 - From.red()) * Step / 10,
                         From.green() + (255 - From.green()) * Step / 10,
                         From.blue() + (255 - From.blue()) * Step / 10);
            }
            Line[X] = qRgba(C.red(), C.green(), C.blue(), qAlpha(Pixel));
        }
    }
    Image.setDevicePixelRatio(Source.devicePixelRatio());
    return QPixmap::fromImage(Image);
}

} // namespace

QIcon TImageList::Icon(int Index, TColor Background) const {
    const TColor Rgb = ColorToRGB(Background);
    if (Index < 0 || Index >= Count() || Luminance(Rgb) >= 0.18)
        return Icon(Index);
    // Inserts a null icon for a new key, which the test below takes as not built yet.
    QIcon& Adapted = FOnBackground[{Rgb, Index}];
    if (Adapted.isNull()) {
        const QIcon& Source = FImages[std::size_t(Index)];
        for (const int Scale : {1, 2}) {
            QPixmap Pixmap = Source.pixmap(QSize(FWidth, FHeight), qreal(Scale));
            Adapted.addPixmap(Lightened(Pixmap, Rgb));
        }
    }
    return Adapted;
}

} // namespace Platform
