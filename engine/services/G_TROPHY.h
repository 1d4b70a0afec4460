#pragma once
#include <pugixml.hpp>

#include <cstdint>
#include <string>
#include <vector>

#include "engine/graphics/G_ANIMATION.h"
#include "engine/services/QS_TROPHY_CONDITION.h"

// An achievement: its texts (string-table keys), the platform's id for it, the pictures shown
// while it is open and closed, the coins it pays, and the one condition that earns it.
class G_TROPHY {
public:
    G_TROPHY() = default;
    G_TROPHY(const G_TROPHY&) = delete;
    G_TROPHY& operator=(const G_TROPHY&) = delete;

    // The attributes "name", "gc_id", "desc", "image_open", "image_close" (texture names) and
    // "bonus"; then the child pictures "image_open" and "image_close", and the elements of the
    // child "condition" in document order (an incomplete one is skipped and reported).
    void LoadFromXml(pugi::xml_node element);
    // True only when this report earns the trophy: it was not achieved, it has exactly one
    // condition, and that evaluates to at least 1.
    bool Test(const QS_TROPHY_CONDITION& event);

    std::string name;
    std::string gcId;
    std::string desc;
    G_ANIMATION imageOpen;
    G_ANIMATION imageClose;
    int32_t bonus = 0;
    uint8_t achieved = 0;
    std::vector<QS_TROPHY_CONDITION> conditions;
};
