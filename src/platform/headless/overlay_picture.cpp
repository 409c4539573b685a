/*
 * Builds an indexed image of the screen at a chosen width by sampling video memory for every
 * output pixel, then letting the overlay's spans overwrite the result.
 */
#include "platform/headless/overlay_picture.h"

#include "platform/screen_layout.h"

namespace orvak {
namespace {

class ImagePainter final : public OverlaySpanSink {
  public:
    explicit ImagePainter(IndexedImage& image) : image_(image) {}
    void span(const OverlaySpan& span) override {
        for (int x = span.x; x < span.x + span.width; ++x) {
            image_.set(x, span.y, overlayPictureColour(span.colour));
        }
    }

  private:
    IndexedImage& image_;
};

}  // namespace

IndexedImage overlayPicture(const VideoMemory& video, const Overlay& overlay, int width) {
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
    // The area is exactly the image and spans arrive clipped to it, so the painter's unchecked
    // writes stay inside the pixel array.
    overlaySpans(overlay, {0, 0, width, height}, painter);
    return image;
}

}  // namespace orvak
