#include "engine/platform/QCSound.h"

#include <AL/al.h>
#include <AL/alc.h>
#define OV_EXCLUDE_STATIC_CALLBACKS
#include <vorbis/vorbisfile.h>

#include <algorithm>
#include <cstdio>
#include <cstring>
#include <mutex>
#include <string>

#include "engine/core/QORLog.h"
#include "engine/core/QORResult.h"
#include "engine/core/QS_APP_HOOKS.h"

namespace QOR {
int32_t gSourcesInUse = 0;
std::recursive_mutex gSoundLock;

size_t OggRead(void* destination, size_t size, size_t count, void* source) {
    auto* memory = static_cast<QS_OGG_MEMORY*>(source);
    if (memory->readPosition >= memory->rawSize || memory->readPosition < 0) return 0;
    const size_t left = static_cast<size_t>(memory->rawSize - memory->readPosition);
    const size_t bytes = std::min(size * count, left);
    std::memcpy(destination, memory->rawData + memory->readPosition, bytes);
    memory->readPosition += static_cast<int64_t>(bytes);
    return bytes;
}

int OggSeek(void* source, int64_t offset, int whence) {
    auto* memory = static_cast<QS_OGG_MEMORY*>(source);
    const int64_t low = static_cast<int32_t>(offset);
    int64_t position = 0;
    switch (whence) {
        case SEEK_SET: position = low; break;
        case SEEK_CUR: position = memory->readPosition + low; break;
        case SEEK_END: position = memory->rawSize + low; break;
        default: return -1;
    }
    // A position before the data would make the next read copy from outside it.
    if (position < 0) return -1;
    memory->readPosition = position;
    return 0;
}

long OggTell(void* source) { return static_cast<long>(static_cast<QS_OGG_MEMORY*>(source)->readPosition); }
}  // namespace QOR

namespace {
int OggClose(void*) { return 0; }

constexpr ov_callbacks kMemoryCallbacks{QOR::OggRead, QOR::OggSeek, OggClose, QOR::OggTell};

size_t FileRead(void* destination, size_t size, size_t count, void* file) {
    return std::fread(destination, size, count, static_cast<std::FILE*>(file));
}
int FileSeek(void* file, int64_t offset, int whence) { return fseeko(static_cast<std::FILE*>(file), offset, whence); }
int FileClose(void* file) { return std::fclose(static_cast<std::FILE*>(file)); }
long FileTell(void* file) { return static_cast<long>(ftello(static_cast<std::FILE*>(file))); }

constexpr ov_callbacks kFileCallbacks{FileRead, FileSeek, FileClose, FileTell};

// A whole-file sound larger than this is refused rather than allocated (10 minutes of 48 kHz stereo).
constexpr int64_t kMaxWholeFileBytes = int64_t{48000} * 4 * 600;

std::string FormatName(const vorbis_info* info) {
    if (info == nullptr) return "no format";
    return std::to_string(info->channels) + (info->channels == 1 ? " channel at " : " channels at ") +
           std::to_string(info->rate) + " Hz";
}

// OpenAL keeps one error per context: reading it before an operation keeps an old error of
// another sound from stopping this one.
void ClearError() { alGetError(); }
}  // namespace

QCSound::QCSound() : decoder(std::make_unique<OggVorbis_File>()) {}

QCSound::~QCSound() {
    if (source != 0) Stop();
    if (decoderOpen) ov_clear(decoder.get());
    if (context != nullptr && bufferA != 0 && wholeFile) alDeleteBuffers(1, &bufferA);
}

int32_t QCSound::Open(const void* data, size_t size, int32_t count, bool whole) {
    memorySource.rawData = static_cast<const uint8_t*>(data);
    memorySource.rawSize = static_cast<int64_t>(size);
    memorySource.readPosition = 0;
    if (data == nullptr || ov_open_callbacks(&memorySource, decoder.get(), nullptr, 0, kMemoryCallbacks) != 0) {
        return QOR::kNotOggVorbis;
    }
    return Start(count, whole);
}

int32_t QCSound::OpenFile(const std::string& path, int32_t count) {
    file = std::fopen(path.c_str(), "rb");
    if (file == nullptr) return QOR::kCannotOpen;
    // A decoder that did not open leaves its source to us; one that did closes it when cleared.
    if (ov_open_callbacks(file, decoder.get(), nullptr, 0, kFileCallbacks) != 0) {
        std::fclose(file);
        file = nullptr;
        return QOR::kNotOggVorbis;
    }
    return Start(count, false);
}

int32_t QCSound::Start(int32_t count, bool whole) {
    bufferCount = count;
    wholeFile = whole;
    decoderOpen = true;
    // Opening a chained stream leaves the decoder at the start of its last link.
    if (ov_pcm_seek(decoder.get(), 0) != 0) {
        QOR::LogError("sound", "the Ogg Vorbis stream cannot be read from its start");
        return QOR::kRefused;
    }
    memorySource.comment = ov_comment(decoder.get(), 0);
    memorySource.info = ov_info(decoder.get(), 0);
    if (memorySource.info == nullptr || memorySource.info->channels < 1 || memorySource.info->channels > 2) {
        QOR::LogError("sound", "only mono and stereo Ogg Vorbis streams can be played");
        return QOR::kNotOggVorbis;
    }
    // One buffer, or one queue, holds one format: the links of a chain must share theirs.
    const long links = ov_streams(decoder.get());
    const vorbis_info* first = memorySource.info;
    for (long link = 1; link < links; ++link) {
        const vorbis_info* other = ov_info(decoder.get(), static_cast<int>(link));
        if (other == nullptr || other->channels != first->channels || other->rate != first->rate) {
            QOR::LogError("sound", "the chained Ogg Vorbis stream changes its format at link " +
                                       std::to_string(link + 1) + " (" + FormatName(first) + ", then " +
                                       FormatName(other) + "); only links of one channel count and rate can be played");
            return QOR::kRefused;
        }
    }
    channels = memorySource.info->channels;
    format = channels == 1 ? AL_FORMAT_MONO16 : AL_FORMAT_STEREO16;
    rate = static_cast<int32_t>(memorySource.info->rate);
    const double seconds = ov_time_total(decoder.get(), -1);
    totalTime = seconds > 0.0 ? static_cast<float>(seconds) : 0.0f;
    playing = false;

    if (wholeFile) {
        const int64_t samples = ov_pcm_total(decoder.get(), -1);
        const int64_t bytes = samples * 2 * memorySource.info->channels;
        if (samples < 0 || bytes > kMaxWholeFileBytes) {
            QOR::LogError("sound", "the Ogg Vorbis stream is too long to be decoded whole");
            return QOR::kNotOggVorbis;
        }
        bufferBytes = static_cast<int32_t>(bytes);
    } else {
        bufferBytes = kStreamChunkBytes;
        pcm.resize(kStreamChunkBytes);
    }

    std::lock_guard lock(QOR::gSoundLock);
    context = alcGetCurrentContext();
    if (context != nullptr && wholeFile) {
        ClearError();
        alGenBuffers(1, &bufferA);
        if (alGetError() != AL_NO_ERROR) {
            bufferA = 0;
            context = nullptr;
            QOR::LogError("sound", "no OpenAL buffer for a sound");
        } else {
            pcm.resize(static_cast<size_t>(bufferBytes));
            if (Fill(bufferA) < 0) QOR::LogError("sound", "the Ogg Vorbis stream could not be decoded");
        }
    }
    // The whole-file sound plays from its buffer from now on (or, without one, never).
    if (wholeFile) CloseDecoder();
    return QOR::kSuccess;
}

void QCSound::CloseDecoder() {
    if (decoderOpen) ov_clear(decoder.get());
    decoderOpen = false;
    memorySource = QS_OGG_MEMORY{};
    file = nullptr;
    pcm.clear();
    pcm.shrink_to_fit();
}

int32_t QCSound::GetChannels() const { return channels; }

float QCSound::GetTotalTime() const { return totalTime; }

void QCSound::Rewind() {
    if (decoderOpen) ov_pcm_seek(decoder.get(), 0);
}

int32_t QCSound::Fill(uint32_t buffer) {
    if (!decoderOpen || pcm.empty()) return 0;
    int32_t filled = 0;
    while (filled < bufferBytes) {
        int section = 0;
        const long got = ov_read(decoder.get(), reinterpret_cast<char*>(pcm.data()) + filled, bufferBytes - filled,
                                 0, 2, 1, &section);
        if (got < 0) return static_cast<int32_t>(got);
        if (got == 0) break;
        filled += static_cast<int32_t>(got);
    }
    if (filled > 0) {
        alBufferData(buffer, format, pcm.data(), filled, rate);
        ClearError();  // a refused upload leaves the buffer empty; it is not worth stopping for
    }
    return filled;
}

bool QCSound::Play() {
    if (context == nullptr) return false;
    std::lock_guard lock(QOR::gSoundLock);
    if (playing) return true;
    if (QOR::gSourcesInUse >= kMaxSources) return false;

    ClearError();
    alGenSources(1, &source);
    if (alGetError() != AL_NO_ERROR) {
        source = 0;
        return false;
    }
    ++QOR::gSourcesInUse;
    playing = true;
    playTime = 0.0f;
    streamEnded = false;
    spareBuffer = 0;
    // Heard as recorded, at the gain the library sets, wherever the listener stands.
    alSourcei(source, AL_SOURCE_RELATIVE, AL_TRUE);
    alSource3f(source, AL_POSITION, 0.0f, 0.0f, 0.0f);

    if (wholeFile) {
        alSourcei(source, AL_BUFFER, static_cast<ALint>(bufferA));
    } else {
        // Both buffers are filled before they are queued: a queue must never hold buffers of
        // different formats, and an empty buffer has none.
        uint32_t buffers[2] = {0, 0};
        alGenBuffers(2, buffers);
        if (CheckError()) return false;
        bufferA = buffers[0];
        bufferB = buffers[1];
        for (uint32_t buffer : buffers) {
            if (!streamEnded) Refill(buffer, false);
        }
        if (!playing) return false;
        ALint queued = 0;
        alGetSourcei(source, AL_BUFFERS_QUEUED, &queued);
        if (queued == 0) {  // nothing could be decoded
            Stop();
            return false;
        }
    }
    if (CheckError()) return false;
    alSourcePlay(source);
    CheckError();
    return false;
}

void QCSound::Stop() {
    if (context == nullptr || source == 0) return;
    std::lock_guard lock(QOR::gSoundLock);
    Rewind();
    alSourceStop(source);
    alDeleteSources(1, &source);
    source = 0;
    --QOR::gSourcesInUse;
    if (!wholeFile) {
        uint32_t buffers[2] = {bufferA, bufferB};
        alDeleteBuffers(2, buffers);
        bufferA = 0;
        bufferB = 0;
    }
    playing = false;
    streamEnded = false;
    spareBuffer = 0;
    ClearError();
}

// The streaming thread may stop the sound at any moment: the answers are read under the lock.
bool QCSound::HasStarted() const {
    std::lock_guard lock(QOR::gSoundLock);
    return playing;
}

bool QCSound::HoldsSource() const {
    std::lock_guard lock(QOR::gSoundLock);
    return source != 0;
}

bool QCSound::IsPlaying() const {
    std::lock_guard lock(QOR::gSoundLock);
    if (source == 0 || !playing) return false;
    ALint state = 0;
    alGetSourcei(source, AL_SOURCE_STATE, &state);
    return state == AL_PLAYING;
}

bool QCSound::CheckError() {
    if (alGetError() == AL_NO_ERROR) return false;
    Stop();
    return true;
}

void QCSound::SetGain(float gain) {
    std::lock_guard lock(QOR::gSoundLock);
    if (source == 0) return;
    ClearError();
    alSourcef(source, AL_GAIN, gain);
    ClearError();
}

void QCSound::ReleaseDevice() {
    std::lock_guard lock(QOR::gSoundLock);
    Stop();
    if (context != nullptr && wholeFile && bufferA != 0) alDeleteBuffers(1, &bufferA);
    bufferA = 0;
    context = nullptr;
}

void QCSound::Update() {
    if (context == nullptr || source == 0 || !playing) return;
    if (wholeFile) {
        if (IsPlaying()) return;
        Stop();
        if (looped) Play();
        return;
    }
    UpdateStream();
}

bool QCSound::QueueBuffer(uint32_t buffer) {
    ClearError();
    alSourceQueueBuffers(source, 1, &buffer);
    return !CheckError();
}

// Decodes the next chunk into an unqueued buffer and queues it. At the end of the stream the
// buffer stays out: what is queued still plays, and the sound stops once it has been heard. A
// buffer the decoder failed on is tried once more on the next step.
void QCSound::Refill(uint32_t buffer, bool retry) {
    int32_t got = Fill(buffer);
    if (got == 0) {
        Rewind();
        if (looped) got = Fill(buffer);
        if (got == 0) {
            streamEnded = true;
            return;
        }
    }
    if (got > 0) {
        QueueBuffer(buffer);
    } else if (retry) {
        streamEnded = true;  // the decoder fails again: nothing more to hear
    } else {
        spareBuffer = buffer;
    }
}

void QCSound::UpdateStream() {
    ClearError();
    ALint processed = 0;
    ALint state = 0;
    alGetSourcei(source, AL_BUFFERS_PROCESSED, &processed);
    alGetSourcei(source, AL_SOURCE_STATE, &state);
    if (CheckError()) return;

    // One buffer per step while the source plays; a source that ran dry replays every buffer
    // still queued when restarted, so all of them are refilled first.
    const int32_t limit = state == AL_PLAYING ? 1 : 2;
    int32_t handled = 0;
    if (spareBuffer != 0 && !streamEnded) {
        const uint32_t spare = spareBuffer;
        spareBuffer = 0;
        Refill(spare, true);
        ++handled;
    }
    while (playing && handled < limit && processed > 0) {
        uint32_t buffer = 0;
        alSourceUnqueueBuffers(source, 1, &buffer);
        if (CheckError()) return;
        --processed;
        ++handled;
        if (!streamEnded) Refill(buffer, false);
    }
    if (!playing) return;

    if (streamEnded) {
        ALint now = 0;
        alGetSourcei(source, AL_SOURCE_STATE, &now);
        if (now != AL_PLAYING) {
            Stop();
            return;
        }
    } else {
        ResumeIfStalled();
    }
    playTime += QOR::gHooks.frameTime.load(std::memory_order_relaxed);
}

void QCSound::ResumeIfStalled() {
    if (!playing || playTime == 0.0f || source == 0) return;
    ALint state = 0;
    alGetSourcei(source, AL_SOURCE_STATE, &state);
    if (state == AL_PLAYING) return;
    ClearError();
    alSourcePlay(source);
    CheckError();
}
