/*
 * Fills a rectangle from text, writing nothing until four pieces are known to exist; a piece
 * without a number sets its field to 0.
 */
#include "engine/core/QS_RECTf.h"

#include <array>

#include "engine/core/QORParse.h"
#include "engine/core/QORString.h"

void QS_RECTf::Parse(std::string_view text) {
    std::array<std::string_view, 4> pieces;
    if (QOR::SplitViews(text, ' ', pieces.data(), pieces.size()) < 4) return;
    x0 = QOR::ToFloat(pieces[0]);
    y0 = QOR::ToFloat(pieces[1]);
    x1 = QOR::ToFloat(pieces[2]);
    y1 = QOR::ToFloat(pieces[3]);
}
