/*
 * Passes one optional place from setter to taker through a function-local static; setting again
 * replaces a place not yet taken.
 */
#include "ide/EditorPlace.h"

#include <utility>

namespace QV::Ide {
namespace {

std::optional<TEditorPlace>& NextPlace() {
    static std::optional<TEditorPlace> Place;
    return Place;
}

} // namespace

void SetNextEditorPlace(std::optional<TEditorPlace> Place) {
    NextPlace() = Place;
}

std::optional<TEditorPlace> TakeNextEditorPlace() {
    return std::exchange(NextPlace(), std::nullopt);
}

} // namespace QV::Ide
