// libFuzzer target: the gamepad mapping file (gamecontrollerdb.txt). Whatever
// it holds, taking its lines ends with a fault message or none, never a crash.
#include <cstddef>
#include <cstdint>
#include <string>

#include "platform/GamePads.h"

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
    static platform::GamePads pads(true);
    (void)pads.AddMappings(std::string(reinterpret_cast<const char*>(data), size));
    return 0;
}
