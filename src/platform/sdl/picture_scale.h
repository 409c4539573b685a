#pragma once

namespace orvak {

// How the 320 x 200 picture is blown up to the window.
enum class ScaleMode {
    // Nearest-neighbour by the largest whole factor that fits, then one smooth scale to the
    // 4:3 area: every picture pixel the same size, its edges soft by at most a screen pixel.
    Sharp,
    // Nearest-neighbour straight to the 4:3 area: hard edges, rows and columns of uneven size
    // at most sizes.
    Nearest,
};

// A rectangle of output pixels.
struct PixelRect {
    int x;
    int y;
    int width;
    int height;

    friend bool operator==(const PixelRect&, const PixelRect&) = default;
};

// Where the picture goes in an output of the given size in pixels, and how it gets there.
struct PictureScale {
    // The largest 4:3 area that fits (the monitor's shape, each picture pixel 1.2 times as tall
    // as wide), centred; the rest of the output stays black.
    PixelRect area;
    // The largest whole number of output pixels per picture pixel, across and down, that fits
    // the area; at least one.
    int factor;

    friend bool operator==(const PictureScale&, const PictureScale&) = default;
};

// The scale for an output of outputWidth x outputHeight pixels; an empty output (a size of zero
// or less) gets an empty area and factor one.
PictureScale pictureScale(int outputWidth, int outputHeight);

}  // namespace orvak
