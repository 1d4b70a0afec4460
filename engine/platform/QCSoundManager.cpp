/*
 * Opens the default OpenAL device with one context and keeps the list of sounds that play through
 * it. A new sound is opened first and joins the list only on success. Joining, removal, the update
 * pass and teardown take QOR::gSoundLock, so the list never changes while it is walked.
 */
#include "engine/platform/QCSoundManager.h"

#include <AL/al.h>
#include <AL/alc.h>

#include <algorithm>
#include <mutex>

#include "engine/core/QORLog.h"
#include "engine/core/QORResult.h"
#include "engine/platform/QCSound.h"

namespace QOR {
QCSoundManager* gSoundManager = nullptr;
}  // namespace QOR

namespace {
ALCdevice* Device(void* device) { return static_cast<ALCdevice*>(device); }
ALCcontext* Context(void* context) { return static_cast<ALCcontext*>(context); }
}  // namespace

QCSoundManager::QCSoundManager() { QOR::gSoundManager = this; }

QCSoundManager::~QCSoundManager() {
    {
        // Sounds give back their sources while the context still exists, and the lock keeps the
        // update pass out meanwhile.
        std::lock_guard lock(QOR::gSoundLock);
        for (QCSound* sound : sounds) sound->ReleaseDevice();
        sounds.clear();
    }
    if (device != nullptr) {
        // OpenAL wants this order: a context is destroyed once it is no longer current, and a
        // device closes only after its contexts are gone.
        alcMakeContextCurrent(nullptr);
        if (context != nullptr) alcDestroyContext(Context(context));
        alcCloseDevice(Device(device));
    }
    context = nullptr;
    device = nullptr;
    if (QOR::gSoundManager == this) QOR::gSoundManager = nullptr;
}

int32_t QCSoundManager::Open() {
    ALCdevice* opened = alcOpenDevice(nullptr);
    if (opened == nullptr) {
        QOR::LogWarning("sound", "no sound device could be opened");
        return QOR::kFailed;
    }
    device = opened;
    ALCcontext* created = alcCreateContext(opened, nullptr);
    context = created;
    lastError = alcGetError(opened);
    if (created == nullptr) {
        QOR::LogWarning("sound", "no OpenAL context could be created");
        alcCloseDevice(opened);
        // Back to null, so that HasOpenDevice, UpdateSounds and the destructor treat the manager
        // as silent.
        device = nullptr;
        return QOR::kFailed;
    }
    alcMakeContextCurrent(created);
    alListenerfv(AL_POSITION, listenerPosition);
    alListenerfv(AL_VELOCITY, listenerVelocity);
    alListenerfv(AL_ORIENTATION, listenerOrientation);
    lastError = alcGetError(opened);
    return QOR::kSuccess;
}

QCSound* QCSoundManager::CreateSound(const void* data, size_t size, int32_t bufferCount, bool wholeFile) {
    auto sound = std::make_unique<QCSound>();
    const int32_t opened = sound->Open(data, size, bufferCount, wholeFile);
    return Adopt(std::move(sound), opened);
}

QCSound* QCSoundManager::CreateFileStream(const std::string& path, int32_t bufferCount) {
    auto sound = std::make_unique<QCSound>();
    const int32_t opened = sound->OpenFile(path, bufferCount);
    return Adopt(std::move(sound), opened);
}

QCSound* QCSoundManager::Adopt(std::unique_ptr<QCSound> sound, int32_t opened) {
    // A sound that failed to open is deleted here, as the unique_ptr goes out of scope.
    if (opened != QOR::kSuccess) return nullptr;
    std::lock_guard lock(QOR::gSoundLock);
    // Listed before release(): if push_back throws, the unique_ptr still owns the sound.
    sounds.push_back(sound.get());
    return sound.release();
}

int32_t QCSoundManager::RemoveSound(QCSound* sound) {
    std::lock_guard lock(QOR::gSoundLock);
    // Compares addresses only, so a null or unlisted pointer is never dereferenced or deleted.
    auto found = std::find(sounds.begin(), sounds.end(), sound);
    if (found == sounds.end()) return QOR::kFailed;
    sounds.erase(found);
    delete sound;
    return QOR::kSuccess;
}

void QCSoundManager::UpdateSounds() {
    if (device == nullptr) return;
    std::lock_guard lock(QOR::gSoundLock);
    for (QCSound* sound : sounds) sound->Update();
}

void QCSoundManager::Shutdown() { delete this; }
