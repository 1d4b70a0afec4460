/*
 * Fills a vector from the first two pieces of a text; further pieces are ignored and unreadable
 * ones give 0.
 */
#include "engine/core/QS_VECTOR2.h"

#include <array>

#include "engine/core/QORParse.h"
#include "engine/core/QORString.h"

void QS_VECTOR2::Parse(std::string_view text) {
    std::array<std::string_view, 2> pieces;
    if (QOR::SplitViews(text, ' ', pieces.data(), pieces.size()) < 2) return;
    x = QOR::ToFloat(pieces[0]);
    y = QOR::ToFloat(pieces[1]);
}
