/*
 * Writes each report to standard error as one "level: subject: message" line, under a lock that
 * keeps lines from mixing.
 */
#include "engine/core/QORLog.h"

#include <cstdio>
#include <mutex>

namespace QOR {
namespace {
void Write(const char* level, std::string_view subject, std::string_view message) {
    static std::mutex lock;  // the loading worker and the main thread both report
    std::lock_guard guard(lock);
    // Views need not end in a 0, so their lengths are passed along as precisions.
    std::fprintf(stderr, "%s: %.*s: %.*s\n", level, static_cast<int>(subject.size()), subject.data(),
                 static_cast<int>(message.size()), message.data());
    std::fflush(stderr);
}
}  // namespace

void LogWarning(std::string_view subject, std::string_view message) { Write("warning", subject, message); }
void LogError(std::string_view subject, std::string_view message) { Write("error", subject, message); }
}  // namespace QOR
