#pragma once
#include <cstddef>
#include <cstdint>
#include <memory>
#include <string>
#include <vector>

class QCSound;

// The OpenAL device and context, and the list of sounds the streaming thread updates. Without a
// device the game runs silent: sounds still open, but never play.
class QCSoundManager {
public:
    // Sets QOR::gSoundManager.
    QCSoundManager();
    QCSoundManager(const QCSoundManager&) = delete;
    QCSoundManager& operator=(const QCSoundManager&) = delete;
    // Gives back every sound's source and buffers, then closes the context and the device. The
    // sounds themselves belong to the repository and are not deleted.
    ~QCSoundManager();

    // 1, or -1 when no device can be opened.
    int32_t Open();
    bool HasOpenDevice() const { return device != nullptr; }
    // None when the bytes are not a playable Ogg Vorbis stream.
    QCSound* CreateSound(const void* data, size_t size, int32_t bufferCount, bool wholeFile);
    // A stream that reads its file as it plays; none when the file is no playable Ogg Vorbis stream.
    QCSound* CreateFileStream(const std::string& path, int32_t bufferCount);
    // 1 after deleting the sound, -1 when it is not one of ours.
    int32_t RemoveSound(QCSound* sound);
    // The streaming thread's pass: every sound in list order. Takes QOR::gSoundLock itself too.
    void UpdateSounds();
    // Closes the device and deletes the manager.
    void Shutdown();

    size_t GetSoundCount() const { return sounds.size(); }

private:
    // The opened sound joins the list; none when it did not open.
    QCSound* Adopt(std::unique_ptr<QCSound> sound, int32_t opened);

    void* device = nullptr;   // ALCdevice
    void* context = nullptr;  // ALCcontext
    float listenerPosition[3] = {1.0f, 1.0f, 1.0f};
    float listenerVelocity[3] = {0.0f, 0.0f, 0.0f};
    float listenerOrientation[6] = {1.0f, 1.0f, 2.0f, 0.0f, 0.0f, 0.0f};
    int32_t lastError = 0;
    std::vector<QCSound*> sounds;
};

namespace QOR {
extern QCSoundManager* gSoundManager;
}  // namespace QOR
