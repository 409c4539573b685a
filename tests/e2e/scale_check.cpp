// orvak_scale_check: whether a screenshot of the game's window shows every picture pixel the
// same size.
//
//   orvak_scale_check SHOT.ppm [TOLERANCE]
//
// The picture fills the largest 4:3 area of the shot, centred. Each picture pixel's colour is
// read at its centre; then, wherever two neighbours differ, the edge between them is found to
// a fraction of a screen pixel (a blended screen pixel counts by how far it is from one colour
// to the other) and must lie within TOLERANCE screen pixels (0.25 unless told) of where an
// even scale puts it. Nearest-neighbour scaling to a size that is not a whole multiple puts
// edges up to half a pixel off. Exit status 0 when every edge holds, 1 when not (with the worst
// on standard error), 2 on bad use.

#include <algorithm>
#include <cmath>
#include <cstdio>
#include <cstdlib>
#include <fstream>
#include <string>
#include <vector>

namespace {

struct Shot {
    int width = 0;
    int height = 0;
    std::vector<unsigned char> rgb;

    const unsigned char* at(int x, int y) const {
        return &rgb[(static_cast<std::size_t>(y) * width + x) * 3];
    }
};

bool readShot(const char* path, Shot& shot) {
    std::ifstream in(path, std::ios::binary);
    std::string magic;
    int maxValue = 0;
    in >> magic >> shot.width >> shot.height >> maxValue;
    in.get();
    if (!in || magic != "P6" || maxValue != 255 || shot.width < 320 || shot.height < 240) {
        std::fprintf(stderr, "%s: not an 8-bit P6 screenshot of the window\n", path);
        return false;
    }
    shot.rgb.resize(static_cast<std::size_t>(shot.width) * shot.height * 3);
    in.read(reinterpret_cast<char*>(shot.rgb.data()),
            static_cast<std::streamsize>(shot.rgb.size()));
    if (!in) {
        std::fprintf(stderr, "%s: short screenshot\n", path);
        return false;
    }
    return true;
}

// How much of colour a (1) rather than b (0) the pixel c is, on the channel where they differ
// most.
double share(const unsigned char* c, const unsigned char* a, const unsigned char* b) {
    int channel = 0;
    for (int i = 1; i < 3; ++i) {
        if (std::abs(a[i] - b[i]) > std::abs(a[channel] - b[channel])) {
            channel = i;
        }
    }
    const double t = static_cast<double>(c[channel] - b[channel]) / (a[channel] - b[channel]);
    return std::clamp(t, 0.0, 1.0);
}

bool same(const unsigned char* a, const unsigned char* b) {
    return a[0] == b[0] && a[1] == b[1] && a[2] == b[2];
}

}  // namespace

int main(int argc, char** argv) {
    if (argc < 2 || argc > 3) {
        std::fprintf(stderr, "usage: orvak_scale_check SHOT.ppm [TOLERANCE]\n");
        return 2;
    }
    const double tolerance = argc == 3 ? std::atof(argv[2]) : 0.25;
    Shot shot;
    if (!readShot(argv[1], shot)) {
        return 1;
    }
    const bool fullWidth = shot.width * 3 <= shot.height * 4;
    const int areaWidth = fullWidth ? shot.width : shot.height * 4 / 3;
    const int areaHeight = fullWidth ? shot.width * 3 / 4 : shot.height;
    const int left = (shot.width - areaWidth) / 2;
    const int top = (shot.height - areaHeight) / 2;
    const double sx = areaWidth / 320.0;
    const double sy = areaHeight / 200.0;
    auto column = [&](double x) { return static_cast<int>(left + x * sx); };
    auto row = [&](double y) { return static_cast<int>(top + y * sy); };

    double worst = 0;
    int edges = 0;
    // Down each column of picture pixels, then along each row.
    for (int pass = 0; pass < 2; ++pass) {
        const bool down = pass == 0;
        const int lines = down ? 320 : 200;
        const int length = down ? 200 : 320;
        for (int line = 0; line < lines; ++line) {
            for (int i = 0; i + 1 < length; ++i) {
                const int x = column(down ? line + 0.5 : i + 0.5);
                const int y = row(down ? i + 0.5 : line + 0.5);
                const int x1 = down ? x : column(i + 1.5);
                const int y1 = down ? row(i + 1.5) : y;
                const unsigned char* a = shot.at(x, y);
                const unsigned char* b = shot.at(x1, y1);
                if (same(a, b)) {
                    continue;
                }
                const int from = down ? y : x;
                const int to = down ? y1 : x1;
                double edge = from;
                for (int p = from; p <= to; ++p) {
                    edge += share(down ? shot.at(x, p) : shot.at(p, y), a, b);
                }
                const double ideal = down ? top + (i + 1) * sy : left + (i + 1) * sx;
                worst = std::max(worst, std::fabs(edge - ideal));
                ++edges;
            }
        }
    }
    if (edges == 0) {
        std::fprintf(stderr, "%s: no picture in the shot\n", argv[1]);
        return 1;
    }
    if (worst > tolerance) {
        std::fprintf(stderr, "%s: an edge %.2f screen pixels off its place (of %d edges)\n",
                     argv[1], worst, edges);
        return 1;
    }
    std::printf("%d edges, the worst %.2f screen pixels off\n", edges, worst);
    return 0;
}
