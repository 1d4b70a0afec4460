/*
 * Serialises an XML document to UTF-8 text in memory and then passes the finished text to
 * ReplaceFile, so formatting is complete before the file is touched.
 */
#include "engine/services/QORXmlFile.h"

#include <sstream>

#include "engine/platform/QORSaveFile.h"

namespace QOR {
std::string FormatXmlDocument(const pugi::xml_document& document) {
    std::ostringstream text;
    document.save(text, "\t", pugi::format_indent | pugi::format_write_bom, pugi::encoding_utf8);
    return text.str();
}

bool SaveXmlDocument(const pugi::xml_document& document, const std::string& path) {
    return ReplaceFile(path, FormatXmlDocument(document));
}
}  // namespace QOR
