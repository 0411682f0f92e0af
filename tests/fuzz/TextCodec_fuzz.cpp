// libFuzzer target: the text codec. Decoding takes any text; encoding and
// decoding again gives the bytes back (with one leading NUL when their length
// is not a multiple of five).
#include <cstddef>
#include <cstdint>
#include <cstdlib>
#include <string>
#include <string_view>

#include "game/store/TextCodec.h"

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
    const std::string_view input(reinterpret_cast<const char*>(data), size);
    (void)DecodeText(input);

    const std::string text(input);
    const std::string back = DecodeText(EncodeText(text));
    if (back != text && back != std::string(1, '\0') + text) std::abort();
    return 0;
}
