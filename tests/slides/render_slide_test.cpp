/*
 * Compiles plot code or loads the title slide into the shared slide buffer, renders it and
 * inspects the pixels that result. renderSlide draws from that buffer on the global graphics
 * screen, while the WAIT test reads the graph out of the buffer and renders it on a surface of its
 * own. Buffer and screen outlive a test, so the fixture resets both before and after each one.
 */
#include <gtest/gtest.h>

#include <vector>

#include "graphics_terminal/graphics_mode.h"
#include "plotcode/graph_builder.h"
#include "plotcode/plot_compiler.h"
#include "plotdraw/render_graph.h"
#include "slides/render_slide.h"
#include "slides/title_slide.h"

namespace qx::slides {
namespace {

class RenderSlideTest : public ::testing::Test {
protected:
    void SetUp() override {
        graphics::resetGraphicsMode();
        plotcode::resetGraphState();
    }
    void TearDown() override {
        graphics::resetGraphicsMode();
        plotcode::resetGraphState();
    }
};

int pixelsOf(int colour) {
    const graphics::Surface& s = graphics::screenGraphics().surface();
    int n = 0;
    for (int y = 0; y < s.height(); ++y)
        for (int x = 0; x < s.width(); ++x) n += s.get(x, y) == colour;
    return n;
}

TEST_F(RenderSlideTest, TheTitleCompilesWholeAndStaysOnTheGraphicsScreen) {
    ASSERT_TRUE(loadTitleSlide());
    ASSERT_TRUE(renderSlide());
    EXPECT_TRUE(graphics::graphicsModeOn());
    EXPECT_GT(pixelsOf(1), 500);  // the name, in palette entry 1
    // renderSlide leaves graphics mode on so that the slide stays visible; leaving it is up to the
    // caller.
    graphics::leaveGraphics();
    EXPECT_FALSE(graphics::graphicsModeOn());
}

TEST_F(RenderSlideTest, WaitShowsWhatIsDrawnSoFarAndPausesInHundredths) {
    plotcode::CollectingPlotSink sink;
    int delay = 0;
    plotcode::compilePlotCode({"PENUP @ 1.0, 1.0", "BOX @ 2.0, 2.0", "WAIT = 1.5", "PENUP @ 5.0, 5.0",
                               "BOX @ 6.0, 6.0", "WAIT = 0.25"},
                              plotcode::GraphSetup{}, delay, sink);
    ASSERT_TRUE(sink.messages.empty());
    plotcode::Graph graph;
    ASSERT_TRUE(plotcode::readGraph(plotcode::slideBuffer(), graph));
    graphics::Graphics g;
    std::vector<int> waits;
    std::vector<int> litAtWait;
    auto lit = [&g] {
        int n = 0;
        for (int y = 0; y < g.surface().height(); ++y)
            for (int x = 0; x < g.surface().width(); ++x) n += g.surface().get(x, y) != 0;
        return n;
    };
    plotdraw::RenderOptions options;
    // The callback stands in for the real pause and counts the lit pixels while rendering is still
    // under way. WAIT = 1.5 arrives as 150 and 0.25 as 25.
    options.wait = [&](int cs) {
        waits.push_back(cs);
        litAtWait.push_back(lit());
    };
    plotdraw::renderGraph(graph, g, options);
    EXPECT_EQ(waits, (std::vector<int>{150, 25}));
    ASSERT_EQ(litAtWait.size(), 2u);
    EXPECT_GT(litAtWait[0], 0);
    EXPECT_GT(litAtWait[1], litAtWait[0]);  // the second box came after the first pause
}

TEST_F(RenderSlideTest, ABufferWithoutAGraphShowsNothing) {
    // Zeroing the buffer wipes out the compiled record, so readable data must be found before the
    // display is switched.
    plotcode::slideBuffer().bytes.fill(0);
    EXPECT_FALSE(renderSlide());
    EXPECT_FALSE(graphics::graphicsModeOn());
}

TEST_F(RenderSlideTest, EachSlideStartsOnAFreshScreen) {
    ASSERT_TRUE(loadTitleSlide());
    ASSERT_TRUE(renderSlide());
    graphics::screenGraphics().setColour(4);
    graphics::screenGraphics().bar(0, 0, 20, 20);
    // Proves that the bar was drawn; otherwise the check of pixel (5, 5), which lies inside it,
    // would pass without any clearing.
    ASSERT_GT(pixelsOf(4), 0);
    ASSERT_TRUE(renderSlide());
    EXPECT_EQ(graphics::screenGraphics().surface().get(5, 5), 0);
}

}  // namespace
}  // namespace qx::slides
