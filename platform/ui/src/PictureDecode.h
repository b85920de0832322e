// Pictures from outside (marker pictures, cover art) decoded into images:
// JPEG, PNG, GIF (its first frame) and TIFF through their libraries, with
// every error caught. Anything else, or a damaged or oversized picture,
// gives no image.
#pragma once

#include <juce_graphics/juce_graphics.h>

#include <cstddef>

namespace winui::detail {

juce::Image DecodePicture(const void* bytes, std::size_t size);

} // namespace winui::detail
