// Pictures on Linux: the PNG encoder read back by an independent decoder,
// and the SVG and PDF documents of a graph.
#include <cairo.h>
#include <gtest/gtest.h>

#include <cstring>
#include <random>
#include <string>
#include <vector>

#include "brindle.h"
#include "canvas.h"
#include "deflate.h"
#include "png_encode.h"
#include "test_support.h"
#include "vert.h"

namespace {

struct Reader {
    const uint8_t *at, *end;
};

cairo_status_t ReadBytes(void *closure, unsigned char *data, unsigned int length) {
    auto *r = static_cast<Reader *>(closure);
    if (size_t(r->end - r->at) < length) return CAIRO_STATUS_READ_ERROR;
    std::memcpy(data, r->at, length);
    r->at += length;
    return CAIRO_STATUS_SUCCESS;
}

// The PNG decoded by Cairo's reader, as 0xAARRGGBB words (not
// premultiplied back: only opaque and fully transparent pixels are
// compared).
std::vector<uint32_t> Decode(const ByteBuffer &png, int *width, int *height) {
    Reader r{png.Data(), png.Data() + png.Size()};
    cairo_surface_t *s = cairo_image_surface_create_from_png_stream(ReadBytes, &r);
    std::vector<uint32_t> pixels;
    *width = *height = 0;
    if (cairo_surface_status(s) == CAIRO_STATUS_SUCCESS) {
        *width = cairo_image_surface_get_width(s);
        *height = cairo_image_surface_get_height(s);
        int stride = cairo_image_surface_get_stride(s);
        const uint8_t *data = cairo_image_surface_get_data(s);
        bool alpha = cairo_image_surface_get_format(s) == CAIRO_FORMAT_ARGB32;
        for (int y = 0; y < *height; ++y)
            for (int x = 0; x < *width; ++x) {
                uint32_t v;
                std::memcpy(&v, data + y * stride + x * 4, 4);
                pixels.push_back(alpha ? v : (v | 0xFF000000u));
            }
    }
    cairo_surface_destroy(s);
    return pixels;
}

TEST(PngEncode, ChecksumsMatchTheirDefinitions) {
    const char *text = "123456789";
    EXPECT_EQ(Crc32(0, reinterpret_cast<const uint8_t *>(text), 9), 0xCBF43926u);
    const char *wiki = "Wikipedia";
    EXPECT_EQ(Adler32(reinterpret_cast<const uint8_t *>(wiki), 9), 0x11E60398u);
}

// Flat areas (long matches), noise (literals only), repeats at a row's
// distance, lengths around the largest match, several blocks and skewed
// symbol counts, each read back exactly.
TEST(PngEncode, ImagesReadBackExactly) {
    std::mt19937 random(7);
    struct Case {
        const char *what;
        int width, height;
        uint32_t (*pixel)(int x, int y, std::mt19937 &random);
    } cases[] = {
        {"flat", 300, 200, [](int, int, std::mt19937 &) { return 0xFF336699u; }},
        {"noise", 97, 61, [](int, int, std::mt19937 &r) { return uint32_t(r()) | 0xFF000000u; }},
        {"stripes", 259, 40,
         [](int x, int y, std::mt19937 &) { return ((x / 7 + y) % 3) ? 0xFFFFFFFFu : 0xFF000080u; }},
        {"one pixel", 1, 1, [](int, int, std::mt19937 &) { return 0xFF010203u; }},
        {"wide row", 12000, 3, [](int x, int, std::mt19937 &) { return 0xFF000000u | uint32_t(x % 300); }},
        // Several blocks, each with its own codes, and more than 1 MiB of data.
        {"noise of several blocks and data chunks", 700, 600,
         [](int, int, std::mt19937 &r) { return uint32_t(r()) | 0xFF000000u; }},
        // Byte values as skewed as coin tosses: a Huffman code of them would
        // run past 15 bits, so its lengths must be folded under the limit.
        {"skewed", 300, 300,
         [](int, int, std::mt19937 &r) {
             uint32_t v = 0xFF000000u;
             for (int shift = 0; shift < 24; shift += 8) {
                 uint32_t bits = uint32_t(r()) | 0x80000000u, zeros = 0;
                 while (!(bits & 1)) bits >>= 1, ++zeros;
                 v |= zeros << shift;
             }
             return v;
         }},
    };
    for (const Case &c : cases) {
        SCOPED_TRACE(c.what);
        std::vector<uint32_t> pixels;
        for (int y = 0; y < c.height; ++y)
            for (int x = 0; x < c.width; ++x) pixels.push_back(c.pixel(x, y, random));
        ByteBuffer png;
        ASSERT_TRUE(EncodePng(pixels.data(), c.width, c.height, c.width, false, png));
        int w, h;
        EXPECT_EQ(Decode(png, &w, &h), pixels);
        EXPECT_EQ(w, c.width);
        EXPECT_EQ(h, c.height);
    }
}

// Code lengths within the limit that use the whole code space (the Kraft
// sum is exactly 1), also where a Huffman code would be far deeper.
TEST(PngEncode, CodeLengthsStayWithinTheLimitAndComplete) {
    struct Case {
        const char *what;
        std::vector<uint32_t> freq;
        int limit;
    } cases[] = {
        {"one symbol", {0, 7, 0}, 15},
        {"none", {0, 0, 0, 0}, 7},
        {"even", std::vector<uint32_t>(286, 3), 15},
        {"fibonacci, 30 symbols", {}, 15},
        {"fibonacci, 19 symbols, 7 bits", {}, 7},
    };
    for (Case &c : cases) {
        if (c.freq.empty()) {
            uint32_t a = 1, b = 1;
            for (int i = 0; i < (c.limit == 7 ? 19 : 30); ++i) {
                c.freq.push_back(a);
                uint32_t next = a + b;
                a = b;
                b = next;
            }
        }
        SCOPED_TRACE(c.what);
        std::vector<uint32_t> freq = c.freq;
        std::vector<uint8_t> lengths(freq.size());
        HuffmanLengths(freq.data(), int(freq.size()), c.limit, lengths.data());
        uint64_t kraft = 0;
        for (size_t i = 0; i < lengths.size(); ++i) {
            EXPECT_LE(lengths[i], c.limit);
            if (lengths[i]) kraft += uint64_t(1) << (c.limit - lengths[i]);
            if (c.freq[i]) {
                EXPECT_GT(lengths[i], 0) << "symbol " << i;
            }
            for (size_t j = 0; j < lengths.size(); ++j) {
                if (c.freq[i] > c.freq[j] && c.freq[j]) {
                    EXPECT_LE(lengths[i], lengths[j]);
                }
            }
        }
        EXPECT_EQ(kraft, uint64_t(1) << c.limit);
    }
}

TEST(PngEncode, AlphaIsKeptAndStrideSkipsPadding) {
    // 3 x 2 pixels in rows of 5 words: the last two of each row are not
    // part of the picture.
    std::vector<uint32_t> rows = {0xFF112233u, 0x00000000u, 0xFFFFFFFFu, 1, 2,
                                  0x00000000u, 0xFF445566u, 0xFF000000u, 3, 4};
    ByteBuffer png;
    ASSERT_TRUE(EncodePng(rows.data(), 3, 2, 5, true, png));
    int w, h;
    std::vector<uint32_t> back = Decode(png, &w, &h);
    EXPECT_EQ(back, (std::vector<uint32_t>{0xFF112233u, 0, 0xFFFFFFFFu, 0, 0xFF445566u, 0xFF000000u}));
}

class VectorPictureTest : public GraphFixture {
protected:
    std::string Picture(const char *format, int32_t *status = nullptr,
                        const PaneStyle *style = nullptr) {
        std::string bytes;
        PictureRec rec = {};
        rec.format = format;
        rec.style = style;
        rec.user = reinterpret_cast<intptr_t>(&bytes);
        rec.sink = [](const void *data, uint32_t count, intptr_t user) -> int32_t {
            reinterpret_cast<std::string *>(user)->assign(static_cast<const char *>(data), count);
            return 0;
        };
        int32_t s = WritePicture(graph, &rec);
        if (status) *status = s;
        else EXPECT_EQ(s, 0);
        return bytes;
    }
};

// Boxes are rectangles at the cells the layout gave, each name is text,
// and names that are not UTF-8 or hold markup characters still make a
// well-formed document.
TEST_F(VectorPictureTest, SvgHasRectanglesPolylinesAndText) {
    Vert *a = Add("a&b", VertShown), *b = Add("caf\xE9", VertShown), *c = Add("c\xEF\xBF\xBF", VertShown);
    ASSERT_EQ(ConVert(a, b, 1), 1);
    ASSERT_EQ(ConVert(a, c, 1), 1);
    ASSERT_EQ(LocVerts(graph), 0);
    std::string svg = Picture("svg");
    EXPECT_NE(svg.find("width=\"80\" height=\"80\" viewBox=\"0 0 80 80\""), std::string::npos);
    // Boxes of 20 pixels in cells of 40, framed in black around a white fill.
    for (const Vert *v : {a, b, c}) {
        char rect[96];
        std::snprintf(rect, sizeof rect, "<rect x=\"%d\" y=\"%d\" width=\"20\" height=\"20\"",
                      v->level * 40 + 10, v->row * 40 + 10);
        EXPECT_NE(svg.find(rect), std::string::npos) << rect;
    }
    EXPECT_NE(svg.find("<polyline points="), std::string::npos);
    EXPECT_NE(svg.find(">a&amp;b</text>"), std::string::npos);
    EXPECT_NE(svg.find(">caf\xC3\xA9</text>"), std::string::npos);
    EXPECT_NE(svg.find(">c\xC3\xAF\xC2\xBF\xC2\xBF</text>"), std::string::npos)
        << "U+FFFF is no character: its bytes are read as Latin-1";
    EXPECT_EQ(svg.compare(svg.size() - 7, 7, "</svg>\n"), 0);

    // The raster picture of the same names is drawn too.
    int32_t status;
    Picture("png", &status);
    EXPECT_EQ(status, 0);

    // A face name in Latin-1 with a markup character.
    PaneStyle style;
    ASSERT_EQ(GetPane(nullptr, &style), 0);
    std::strcpy(style.font.lfFaceName, "Caf\xE9 & Co");
    svg = Picture("svg", nullptr, &style);
    EXPECT_NE(svg.find("font-family=\"Caf\xC3\xA9 &amp; Co, sans-serif\""), std::string::npos);
    Picture("png", &status, &style);
    EXPECT_EQ(status, 0);
}

bool Dark(int x, int y) { return (x + y) % 2 == 0; }
COLORREF Orange(int, int) { return RGB(255, 128, 0); }

TEST_F(VectorPictureTest, SvgEmbedsBitmapsAsImages) {
    HBITMAP image = ColorBitmap(8, 8, Orange), mask = MonoBitmap(8, 8, Dark);
    VertRec rec = Rec("pic", VertShown | VertOwnLook | 0x200u); // bitmaps only, centred
    rec.image = reinterpret_cast<uintptr_t>(image);
    rec.mask = reinterpret_cast<uintptr_t>(mask);
    Vert *v = nullptr;
    ASSERT_EQ(NewVert(&v, &rec, graph), 0);
    ASSERT_EQ(LocVerts(graph), 0);
    std::string svg = Picture("svg");
    EXPECT_NE(svg.find("<image "), std::string::npos);
    EXPECT_NE(svg.find("data:image/png;base64,iVBORw0KGgo"), std::string::npos);
    DeleteBitmap(image);
    DeleteBitmap(mask);
}

TEST_F(VectorPictureTest, PdfIsOnePageOfThePictureSize) {
    Add("only");
    ASSERT_EQ(LocVerts(graph), 0);
    std::string pdf = Picture("pdf");
    EXPECT_EQ(pdf.compare(0, 5, "%PDF-"), 0);
    EXPECT_NE(pdf.find("/MediaBox [ 0 0 40 40 ]"), std::string::npos);
}

TEST_F(VectorPictureTest, PdfPagesOverTheLargestAreScaledDown) {
    Add("only", VertShown);
    ASSERT_EQ(LocVerts(graph), 0);
    BrdRect cells = {0, 0, 720, 2}; // 28800 x 80 pixels
    std::string pdf;
    PictureRec rec = {};
    rec.format = "pdf";
    rec.cells = &cells;
    rec.user = reinterpret_cast<intptr_t>(&pdf);
    rec.sink = [](const void *data, uint32_t count, intptr_t user) -> int32_t {
        reinterpret_cast<std::string *>(user)->assign(static_cast<const char *>(data), count);
        return 0;
    };
    ASSERT_EQ(WritePicture(graph, &rec), 0);
    EXPECT_EQ(rec.width, 28800);
    EXPECT_NE(pdf.find("/MediaBox [ 0 0 14400 40 ]"), std::string::npos);
}

std::string Base64Decode(const std::string &text) {
    static const std::string digits =
        "ABCDEFGHIJKLMNOPQRSTUVWXYZabcdefghijklmnopqrstuvwxyz0123456789+/";
    std::string out;
    uint32_t acc = 0;
    int bits = 0;
    for (char c : text) {
        size_t d = digits.find(c);
        if (d == std::string::npos) break;
        acc = acc << 6 | uint32_t(d);
        bits += 6;
        if (bits >= 8) {
            bits -= 8;
            out += char((acc >> bits) & 0xFF);
        }
    }
    return out;
}

// A half-transparent image pixel keeps its colour and its transparency in
// the document.
TEST_F(VectorPictureTest, SvgImagesKeepPartialTransparency) {
    cairo_surface_t *image = cairo_image_surface_create(CAIRO_FORMAT_ARGB32, 2, 1);
    cairo_surface_flush(image);
    auto *px = reinterpret_cast<uint32_t *>(cairo_image_surface_get_data(image));
    px[0] = 0x80804000u; // orange (255, 128, 0) at alpha 128, premultiplied
    px[1] = 0xFF0000FFu; // opaque blue
    cairo_surface_mark_dirty(image);
    VertRec rec = Rec("half", VertShown | VertOwnLook | 0x200u | 0x30u | 0xC0u); // stretched
    rec.image = reinterpret_cast<uintptr_t>(image);
    Vert *v = nullptr;
    ASSERT_EQ(NewVert(&v, &rec, graph), 0);
    ASSERT_EQ(LocVerts(graph), 0);
    std::string svg = Picture("svg");
    size_t at = svg.find("base64,");
    ASSERT_NE(at, std::string::npos);
    std::string bytes = Base64Decode(svg.substr(at + 7));
    ByteBuffer png;
    png.Append(bytes.data(), bytes.size());
    int w, h;
    std::vector<uint32_t> back = Decode(png, &w, &h);
    ASSERT_EQ(back.size(), 2u);
    EXPECT_EQ(back[0] >> 24, 0x80u);
    EXPECT_NEAR(int((back[0] >> 16) & 0xFF), 0x80, 2) << "premultiplied red of the half orange";
    EXPECT_EQ(back[1], 0xFF0000FFu);
    cairo_surface_destroy(image);
}

TEST_F(VectorPictureTest, SvgAllocationFailuresGiveMinusSeven) {
    Vert *a = Add("a"), *b = Add("b");
    ASSERT_EQ(ConVert(a, b, 1), 1);
    ASSERT_EQ(LocVerts(graph), 0);
    for (uint32_t nth = 1;; ++nth) {
        SCOPED_TRACE(nth);
        BlockFailAt(nth);
        int32_t status;
        std::string svg = Picture("svg", &status);
        BlockFailAt(0);
        if (status == 0) break;
        ASSERT_EQ(status, E_MEMORY);
        EXPECT_TRUE(svg.empty());
        ASSERT_LT(nth, 50u);
    }
}

} // namespace
