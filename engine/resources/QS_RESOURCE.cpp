/*
 * Loads one resource on demand and keeps it as raw bytes, an XML document or a sound. The kind
 * field says what the data pointer refers to and so how it must be freed; the two have to change
 * together. LoadData brings in the bytes from a zip pack or a loose file, and GetXml and GetSound
 * turn them into an object that later calls get back. ReleaseIfUnused empties an entry without
 * references, after which it can load again.
 */
#include "engine/resources/QS_RESOURCE.h"

#include <pugixml.hpp>

#include <new>

#include "engine/core/QORLog.h"
#include "engine/core/QORResult.h"
#include "engine/platform/QCRenderer.h"
#include "engine/platform/QCSound.h"
#include "engine/platform/QCSoundManager.h"
#include "engine/platform/QORFileSystem.h"
#include "engine/resources/QCPackedFile.h"
#include "engine/resources/QS_APP_PATHS.h"

namespace {
std::string ResourceName(const QS_RESOURCE& entry) {
    return entry.groupName.empty() ? entry.fileName : entry.groupName + " " + entry.fileName;
}
}  // namespace

std::unique_ptr<QS_RESOURCE> QS_RESOURCE::Create(std::string fileName) {
    auto entry = std::make_unique<QS_RESOURCE>();
    entry->fileName = std::move(fileName);
    return entry;
}

QS_RESOURCE::~QS_RESOURCE() {
    // Textures belong to the renderer's table; a sound leaves the sound manager's list before
    // the bytes it streams from go.
    if (kind == kRawBytes) delete[] static_cast<uint8_t*>(data);
    if (kind == kXmlDocument) delete static_cast<pugi::xml_document*>(data);
    if (kind == kSound && QOR::gSoundManager) QOR::gSoundManager->RemoveSound(static_cast<QCSound*>(data));
    delete[] soundBytes;
}

int32_t QS_RESOURCE::LoadData(const QS_APP_PATHS& paths) {
    if (kind != kNothing) return QOR::kSuccess;  // the bytes or their object are already held
    const std::string path = paths.resourcesFolder + groupName;
    if (QOR::IsFile(path)) {
        // With no file name in a pack nothing is loaded, yet the result is success; GetXml and
        // OpenOnBytes therefore test kind as well as the result.
        if (fileName.empty()) return QOR::kSuccess;
        QOR::QS_ZIP_CONTENT content;
        int32_t result = QOR::ReadZipEntry(path, fileName, password, zipPosition, content);
        if (result != QOR::kSuccess) return result;
        // The entry owns the array from here on; FreeData, ReleaseIfUnused or the destructor
        // deletes it while kind is kRawBytes.
        data = content.data.release();
        size = content.size;
        kind = kRawBytes;
        return QOR::kSuccess;
    }
    if (!QOR::IsFolder(path)) {
        QOR::LogError(path, "the group's folder or zip pack is missing");
        return QOR::kFailed;
    }
    const std::string filePath = LooseFilePath(path);
    QCPackedFile file;
    if (!file.Open(filePath)) return QOR::kCannotOpen;
    // Checked before the allocation, because a packed file's size is only what its header states.
    if (!file.SizeIsPlausible()) {
        QOR::LogError(filePath, file.IsPacked() ? "its stated size of " + std::to_string(file.Size()) +
                                                      " bytes cannot come from a stream of " +
                                                      std::to_string(file.FileSize() - QCPackedFile::kHeaderSize) +
                                                      " bytes"
                                                : "is too large to be read");
        return QOR::kReadFailed;
    }
    auto* buffer = new (std::nothrow) uint8_t[file.Size() + 1];
    if (!buffer) {
        QOR::LogError(filePath, "no memory for " + std::to_string(file.Size()) + " bytes");
        return QOR::kReadFailed;
    }
    if (!file.Read(buffer)) {
        delete[] buffer;
        return QOR::kReadFailed;
    }
    buffer[file.Size()] = 0;
    data = buffer;
    // The size counts the closing zero here but not for a pack entry: 100 bytes of content give
    // 101 from a loose file and 100 from a pack.
    size = int32_t(file.Size() + 1);
    kind = kRawBytes;
    return QOR::kSuccess;
}

// Drops raw bytes only, so a document, texture or sound is left alone and a failed load can call
// this whatever the entry holds. The size field keeps its old value.
void QS_RESOURCE::FreeData() {
    if (kind != kRawBytes) return;
    delete[] static_cast<uint8_t*>(data);
    data = nullptr;
    kind = kNothing;
}

pugi::xml_document* QS_RESOURCE::GetXml() {
    if (kind == kXmlDocument) return static_cast<pugi::xml_document*>(data);
    if (kind != kNothing && kind != kRawBytes) return nullptr;
    if (LoadData(QOR::AppPaths()) != QOR::kSuccess || kind != kRawBytes) {
        FreeData();
        return nullptr;
    }
    auto document = std::make_unique<pugi::xml_document>();
    // load_buffer parses a copy of its own, so the raw bytes can go straight afterwards, whether
    // or not parsing succeeded.
    pugi::xml_parse_result parsed =
        document->load_buffer(data, size_t(size), pugi::parse_default, pugi::encoding_auto);
    FreeData();
    if (!parsed) {
        QOR::LogError(ResourceName(*this), std::string("is not valid XML: ") + parsed.description() +
                                               " at byte " + std::to_string(parsed.offset));
        return nullptr;
    }
    data = document.release();
    kind = kXmlDocument;
    loaded = true;
    // Until something raises this count, ReleaseIfUnused will delete the document.
    references = 0;
    return static_cast<pugi::xml_document*>(data);
}

QCSound* QS_RESOURCE::GetSound(int32_t bufferCount, bool wholeFile) {
    // A sound that already exists is returned as it is; bufferCount and wholeFile matter only when
    // it is first made.
    if (kind == kSound) return static_cast<QCSound*>(data);
    if ((kind != kNothing && kind != kRawBytes) || !QOR::gSoundManager) return nullptr;
    // Streaming from disk is tried only while no bytes are held. A null result, as for a zip entry
    // or a packed file, leads on to OpenOnBytes.
    QCSound* sound = !wholeFile && kind == kNothing ? OpenFileStream(bufferCount) : nullptr;
    if (!sound) sound = OpenOnBytes(bufferCount, wholeFile);
    if (!sound) return nullptr;
    data = sound;
    kind = kSound;
    loaded = true;
    return sound;
}

std::string QS_RESOURCE::LooseFilePath(const std::string& folder) const {
    // An empty group name leaves the folder ending in "/", so "/app/Resources/" gives
    // "/app/Resources/a.ogg", while "/app/Resources/music" has the separator added.
    return folder.back() == '/' ? folder + fileName : folder + "/" + fileName;
}

QCSound* QS_RESOURCE::OpenFileStream(int32_t bufferCount) {
    const std::string folder = QOR::AppPaths().resourcesFolder + groupName;
    if (fileName.empty() || !QOR::IsFolder(folder)) return nullptr;
    const std::string filePath = LooseFilePath(folder);
    if (!QOR::IsFile(filePath)) return nullptr;
    QCPackedFile file;
    // Opened only to look at its format: packed content has to be unpacked in memory first and
    // cannot be streamed from the path.
    if (!file.Open(filePath) || file.IsPacked()) return nullptr;
    file.Close();
    return QOR::gSoundManager->CreateFileStream(filePath, bufferCount);
}

QCSound* QS_RESOURCE::OpenOnBytes(int32_t bufferCount, bool wholeFile) {
    if (LoadData(QOR::AppPaths()) != QOR::kSuccess || kind != kRawBytes) {
        FreeData();
        return nullptr;
    }
    QCSound* sound = QOR::gSoundManager->CreateSound(data, size_t(size), bufferCount, wholeFile);
    if (!sound) {
        QOR::LogError(ResourceName(*this), "is not an Ogg Vorbis stream that can be played");
        FreeData();
        return nullptr;
    }
    // A whole-file sound holds its samples in its buffer; only a stream reads its bytes on.
    if (sound->ReadsItsBytes()) {
        // The buffer moves to soundBytes because the data pointer is about to hold the sound; it
        // must outlive the sound that reads from it.
        soundBytes = static_cast<uint8_t*>(data);
    } else {
        delete[] static_cast<uint8_t*>(data);
    }
    // The bytes now have another owner or are gone, so GetSound can store the sound here without
    // losing a buffer.
    data = nullptr;
    kind = kNothing;
    return sound;
}

// Returns false only while references remain; an entry that holds nothing also gives true.
bool QS_RESOURCE::ReleaseIfUnused() {
    if (references > 0) return false;
    switch (kind) {
        case kRawBytes: delete[] static_cast<uint8_t*>(data); break;
        case kTexture:
            // Unlike the destructor, this hands the texture back to the renderer.
            if (QOR::gRenderer) QOR::gRenderer->ReleaseTextureChecked(static_cast<QS_TEXTURE*>(data));
            break;
        case kXmlDocument: delete static_cast<pugi::xml_document*>(data); break;
        case kSound:
            // The sound stops streaming before its bytes are freed.
            if (QOR::gSoundManager) QOR::gSoundManager->RemoveSound(static_cast<QCSound*>(data));
            delete[] soundBytes;
            // Cleared so that the destructor does not free the same bytes again.
            soundBytes = nullptr;
            break;
        default: break;
    }
    size = 0;
    data = nullptr;
    references = 0;
    kind = kNothing;
    loaded = false;
    return true;
}
