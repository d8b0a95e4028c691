// A list of equally sized images that tool bars and actions draw from.
#pragma once

#include "platform/core/Classes.h"

#include "platform/core/Graphics.h"

#include <QIcon>
#include <map>
#include <vector>

namespace Platform {

class TImageList : public TComponent {
    Q_OBJECT
public:
    TImageList(TComponent* AOwner, int AWidth = 16, int AHeight = 16);
    int Width() const { return FWidth; }
    int Height() const { return FHeight; }
    int Count() const { return int(FImages.size()); }
    // Adds an image from a file or a compiled-in resource (":/..."); returns its index.
    int AddFromFile(const String& FileName);
    QIcon Icon(int Index) const;
    // The image as drawn on Background. On a dark background, parts that
    // contrast less than 3:1 with it are lightened until they do: images are
    // drawn for a light face, and their grey lines would fade on a dark one.
    QIcon Icon(int Index, TColor Background) const;

private:
    int FWidth;
    int FHeight;
    std::vector<QIcon> FImages;
    // Adapted images by background and index, so that an image asked again
    // is the same icon.
    mutable std::map<std::pair<TColor, int>, QIcon> FOnBackground;
};

} // namespace Platform
