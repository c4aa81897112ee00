// The version-block search on any file: no crash, no read outside the file, and a block
// it reports lies inside the file.

#include <cstddef>
#include <cstdint>
#include <cstdlib>
#include <cstring>

#include "gamehost/version_resource.h"

namespace {

struct File {
    const uint8_t* data;
    size_t size;
};

bool ReadAt(void* file, uint64_t offset, void* buffer, size_t size)
{
    const File& bytes = *static_cast<const File*>(file);
    if (offset > bytes.size || size > bytes.size - offset)
        return false;
    std::memcpy(buffer, bytes.data + offset, size);
    return true;
}

}  // namespace

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size)
{
    File file = {data, size};
    uint64_t offset = 0;
    uint32_t blockSize = 0;
    if (FindVersionResource(ReadAt, &file, &offset, &blockSize) && (offset > size || blockSize > size - offset))
        std::abort();
    return 0;
}
