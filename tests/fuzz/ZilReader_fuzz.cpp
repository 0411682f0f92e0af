// libFuzzer target: the image-list file reader, and the collection that applies
// its items (PNG and BMP decoding, tile sizes, colour names).
#include <cstddef>
#include <cstdint>
#include <string>

#include "engine/ImageListFile.h"
#include "engine/ZorvaImageList.h"

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
    const TZilReadResult read = ReadImageListFile({data, size});
    (void)read;
    TImageListCollection collection;
    collection.LoadFromStream(std::string(reinterpret_cast<const char*>(data), size));
    for (int i = 0; i < collection.Count(); ++i) (void)collection.Find(collection[i]->Name);
    return 0;
}
