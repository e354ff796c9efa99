#pragma once

#include <cstdint>
#include <functional>
#include <string>
#include <string_view>
#include <vector>

namespace content {

/// A resource that the build makes, because making it takes too long for start-up.
struct BakedFile {
    using Bytes = std::vector<std::uint8_t>;

    std::string Path;  ///< As `engine::Resources` finds it.
    std::function<Bytes()> Make;
    /// Optional, and quick: a digest of all that goes into `Make`. While it stays the same the file is not made again.
    std::function<std::uint64_t()> Fingerprint{};
};

}  // namespace content
