#pragma once
// A virtual X server of a test's own, for tests that need a real window system.
#include <sys/types.h>

#include <string>

// The full path of a program on PATH, or empty.
std::string FindProgramOnPath(const std::string& name);

// An Xvfb of the test's own on a display it picks itself (it reports the free
// number it took), its screen `screen` pixels large; stopped when the test ends.
class VirtualDisplay {
public:
    explicit VirtualDisplay(const std::string& xvfb, const std::string& screen = "1024x768");
    ~VirtualDisplay();
    VirtualDisplay(const VirtualDisplay&) = delete;
    VirtualDisplay& operator=(const VirtualDisplay&) = delete;
    // ":N", empty when the server did not start.
    const std::string& Name() const { return name_; }

private:
    pid_t pid_ = -1;
    std::string name_;
};
