#pragma once
#include <cstdint>

// Result codes shared by the engine and the game.
namespace QOR {
inline constexpr int32_t kSuccess = 1;
inline constexpr int32_t kFailed = -1;
inline constexpr int32_t kNoHook = -108;          // also: a loose file that cannot be opened
inline constexpr int32_t kTaken = -109;           // also: not running, a read that failed
inline constexpr int32_t kFrameSkipped = -110;    // also: a group already mounted
inline constexpr int32_t kRefused = -112;         // also: not an Ogg Vorbis stream
inline constexpr int32_t kFinished = -113;        // also: the exit code of a stopped thread
inline constexpr int32_t kStillActive = 259;      // a worker's exit code while it runs
inline constexpr int32_t kInitFailed = -100500;
inline constexpr int32_t kNormalEnd = 100500;
}  // namespace QOR
