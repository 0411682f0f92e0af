#pragma once
#include <functional>
#include <string>

namespace platform {

// Which of SDL's renderers draws into a window. The OpenGL renderer pays off
// on a real GPU; where OpenGL is only a rasteriser running on the CPU (Mesa
// without a GPU), the software renderer, which can rasterise and show only
// the parts of a frame that changed, costs far less.
enum class WindowRenderer { OpenGl, Software };

// Whether an OpenGL renderer string (GL_RENDERER) names a rasteriser that runs on the CPU.
bool NamesCpuRasteriser(const std::string& glRenderer);

// The renderer for a device that asked for hardware drawing. `override`
// ("opengl" or "software", from TIDEWICK_RENDERER) decides when set;
// otherwise the OpenGL renderer unless `glRenderer` (asked only then)
// names a CPU rasteriser or is empty (no OpenGL at all).
WindowRenderer ChooseHardwareRenderer(const std::string& override, const std::function<std::string()>& glRenderer);

// GL_RENDERER of the display's OpenGL, from a hidden window made for the
// question; empty when OpenGL cannot be used. Asked once per process.
std::string DisplayOpenGlRenderer();

// TIDEWICK_RENDERER, empty when unset.
std::string RendererOverride();

} // namespace platform
