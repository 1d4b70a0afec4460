#pragma once
#include <map>
#include <memory>
#include <string>
#include <string_view>

#include "engine/resources/QS_RESOURCE.h"

// One mounted sub-folder or zip pack of the Resources folder and its entries by file name.
struct QCResourceGroup {
    std::string name;
    std::string password;
    std::map<std::string, std::unique_ptr<QS_RESOURCE>, std::less<>> entries;
    bool unmountRequested = false;

    QS_RESOURCE* Find(std::string_view fileName) const;
    QS_RESOURCE* FindByData(const void* data) const;
    bool HasLoadedEntry() const;
};
