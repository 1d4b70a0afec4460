/*
 * Reads and writes a player's settings, item counts and progress in two forms. The XML form
 * carries all of them; the binary form leaves out the progress of levels and packs. Binary fields
 * have no tags, so ReadBinary and WriteBinary must keep the same order and widths. The name is
 * held in UTF-16 and converted to UTF-8 whenever it is written. Loading adds to the maps already
 * there and does not clear them first.
 */
#include "engine/services/QCPlayer.h"

#include "engine/core/QORParse.h"
#include "engine/core/QORString.h"
#include "engine/services/QORBinaryStream.h"

namespace {
constexpr size_t kSmallestItem = 8;  // an empty name's length and the count

// The first letter is what as_bool looks at on loading, so these two words read back as the values
// they were written from.
const char* BoolText(bool value) { return value ? "true" : "false"; }

void LoadProgress(pugi::xml_node node, QCPlayer::Progress& progress) {
    for (pugi::xml_node child : node.children()) {
        if (child.type() != pugi::node_element) continue;
        // Saved entries come in name order, so the end is the place to try first.
        const size_t before = progress.size();
        // This form of try_emplace returns only an iterator, so the change in size tells whether
        // the entry is new. A name already present is not read again: of two entries called
        // "pack1.01" the first stays.
        auto entry = progress.try_emplace(progress.end(), child.attribute("name").value());
        if (progress.size() != before) entry->second.LoadXml(child);
    }
}

void SaveProgress(pugi::xml_node element, const char* listName, const char* entryName,
                  const QCPlayer::Progress& progress) {
    // An empty map writes no list element. On loading, the missing element is a null node without
    // children, so the map simply gains nothing.
    if (progress.empty()) return;
    pugi::xml_node list = element.append_child(listName);
    for (const auto& [name, map] : progress) {
        pugi::xml_node entry = list.append_child(entryName);
        entry.append_attribute("name").set_value(name.c_str());
        map.SaveXml(entry);
    }
}

// The search works on the view itself; a string is built only when a new entry is needed.
void Store(QCPlayer::Progress& progress, std::string_view name, const QCPropertyMap& map) {
    auto found = progress.find(name);
    if (found == progress.end())
        progress.emplace(std::string(name), map);
    else
        found->second = map;
}

const QCPropertyMap* Find(const QCPlayer::Progress& progress, std::string_view name) {
    auto found = progress.find(name);
    return found == progress.end() ? nullptr : &found->second;
}
}  // namespace

QCPlayer::QCPlayer() = default;

QCPlayer::QCPlayer(const QCPlayer& other) = default;

QCPlayer::~QCPlayer() = default;

void QCPlayer::LoadXml(pugi::xml_node element) {
    // In pugixml a missing attribute reads as an empty string and not as null, so every one of
    // these fields is assigned at each load, even from an element without attributes.
    name = QOR::Utf8ToUtf16(element.attribute("name").value());
    soundVolume = QOR::ToFloat(element.attribute("sound_volume").value());
    musicVolume = QOR::ToFloat(element.attribute("music_volume").value());
    // The XML library's reading of a flag: true from a first character 1, t, T, y or Y.
    passedTutorial = element.attribute("passed_tutorial").as_bool();
    gameCursor = element.attribute("game_cursor").as_bool();
    for (pugi::xml_node item = element.child("playeritems").child("item"); item; item = item.next_sibling()) {
        if (item.type() != pugi::node_element) continue;
        // Here the last of several equal names wins, unlike the levels and packs below, where the
        // first one stays.
        items.insert_or_assign(item.attribute("name").value(), QOR::ToInt(item.attribute("count").value()));
    }
    LoadProgress(element.child("levels"), levels);
    LoadProgress(element.child("packs"), packs);
}

// Attributes are appended and never replaced, so the element has to be a new one; saving twice
// into the same element would give it each attribute twice.
void QCPlayer::SaveXml(pugi::xml_node element) const {
    element.append_attribute("name").set_value(GetNameUtf8().c_str());
    element.append_attribute("sound_volume").set_value(QOR::FloatToString(soundVolume).c_str());
    element.append_attribute("music_volume").set_value(QOR::FloatToString(musicVolume).c_str());
    element.append_attribute("passed_tutorial").set_value(BoolText(passedTutorial));
    element.append_attribute("game_cursor").set_value(BoolText(gameCursor));
    pugi::xml_node list = element.append_child("playeritems");
    for (const auto& [item, count] : items) {
        pugi::xml_node node = list.append_child("item");
        node.append_attribute("name").set_value(item.c_str());
        node.append_attribute("count").set_value(QOR::IntToString(count).c_str());
    }
    SaveProgress(element, "levels", "level", levels);
    SaveProgress(element, "packs", "pack", packs);
}

bool QCPlayer::ReadBinary(std::istream& stream) {
    QCBinaryReader reader(stream);
    std::string nameBytes;
    const bool named = reader.Text(nameBytes);
    uint8_t flag = 0;
    // The chain stops at the first failed read, so passedTutorial keeps its old value unless both
    // volumes and the flag were read. Any byte but 0 counts as true.
    if (reader.F32(soundVolume) && reader.F32(musicVolume) && reader.U8(flag)) passedTutorial = flag != 0;
    if (reader.U8(flag)) gameCursor = flag != 0;
    uint32_t count = 0;
    if (reader.Count(count, kSmallestItem)) {
        // Checking the reader at each round ends the loop at the first failure, however large the
        // stored count is.
        for (uint32_t i = 0; i < count && reader.Good(); ++i) {
            std::string item;
            int32_t itemCount = 0;
            if (reader.Text(item) && reader.I32(itemCount)) items.insert_or_assign(std::move(item), itemCount);
        }
    }
    if (named) name = QOR::Utf8ToUtf16(nameBytes);
    // False can come after some fields and items were already stored, so the caller may be left
    // with a partly read player.
    return reader.Good();
}

void QCPlayer::WriteBinary(std::ostream& stream) const {
    QCBinaryWriter writer(stream);
    writer.Text(GetNameUtf8());
    writer.F32(soundVolume);
    writer.F32(musicVolume);
    writer.U8(passedTutorial ? 1 : 0);
    writer.U8(gameCursor ? 1 : 0);
    // The count goes before the items because the reader has no other mark for where they end.
    writer.U32(static_cast<uint32_t>(items.size()));
    for (const auto& [item, count] : items) {
        writer.Text(item);
        writer.I32(count);
    }
}

std::string QCPlayer::GetNameUtf8() const {
    return QOR::Utf16ToUtf8(name);
}

// An item the player does not have counts as 0, and asking for it adds no entry that would later
// be saved.
int32_t QCPlayer::GetItemCount(std::string_view item) const {
    auto found = items.find(item);
    return found == items.end() ? 0 : found->second;
}

// A count of 0 is stored like any other; the entry stays and is still written out.
void QCPlayer::SetItemCount(std::string_view item, int32_t count) {
    auto found = items.find(item);
    if (found == items.end())
        items.emplace(std::string(item), count);
    else
        found->second = count;
}

void QCPlayer::SetPackProperties(std::string_view pack, const QCPropertyMap& map) {
    Store(packs, pack, map);
}

void QCPlayer::SetLevelProperties(std::string_view level, const QCPropertyMap& map) {
    Store(levels, level, map);
}

// The pointer leads into the player's own map, so a later SetPackProperties for the same pack
// changes what it shows.
const QCPropertyMap* QCPlayer::FindPackProperties(std::string_view pack) const {
    return Find(packs, pack);
}

const QCPropertyMap* QCPlayer::FindLevelProperties(std::string_view level) const {
    return Find(levels, level);
}
