#pragma once
#include <cstddef>
#include <cstdint>
#include <cstdio>
#include <memory>
#include <mutex>
#include <string>
#include <vector>

struct OggVorbis_File;
struct vorbis_comment;
struct vorbis_info;

// The decoder's data source: an Ogg stream held in memory by the repository entry.
struct QS_OGG_MEMORY {
    vorbis_comment* comment = nullptr;
    vorbis_info* info = nullptr;
    const uint8_t* rawData = nullptr;
    int64_t rawSize = 0;
    int64_t readPosition = 0;
};

// One Ogg Vorbis sound on an OpenAL source: decoded whole into one buffer when opened, or
// streamed in chunks through two buffers that the streaming thread refills (Update). A whole-file
// sound closes its decoder once opened: it plays from its buffer and needs its bytes no more. A
// stream decodes from bytes in memory or reads its file as it plays.
class QCSound {
public:
    static constexpr int32_t kStreamChunkBytes = 48000;
    static constexpr int32_t kMaxSources = 16;

    QCSound();
    QCSound(const QCSound&) = delete;
    QCSound& operator=(const QCSound&) = delete;
    ~QCSound();

    // 1, or -112 when the bytes are not an Ogg Vorbis stream we can play. The bytes must outlive
    // the sound while it reads them (ReadsItsBytes).
    int32_t Open(const void* data, size_t size, int32_t bufferCount, bool wholeFile);
    // A stream that reads the file at the path as it plays: 1, -108 when the file cannot be
    // opened, or -112 when it is not an Ogg Vorbis stream we can play.
    int32_t OpenFile(const std::string& path, int32_t bufferCount);
    // Whether the sound still decodes from the bytes it was opened on: a stream does, a whole-file
    // sound does not once it is open.
    bool ReadsItsBytes() const { return decoderOpen; }
    // True only when the sound was already playing; false when it started or could not start.
    bool Play();
    void Stop();
    bool IsPlaying() const;
    // One step of the streaming thread; the caller holds QOR::gSoundLock.
    void Update();
    // Bytes decoded into the buffer, or a negative decoder error.
    int32_t Fill(uint32_t buffer);
    void ResumeIfStalled();
    bool CheckError();
    // Sets the source's gain when the sound holds a source.
    void SetGain(float gain);
    // Length of the whole stream in seconds; 0 without a stream.
    float GetTotalTime() const;
    // Gives back the source and buffers before the device closes; the sound never plays again.
    void ReleaseDevice();

    // Started and not stopped: a stream that reached its end is stopped by the streaming thread.
    bool HasStarted() const;
    bool HoldsSource() const;
    bool IsWholeFile() const { return wholeFile; }
    int32_t GetRate() const { return rate; }
    int32_t GetChannels() const;
    int32_t GetBufferCount() const { return bufferCount; }

private:
    // The rest of opening, once the decoder reads its source.
    int32_t Start(int32_t bufferCount, bool wholeFile);
    void Refill(uint32_t buffer, bool retry);
    // The length and format stay known; the decoder, its tables and the bytes are let go.
    void CloseDecoder();
    void UpdateStream();
    bool QueueBuffer(uint32_t buffer);
    void Rewind();

    int32_t bufferBytes = 0;
    std::unique_ptr<OggVorbis_File> decoder;
    bool decoderOpen = false;
    int32_t bufferCount = 1;
    std::vector<uint8_t> pcm;
    float playTime = 0.0f;
    QS_OGG_MEMORY memorySource;
    std::FILE* file = nullptr;  // a stream's file, closed with its decoder
    int32_t format = 0;
    uint32_t source = 0;
    uint32_t bufferA = 0;
    uint32_t bufferB = 0;
    int32_t rate = 0;
    int32_t channels = 0;
    float totalTime = 0.0f;
    bool wholeFile = false;
    bool looped = false;
    bool playing = false;
    void* context = nullptr;  // the OpenAL context current at opening; none: the sound never plays
    // Streaming: the stream's end was decoded and only the queued buffers remain to be heard.
    bool streamEnded = false;
    // Streaming: a buffer left out of the queue by a decoder error, tried again next step.
    uint32_t spareBuffer = 0;
};

namespace QOR {
// Number of OpenAL sources currently created by sounds.
extern int32_t gSourcesInUse;
// Held by the streaming thread's pass and by every change of a sound.
extern std::recursive_mutex gSoundLock;

size_t OggRead(void* destination, size_t size, size_t count, void* source);
int OggSeek(void* source, int64_t offset, int whence);
long OggTell(void* source);
}  // namespace QOR
