#pragma once

#include <cstdint>
#include <filesystem>

namespace soak {

/// Starts the city on the profile in that folder and buys at random for ever, so that the process can be killed at any
/// moment of buying and saving. It prints one line when the profile is loaded and one before and after each purchase:
/// "loaded STATE", "expect STATE", "saved STATE", where STATE is the money and then each bought id and its amount.
/// It returns only on a fault, which it prints.
int ShopUntilKilled(const std::filesystem::path& profile, std::uint64_t seed);

}  // namespace soak
