#pragma once
#include <cstdint>

// Result codes shared by the engine and the game. A value may carry several meanings; each
// meaning has its own name.
namespace QOR {
inline constexpr int32_t kSuccess = 1;
inline constexpr int32_t kFailed = -1;
inline constexpr int32_t kNoHook = -108;          // an empty hook slot or delegate record
inline constexpr int32_t kCannotOpen = -108;      // a loose file that cannot be opened
inline constexpr int32_t kTaken = -109;           // a message was answered: the pass stops here
inline constexpr int32_t kNotRunning = -109;      // a frame asked for while the loop is not running
inline constexpr int32_t kReadFailed = -109;      // a zip entry or a file whose read failed
inline constexpr int32_t kFrameSkipped = -110;    // the device was reset, the frame is skipped
inline constexpr int32_t kAlreadyMounted = -110;  // a group already mounted with as many files
inline constexpr int32_t kRefused = -112;         // the application refused to start
inline constexpr int32_t kNotOggVorbis = -112;    // bytes that are no playable Ogg Vorbis stream
inline constexpr int32_t kFinished = -113;        // a bot is done and is deleted
inline constexpr int32_t kThreadStopped = -113;   // the exit code of a thread stopped on request
inline constexpr int32_t kStillActive = 259;      // a worker's exit code while it runs
inline constexpr int32_t kInitFailed = -100500;
inline constexpr int32_t kNormalEnd = 100500;
}  // namespace QOR
