/*
 * Compares SharpScale with SDL's own software renderer, pixel for pixel. A random picture is
 * scaled both ways and must match as a whole; then bands of it are changed, and only the output
 * rows that outputRows names are rendered again over the earlier result. That patched picture must
 * equal a full drawing by SDL of the changed one. The area and factor come from pictureScale, so
 * both sides work to the same sizes.
 */
#include "platform/sdl/sharp_scale.h"

#include <SDL.h>
#include <gtest/gtest.h>

#include <cstdint>
#include <random>
#include <vector>

#include "platform/screen_layout.h"
#include "platform/sdl/picture_scale.h"

namespace orvak {
namespace {

struct Output {
    int width;
    int height;
};

// SDL's software renderer drawing the sharp scale as a whole: the picture into a texture,
// nearest-scaled by the whole factor into a target texture, that smoothed into the area.
std::vector<std::uint32_t> drawnBySdl(const std::vector<std::uint32_t>& picture, Output output,
                                      const PictureScale& scale) {
    SDL_Surface* surface =
        SDL_CreateRGBSurfaceWithFormat(0, output.width, output.height, 32, SDL_PIXELFORMAT_RGB888);
    // Draws straight into the surface's memory, so the test needs no window and can read the
    // pixels afterwards.
    SDL_Renderer* renderer = SDL_CreateSoftwareRenderer(surface);
    SDL_Texture* texture = SDL_CreateTexture(
        renderer, SDL_PIXELFORMAT_RGB888, SDL_TEXTUREACCESS_STREAMING, ScreenWidth, ScreenHeight);
    SDL_Texture* scaled =
        SDL_CreateTexture(renderer, SDL_PIXELFORMAT_RGB888, SDL_TEXTUREACCESS_TARGET,
                          ScreenWidth * scale.factor, ScreenHeight * scale.factor);
    SDL_SetTextureBlendMode(texture, SDL_BLENDMODE_NONE);
    // The mode belongs to the texture being copied from, so this one governs the first step and
    // the mode of the scaled texture the second. For an output of 1000 by 700 the factor is 2: the
    // picture grows to 640 by 400 in hard steps, then is smoothed to 933 by 700.
    SDL_SetTextureScaleMode(texture, SDL_ScaleModeNearest);
    SDL_SetTextureBlendMode(scaled, SDL_BLENDMODE_NONE);
    SDL_SetTextureScaleMode(scaled, SDL_ScaleModeLinear);
    SDL_UpdateTexture(texture, nullptr, picture.data(), ScreenWidth * 4);
    SDL_SetRenderTarget(renderer, scaled);
    SDL_RenderCopy(renderer, texture, nullptr, nullptr);
    // Back to the surface; otherwise the second copy would not reach the pixels read below.
    SDL_SetRenderTarget(renderer, nullptr);
    const SDL_Rect area{scale.area.x, scale.area.y, scale.area.width, scale.area.height};
    SDL_RenderCopy(renderer, scaled, nullptr, &area);
    // SDL may hold drawing commands back, so they have to be carried out before the surface is
    // read.
    SDL_RenderPresent(renderer);
    std::vector<std::uint32_t> pixels(static_cast<std::size_t>(area.w) * area.h);
    for (int y = 0; y < area.h; ++y) {
        // The pitch is in bytes and may exceed the width times four, so rows are found with a byte
        // pointer and only then read as pixels.
        const auto* row = static_cast<const std::uint8_t*>(surface->pixels) +
                          static_cast<std::size_t>(area.y + y) * surface->pitch;
        const auto* from = reinterpret_cast<const std::uint32_t*>(row) + area.x;
        std::copy(from, from + area.w, pixels.begin() + static_cast<std::ptrdiff_t>(y) * area.w);
    }
    // Textures go before their renderer, which would otherwise free them itself, and the surface
    // goes last because the renderer draws into it.
    SDL_DestroyTexture(scaled);
    SDL_DestroyTexture(texture);
    SDL_DestroyRenderer(renderer);
    SDL_FreeSurface(surface);
    return pixels;
}

std::vector<std::uint32_t> randomPicture(unsigned seed) {
    // The standard fixes this generator's sequence, so a seed gives the same picture on every run
    // and a failure can be repeated.
    std::mt19937 random(seed);
    std::vector<std::uint32_t> picture(ScreenWidth * ScreenHeight);
    for (auto& pixel : picture) {
        pixel = 0xFF000000 | (random() & 0xFFFFFF);
    }
    return picture;
}

class SharpScaleTest : public ::testing::TestWithParam<Output> {};

// Whole factors across and down, one of them only, and odd sizes with a remainder each way.
INSTANTIATE_TEST_SUITE_P(Outputs, SharpScaleTest,
                         ::testing::Values(Output{960, 720}, Output{1280, 1024}, Output{1000, 700},
                                           Output{320, 240}, Output{333, 250}, Output{641, 479},
                                           Output{1920, 1080}));

TEST_P(SharpScaleTest, LooksAsSdlDrawsItWholeAndInAnyBand) {
    const Output output = GetParam();
    const PictureScale scale = pictureScale(output.width, output.height);
    const auto picture = randomPicture(static_cast<unsigned>(output.width * 7 + output.height));
    const auto expected = drawnBySdl(picture, output, scale);
    const SharpScale sharp(scale.factor, scale.area.width, scale.area.height);

    std::vector<std::uint32_t> whole(expected.size());
    sharp.render(picture.data(), {0, sharp.height()}, whole.data(), sharp.width());
    // Stops here on a difference, because the band checks below start from this result.
    ASSERT_EQ(whole, expected);

    // The rows a band of picture rows reaches, made alone over a picture whose band changed.
    for (const RowSpan pictureRows :
         {RowSpan{0, 1}, RowSpan{8, 16}, RowSpan{150, 151}, RowSpan{199, 200}, RowSpan{60, 140}}) {
        auto changed = picture;
        for (int y = pictureRows.first; y < pictureRows.end; ++y) {
            for (int x = 0; x < ScreenWidth; ++x) {
                // Flipping fixed bits changes every pixel of the band for certain, which a second
                // random picture would not, and leaves the top byte as it was.
                changed[y * ScreenWidth + x] ^= 0x00A5C3E1;
            }
        }
        const auto changedExpected = drawnBySdl(changed, output, scale);
        // Smoothing mixes neighbouring rows, so the span must take in each output row that the
        // band influences. One row too few would leave old pixels in the patched picture.
        const RowSpan rows = sharp.outputRows(pictureRows);
        auto patched = whole;
        // The target pointer is that of the band's first row, not of the whole output, and the
        // last argument is the row length in pixels.
        sharp.render(changed.data(), rows,
                     patched.data() + static_cast<std::ptrdiff_t>(rows.first) * sharp.width(),
                     sharp.width());
        EXPECT_EQ(patched, changedExpected) << pictureRows.first << "-" << pictureRows.end;
    }
}

}  // namespace
}  // namespace orvak
