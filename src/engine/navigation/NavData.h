#pragma once

#include <recastnavigation/DetourTileCache.h>
#include <recastnavigation/DetourTileCacheBuilder.h>

#include <cstdint>

#include "engine/navigation/NavMesh.h"

namespace engine {

/// Baked data begins with this. Each layer of each tile follows, as its size and its bytes.
struct NavHeader {
    static constexpr std::uint32_t Current = 0x4e415631;

    std::uint32_t Version = Current;
    std::uint32_t LayerCount = 0;
    std::uint64_t Checksum = 0;  ///< Of all that follows `Checksum`.
    dtTileCacheParams Params{};
};

std::uint64_t ChecksumOf(std::span<const std::uint8_t> baked);

/// Recast keeps 0 for what cannot be walked, and where two areas meet the higher wins.
constexpr unsigned char RecastArea(NavArea area) {
    return area == NavArea::Ground ? 2 : area == NavArea::Water ? 1 : 0;
}
constexpr NavArea AreaFromRecast(unsigned char area) { return area == 1 ? NavArea::Water : NavArea::Ground; }

/// Layers are mostly flat, so run lengths serve well.
struct RunLengthCompressor : dtTileCacheCompressor {
    int maxCompressedSize(int size) override { return 2 * size; }
    dtStatus compress(const unsigned char* raw, int size, unsigned char* packed, int room, int* packedSize) override;
    dtStatus decompress(const unsigned char* packed, int size, unsigned char* raw, int room, int* rawSize) override;
};

}  // namespace engine
