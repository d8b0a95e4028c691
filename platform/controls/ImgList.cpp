#include "platform/controls/ImgList.h"

namespace Platform {

TImageList::TImageList(TComponent* AOwner, int AWidth, int AHeight)
    : TComponent(AOwner), FWidth(AWidth), FHeight(AHeight) {}

int TImageList::AddFromFile(const String& FileName) {
    FImages.emplace_back(FileName);
    return Count() - 1;
}

QIcon TImageList::Icon(int Index) const {
    return Index >= 0 && Index < Count() ? FImages[std::size_t(Index)] : QIcon();
}

} // namespace Platform
