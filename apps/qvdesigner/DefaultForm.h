// The embedded default form: Form1 with one instance of every component on
// the palette, laid out and filled with sample HTML.
#pragma once

#include "platform/controls/Forms.h"

#include <memory>

namespace QV::Apps {

// Builds the form from the classes registered on the palette page, in
// palette order.
std::unique_ptr<Platform::TForm> CreateDefaultForm(const Platform::String& Page);

} // namespace QV::Apps
