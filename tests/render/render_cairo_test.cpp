// Code 18 into a host's Cairo context: what the host set up before the
// call (source, line width, matrix, clip) is what it has after it, and an
// ill-formed request draws nothing.
#include <cairo.h>

#include <cstring>

#include <gtest/gtest.h>

#include "pane_style.h"
#include "render_fixture.h"

namespace {

TEST_F(RenderTest, TheHostsCairoStateComesBack) {
    Add("a", kShown | 3);
    Lay();
    cairo_t *cr = reinterpret_cast<cairo_t *>(canvas.dc());
    cairo_set_source_rgb(cr, 0.25, 0.5, 0.75);
    cairo_pattern_t *source = cairo_get_source(cr);
    cairo_set_line_width(cr, 7);
    cairo_set_antialias(cr, CAIRO_ANTIALIAS_GRAY);
    cairo_rectangle(cr, 0, 0, 150, 100);
    cairo_clip(cr);
    cairo_translate(cr, 3, 4);
    cairo_matrix_t matrix;
    cairo_get_matrix(cr, &matrix);
    double clip[4];
    cairo_clip_extents(cr, &clip[0], &clip[1], &clip[2], &clip[3]);

    for (int i = 0; i < 100; ++i) ASSERT_EQ(Render(Request()), 0);
    EXPECT_EQ(cairo_status(cr), CAIRO_STATUS_SUCCESS);
    EXPECT_EQ(cairo_get_source(cr), source);
    EXPECT_EQ(cairo_get_line_width(cr), 7);
    EXPECT_EQ(cairo_get_antialias(cr), CAIRO_ANTIALIAS_GRAY);
    cairo_matrix_t after;
    cairo_get_matrix(cr, &after);
    EXPECT_EQ(std::memcmp(&after, &matrix, sizeof matrix), 0);
    double clipAfter[4];
    cairo_clip_extents(cr, &clipAfter[0], &clipAfter[1], &clipAfter[2], &clipAfter[3]);
    for (int i = 0; i < 4; ++i) EXPECT_EQ(clipAfter[i], clip[i]) << i;
    // Drawn in the host's user space: moved by (3, 4), cut at its clip.
    EXPECT_EQ(canvas.Pixel(13 + 5, 14 + 5), kRed);
    EXPECT_EQ(canvas.Pixel(160, 50), kUntouched) << "the host's clip held";
}

// A request that fails its checks draws nothing and leaves no selection
// behind on the context.
TEST_F(RenderTest, AnIllFormedRequestLeavesTheContextAlone) {
    Add("a", kShown | 3);
    Lay();
    PaneStyle bad = DefaultPaneStyle;
    bad.boxWidth = bad.cellWidth; // no room left between the boxes
    RenderRequest r = Request();
    r.styleRecord = &bad;
    EXPECT_EQ(Render(r), E_ARG);
    EXPECT_TRUE(AllUntouched());
    cairo_t *cr = reinterpret_cast<cairo_t *>(canvas.dc());
    EXPECT_EQ(cairo_status(cr), CAIRO_STATUS_SUCCESS);
}

} // namespace
