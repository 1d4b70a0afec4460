#pragma once
#include <string>

// Message boxes are always written to standard error as well; where no display can show them
// (headless runs) they are not shown and never block.
namespace QOR {
enum class MessageKind { Information, Warning, Error };

void ShowMessageBox(MessageKind kind, const std::string& caption, const std::string& text);
}  // namespace QOR
