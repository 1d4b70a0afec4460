/*
 * Compares whole words, case included; "all" has no test of its own because the fallback already
 * gives 0.
 */
#include "game/gameplay/gcParseCellSet.h"

int32_t gcParseCellSet(std::string_view word) {
    if (word == "filled") return 1;
    if (word == "filled_and_opened") return 2;
    if (word == "selected") return 3;
    if (word == "cell") return 4;
    return 0;
}
