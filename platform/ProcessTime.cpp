#include "platform/ProcessTime.h"

#include <unistd.h>

#include <fstream>
#include <sstream>
#include <string>

namespace platform {

namespace {

// Field 22 of /proc/self/stat: the start time in clock ticks since boot. The
// command name (field 2) may hold spaces, so fields are counted after its ")".
bool ProcessStartTicks(double& ticks) {
    std::ifstream in("/proc/self/stat");
    std::string line;
    if (!std::getline(in, line)) return false;
    const size_t close = line.rfind(')');
    if (close == std::string::npos) return false;
    std::istringstream fields(line.substr(close + 1));
    std::string field;
    for (int i = 3; i <= 22; ++i) {
        if (!(fields >> field)) return false;
    }
    ticks = std::stod(field);
    return true;
}

bool SecondsSinceBoot(double& seconds) {
    std::ifstream in("/proc/uptime");
    return static_cast<bool>(in >> seconds);
}

}  // namespace

double MillisecondsSinceProcessStart() {
    double startTicks = 0, uptime = 0;
    const long hz = sysconf(_SC_CLK_TCK);
    if (hz <= 0 || !ProcessStartTicks(startTicks) || !SecondsSinceBoot(uptime)) return 0;
    const double ms = (uptime - startTicks / static_cast<double>(hz)) * 1000.0;
    return ms > 0 ? ms : 0;
}

}  // namespace platform
