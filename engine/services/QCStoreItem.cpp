/*
 * Builds a tree of shop items from XML and searches it for the tier that fits a count. Construct
 * and ReadItems call each other, one level deeper each time, until an element has no items or the
 * depth limit is reached.
 */
#include "engine/services/QCStoreItem.h"

#include <string>

#include "engine/core/QORLog.h"
#include "engine/gui/QORGuiXml.h"

QCStoreItem::~QCStoreItem() = default;

void QCStoreItem::Construct(pugi::xml_node item, int32_t depth) {
    SetString("name", item.attribute("name").value());
    SetString("price", item.attribute("price").value());
    SetString("annotation", item.attribute("annotation").value());
    SetString("image", item.attribute("image").value());
    SetString("inapp", item.attribute("InAppKey").value());
    SetString("value", item.attribute("value").value());
    SetBool("endless", QOR::GuiBool(item.attribute("endless").value()));
    ReadItems(item, depth + 1, items);
}

int32_t QCStoreItem::GetValue() const { return GetInt("value"); }

QCStoreItem* QCStoreItem::Find(std::string_view key, int32_t count) {
    // With tiers of one name and values 10 and 20, a count of 10 fails 10 < 10 here and goes on to
    // the sub-item, where 10 < 20 matches.
    if (GetString("name") == key && (GetInt("endless") != 0 || count < GetValue())) return this;
    for (const std::unique_ptr<QCStoreItem>& item : items)
        if (QCStoreItem* found = item->Find(key, count)) return found;
    return nullptr;
}

void QCStoreItem::ReadItems(pugi::xml_node parent, int32_t depth, std::vector<std::unique_ptr<QCStoreItem>>& items) {
    pugi::xml_node node = parent.child("item");
    // Top-level items loaded with depth 0 may have tiers down to depth 32; items at depth 33 are
    // reported and left out.
    if (node && depth > kMaxDepth) {
        QOR::LogError("store", "items nested deeper than " + std::to_string(kMaxDepth) + " levels are not read");
        return;
    }
    for (; node; node = node.next_sibling()) {
        if (node.type() != pugi::node_element) continue;
        auto item = std::make_unique<QCStoreItem>();
        item->Construct(node, depth);
        items.push_back(std::move(item));
    }
}
