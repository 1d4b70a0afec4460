/*
 * Holds the top-level shop items and passes reading and searching on to them.
 */
#include "engine/services/QCStoreList.h"

#include "engine/services/QCStoreItem.h"

QCStoreList::QCStoreList() = default;

QCStoreList::~QCStoreList() = default;

bool QCStoreList::Load(pugi::xml_node node) {
    if (!node) return false;
    QCStoreItem::ReadItems(node, 0, items);
    return true;
}

QCStoreItem* QCStoreList::Find(std::string_view key, int32_t count) const {
    for (const std::unique_ptr<QCStoreItem>& item : items)
        if (QCStoreItem* found = item->Find(key, count)) return found;
    return nullptr;
}

// Pointers obtained from Find dangle after this; the list itself can be loaded again.
void QCStoreList::Destruct() {
    items.clear();
    items.shrink_to_fit();
}
