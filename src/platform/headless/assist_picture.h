#pragma once

#include <array>
#include <cstdint>

#include "platform/assist_marks.h"
#include "platform/assist_overlay.h"
#include "platform/backend.h"
#include "platform/headless/indexed_image.h"

namespace orvak {

// The colours of an assist picture: the screen's four, then the assist layer's in the order
// of AssistColour.
inline constexpr int AssistPictureColourCount = 4 + AssistColourCount;
extern const std::array<std::uint32_t, AssistPictureColourCount> AssistPicturePalette;

// The colour number of an assist colour in an assist picture.
constexpr std::uint8_t assistPictureColour(AssistColour colour) {
    return static_cast<std::uint8_t>(4 + static_cast<int>(colour));
}

// The screen as a window of width x width * 3 / 4 pixels shows it (each picture pixel a
// nearest-scaled block) with the assist layer drawn over it, as the desktop draws it.
IndexedImage assistPicture(const VideoMemory& video, const AssistMarks& marks, int width);

}  // namespace orvak
