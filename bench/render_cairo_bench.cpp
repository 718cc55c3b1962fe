// Drawing on Linux: one code-18 rendering of a 1920 x 1080 area into a
// Cairo image surface, for graphs of 10^3 to 10^6 vertices laid out with
// the default style and seen from their first cell, with the PNG encoding
// of that picture timed apart (the library's encoder, and Cairo's in the
// same run for comparison); and a whole 10^4-vertex graph as an SVG
// through WritePicture, its time and bytes per vertex, beside Cairo's own
// SVG surface. Drawing should cost what the viewport shows, not what the
// graph holds.
//
// render_cairo_bench [max vertices] [repeats]
#include <cairo-svg.h>
#include <cairo.h>

#include <algorithm>
#include <cstdio>
#include <cstdlib>
#include <vector>

#include "bench_timing.h"
#include "brindle.h"
#include "graph.h"
#include "graph_shapes.h"
#include "png_encode.h"

namespace {

constexpr int kWidth = 1920, kHeight = 1080;

int32_t Render(Graph *graph, cairo_t *cr, int width, int height) {
    RenderRequest request = {};
    request.hdc = cr;
    request.originLevel = graph->levelFirst;
    request.originRow = graph->rowFirst;
    request.drawRect = request.clipRect = {0, 0, width, height};
    return int32_t(YacGraph(graph, 18, reinterpret_cast<intptr_t>(&request)));
}

// Pixels that are not the white background: a check that the figures
// measure real drawing.
uint32_t DrawnPixels(cairo_surface_t *image) {
    cairo_surface_flush(image);
    const unsigned char *data = cairo_image_surface_get_data(image);
    int stride = cairo_image_surface_get_stride(image);
    uint32_t n = 0;
    for (int y = 0; y < kHeight; ++y)
        for (int x = 0; x < kWidth; ++x)
            n += (reinterpret_cast<const uint32_t *>(data + y * stride)[x] & 0xFFFFFF) != 0xFFFFFF;
    return n;
}

cairo_status_t CountBytes(void *total, const unsigned char *, unsigned int length) {
    *static_cast<size_t *>(total) += length;
    return CAIRO_STATUS_SUCCESS;
}

Graph *LaidOut(const Shape *shape, uint32_t n) {
    Graph *graph = nullptr;
    NewGraph(&graph, 0);
    if (shape) BuildShape(graph, *shape, n, 1, true);
    else BuildDenseChains(graph, n);
    if (LocVerts(graph) == 0) return graph;
    DelGraph(graph);
    return nullptr;
}

void MeasurePng(const char *name, const Shape *shape, uint32_t n, int repeats) {
    Graph *graph = LaidOut(shape, n);
    if (!graph) {
        std::printf("%-14s %8u  layout failed\n", name, n);
        return;
    }
    uint32_t inView = ShowAll(graph, kWidth, kHeight);
    cairo_surface_t *image = cairo_image_surface_create(CAIRO_FORMAT_RGB24, kWidth, kHeight);
    cairo_t *cr = cairo_create(image);
    double draw = MedianMs(repeats, [&] { Render(graph, cr, kWidth, kHeight); });
    cairo_surface_flush(image);
    const auto *pixels = reinterpret_cast<const uint32_t *>(cairo_image_surface_get_data(image));
    int32_t stride = cairo_image_surface_get_stride(image) / 4;
    size_t bytes = 0, cairoBytes = 0;
    double encode = MedianMs(repeats, [&] {
        ByteBuffer png;
        EncodePng(pixels, kWidth, kHeight, stride, false, png);
        bytes = png.Size();
    });
    double cairoEncode = MedianMs(repeats, [&] {
        cairoBytes = 0;
        cairo_surface_write_to_png_stream(image, CountBytes, &cairoBytes);
    });
    std::printf("%-14s %8u  draw %7.2f ms  png %7.2f ms %7zu bytes  (Cairo's %7.2f ms %7zu "
                "bytes)  (%u vertices in view, %u pixels drawn)\n",
                name, n, draw, encode, bytes, cairoEncode, cairoBytes, inView,
                DrawnPixels(image));
    std::fflush(stdout);
    cairo_destroy(cr);
    cairo_surface_destroy(image);
    DelGraph(graph);
}

int32_t BRDAPI CountSink(const void *, uint32_t count, intptr_t total) {
    *reinterpret_cast<size_t *>(total) += count;
    return 0;
}

void MeasureSvg(uint32_t n, int repeats) {
    Graph *graph = LaidOut(nullptr, n);
    if (!graph) return;
    ShowAll(graph, kWidth, kHeight);
    int width = (graph->levelEnd - graph->levelFirst) * 40;
    int height = (graph->rowEnd - graph->rowFirst) * 40;
    size_t bytes = 0, cairoBytes = 0;
    double ms = MedianMs(repeats, [&] {
        bytes = 0;
        PictureRec rec = {};
        rec.format = "svg";
        rec.sink = CountSink;
        rec.user = reinterpret_cast<intptr_t>(&bytes);
        WritePicture(graph, &rec);
    });
    double cairoMs = MedianMs(repeats, [&] {
        cairoBytes = 0;
        cairo_surface_t *svg =
            cairo_svg_surface_create_for_stream(CountBytes, &cairoBytes, width, height);
        cairo_t *cr = cairo_create(svg);
        Render(graph, cr, width, height);
        cairo_destroy(cr);
        cairo_surface_finish(svg);
        cairo_surface_destroy(svg);
    });
    std::printf("svg, whole    %8u  %dx%d  %7.1f ms  %zu bytes (%.0f a vertex)  Cairo's SVG "
                "surface: %7.1f ms  %zu bytes (%.0f a vertex)\n",
                n, width, height, ms, bytes, double(bytes) / n, cairoMs, cairoBytes,
                double(cairoBytes) / n);
    DelGraph(graph);
}

} // namespace

int main(int argc, char **argv) {
    uint32_t most = argc > 1 ? uint32_t(std::strtoul(argv[1], nullptr, 10)) : 1000000;
    int repeats = argc > 2 ? std::atoi(argv[2]) : 21;
    const Shape sparse = Shape::RandomSparse, longLinks = Shape::LongLinks;
    for (uint32_t n = 1000; n <= most; n *= 10) MeasurePng("dense_chains", nullptr, n, repeats);
    for (uint32_t n = 1000; n <= most; n *= 10) MeasurePng(ShapeName(sparse), &sparse, n, repeats);
    for (uint32_t n = 1000; n <= most; n *= 10)
        MeasurePng(ShapeName(longLinks), &longLinks, n, repeats);
    MeasureSvg(10000, std::max(1, repeats / 4));
    return 0;
}
