/*
 * Makes levels the grid's items; the checked cast in LevelAt gives null for an item of another
 * kind.
 */
#include "engine/services/QCLevelPages.h"

#include "engine/services/QCLevel.h"

QCPagesItem* QCLevelPages::CreateItem(pugi::xml_node node, int32_t index) {
    return new QCLevel(node, index);
}

QCLevel* QCLevelPages::LevelAt(size_t index) const {
    return index < items.size() ? dynamic_cast<QCLevel*>(items[index]) : nullptr;
}
