#include "calc/ByteSource.h"

#include <algorithm>
#include <cstring>

std::size_t MemorySource::Read(char* buffer, std::size_t size)
{
    const std::size_t n = std::min({size, maxRead_, bytes_.size()});
    std::memcpy(buffer, bytes_.data(), n);
    bytes_.remove_prefix(n);
    return n;
}
