/*
 * Keeps two process-wide atomic flags, headless and scripted run; the headless flag starts from
 * the environment on first use, the scripted flag starts off.
 */
#include "platform/Headless.h"

#include <atomic>
#include <cstdlib>
#include <cstring>

namespace platform {
namespace {

bool HeadlessFromEnvironment() {
    const char* value = std::getenv("TIDEWICK_HEADLESS");
    return value != nullptr && std::strcmp(value, "1") == 0;
}

std::atomic<bool>& HeadlessFlag() {
    // The environment is read once, on first use, so later changes to it have no effect.
    static std::atomic<bool> flag{HeadlessFromEnvironment()};
    return flag;
}

std::atomic<bool>& ScriptedFlag() {
    static std::atomic<bool> flag{false};
    return flag;
}

}  // namespace

bool IsHeadless() { return HeadlessFlag().load(); }
void SetHeadless(bool headless) { HeadlessFlag().store(headless); }

bool IsScriptedRun() { return ScriptedFlag().load(); }
void SetScriptedRun(bool scripted) { ScriptedFlag().store(scripted); }

}  // namespace platform
