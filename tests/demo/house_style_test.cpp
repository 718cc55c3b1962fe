// brdview's house style: every name fits its box as the library measures
// it in the style's font, and the palette can be read: its fills differ
// from each other, and each fill's inverse, the colour its name is drawn
// in, stands out against it.
#include <gtest/gtest.h>

#include <cmath>
#include <cstring>
#include <string>
#include <vector>

#include "brindle.h"
#include "canvas.h"
#include "draw_objects.h"
#include "draw_surface.h"
#include "graph_file.h"
#include "house_style.h"

namespace {

double Linear(uint32_t channel) {
    double c = channel / 255.0;
    return c <= 0.04045 ? c / 12.92 : std::pow((c + 0.055) / 1.055, 2.4);
}

// Relative luminance of a 0x00BBGGRR colour (WCAG 2).
double Luminance(uint32_t bgr) {
    return 0.2126 * Linear(bgr & 0xFF) + 0.7152 * Linear((bgr >> 8) & 0xFF) +
           0.0722 * Linear((bgr >> 16) & 0xFF);
}

double Contrast(uint32_t a, uint32_t b) {
    double la = Luminance(a), lb = Luminance(b);
    return (std::max(la, lb) + 0.05) / (std::min(la, lb) + 0.05);
}

double Distance(uint32_t a, uint32_t b) {
    double d = 0;
    for (int shift = 0; shift < 24; shift += 8) {
        double x = double((a >> shift) & 0xFF) - double((b >> shift) & 0xFF);
        d += x * x;
    }
    return std::sqrt(d);
}

Graph *Load(const std::string &text) {
    Graph *graph = nullptr;
    char message[256];
    EXPECT_EQ(NewGraph(&graph, 0), 0);
    EXPECT_EQ(ReadGraphText("names.graph", text.c_str(), graph, message, sizeof message), 0)
        << message;
    EXPECT_EQ(LocVerts(graph), 0);
    return graph;
}

std::string ReadAll(const char *path) {
    std::string text;
    if (FILE *f = std::fopen(path, "rb")) {
        char chunk[4096];
        size_t n;
        while ((n = std::fread(chunk, 1, sizeof chunk, f)) > 0) text.append(chunk, n);
        std::fclose(f);
    }
    return text;
}

int32_t BRDAPI CollectName(Graph *, Vert *vertex, intptr_t user) {
    char name[17] = {};
    YacVert(vertex, YacVertName, reinterpret_cast<intptr_t>(name));
    reinterpret_cast<std::vector<std::string> *>(user)->push_back(name);
    return 0;
}

TEST(HouseStyle, PaletteIsDistinctAndEveryNameStandsOut) {
    Graph *graph = Load("a -> b\n");
    PaneStyle style;
    ASSERT_EQ(HouseStyle(graph, &style), 0);
    for (int i = 0; i < 16; ++i) {
        SCOPED_TRACE(i);
        EXPECT_GE(Contrast(style.colors[i], style.colors[i] ^ 0xFFFFFFu), 4.5);
        for (int j = i + 1; j < 16; ++j)
            EXPECT_GE(Distance(style.colors[i], style.colors[j]), 30.0) << "slots " << i << ", " << j;
    }
    EXPECT_GE(Contrast(style.colors[16], style.colors[16] ^ 0xFFFFFFu), 4.5) << "links and frames";
    EXPECT_GE(Contrast(style.colors[17], style.colors[16]), 3.0) << "the highlight on the background";
    EXPECT_GT(style.penWidths[3], style.penWidths[2]) << "highlighted links stand out";
    EXPECT_TRUE(style.flags & StyleThumbTrack) << "the thumb drags the drawing live";
    // The library takes it: a picture is drawn with it.
    PictureRec rec = {};
    rec.format = "png";
    rec.style = &style;
    rec.sink = [](const void *, uint32_t, intptr_t) -> int32_t { return 0; };
    EXPECT_EQ(WritePicture(graph, &rec), 0);
    DelGraph(graph);
}

// The sample and a file of the widest 15-byte names: each name, measured
// by the library in the style's font, lies inside its box's frame.
TEST(HouseStyle, EveryNameFitsItsBox) {
    std::string widest;
    for (const char *name : {"WWWWWWWWWWWWWWW", "MMMMMMMMMMMMMMM", "@@@@@@@@@@@@@@@",
                             "mmmmmmmmmmmmmmm", "wide_name_00001"})
        widest += std::string(name) + "\n";
    struct Case {
        const char *what;
        std::string text;
    } cases[] = {{"sample", ReadAll(BRD_SAMPLE_GRAPH)}, {"15-byte names", widest}};
    for (const Case &c : cases) {
        SCOPED_TRACE(c.what);
        ASSERT_FALSE(c.text.empty());
        Graph *graph = Load(c.text);
        PaneStyle style;
        ASSERT_EQ(HouseStyle(graph, &style), 0);
        std::vector<std::string> names;
        EnumVerts(graph, EnumCreation, nullptr, CollectName, reinterpret_cast<intptr_t>(&names));
        Canvas canvas(8, 8);
        void *font = NewStyleFont(style.font);
        ASSERT_TRUE(font);
        SurfaceSelect(canvas.dc(), font, StockObject::SystemFont);
        int32_t frame = style.penWidths[0];
        for (const std::string &name : names) {
            int32_t width = 0, height = 0;
            ASSERT_TRUE(SurfaceMeasure(canvas.dc(), name.c_str(), int32_t(name.size()), &width, &height));
            EXPECT_LE(width, style.boxWidth - 2 * frame) << name;
            EXPECT_LE(height, style.boxHeight - 2 * frame) << name;
        }
        SurfaceSelect(canvas.dc(), nullptr, StockObject::SystemFont);
        DeleteDrawObject(font);
        DelGraph(graph);
    }
}

} // namespace
