/*
 * Keeps properties by text key and tells one listener when a stored one changes. Each stored
 * property points back to its map and to a static change function, so a change made directly on a
 * property still reaches the listener, through OnPropertyChanged and NotifyChanged. Those two
 * pointers must be set again whenever entries are copied. Loading goes through the ordinary
 * setters, and saving writes the text view alone.
 */
#include "engine/core/QCPropertyMap.h"

#include "engine/core/QORLog.h"

QCPropertyMap::QCPropertyMap(const QCPropertyMap& other)
    : entries_(other.entries_), listener_(other.listener_) {
    // The copied properties still name the other map as owner; left so, their changes would be
    // reported there, even after that map is gone.
    AdoptEntries();
}

QCPropertyMap& QCPropertyMap::operator=(const QCPropertyMap& other) {
    if (this != &other) {
        entries_ = other.entries_;
        listener_ = other.listener_;
        AdoptEntries();
    }
    return *this;
}

void QCPropertyMap::AdoptEntries() {
    for (auto& [key, property] : entries_) {
        property.owner = this;
        property.onChange = &QCPropertyMap::OnPropertyChanged;
    }
}

template <typename Setter>
void QCPropertyMap::Set(std::string_view key, Setter setter) {
    // One search serves both cases: it finds the entry or gives the hint for inserting it, and the
    // key is copied only for a new entry.
    const auto place = entries_.lower_bound(key);
    if (place != entries_.end() && place->first == key) {
        setter(place->second);
        return;
    }
    // A new entry is made before it has a change function, so making it notifies nobody.
    QCProperty& property = entries_.emplace_hint(place, std::string(key), QCProperty())->second;
    setter(property);
    property.owner = this;
    property.onChange = &QCPropertyMap::OnPropertyChanged;
}

void QCPropertyMap::SetBool(std::string_view key, bool value) {
    Set(key, [value](QCProperty& property) { property.SetBool(value); });
}

void QCPropertyMap::SetInt(std::string_view key, int32_t value) {
    Set(key, [value](QCProperty& property) { property.SetInt(value); });
}

void QCPropertyMap::SetUInt(std::string_view key) {
    Set(key, [](QCProperty& property) { property.SetUInt(0); });
}

void QCPropertyMap::SetUInt(std::string_view key, uint32_t value) {
    Set(key, [value](QCProperty& property) { property.SetUInt(value); });
}

void QCPropertyMap::SetFloat(std::string_view key, float value) {
    Set(key, [value](QCProperty& property) { property.SetFloat(value); });
}

void QCPropertyMap::SetString(std::string_view key, std::string_view value) {
    Set(key, [value](QCProperty& property) { property.SetString(value); });
}

void QCPropertyMap::SetProperty(std::string_view key, const QCProperty& property) {
    if (QCProperty* existing = Find(key)) {
        // Copy the text first: the given property may be this very entry.
        const std::string text = property.text;
        // Only the text is taken over, and the other views are derived from it again: a float of
        // 0.1234567 with the text "0.123457" arrives as 0.123457. A new entry, below, copies all
        // views as they are.
        existing->SetString(text);
        return;
    }
    QCProperty& copy = entries_.emplace(std::string(key), property).first->second;
    copy.owner = this;
    copy.onChange = &QCPropertyMap::OnPropertyChanged;
}

QCProperty* QCPropertyMap::Find(std::string_view key) {
    const auto found = entries_.find(key);
    return found == entries_.end() ? nullptr : &found->second;
}

const QCProperty* QCPropertyMap::Find(std::string_view key) const {
    const auto found = entries_.find(key);
    return found == entries_.end() ? nullptr : &found->second;
}

int32_t QCPropertyMap::GetInt(std::string_view key) const {
    const QCProperty* property = Find(key);
    return property ? property->intValue : 0;
}

uint32_t QCPropertyMap::GetUInt(std::string_view key) const {
    const QCProperty* property = Find(key);
    return property ? property->uintValue : 0;
}

float QCPropertyMap::GetFloat(std::string_view key) const {
    const QCProperty* property = Find(key);
    return property ? property->floatValue : 0.0f;
}

const std::string& QCPropertyMap::GetString(std::string_view key) const {
    // Static because a reference is returned, which must outlive the call when the key is missing.
    static const std::string kEmpty;
    const QCProperty* property = Find(key);
    return property ? property->text : kEmpty;
}

void QCPropertyMap::OnPropertyChanged(QCPropertyMap* map, QCProperty* property) {
    if (map) map->NotifyChanged(property);
}

void QCPropertyMap::NotifyChanged(QCProperty* property) {
    if (!listener_) return;
    // A property does not know its key, so the entry is found by address, in a walk over the whole
    // map. The walk goes on after the call, so the listener must not replace the map's entries.
    for (auto& [key, entry] : entries_)
        if (&entry == property) listener_(key, property);
}

void QCPropertyMap::LoadXml(pugi::xml_node node) {
    // Only elements describe properties: stray text or other node kinds are not entries.
    for (pugi::xml_node child = node.first_child(); child; child = child.next_sibling()) {
        if (child.type() != pugi::node_element) continue;
        const std::string_view key = child.attribute("key").value();
        const std::string_view value = child.attribute("value").value();
        // As plain text "true" would read as the number 0; through SetBool it is 1 in every view,
        // and is therefore saved as "1". The match is exact: "True" stays text.
        if (value == "true")
            SetBool(key, true);
        else if (value == "false")
            SetBool(key, false);
        else
            SetString(key, value);
    }
}

void QCPropertyMap::SaveXml(pugi::xml_node node) const {
    // In pugixml only elements and documents can hold child elements, so for any other node, a
    // null one included, nothing is written.
    if (node.type() != pugi::node_element && node.type() != pugi::node_document) return;
    for (const auto& [key, property] : entries_) {
        pugi::xml_node param = node.append_child("param");
        param.append_attribute("key").set_value(key.c_str());
        param.append_attribute("value").set_value(property.text.c_str());
    }
}

namespace QOR {
// This code neither creates nor deletes the map; a value set while the pointer is null is dropped,
// not kept for later.
QCPropertyMap* gCommandLine = nullptr;

void SetGlobalString(std::string_view key, std::string_view value) {
    if (!gCommandLine) {
        LogWarning("command line", "not created yet; \"" + std::string(key) + "\" is not set");
        return;
    }
    gCommandLine->SetString(key, value);
}
}  // namespace QOR
