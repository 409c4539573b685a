#pragma once

#include <cstdint>
#include <string>
#include <vector>

#include "platform/backend.h"
#include "platform/safe_file.h"
#include "platform/screen_layout.h"

namespace orvak {

// The video memory as a PNG file image of the 320 x 200 screen in the palette colours, every
// pixel drawn as a scale x scale block (scale 1 to 8). Written without compression, so it needs
// no library; it is meant for tests and screenshots, never for the game's own path.
std::vector<std::uint8_t> encodePng(const VideoMemory& video, int scale = 1);

// A rectangle of the screen (width x height pixels from left, top) the same way, each pixel
// drawn as a scaleX x scaleY block (1 to 8 each): scaleX 5 and scaleY 6 give the monitor's
// shape.
std::vector<std::uint8_t> encodePngArea(const VideoMemory& video, int left, int top, int width,
                                        int height, int scaleX, int scaleY);

// Writes encodePng's image to a file through writeFileSafely: on failure the file is left as it
// was, and the result says why.
FileWriteResult writePng(const VideoMemory& video, const std::string& path, int scale = 1);

}  // namespace orvak
