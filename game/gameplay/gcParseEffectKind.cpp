/*
 * Tests just two words exactly; "random" gets its 1 from the fallback.
 */
#include "game/gameplay/gcParseEffectKind.h"

int32_t gcParseEffectKind(std::string_view word) {
    if (word == "line") return 0;
    if (word == "cell") return 2;
    return 1;
}
