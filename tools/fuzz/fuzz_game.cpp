// libFuzzer target: an input whose root is "game" is read as game.xml (the shipped settings or the
// player's saved copy): its language is chosen as the game chooses it and its edition is picked
// from the shipped editions.xml. Any other input is read as editions.xml, with the shipped
// edition's type and with the type of each of its own editions. Every picked edition's flags
// and platform are read, and the files it names are fetched from the repository as the game
// fetches them at start-up. Run through tools/fuzz/run.sh.
#include <pugixml.hpp>

#include <cstdint>
#include <set>
#include <string>

#include "engine/core/QCPropertyMap.h"
#include "engine/core/QORParse.h"
#include "engine/resources/QCLanguageManager.h"
#include "engine/resources/QCXmlHandle.h"
#include "game/app/gcApplication.h"
#include "tools/fuzz/QCFuzzStage.h"

namespace {
constexpr size_t kEditionTypes = 16;
constexpr const char* kShippedType = "pc";

struct World {
    QCFuzzStage stage;
    pugi::xml_document editions;

    World() {
        stage.MountAll();
        editions.load_file(QOR_SOURCE_DIR "/Resources/data/share/main/other/editions.xml");
    }
};

// What the game does with an edition up to the end of its start-up.
void UseEdition(const QCPropertyMap& edition) {
    for (const char* flag : {"heart", "free", "gameplay_ad", "default_player", "unlock_pack_immediately",
                             "pack_logic_stars", "run_if_url_lost", "run_if_exe_lost"})
        (void)edition.GetInt(flag);
    (void)QOR::ParsePlatform(edition.GetString("platform"));
    for (const char* file : {"gameplay", "player", "trophies", "inapp", "ad", "store", "leaderboard", "scenes"}) {
        const std::string& name = edition.GetString(file);
        if (name.empty()) continue;
        const QCXmlHandle parsed(name);  // read and given back
    }
}

void ReadGame(World& world, pugi::xml_node root) {
    QCPropertyMap game;
    game.LoadXml(root);
    QCLanguageManager language;
    language.baseFolder = "data/";
    language.productIdentifier = game.GetString("product");
    language.defaultLanguage = game.GetString("lang");
    language.fallbackLanguage = language.defaultLanguage;
    (void)language.Select("");
    language.Unmount();
    QCPropertyMap edition;
    if (gcApplication::SelectEdition(world.editions.document_element(), game.GetString("edition"), edition))
        UseEdition(edition);
}

void ReadEditions(pugi::xml_node root) {
    std::set<std::string> types{kShippedType};
    for (pugi::xml_node child : root.children()) {
        if (types.size() >= kEditionTypes) break;
        QCPropertyMap one;
        one.LoadXml(child);
        types.insert(one.GetString("type"));
    }
    for (const std::string& type : types) {
        QCPropertyMap edition;
        if (gcApplication::SelectEdition(root, type, edition)) UseEdition(edition);
    }
}
}  // namespace

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
    static World world;
    pugi::xml_document document;
    if (!QOR::Fuzz::ParseXml(document, data, size)) return 0;
    world.stage.BeginInput();
    const pugi::xml_node root = document.document_element();
    if (std::string(root.name()) == "game")
        ReadGame(world, root);
    else
        ReadEditions(root);
    world.stage.EndInput();
    return 0;
}
