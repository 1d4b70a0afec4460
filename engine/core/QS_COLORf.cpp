/*
 * Packs four float channels into one colour word, a byte for each.
 */
#include "engine/core/QS_COLORf.h"

namespace {
uint32_t Channel(float c) {
    if (c >= 1) return 255;
    // Written as a negation so that NaN, which fails the comparison, also gives 0.
    if (!(c > 0)) return 0;
    return static_cast<uint32_t>(c * 255 + 0.5f);
}
}  // namespace

uint32_t QS_COLORf::ToARGB() const {
    return Channel(a) << 24 | Channel(r) << 16 | Channel(g) << 8 | Channel(b);
}
