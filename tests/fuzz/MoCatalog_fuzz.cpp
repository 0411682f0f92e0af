// libFuzzer target: the reader of compiled translation catalogues. Whatever
// the bytes, a catalogue is read whole or refused with a reason and nothing in
// it; the sanitizers catch any read outside the bytes.
#include <cstddef>
#include <cstdint>
#include <cstdlib>
#include <string_view>

#include "game/lang/MoCatalog.h"

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
    const std::string_view bytes(reinterpret_cast<const char*>(data), size);
    TMoCatalog catalog;
    std::string error;
    const bool read = ReadMoCatalog(bytes, catalog, error);
    if (!read && (!catalog.Translations.empty() || !catalog.Header.empty() || error.empty())) std::abort();
    (void)MoHeaderField(catalog.Header, "Language");
    return 0;
}
