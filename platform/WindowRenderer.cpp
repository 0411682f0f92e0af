#include "platform/WindowRenderer.h"

#include <SDL.h>

#include <algorithm>
#include <cctype>
#include <cstdlib>
#include <optional>
#include <sys/stat.h>

namespace platform {

namespace {

constexpr unsigned kGlRenderer = 0x1F01;  // GL_RENDERER

std::string Lowercase(std::string text) {
    std::transform(text.begin(), text.end(), text.begin(),
                   [](unsigned char c) { return static_cast<char>(std::tolower(c)); });
    return text;
}

// Without any direct rendering device (nor the one driver that may go
// without them) there is no GPU for OpenGL to use.
bool HasRenderingDevices() {
    struct stat info {};
    return stat("/dev/dri", &info) == 0 || stat("/dev/nvidiactl", &info) == 0;
}

std::string AskOpenGl() {
    SDL_Window* window = SDL_CreateWindow("", 0, 0, 1, 1, SDL_WINDOW_OPENGL | SDL_WINDOW_HIDDEN);
    if (window == nullptr) return {};
    std::string name;
    if (SDL_GLContext context = SDL_GL_CreateContext(window)) {
        using GetString = const unsigned char* (*)(unsigned);
        const auto getString = reinterpret_cast<GetString>(SDL_GL_GetProcAddress("glGetString"));
        const unsigned char* text = getString != nullptr ? getString(kGlRenderer) : nullptr;
        if (text != nullptr) name = reinterpret_cast<const char*>(text);
        SDL_GL_DeleteContext(context);
    }
    SDL_DestroyWindow(window);
    return name;
}

}  // namespace

bool NamesCpuRasteriser(const std::string& glRenderer) {
    const std::string name = Lowercase(glRenderer);
    for (const char* rasteriser : {"llvmpipe", "softpipe", "swrast", "software rasterizer"}) {
        if (name.find(rasteriser) != std::string::npos) return true;
    }
    return false;
}

WindowRenderer ChooseHardwareRenderer(const std::string& override, const std::function<std::string()>& glRenderer) {
    const std::string choice = Lowercase(override);
    if (choice == "opengl") return WindowRenderer::OpenGl;
    if (choice == "software") return WindowRenderer::Software;
    const std::string name = glRenderer();
    if (name.empty()) return WindowRenderer::None;
    return NamesCpuRasteriser(name) ? WindowRenderer::Software : WindowRenderer::OpenGl;
}

// Without a GPU, OpenGL (where the window system has it at all) runs on the
// CPU. Loading OpenGL's library to find out would cost start-up time and
// memory; only the video driver that shows nothing has none.
std::string OpenGlWithoutGpu() {
    const char* driver = SDL_GetCurrentVideoDriver();
    if (driver == nullptr || std::string(driver) == "dummy") return {};
    return kNoGpuRenderer;
}

std::string DisplayOpenGlRenderer() {
    static const std::string name = HasRenderingDevices() ? AskOpenGl() : OpenGlWithoutGpu();
    return name;
}

std::string RendererOverride() {
    const char* value = std::getenv("TIDEWICK_RENDERER");
    return value != nullptr ? value : "";
}

}  // namespace platform
