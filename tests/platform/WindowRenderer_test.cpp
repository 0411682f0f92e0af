/*
 * Checks how platform::ChooseHardwareRenderer picks a window renderer from an override string and,
 * only when it needs one, a lazily asked OpenGL renderer name. The first test walks a table of
 * override and renderer-name pairs. The second test counts how often the renderer name is asked
 * for.
 */
#include "platform/WindowRenderer.h"

#include <gtest/gtest.h>

namespace {

using platform::WindowRenderer;

TEST(WindowRenderer, OpenGlOnAGpuTheSoftwareRendererWhereOpenGlRunsOnTheCpuNoneWithoutOpenGl) {
    struct Case {
        const char* override;
        const char* glRenderer;
        WindowRenderer expected;
    };
    // An empty override leaves the choice to the renderer name. CPU rasterizer names and
    // kNoGpuRenderer give Software, an empty name gives None, and GPU names give OpenGl. A
    // non-empty override wins over any name, in any letter case, and an unrecognized override
    // gives Software.
    const Case cases[] = {
        {"", "llvmpipe (LLVM 15.0.6, 256 bits)", WindowRenderer::Software},
        {"", "softpipe", WindowRenderer::Software},
        {"", "Mesa X11 SWRAST", WindowRenderer::Software},
        {"", platform::kNoGpuRenderer, WindowRenderer::Software},
        {"", "", WindowRenderer::None},  // no OpenGL at all: no hardware device
        {"", "Mesa Intel(R) UHD Graphics 620 (KBL GT2)", WindowRenderer::OpenGl},
        {"", "AMD Radeon RX 6600 (radeonsi, navi23, LLVM 15.0.6)", WindowRenderer::OpenGl},
        {"opengl", "llvmpipe (LLVM 15.0.6, 256 bits)", WindowRenderer::OpenGl},
        {"Software", "AMD Radeon RX 6600", WindowRenderer::Software},
        {"something else", "llvmpipe", WindowRenderer::Software},
    };
    for (const Case& c : cases) {
        // All cases share one EXPECT line, so the trace labels a failure with its override and
        // renderer pair.
        SCOPED_TRACE(std::string(c.override) + " / " + c.glRenderer);
        EXPECT_EQ(platform::ChooseHardwareRenderer(c.override, [&] { return std::string(c.glRenderer); }), c.expected);
    }
}

TEST(WindowRenderer, AnOverrideSparesTheQuestionToOpenGl) {
    int asked = 0;
    const auto ask = [&] {
        ++asked;
        return std::string("llvmpipe");
    };
    // Both overrides must decide without calling `ask`, and the empty override must call it
    // exactly once.
    platform::ChooseHardwareRenderer("opengl", ask);
    platform::ChooseHardwareRenderer("software", ask);
    EXPECT_EQ(asked, 0);
    platform::ChooseHardwareRenderer("", ask);
    EXPECT_EQ(asked, 1);
}

}  // namespace
