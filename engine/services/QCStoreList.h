#pragma once
#include <pugixml.hpp>

#include <cstdint>
#include <memory>
#include <string_view>
#include <vector>

class QCStoreItem;

// The articles of the store file in document order.
class QCStoreList {
public:
    QCStoreList();
    QCStoreList(const QCStoreList&) = delete;
    QCStoreList& operator=(const QCStoreList&) = delete;
    ~QCStoreList();

    // Appends the items of the file's element; false for a null node.
    bool Load(pugi::xml_node node);
    // The first item of any article that matches the key at that count (QCStoreItem::Find).
    QCStoreItem* Find(std::string_view key, int32_t count) const;
    void Destruct();

    std::vector<std::unique_ptr<QCStoreItem>> items;
};
