#pragma once
#include <pugixml.hpp>

#include <cstdint>
#include <memory>
#include <string_view>
#include <vector>

#include "engine/core/QCPropertyMap.h"

// An article of the shop: the properties "name", "price", "annotation", "image", "inapp" (from the
// attribute "InAppKey"), "value" (texts, with their number views) and "endless" (a flag), and the
// further tiers of the same article as sub-items.
class QCStoreItem : public QCPropertyMap {
public:
    // Tiers nested deeper than this are not read (reported).
    static constexpr int32_t kMaxDepth = 32;

    QCStoreItem() = default;
    QCStoreItem(const QCStoreItem&) = delete;
    QCStoreItem& operator=(const QCStoreItem&) = delete;
    ~QCStoreItem() override;

    // Reads the attributes (all seven properties exist afterwards) and the sub-items.
    void Construct(pugi::xml_node item, int32_t depth = 0);
    // The int view of "value".
    int32_t GetValue() const;
    // This item when its name is the key and it is endless or count is below its value;
    // otherwise the first match among the sub-items, depth first; null when none matches.
    QCStoreItem* Find(std::string_view key, int32_t count);

    // Reads the item children of a node: from the first "item" element on, every following
    // element is an item too, whatever its name.
    static void ReadItems(pugi::xml_node parent, int32_t depth, std::vector<std::unique_ptr<QCStoreItem>>& items);

    std::vector<std::unique_ptr<QCStoreItem>> items;  // sub-items in document order
};
