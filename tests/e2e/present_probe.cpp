// Preloaded into orvak by first_picture.sh: writes to the file named by ORVAK_PROBE_LOG a line
// for each upload of the 320 x 200 picture into its texture ("upload picture", or "upload
// uniform" for a frame all of one colour, such as a cleared black screen) and for each present
// of the window ("present").

#include <SDL.h>
#include <dlfcn.h>

#include <cstdint>
#include <cstdio>
#include <cstdlib>
#include <cstring>

namespace {

std::FILE* probeLog() {
    static std::FILE* const file = [] {
        const char* path = std::getenv("ORVAK_PROBE_LOG");
        return path != nullptr ? std::fopen(path, "w") : nullptr;
    }();
    return file;
}

void note(const char* line) {
    if (std::FILE* file = probeLog()) {
        std::fputs(line, file);
        std::fflush(file);
    }
}

template <typename Function>
Function next(const char* name) {
    return reinterpret_cast<Function>(dlsym(RTLD_NEXT, name));
}

bool uniform(const void* pixels, int pitch, int width, int rows) {
    const auto* bytes = static_cast<const unsigned char*>(pixels);
    std::uint32_t first = 0;
    std::memcpy(&first, bytes, sizeof first);
    for (int y = 0; y < rows; ++y) {
        for (int x = 0; x < width; ++x) {
            std::uint32_t pixel = 0;
            std::memcpy(&pixel, bytes + static_cast<long>(y) * pitch + 4L * x, sizeof pixel);
            if (pixel != first) {
                return false;
            }
        }
    }
    return true;
}

}  // namespace

extern "C" int SDL_UpdateTexture(SDL_Texture* texture, const SDL_Rect* rect, const void* pixels,
                                 int pitch) {
    static const auto update =
        next<int (*)(SDL_Texture*, const SDL_Rect*, const void*, int)>("SDL_UpdateTexture");
    int width = 0;
    int height = 0;
    SDL_QueryTexture(texture, nullptr, nullptr, &width, &height);
    if (width == 320 && height == 200) {
        note(uniform(pixels, pitch, width, rect != nullptr ? rect->h : height)
                 ? "upload uniform\n"
                 : "upload picture\n");
    }
    return update(texture, rect, pixels, pitch);
}

extern "C" void SDL_RenderPresent(SDL_Renderer* renderer) {
    static const auto present = next<void (*)(SDL_Renderer*)>("SDL_RenderPresent");
    present(renderer);
    note("present\n");
}
