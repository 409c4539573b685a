#pragma once

#include <cstdint>

#include "platform/backend.h"
#include "platform/headless/indexed_image.h"
#include "platform/overlay.h"

namespace orvak {

// The colour number of an overlay's colour in an overlay picture: the screen's four come first.
constexpr std::uint8_t overlayPictureColour(std::uint8_t colour) {
    return static_cast<std::uint8_t>(4 + colour);
}

// The screen as a window of width x width * 3 / 4 pixels shows it (each picture pixel a
// nearest-scaled block) with the overlay painted over it, as the desktop paints it.
IndexedImage overlayPicture(const VideoMemory& video, const Overlay& overlay, int width);

}  // namespace orvak
