#pragma once

#include <cstddef>
#include <optional>

#include <sys/types.h>

namespace vmk {

/// Writes every byte, going on after an interrupted or short write: at the descriptor's position, or at `offset`
/// without moving it. False once the system refuses, with its reason in errno.
bool writeWhole(int descriptor, const char* data, size_t size, std::optional<off_t> offset = std::nullopt);

} // namespace vmk
