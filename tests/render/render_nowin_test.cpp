// Without a window system there is nothing to render into: code 18 says so.
#include <gtest/gtest.h>

#include "brindle.h"
#include "test_support.h"

namespace {

using RenderNoWindowTest = GraphFixture;

TEST_F(RenderNoWindowTest, AnswersTheMissingPlatform) {
    EXPECT_EQ(YacGraph(graph, 18, 0), E_ARG);
    RenderRequest request = {};
    EXPECT_EQ(YacGraph(graph, 18, reinterpret_cast<intptr_t>(&request)), E_ARG) << "no hdc";
    request.hdc = &request;
    EXPECT_EQ(YacGraph(graph, 18, reinterpret_cast<intptr_t>(&request)), E_PLATFORM);
}

} // namespace
