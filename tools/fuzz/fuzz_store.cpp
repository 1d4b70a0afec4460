// libFuzzer target: the input is read as store.xml by the store list, as the game reads it. Every
// article is looked up by its name at counts below, at and above its value, and its properties
// are read through each view. Run through tools/fuzz/run.sh.
#include <pugixml.hpp>

#include <cstdint>
#include <string>

#include "engine/services/QCStoreItem.h"
#include "engine/services/QCStoreList.h"
#include "tools/fuzz/QCFuzzStage.h"

namespace {
constexpr size_t kArticles = 64;
}  // namespace

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
    pugi::xml_document document;
    if (!QOR::Fuzz::ParseXml(document, data, size)) return 0;
    QCStoreList store;
    store.Load(document.document_element());
    for (pugi::xml_node node : QOR::Fuzz::Elements(document, kArticles)) {
        const std::string name = node.attribute("name").value();
        for (int32_t count : {0, 1, 5, INT32_MAX, INT32_MIN})
            if (QCStoreItem* item = store.Find(name, count)) {
                item->GetValue();
                for (const char* key : {"price", "annotation", "image", "inapp", "endless"}) {
                    item->GetInt(key);
                    item->GetFloat(key);
                    item->GetString(key);
                }
            }
    }
    store.Destruct();
    return 0;
}
