#pragma once
#include <functional>
#include <string>

namespace platform {

// Which of SDL's renderers draws into a window. The OpenGL renderer pays off
// on a real GPU; where OpenGL is only a rasteriser running on the CPU (Mesa
// without a GPU), the software renderer, which can rasterise and show only
// the parts of a frame that changed, costs far less.
// None: the window system has no OpenGL at all, so no hardware device.
enum class WindowRenderer { OpenGl, Software, None };

// Whether an OpenGL renderer string (GL_RENDERER) names a rasteriser that runs on the CPU.
bool NamesCpuRasteriser(const std::string& glRenderer);

// The renderer for a device that asked for hardware drawing. `override`
// ("opengl" or "software", from TIDEWICK_RENDERER) decides when set;
// otherwise `glRenderer` (asked only then) does: the software renderer where
// it names a CPU rasteriser, none where it is empty (no OpenGL), else OpenGL.
WindowRenderer ChooseHardwareRenderer(const std::string& override, const std::function<std::string()>& glRenderer);

// GL_RENDERER of the display's OpenGL, from a hidden window made for the
// question; empty when OpenGL cannot be used. Without any GPU device the
// question is spared: kNoGpuRenderer, or empty on the video driver that shows
// nothing. Asked once per process.
inline constexpr const char* kNoGpuRenderer = "software rasterizer (no GPU)";
std::string DisplayOpenGlRenderer();

// TIDEWICK_RENDERER, empty when unset.
std::string RendererOverride();

}  // namespace platform
