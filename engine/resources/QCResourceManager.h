#pragma once
#include <pugixml.hpp>

#include <cstdint>
#include <map>
#include <memory>
#include <mutex>
#include <string>
#include <string_view>
#include <vector>

#include "engine/resources/QCResourceGroup.h"
#include "engine/resources/QS_RESOURCE.h"

struct QS_TEXTURE;

// The single way to the data files: the files of the Resources folder (the main table) and the
// groups mounted from its sub-folders and zip packs. A resource name is a file name, or a group
// name and a file name separated by one space ("data/share/main/other sound.xml").
//
// The loading worker and the main thread use the repository at once: every operation takes the
// repository's lock, and callers that work on an entry they found hold it through Lock().
class QCResourceManager {
public:
    std::string password;  // given to the groups mounted from now on; set before mounting

    QCResourceManager() = default;
    QCResourceManager(const QCResourceManager&) = delete;
    QCResourceManager& operator=(const QCResourceManager&) = delete;

    std::unique_lock<std::recursive_mutex> Lock() { return std::unique_lock(mutex); }

    // Files directly in the Resources folder that no table knows yet; false when there are none.
    bool MountMain();
    // 1 mounted; -110 already mounted with as many files; -1 a missing path, no files, or a name
    // that leaves the Resources folder.
    int32_t MountGroup(const std::string& name);
    // Deletes every main entry that holds nothing; true when the table is empty.
    bool UnmountMain();
    // Deletes the group unless one of its entries holds an object; such a group stays mounted
    // until a purge finds all its entries released.
    void UnmountGroup(std::string_view name);

    QS_RESOURCE* Find(std::string_view resourceName);
    QS_RESOURCE* FindByFileName(std::string_view fileName);
    // The entry whose data is the pointer; its kind tells what the data is.
    QS_RESOURCE* FindByData(const void* data);
    QCResourceGroup* FindGroup(std::string_view name);

    // One more holder of the entry's object.
    void AddReference(QS_RESOURCE* entry);
    // One holder less; true (and one more released) when the count fell below 1.
    bool Release(const void* data);
    // Frees every object nobody references; returns how many entries were found unused.
    int32_t Purge();

    QS_RESOURCE* LastFound();
    int32_t ReleasedCount();
    size_t GroupCount();
    size_t MainEntryCount();

private:
    using QS_RESOURCE_TABLE = std::map<std::string, std::unique_ptr<QS_RESOURCE>, std::less<>>;

    std::recursive_mutex mutex;
    QS_RESOURCE_TABLE mainEntries;
    std::vector<std::unique_ptr<QCResourceGroup>> groups;  // in mounting order
    QS_RESOURCE* lastFound = nullptr;
    int32_t releasedCount = 0;
};

// The repository of QOR::gResources.
namespace QOR {
extern QCResourceManager* gResources;

// -1 for no name; the empty name mounts the Resources folder itself (1 when it holds files, else 0).
int32_t MountRepository(const char* name);
// The empty name unmounts the main table; no name does nothing.
void UnmountRepository(const char* name);

// The parsed document of the resource with one reference added; none when it is missing or
// does not parse.
pugi::xml_document* GetXml(std::string_view resourceName);
// The entry's texture, made from its bytes on first use, without adding a reference; the
// renderer's default texture for no entry or unreadable bytes.
QS_TEXTURE* GetTexture(QS_RESOURCE* entry);

// Takes one reference from the entry holding the data; true when its count fell below 1.
bool ReleaseData(const void* data);
bool ReleaseResource(const void* data);
// The same for a texture; the default texture is never counted.
bool ReleaseTexture(const QS_TEXTURE* texture);
int32_t PurgeResources();
}  // namespace QOR
