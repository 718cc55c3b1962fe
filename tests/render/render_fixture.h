// The fixture of the rendering tests (YacGraph code 18): a graph, a canvas
// to draw into, and requests over it.
#pragma once

#include <gtest/gtest.h>

#include "brindle.h"
#include "canvas.h"
#include "draw_objects.h"
#include "test_support.h"
#include "vert.h"

constexpr COLORREF kWhite = 0xFFFFFF, kBlack = 0x000000, kRed = 0x0000FF, kCyan = 0xFFFF00;
constexpr COLORREF kGreen = 0x00FF00, kBlue = 0xFF0000;
constexpr uint32_t kShown = VertShown;
constexpr uint32_t kNoContent = VertOwnLook; // own look bits 0: boxes show nothing
constexpr int32_t kCode = 18;

struct RenderTest : GraphFixture {
    Canvas canvas{200, 120};
    uint32_t objectsAtStart = DrawObjectLiveCount();

    void TearDown() override {
        DrawObjectFailAt(0);
        EXPECT_EQ(DrawObjectLiveCount(), objectsAtStart) << "drawing objects leaked";
        GraphFixture::TearDown();
    }

    RenderRequest Request(int32_t level = 0, int32_t row = 0, BrdRect draw = {0, 0, 200, 120}) {
        RenderRequest r = {};
        r.hdc = canvas.dc();
        r.originLevel = level;
        r.originRow = row;
        r.drawRect = r.clipRect = draw;
        return r;
    }

    int32_t Render(const RenderRequest &r) {
        return int32_t(YacGraph(graph, kCode, reinterpret_cast<intptr_t>(&r)));
    }

    void Lay() { ASSERT_EQ(LocVerts(graph), 0); }

    bool AllUntouched() {
        return canvas.Count(0, 0, canvas.width(), canvas.height(), kUntouched) ==
               canvas.width() * canvas.height();
    }
};

// Top-left corner of a vertex box with the default style at origin (0, 0).
inline POINT BoxOf(const Vert *v) { return {v->level * 40 + 10, v->row * 40 + 10}; }

// A bitmap colour that no drawing of the library makes.
inline COLORREF Teal(int, int) { return 0x123456; }
