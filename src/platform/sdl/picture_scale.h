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

}  // namespace orvak
