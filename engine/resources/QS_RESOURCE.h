#pragma once
#include <pugixml.hpp>

#include <cstdint>
#include <memory>
#include <string>

#include "engine/resources/QORZipPack.h"

class QCSound;
struct QS_APP_PATHS;

// One known file of the repository. Its bytes are read on first use and turned into the object
// its users ask for; the object is shared through the reference count and freed by a purge.
// Entries are used with the repository locked (QCResourceManager::Lock).
struct QS_RESOURCE {
    static constexpr int32_t kNothing = 0;
    static constexpr int32_t kRawBytes = 1;
    static constexpr int32_t kTexture = 2;
    static constexpr int32_t kSound = 3;
    static constexpr int32_t kXmlDocument = 4;

    std::string fileName;   // inside its group; for a zip pack the entry's full path
    std::string groupName;  // relative to the Resources folder; empty for the main table
    std::string password;   // the repository's password when the group was mounted
    int32_t size = 0;       // bytes of the raw data read
    void* data = nullptr;   // raw bytes, QS_TEXTURE, pugi::xml_document or QCSound, by kind
    int32_t references = 0;
    int32_t kind = kNothing;
    bool loaded = false;           // an object of kind is held
    bool unloadRequested = false;  // delete the entry once it is released
    uint8_t* soundBytes = nullptr;  // the Ogg Vorbis bytes a stream that cannot read its file as it plays decodes from
    // What its users made of the entry's object once and share (a font's glyph tables): it lives
    // while they hold it, and is made again after they have all let go.
    std::weak_ptr<const void> shared;
    QOR::QS_ZIP_POSITION zipPosition;

    static std::unique_ptr<QS_RESOURCE> Create(std::string fileName);

    // Reads the raw bytes into data (kind 1). 1 read (or nothing to read: an empty name in a zip
    // pack); -1 the group's path is missing or its pack unusable; -108 a loose file that cannot be
    // opened or whose packed header is cut short; -109 the read failed. Loose files get a
    // terminating 0 that size counts; zip entries get one that size does not count.
    int32_t LoadData(const QS_APP_PATHS& paths);
    // Frees raw bytes (kind 1); other kinds are left alone.
    void FreeData();
    // The parsed document, parsed on first use; none when the bytes cannot be read or parsed.
    pugi::xml_document* GetXml();
    // The sound, opened on first use: a stream of a loose file that is not packed reads the file
    // as it plays; other streams keep the bytes; a whole-file sound is decoded and they go. None
    // when the bytes cannot be read or are not Ogg Vorbis.
    QCSound* GetSound(int32_t bufferCount, bool wholeFile);
    // Frees the held object once nobody references it; false while references is above 0.
    bool ReleaseIfUnused();

    ~QS_RESOURCE();

private:
    std::string LooseFilePath(const std::string& folder) const;
    // None when the entry is no loose, unpacked file or the file is no playable stream.
    QCSound* OpenFileStream(int32_t bufferCount);
    QCSound* OpenOnBytes(int32_t bufferCount, bool wholeFile);
};
