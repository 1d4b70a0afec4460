#pragma once
#include <string_view>

// The one voice for trouble: warnings and errors go to standard error with what they concern.
namespace QOR {
void LogWarning(std::string_view subject, std::string_view message);
void LogError(std::string_view subject, std::string_view message);
}  // namespace QOR
