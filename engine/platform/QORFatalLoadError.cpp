#include "engine/platform/QORFatalLoadError.h"

#include <string>

#include "engine/platform/QORMessageBox.h"
#include "engine/platform/QORProcess.h"

namespace QOR {
void FatalLoadError(std::string_view name) {
    // "Loading error "name". File not found or syntax error, for example a node that is not closed."
    std::string message = "Ошибка загрузки \"";
    message += name;
    message += "\".\nФайл не найден или ошибка синтаксиса. Например: не закрыт какой-либо узел";
    ShowMessageBox(MessageKind::Error, std::string(name), message);
    ExitProcess(-1);
}
}  // namespace QOR
