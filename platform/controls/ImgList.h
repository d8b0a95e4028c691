// A list of equally sized images that tool bars and actions draw from.
#pragma once

#include "platform/core/Classes.h"

#include <QIcon>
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

private:
    int FWidth;
    int FHeight;
    std::vector<QIcon> FImages;
};

} // namespace Platform
