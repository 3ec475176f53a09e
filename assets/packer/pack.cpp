// Build-time tool of the content pipeline: packs rendered frames into a sprite sheet with its
// property-list frame table, draws contact sheets for review, and converts pictures to JPEG.
//
//   cash-pack sheet <list> <sheet.png> <sheet.plist> <contact.png> <font.ttf> <title>
//   cash-pack contact <list> <contact.png> <font.ttf> <title>
//   cash-pack jpeg <in.png> <out.jpg>
//
// A list file holds one frame a line: the frame name, a tab, the path of its PNG.

#include <zlib.h>

#include <cstdlib>

// The sheets are the bulk of what the browser downloads: zlib at its best squeezes them a third
// smaller than the PNG writer's own deflate, for the same pixels.
static unsigned char* deflateBest(unsigned char* data, int length, int* outLength, int /*quality*/) {
    uLongf size = compressBound(uLong(length));
    auto* out = static_cast<unsigned char*>(std::malloc(size));
    if (out && compress2(out, &size, data, uLong(length), Z_BEST_COMPRESSION) == Z_OK) {
        *outLength = int(size);
        return out;
    }
    std::free(out);
    return nullptr;
}

#define STB_IMAGE_IMPLEMENTATION
#define STB_IMAGE_WRITE_IMPLEMENTATION
#define STBIW_ZLIB_COMPRESS deflateBest
#define STB_RECT_PACK_IMPLEMENTATION
#define STB_TRUETYPE_IMPLEMENTATION
#include <stb/stb_image.h>
#include <stb/stb_image_write.h>
#include <stb/stb_rect_pack.h>
#include <stb/stb_truetype.h>

#include <algorithm>
#include <cmath>
#include <cstdint>
#include <cstdio>
#include <filesystem>
#include <fstream>
#include <iostream>
#include <sstream>
#include <string>
#include <vector>

namespace {

// Turns each listed picture into an RGBA image in memory, finds places for the images on one
// texture, and writes the results to disk. In sheet mode the order is fixed: readList loads the
// pixels, pack stores a position in each Frame, and writePlist and the copy into the sheet both
// use those positions. The contact sheet needs the loaded pixels but not the positions, so it also
// works straight from readList. Pixels are held throughout as rows of four bytes without gaps, the
// layout load asks for and writePng hands on. A step that cannot go on calls fail, which ends the
// program, so callers get no error to check.
constexpr int kMaxSheetSide = 4096;
// Transparent gap around every frame so linear filtering never picks up a neighbour.
constexpr int kPadding = 2;

// Pixels run left to right and top to bottom, four bytes each in the order red, green, blue,
// alpha. The vector's size must stay width * height * 4, since at() and the writers trust the two
// sides without checking.
struct Image {
    int width = 0;
    int height = 0;
    std::vector<uint8_t> rgba;

    // Gives the first of the pixel's four bytes; in an image 10 wide, (3, 2) is byte (2 * 10 + 3)
    // * 4 = 92. The cast makes the whole product size_t, so large pictures do not overflow int.
    // The caller keeps x and y inside the image.
    uint8_t* at(int x, int y) { return &rgba[(static_cast<size_t>(y) * width + x) * 4]; }
    const uint8_t* at(int x, int y) const { return &rgba[(static_cast<size_t>(y) * width + x) * 4]; }
};

struct Frame {
    std::string name;
    std::string path;
    Image image;
    // Top left corner of the picture itself on the sheet, inside its padding. It stays 0 until
    // tryPack succeeds.
    int x = 0;
    int y = 0;
};

// Exits with status 1, apart from the 2 that usage returns. Being noreturn, it lets callers use a
// pointer or stream right after the check without another branch.
[[noreturn]] void fail(const std::string& message) {
    std::cerr << "cash-pack: " << message << "\n";
    std::exit(1);
}

// The colour is read as 0xRRGGBBAA, so 0x30343cff fills with red 0x30, green 0x34, blue 0x3c and
// full alpha, while 0 gives a fully transparent image.
Image blank(int width, int height, uint32_t rgba) {
    Image image;
    image.width = width;
    image.height = height;
    image.rgba.resize(static_cast<size_t>(width) * height * 4);
    for (size_t i = 0; i < image.rgba.size(); i += 4) {
        image.rgba[i] = rgba >> 24;
        image.rgba[i + 1] = (rgba >> 16) & 0xff;
        image.rgba[i + 2] = (rgba >> 8) & 0xff;
        image.rgba[i + 3] = rgba & 0xff;
    }
    return image;
}

Image load(const std::string& path) {
    Image image;
    int channels = 0;
    // The last argument makes stb_image deliver four channels whatever the file holds; channels
    // receives the file's own count and is not used. The buffer belongs to stb_image, so it is
    // copied into the vector and then freed.
    uint8_t* data = stbi_load(path.c_str(), &image.width, &image.height, &channels, 4);
    if (!data) {
        fail("cannot read " + path + ": " + stbi_failure_reason());
    }
    image.rgba.assign(data, data + static_cast<size_t>(image.width) * image.height * 4);
    stbi_image_free(data);
    return image;
}

void writePng(const std::string& path, const Image& image) {
    std::filesystem::create_directories(std::filesystem::path(path).parent_path());
    // The last argument is the length of a row in bytes, which is exactly width * 4 because rows
    // have no gap between them.
    if (!stbi_write_png(path.c_str(), image.width, image.height, 4, image.rgba.data(), image.width * 4)) {
        fail("cannot write " + path);
    }
}

// Reads and decodes everything up front, so later steps can rely on each frame having its pixels
// and size. Blank lines are skipped, while a line without a tab or a picture that cannot be read
// ends the program.
std::vector<Frame> readList(const std::string& listPath) {
    std::ifstream in(listPath);
    if (!in) {
        fail("cannot read " + listPath);
    }
    std::vector<Frame> frames;
    std::string line;
    while (std::getline(in, line)) {
        if (line.empty()) {
            continue;
        }
        // The first tab splits the line, so a name cannot contain one, but a path may.
        const auto tab = line.find('\t');
        if (tab == std::string::npos) {
            fail("bad line in " + listPath + ": " + line);
        }
        Frame frame;
        frame.name = line.substr(0, tab);
        frame.path = line.substr(tab + 1);
        frame.image = load(frame.path);
        frames.push_back(std::move(frame));
    }
    // Sorted by name so the sheet does not depend on the order of the list.
    std::sort(frames.begin(), frames.end(), [](const Frame& a, const Frame& b) { return a.name < b.name; });
    return frames;
}

// Tries one sheet size. Positions are written only after every rectangle has found a place, so a
// failed try leaves the frames as they were and pack can call again with a larger size.
bool tryPack(std::vector<Frame>& frames, int width, int height) {
    stbrp_context context;
    // One node per pixel of width is what stb_rect_pack needs to place rectangles at exact
    // columns; with fewer it may round widths up and waste room.
    std::vector<stbrp_node> nodes(width);
    stbrp_init_target(&context, width, height, nodes.data(), static_cast<int>(nodes.size()));
    std::vector<stbrp_rect> rects(frames.size());
    for (size_t i = 0; i < frames.size(); ++i) {
        rects[i].id = static_cast<int>(i);
        // Padding goes on both sides, so a picture 30 wide asks for 34, and two neighbours end up
        // at least 4 pixels apart.
        rects[i].w = frames[i].image.width + 2 * kPadding;
        rects[i].h = frames[i].image.height + 2 * kPadding;
    }
    if (!stbrp_pack_rects(&context, rects.data(), static_cast<int>(rects.size()))) {
        return false;
    }
    for (const auto& rect : rects) {
        // The id leads back to the frame whatever order the rectangles are in. Adding the padding
        // moves from the corner of the reserved area to the corner of the picture: a rectangle at
        // (0, 0) puts its frame at (2, 2).
        frames[rect.id].x = rect.x + kPadding;
        frames[rect.id].y = rect.y + kPadding;
    }
    return true;
}

// Smallest power-of-two sheet (width first) that holds every frame.
Image pack(std::vector<Frame>& frames) {
    // The padded area is a lower bound: a sheet with less cannot hold the frames, so those sizes
    // are passed over without a packing try.
    long area = 0;
    int widest = 1;
    int tallest = 1;
    for (const auto& frame : frames) {
        area += static_cast<long>(frame.image.width + 2 * kPadding) * (frame.image.height + 2 * kPadding);
        widest = std::max(widest, frame.image.width + 2 * kPadding);
        tallest = std::max(tallest, frame.image.height + 2 * kPadding);
    }
    // Each side starts at 64 and doubles until the largest frame fits, so a widest frame of 100
    // gives 128. From there the shorter side doubles, or the width when both are equal: 64 x 64,
    // 128 x 64, 128 x 128.
    int width = 64;
    int height = 64;
    while (width < widest) width *= 2;
    while (height < tallest) height *= 2;
    while (static_cast<long>(width) * height < area) {
        (width <= height ? width : height) *= 2;
    }
    // The game's renderer takes no texture over 4096 on a side, so a bigger sheet is an error.
    const auto tooBig = [&] { return width > kMaxSheetSide || height > kMaxSheetSide; };
    // The limit is tested before each try, so the loop ends either with the frames placed or with
    // a side over the limit, and the check below tells which.
    while (!tooBig() && !tryPack(frames, width, height)) {
        (width <= height ? width : height) *= 2;
    }
    if (tooBig()) {
        fail("frames do not fit in a 4096 x 4096 sheet");
    }
    // Starting from transparent black leaves the padding and unused room clear, since the loop
    // below writes only the frames' own pixels, one row at a time.
    Image sheet = blank(width, height, 0);
    for (const auto& frame : frames) {
        for (int y = 0; y < frame.image.height; ++y) {
            std::copy_n(frame.image.at(0, y), frame.image.width * 4, sheet.at(frame.x, frame.y + y));
        }
    }
    return sheet;
}

// Quotes can stay as they are because the results go between tags, not into attributes. Working
// byte by byte does not harm UTF-8, whose multi-byte characters contain none of these three
// values.
std::string xmlEscape(const std::string& text) {
    std::string out;
    for (char c : text) {
        switch (c) {
            case '&':
                out += "&amp;";
                break;
            case '<':
                out += "&lt;";
                break;
            case '>':
                out += "&gt;";
                break;
            default:
                out += c;
        }
    }
    return out;
}

void writePlist(const std::string& path, const std::vector<Frame>& frames, const Image& sheet,
                const std::string& textureName) {
    std::ostringstream out;
    out << "<?xml version=\"1.0\" encoding=\"UTF-8\"?>\n"
        << "<!DOCTYPE plist PUBLIC \"-//Apple//DTD PLIST 1.0//EN\" "
           "\"http://www.apple.com/DTDs/PropertyList-1.0.dtd\">\n"
        << "<plist version=\"1.0\">\n<dict>\n  <key>frames</key>\n  <dict>\n";
    // Frames are packed whole and upright, hence the zero offset, the false rotation, and a source
    // size equal to the frame's. A 30 x 20 picture at (2, 2) is written as {{2,2},{30,20}}.
    for (const auto& frame : frames) {
        const int w = frame.image.width;
        const int h = frame.image.height;
        out << "    <key>" << xmlEscape(frame.name) << "</key>\n    <dict>\n"
            << "      <key>frame</key>\n      <string>{{" << frame.x << "," << frame.y << "},{" << w << ","
            << h << "}}</string>\n"
            << "      <key>offset</key>\n      <string>{0,0}</string>\n"
            << "      <key>rotated</key>\n      <false/>\n"
            << "      <key>sourceColorRect</key>\n      <string>{{0,0},{" << w << "," << h << "}}</string>\n"
            << "      <key>sourceSize</key>\n      <string>{" << w << "," << h << "}</string>\n"
            << "    </dict>\n";
    }
    out << "  </dict>\n  <key>metadata</key>\n  <dict>\n"
        << "    <key>format</key>\n    <integer>2</integer>\n"
        << "    <key>realTextureFileName</key>\n    <string>" << xmlEscape(textureName) << "</string>\n"
        << "    <key>size</key>\n    <string>{" << sheet.width << "," << sheet.height << "}</string>\n"
        << "    <key>textureFileName</key>\n    <string>" << xmlEscape(textureName) << "</string>\n"
        << "  </dict>\n</dict>\n</plist>\n";
    std::filesystem::create_directories(std::filesystem::path(path).parent_path());
    std::ofstream file(path);
    file << out.str();
    if (!file) {
        fail("cannot write " + path);
    }
}

// Draws text with a TrueType font, alpha-blended in the given colour.
class TextWriter {
public:
    explicit TextWriter(const std::string& fontPath) {
        std::ifstream in(fontPath, std::ios::binary);
        if (!in) {
            fail("cannot read font " + fontPath);
        }
        data_.assign(std::istreambuf_iterator<char>(in), {});
        if (!stbtt_InitFont(&font_, data_.data(), stbtt_GetFontOffsetForIndex(data_.data(), 0))) {
            fail("cannot use font " + fontPath);
        }
    }

    // Adds the advances in the font's own units and scales once, rounding up so the text is not
    // reported narrower than it is. There is no kerning here or in draw, so the two agree.
    int width(const std::string& text, float size) const {
        const float scale = stbtt_ScaleForPixelHeight(&font_, size);
        int total = 0;
        // As unsigned char, bytes above 127 do not turn into negative code points.
        for (unsigned char c : text) {
            int advance = 0;
            int bearing = 0;
            stbtt_GetCodepointHMetrics(&font_, c, &advance, &bearing);
            total += advance;
        }
        return static_cast<int>(std::ceil(total * scale));
    }

    void draw(Image& image, int x, int baseline, const std::string& text, float size, uint32_t rgb) const {
        const float scale = stbtt_ScaleForPixelHeight(&font_, size);
        float pen = static_cast<float>(x);
        for (unsigned char c : text) {
            int w = 0, h = 0, xoff = 0, yoff = 0;
            // The fraction of the pen position goes into the glyph's shape and the whole part into
            // its pixel column, so spacing does not snap to whole pixels. A space has an empty
            // bitmap: the loops do nothing, yet the pen still moves on.
            uint8_t* glyph = stbtt_GetCodepointBitmapSubpixel(&font_, scale, scale, pen - std::floor(pen), 0,
                                                              c, &w, &h, &xoff, &yoff);
            for (int gy = 0; gy < h; ++gy) {
                for (int gx = 0; gx < w; ++gx) {
                    const int px = static_cast<int>(std::floor(pen)) + xoff + gx;
                    const int py = baseline + yoff + gy;
                    // Text may run over the edge of the image; pixels outside are dropped, as at()
                    // would otherwise reach past the buffer.
                    if (px < 0 || py < 0 || px >= image.width || py >= image.height) {
                        continue;
                    }
                    const int a = glyph[gy * w + gx];
                    uint8_t* dst = image.at(px, py);
                    // The glyph's coverage a, 0 to 255, weighs the text colour against what is
                    // there: white at 128 over 48 gives (255 * 128 + 48 * 127) / 255 = 151. The
                    // image's alpha is left alone.
                    dst[0] = static_cast<uint8_t>((((rgb >> 16) & 0xff) * a + dst[0] * (255 - a)) / 255);
                    dst[1] = static_cast<uint8_t>((((rgb >> 8) & 0xff) * a + dst[1] * (255 - a)) / 255);
                    dst[2] = static_cast<uint8_t>(((rgb & 0xff) * a + dst[2] * (255 - a)) / 255);
                }
            }
            stbtt_FreeBitmap(glyph, nullptr);
            int advance = 0;
            int bearing = 0;
            stbtt_GetCodepointHMetrics(&font_, c, &advance, &bearing);
            pen += advance * scale;
        }
    }

private:
    // stb_truetype keeps a pointer into these bytes instead of copying them, so they must stay
    // unchanged and in place for as long as font_ is used.
    std::vector<unsigned char> data_;
    stbtt_fontinfo font_{};
};

// Composites src (scaled by box filtering to dw x dh) over dst at (dx, dy).
void blitScaled(Image& dst, const Image& src, int dx, int dy, int dw, int dh) {
    for (int y = 0; y < dh; ++y) {
        const int sy0 = y * src.height / dh;
        // Target row y averages source rows sy0 up to but not including sy1; going from 360 rows
        // to 180, row 5 takes 10 and 11. The max keeps at least one row when the picture is
        // enlarged, and the last range ends exactly at the source's edge.
        const int sy1 = std::max(sy0 + 1, (y + 1) * src.height / dh);
        for (int x = 0; x < dw; ++x) {
            const int sx0 = x * src.width / dw;
            const int sx1 = std::max(sx0 + 1, (x + 1) * src.width / dw);
            double sum[4] = {0, 0, 0, 0};
            for (int sy = sy0; sy < sy1; ++sy) {
                for (int sx = sx0; sx < sx1; ++sx) {
                    const uint8_t* p = src.at(sx, sy);
                    const double a = p[3] / 255.0;
                    // Colours are weighted by alpha so that hidden colours of transparent pixels
                    // do not bleed in. An opaque 200 beside a fully transparent 255 gives colour
                    // 200 at alpha 0.5, which over 100 becomes 150.
                    sum[0] += p[0] * a;
                    sum[1] += p[1] * a;
                    sum[2] += p[2] * a;
                    sum[3] += a;
                }
            }
            const double n = static_cast<double>((sy1 - sy0) * (sx1 - sx0));
            const double alpha = sum[3] / n;
            // Leaves the background as it is, and also keeps the division by sum[3] below from
            // dividing by zero.
            if (alpha <= 0) {
                continue;
            }
            uint8_t* d = dst.at(dx + x, dy + y);
            for (int c = 0; c < 3; ++c) {
                const double colour = sum[c] / sum[3];
                d[c] = static_cast<uint8_t>(std::lround(colour * alpha + d[c] * (1 - alpha)));
            }
        }
    }
}

// One cell per frame: the frame on a checkerboard (so transparency shows), its name and size below.
void writeContactSheet(const std::string& path, const std::vector<Frame>& frames, const std::string& fontPath,
                       const std::string& title) {
    const TextWriter text(fontPath);
    constexpr int kCell = 200;
    constexpr int kPicture = 180;
    constexpr int kLabel = 34;
    constexpr int kHeader = 50;
    // At most eight columns, and at least one so that an empty list does not divide by zero. Rows
    // round up: 17 frames take (17 + 7) / 8 = 3, while no frames leave just the header.
    const int columns = std::max(1, std::min(8, static_cast<int>(frames.size())));
    const int rows = (static_cast<int>(frames.size()) + columns - 1) / columns;
    Image sheet = blank(columns * kCell, kHeader + rows * (kCell + kLabel), 0x30343cff);
    text.draw(sheet, 12, 34, title + "  (" + std::to_string(frames.size()) + " frames)", 26, 0xffffff);
    for (size_t i = 0; i < frames.size(); ++i) {
        const Frame& frame = frames[i];
        const int cx = static_cast<int>(i % columns) * kCell;
        const int cy = kHeader + static_cast<int>(i / columns) * (kCell + kLabel);
        for (int y = 0; y < kPicture; ++y) {
            for (int x = 0; x < kPicture; ++x) {
                const bool dark = ((x / 10) + (y / 10)) % 2 == 0;
                uint8_t* p = sheet.at(cx + 10 + x, cy + 10 + y);
                p[0] = p[1] = p[2] = dark ? 150 : 190;
            }
        }
        // Shrinks to fit but does not enlarge: 360 x 90 is halved to 180 x 45 and then centred in
        // the picture area.
        const double scale = std::min(1.0, std::min(static_cast<double>(kPicture) / frame.image.width,
                                                    static_cast<double>(kPicture) / frame.image.height));
        // A very long, thin picture could round down to zero, and blitScaled divides by these
        // sizes.
        const int w = std::max(1, static_cast<int>(frame.image.width * scale));
        const int h = std::max(1, static_cast<int>(frame.image.height * scale));
        blitScaled(sheet, frame.image, cx + 10 + (kPicture - w) / 2, cy + 10 + (kPicture - h) / 2, w, h);
        std::string label = frame.name;
        // Cuts from the front, because the end of a name tells frames apart best when they share a
        // prefix. Each pass shortens the label by one: "abcdefgh" becomes "...efgh", then
        // "...fgh". The size check ends the loop even if nothing fits.
        while (label.size() > 4 && text.width(label, 15) > kCell - 8) {
            label = "..." + label.substr(4);
        }
        text.draw(sheet, cx + 6, cy + kCell + 6, label, 15, 0xffffff);
        const std::string size =
            std::to_string(frame.image.width) + " x " + std::to_string(frame.image.height);
        text.draw(sheet, cx + 6, cy + kCell + 24, size, 13, 0xa0c8ff);
    }
    writePng(path, sheet);
}

int usage() {
    std::cerr << "usage: cash-pack sheet <list> <sheet.png> <sheet.plist> <contact.png> <font> <title>\n"
                 "       cash-pack contact <list> <contact.png> <font> <title>\n"
                 "       cash-pack jpeg <in.png> <out.jpg>\n";
    return 2;
}

}  // namespace

int main(int argc, char** argv) {
    const std::vector<std::string> args(argv + 1, argv + argc);
    if (args.size() == 7 && args[0] == "sheet") {
        std::vector<Frame> frames = readList(args[1]);
        // Must come before writePlist, since this call fills in the positions written there.
        const Image sheet = pack(frames);
        writePng(args[2], sheet);
        // Only the file name of the sheet goes into the table, without its folder.
        writePlist(args[3], frames, sheet, std::filesystem::path(args[2]).filename().string());
        writeContactSheet(args[4], frames, args[5], args[6]);
        return 0;
    }
    if (args.size() == 5 && args[0] == "contact") {
        writeContactSheet(args[2], readList(args[1]), args[3], args[4]);
        return 0;
    }
    if (args.size() == 3 && args[0] == "jpeg") {
        const Image image = load(args[1]);
        // JPEG has no alpha: flatten over black, as the picture is meant to be opaque anyway.
        std::vector<uint8_t> rgb(static_cast<size_t>(image.width) * image.height * 3);
        for (size_t i = 0, j = 0; i < image.rgba.size(); i += 4, j += 3) {
            for (int c = 0; c < 3; ++c) {
                // Multiplying by alpha is the same as blending over black: 200 at alpha 128
                // becomes 200 * 128 / 255 = 100.
                rgb[j + c] = static_cast<uint8_t>(image.rgba[i + c] * image.rgba[i + 3] / 255);
            }
        }
        std::filesystem::create_directories(std::filesystem::path(args[2]).parent_path());
        if (!stbi_write_jpg(args[2].c_str(), image.width, image.height, 3, rgb.data(), 92)) {
            fail("cannot write " + args[2]);
        }
        return 0;
    }
    return usage();
}
