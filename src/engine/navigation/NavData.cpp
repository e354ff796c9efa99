#include "engine/navigation/NavData.h"

#include <cstddef>

namespace engine {

// FNV-1a.
std::uint64_t ChecksumOf(std::span<const std::uint8_t> baked) {
    std::uint64_t sum = 0xcbf29ce484222325;
    for (const std::uint8_t byte : baked.subspan(offsetof(NavHeader, Params))) sum = (sum ^ byte) * 0x100000001b3;
    return sum;
}

dtStatus RunLengthCompressor::compress(const unsigned char* raw, int size, unsigned char* packed, int,
                                       int* packedSize) {
    int written = 0;
    for (int at = 0; at < size;) {
        int run = 1;
        while (run < 255 && at + run < size && raw[at + run] == raw[at]) ++run;
        packed[written++] = static_cast<unsigned char>(run);
        packed[written++] = raw[at];
        at += run;
    }
    *packedSize = written;
    return DT_SUCCESS;
}

dtStatus RunLengthCompressor::decompress(const unsigned char* packed, int size, unsigned char* raw, int room,
                                         int* rawSize) {
    int written = 0;
    for (int at = 0; at + 1 < size; at += 2) {
        if (written + packed[at] > room) return DT_FAILURE;
        std::fill_n(raw + written, packed[at], packed[at + 1]);
        written += packed[at];
    }
    *rawSize = written;
    return DT_SUCCESS;
}

}  // namespace engine
