/*
 * Renders the video memory and the assist marks into one indexed image. The scaled picture is laid
 * down first, then assistSpans drives ImagePainter over it, overwriting pixels so that later spans
 * win.
 */
#include "platform/headless/assist_picture.h"

#include "platform/screen_layout.h"

namespace orvak {
namespace {

class ImagePainter final : public AssistSpanSink {
  public:
    explicit ImagePainter(IndexedImage& image) : image_(image) {}
    void span(const AssistSpan& span) override {
        for (int x = span.x; x < span.x + span.width; ++x) {
            image_.set(x, span.y, assistPictureColour(span.colour));
        }
    }

  private:
    IndexedImage& image_;
};

}  // namespace

const std::array<std::uint32_t, AssistPictureColourCount> AssistPicturePalette = [] {
    std::array<std::uint32_t, AssistPictureColourCount> palette{};
    for (int i = 0; i < 4; ++i) {
        palette[static_cast<std::size_t>(i)] = PaletteRgb[i];
    }
    // Assist colours follow the picture's four in enum order, so Target, number 1, lands at index
    // 5.
    for (int i = 0; i < AssistColourCount; ++i) {
        palette[static_cast<std::size_t>(4 + i)] = AssistRgb[i];
    }
    return palette;
}();

IndexedImage assistPicture(const VideoMemory& video, const AssistMarks& marks, int width) {
    // The image is 4:3: width 640 gives height 480, so columns are doubled while the 200 lines
    // stretch by 2.4, some shown twice and some three times.
    const int height = width * 3 / 4;
    IndexedImage image(width, height);
    for (int y = 0; y < height; ++y) {
        const int pictureY = y * ScreenHeight / height;
        for (int x = 0; x < width; ++x) {
            image.set(x, y,
                      static_cast<std::uint8_t>(pixelAt(video, x * ScreenWidth / width, pictureY)));
        }
    }
    ImagePainter painter(image);
    assistSpans(marks, {0, 0, width, height}, painter);
    return image;
}

}  // namespace orvak
