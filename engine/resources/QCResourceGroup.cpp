/*
 * Looks up entries of one group: by file name through the ordered map, by data pointer or loaded
 * state by walking them all; the returned pointers stay owned by the group.
 */
#include "engine/resources/QCResourceGroup.h"

QS_RESOURCE* QCResourceGroup::Find(std::string_view fileName) const {
    auto found = entries.find(fileName);
    return found == entries.end() ? nullptr : found->second.get();
}

QS_RESOURCE* QCResourceGroup::FindByData(const void* data) const {
    if (!data) return nullptr;
    for (const auto& [fileName, entry] : entries) {
        if (entry->data == data) return entry.get();
    }
    return nullptr;
}

bool QCResourceGroup::HasLoadedEntry() const {
    for (const auto& [fileName, entry] : entries) {
        if (entry->loaded) return true;
    }
    return false;
}
