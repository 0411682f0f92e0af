// display-floor: the least a game window can cost. Clears, draws one opaque
// 800x600 picture and presents, a given number of times a second, in a real
// window, and nothing else. scripts/measure compares the game with it.
//   display-floor [--rate N] [--seconds S] [--renderer opengl|software]
#include <SDL.h>

#include <chrono>
#include <cstdio>
#include <cstdlib>
#include <cstring>
#include <string>
#include <thread>
#include <vector>

namespace {

// Defaults used for any flag that is not given on the command line.
struct Options {
    int rate = 120;
    double seconds = 10;
    std::string renderer = "opengl";
};

bool ParseOptions(int argc, char** argv, Options& o) {
    for (int i = 1; i < argc; ++i) {
        // A flag counts only when a value follows it. A flag given last, or any unknown argument,
        // makes parsing fail and prints the usage line.
        const bool hasValue = i + 1 < argc;
        if (std::strcmp(argv[i], "--rate") == 0 && hasValue) o.rate = std::atoi(argv[++i]);
        else if (std::strcmp(argv[i], "--seconds") == 0 && hasValue) o.seconds = std::atof(argv[++i]);
        else if (std::strcmp(argv[i], "--renderer") == 0 && hasValue) o.renderer = argv[++i];
        else return false;
    }
    // atoi and atof return 0 for text that is not a number, so "--rate x" fails here as a
    // non-positive rate. Any renderer name other than the two listed is also rejected.
    return o.rate > 0 && o.seconds > 0 && (o.renderer == "opengl" || o.renderer == "software");
}

// A soft gradient, so that the picture is not one colour a driver could shortcut.
std::vector<uint32_t> Picture(int w, int h) {
    std::vector<uint32_t> pixels(static_cast<size_t>(w) * h);
    // Each pixel is opaque ARGB. Red rises with x, green with y, and blue is fixed. For example,
    // at x = 400 of 800 the red value is 400*255/800 = 127.
    for (int y = 0; y < h; ++y)
        for (int x = 0; x < w; ++x)
            pixels[static_cast<size_t>(y) * w + x] =
                0xFF000000u | uint32_t(x * 255 / w) << 16 | uint32_t(y * 255 / h) << 8 | 0x60u;
    return pixels;
}

}  // namespace

int main(int argc, char** argv) {
    Options o;
    if (!ParseOptions(argc, argv, o)) {
        std::fprintf(stderr, "usage: display-floor [--rate N] [--seconds S] [--renderer opengl|software]\n");
        return 2;
    }
    // The hint has to be set before SDL_Init and SDL_CreateRenderer so that the renderer created
    // below uses the requested driver and not SDL's own choice.
    SDL_SetHint(SDL_HINT_RENDER_DRIVER, o.renderer.c_str());
    if (SDL_Init(SDL_INIT_VIDEO) != 0) {
        std::fprintf(stderr, "display-floor: %s\n", SDL_GetError());
        return 1;
    }
    SDL_Window* window = SDL_CreateWindow("display-floor", SDL_WINDOWPOS_CENTERED, SDL_WINDOWPOS_CENTERED, 800, 600, 0);
    // When the window fails, no renderer is attempted, so one null check covers both failures and
    // SDL_GetError reports whichever call failed.
    SDL_Renderer* renderer = window != nullptr ? SDL_CreateRenderer(window, -1, 0) : nullptr;
    if (renderer == nullptr) {
        std::fprintf(stderr, "display-floor: %s\n", SDL_GetError());
        return 1;
    }
    SDL_Texture* texture = SDL_CreateTexture(renderer, SDL_PIXELFORMAT_ARGB8888, SDL_TEXTUREACCESS_STATIC, 800, 600);
    const std::vector<uint32_t> pixels = Picture(800, 600);
    // The pitch is 800 pixels of 4 bytes per row, matching the ARGB8888 texture and Picture's
    // row-major layout. The texture is static, so it is uploaded once.
    SDL_UpdateTexture(texture, nullptr, pixels.data(), 800 * 4);

    using Clock = std::chrono::steady_clock;
    // Whole nanoseconds per frame. At 120 that is 8,333,333 ns, truncated, so the real rate comes
    // out a hair above the requested one.
    const auto period = std::chrono::nanoseconds(1'000'000'000 / o.rate);
    const auto end =
        Clock::now() + std::chrono::duration_cast<Clock::duration>(std::chrono::duration<double>(o.seconds));
    // The schedule is absolute: next moves by exactly one period per frame from the start time.
    // Time spent drawing therefore does not add drift. After a late frame, sleep_until returns at
    // once until the loop catches up.
    auto next = Clock::now();
    long frames = 0;
    while (Clock::now() < end) {
        SDL_Event e;
        while (SDL_PollEvent(&e)) {
            // Closing the window ends the run with status 0 at once, without the frame report.
            if (e.type == SDL_QUIT) return 0;
        }
        SDL_SetRenderDrawColor(renderer, 0, 0, 0, 255);
        SDL_RenderClear(renderer);
        SDL_RenderCopy(renderer, texture, nullptr, nullptr);
        SDL_RenderPresent(renderer);
        ++frames;
        next += period;
        std::this_thread::sleep_until(next);
    }
    // This prints the requested duration, not the measured elapsed time.
    std::printf("display-floor: %s, %ld frames in %.1f s\n", o.renderer.c_str(), frames, o.seconds);
    SDL_DestroyTexture(texture);
    SDL_DestroyRenderer(renderer);
    SDL_DestroyWindow(window);
    SDL_Quit();
    return 0;
}
