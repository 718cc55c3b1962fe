// Painting benchmark (Windows, run under Wine): the cost of one full repaint
// of a 1920 x 1080 pane window and of one code-18 rendering of a 1920 x 1080
// area into a 32-bit DIB section, for graphs of 10^3 to 10^6 vertices laid
// out with the default style and scrolled to their first cell. Painting
// should cost what the viewport shows, not what the graph holds.
//
// paint_bench [max vertices] [repeats]; prints one line per shape and size:
// the median milliseconds of the window repaint and of the rendering.
#include <algorithm>
#include <cstdio>
#include <cstdlib>
#include <vector>

#include "brindle.h"
#include "graph.h"
#include "bench_timing.h"
#include "graph_shapes.h"
#include "vert.h"
#include "window_classes.h"

namespace {

constexpr int kWidth = 1920, kHeight = 1080;

// A real pane window of the library's own class, as a host opens it: its
// repaints go through the pane window procedure.
Pane *OpenPane(Graph *graph) {
    NewPaneRec rec = {};
    rec.winStyle = WS_POPUP | WS_VISIBLE;
    rec.cx = kWidth;
    rec.cy = kHeight;
    rec.instance = GetModuleHandleA(nullptr);
    Pane *pane = nullptr;
    return NewPane(&pane, &rec, graph) == 0 ? pane : nullptr;
}

uint32_t *dibBits = nullptr;

// Pixels of the rendering that are not the white background: a check that
// the figures measure real drawing.
uint32_t DrawnPixels() {
    GdiFlush();
    uint32_t n = 0;
    for (int i = 0; i < kWidth * kHeight; ++i) n += (dibBits[i] & 0xFFFFFF) != 0xFFFFFF;
    return n;
}

HDC DibContext(HBITMAP *dib) {
    BITMAPINFO info = {};
    info.bmiHeader.biSize = sizeof info.bmiHeader;
    info.bmiHeader.biWidth = kWidth;
    info.bmiHeader.biHeight = -kHeight;
    info.bmiHeader.biPlanes = 1;
    info.bmiHeader.biBitCount = 32;
    void *bits = nullptr;
    *dib = CreateDIBSection(nullptr, &info, DIB_RGB_COLORS, &bits, nullptr, 0);
    dibBits = static_cast<uint32_t *>(bits);
    HDC dc = CreateCompatibleDC(nullptr);
    SelectObject(dc, *dib);
    return dc;
}

// The shape to build: one of the shared shapes, or dense chains (none).
struct BenchShape {
    const char *name;
    const Shape *shared;
};

void Measure(const BenchShape &shape, uint32_t n, int repeats, HDC dib) {
    Graph *graph = nullptr;
    NewGraph(&graph, 0);
    if (shape.shared) BuildShape(graph, *shape.shared, n, 1, true);
    else BuildDenseChains(graph, n);
    if (LocVerts(graph) != 0) {
        std::printf("%-14s %8u  layout failed\n", shape.name, n);
        DelGraph(graph);
        return;
    }
    uint32_t inView = ShowAll(graph, kWidth, kHeight);

    Pane *pane = OpenPane(graph);
    if (!pane) {
        std::printf("%-14s %8u  no pane window\n", shape.name, n);
        DelGraph(graph);
        return;
    }
    HWND window = reinterpret_cast<HWND>(YacPane(pane, YacPaneWindow, 0));
    double repaint = MedianMs(repeats, [&] {
        InvalidateRect(window, nullptr, TRUE);
        UpdateWindow(window);
    });
    DelPane(pane);

    RenderRequest request = {};
    request.hdc = dib;
    request.originLevel = graph->levelFirst;
    request.originRow = graph->rowFirst;
    request.drawRect = request.clipRect = {0, 0, kWidth, kHeight};
    double render = MedianMs(repeats, [&] {
        YacGraph(graph, 18, reinterpret_cast<intptr_t>(&request));
    });
    std::printf("%-14s %8u  repaint %7.2f ms  render %7.2f ms  (%u vertices in view, %u "
                "pixels drawn)\n",
                shape.name, n, repaint, render, inView, DrawnPixels());
    std::fflush(stdout);
    DelGraph(graph);
}

} // namespace

int main(int argc, char **argv) {
    uint32_t most = argc > 1 ? uint32_t(std::strtoul(argv[1], nullptr, 10)) : 1000000;
    int repeats = argc > 2 ? std::atoi(argv[2]) : 21;
    if (RegisterClasses(GetModuleHandleA(nullptr)) != 0) {
        std::printf("the window classes could not be registered\n");
        return 1;
    }
    HBITMAP dib = nullptr;
    HDC dc = DibContext(&dib);
    const Shape sparse = Shape::RandomSparse, longLinks = Shape::LongLinks;
    const BenchShape shapes[] = {{"dense_chains", nullptr},
                                 {ShapeName(sparse), &sparse},
                                 {ShapeName(longLinks), &longLinks}};
    for (const BenchShape &shape : shapes)
        for (uint32_t n = 1000; n <= most; n *= 10) Measure(shape, n, repeats, dc);
    DeleteDC(dc);
    DeleteObject(dib);
    UnregisterClasses(GetModuleHandleA(nullptr));
    return 0;
}
