// Without a window system there is nothing to render into: code 18 says so.
#include <gtest/gtest.h>

#include "brindle.h"
#include "pane_style.h"
#include "test_support.h"

namespace {

using RenderNoWindowTest = GraphFixture;

// A well-formed request meets the missing platform; an ill-formed one is
// refused as it would be with windows.
TEST_F(RenderNoWindowTest, AnswersTheMissingPlatform) {
    EXPECT_EQ(YacGraph(graph, 18, 0), E_ARG);
    const PaneStyle good = DefaultPaneStyle;
    PaneStyle bad = good;
    bad.boxWidth = good.cellWidth; // no room left between the boxes
    int paneWord = 0;
    const struct {
        const char *what;
        bool hdc;
        Pane *stylePane;
        const PaneStyle *styleRecord;
        int32_t status;
    } cases[] = {
        {"no hdc", false, nullptr, nullptr, E_ARG},
        {"the default style", true, nullptr, nullptr, E_PLATFORM},
        {"a good style record", true, nullptr, &good, E_PLATFORM},
        {"a style record that fails the check", true, nullptr, &bad, E_ARG},
        {"a pane handle (there are no panes)", true, reinterpret_cast<Pane *>(&paneWord), nullptr,
         E_ARG},
    };
    for (const auto &c : cases) {
        RenderRequest request = {};
        request.hdc = c.hdc ? &request : nullptr;
        request.stylePane = c.stylePane;
        request.styleRecord = c.styleRecord;
        EXPECT_EQ(YacGraph(graph, 18, reinterpret_cast<intptr_t>(&request)), c.status) << c.what;
    }
}

} // namespace
