// libFuzzer target: every element of the input (the first 64) is read as a property block, as
// pack files, level tiles, effects and profiles read theirs. Every entry is read through each
// view; the map is copied, written in the form of the saved files and read back, and must come
// back with the same keys and texts. Run through tools/fuzz/run.sh.
#include <pugixml.hpp>

#include <cstdint>

#include "engine/core/QCPropertyMap.h"
#include "engine/services/QORXmlFile.h"
#include "tools/fuzz/QCFuzzStage.h"

namespace {
constexpr size_t kBlocks = 64;

bool SameEntries(const QCPropertyMap& a, const QCPropertyMap& b) {
    if (a.GetEntries().size() != b.GetEntries().size()) return false;
    for (const auto& [key, property] : a.GetEntries()) {
        const QCProperty* other = b.Find(key);
        if (other == nullptr || other->text != property.text) return false;
    }
    return true;
}
}  // namespace

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
    pugi::xml_document document;
    if (!QOR::Fuzz::ParseXml(document, data, size)) return 0;
    for (pugi::xml_node node : QOR::Fuzz::Elements(document, kBlocks)) {
        QCPropertyMap map;
        map.LoadXml(node);
        for (const auto& [key, property] : map.GetEntries()) {
            map.GetInt(key);
            map.GetUInt(key);
            map.GetFloat(key);
            map.GetString(key);
        }
        const QCPropertyMap copy = map;
        pugi::xml_document saved;
        copy.SaveXml(saved.append_child("properties"));
        const std::string text = QOR::FormatXmlDocument(saved);
        pugi::xml_document again;
        QCPropertyMap reread;
        if (!QOR::Fuzz::ParseXml(again, reinterpret_cast<const uint8_t*>(text.data()), text.size())) __builtin_trap();
        reread.LoadXml(again.document_element());
        if (!SameEntries(map, reread)) __builtin_trap();  // a saved property block must read back whole
    }
    return 0;
}
