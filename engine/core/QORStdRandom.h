#pragma once
#include <cstddef>
#include <cstdint>
#include <utility>
#include <vector>

// Draws from the C runtime's process-wide generator (std::rand), which nothing here seeds; tests
// seed it with std::srand. The engine's shared generator (engine/graphics/QORRandom.h) is another.
namespace QOR {
// Uniform in 0..bound-1 (0 for a bound of 0 or 1): as many calls as the bound needs are combined,
// and a value in the incomplete last range is drawn again.
uint32_t StdRandBelow(uint32_t bound);

// A uniform shuffle: element k changes place with one of the elements 0..k, for k from 1 on.
template <typename T>
void StdRandShuffle(std::vector<T>& items) {
    for (size_t k = 1; k < items.size(); ++k) std::swap(items[k], items[StdRandBelow(static_cast<uint32_t>(k + 1))]);
}
}  // namespace QOR
