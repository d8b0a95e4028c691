/*
 * Looks up a component's palette bitmaps among the Qt resources by class name and gathers those
 * found, their background masked out, into one icon.
 */
#include "plugins/qtdesigner/QVPaletteIcon.h"

#include <QBitmap>
#include <QPixmap>

namespace QV::QtDesigner {

namespace {

// The colour the palette bitmaps are drawn on, which the palette leaves out.
constexpr QRgb TransparentColor = qRgb(240, 240, 240);

// Without a colon lastIndexOf gives -1, so the whole name stays; "A::B" becomes "B".
QString ShortClassName(const QMetaObject& Class) {
    const QString Name = QString::fromLatin1(Class.className());
    return Name.mid(Name.lastIndexOf(QLatin1Char(':')) + 1);
}

} // namespace

QIcon PaletteIcon(const QMetaObject& ComponentClass) {
    const QString Base =
        QStringLiteral(":/dclqvhtml190/palette/") + ShortClassName(ComponentClass).toUpper();
    QIcon Icon;
    for (const char* Suffix : {"16", "", "32"}) {
        QPixmap Bitmap(Base + QLatin1String(Suffix) + QStringLiteral(".bmp"));
        if (Bitmap.isNull())
            continue;
        // Pixels of exactly this colour turn transparent, inside the drawing as well as around it.
        Bitmap.setMask(Bitmap.createMaskFromColor(QColor(TransparentColor)));
        Icon.addPixmap(Bitmap);
    }
    return Icon;
}

} // namespace QV::QtDesigner
