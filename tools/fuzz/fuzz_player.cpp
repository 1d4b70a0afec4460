// libFuzzer target: the input is read as a player's binary form and, when it parses, as a
// players.xml whose every child is loaded as a player and has its hearts brought up to date.
// Run through tools/fuzz/run.sh.
#include <pugixml.hpp>

#include <cstdint>
#include <sstream>
#include <string>

#include "game/app/gcPlayer.h"

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
    const std::string bytes(reinterpret_cast<const char*>(data), size);
    {
        std::istringstream in(bytes);
        gcPlayer player;
        player.ReadBinary(in);
        player.hearts.Update();
        std::ostringstream out;
        player.WriteBinary(out);
    }
    pugi::xml_document document;
    if (document.load_buffer(data, size)) {
        for (pugi::xml_node child : document.document_element().children()) {
            gcPlayer player;
            player.LoadXml(child);
            player.hearts.Update();
            player.hearts.LoseHeart();
            player.hearts.AddHeart();
            pugi::xml_document saved;
            player.SaveXml(saved.append_child("player"));
        }
    }
    return 0;
}
