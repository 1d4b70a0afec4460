#pragma once
#include <pugixml.hpp>

#include <cstdint>
#include <map>
#include <string>
#include <string_view>

#include "engine/core/Callback.h"
#include "engine/core/QCProperty.h"

// The engine's typed key-value store, read from and written to property blocks: elements whose
// children each carry a "key" and a "value" attribute. Keys are kept in byte order.
//
// Every entry has this map as its owner and OnPropertyChanged as its change function; copying or
// assigning a map re-points the copied entries at the copy and copies the listener.
class QCPropertyMap {
public:
    using Listener = Callback<void(const std::string& key, QCProperty* property)>;
    using Entries = std::map<std::string, QCProperty, std::less<>>;

    QCPropertyMap() = default;
    QCPropertyMap(const QCPropertyMap& other);
    QCPropertyMap& operator=(const QCPropertyMap& other);
    virtual ~QCPropertyMap() = default;

    // A new key is created without notifying; an existing one is changed through the property's
    // setter, which notifies (all but SetBool).
    void SetBool(std::string_view key, bool value);
    void SetInt(std::string_view key, int32_t value);
    // Without a value: the unsigned value 0, the counters' default.
    void SetUInt(std::string_view key);
    void SetUInt(std::string_view key, uint32_t value);
    void SetFloat(std::string_view key, float value);
    void SetString(std::string_view key, std::string_view value);
    // A new key gets a copy of the property; an existing key takes only its text.
    void SetProperty(std::string_view key, const QCProperty& property);

    // Null when the key is missing.
    QCProperty* Find(std::string_view key);
    const QCProperty* Find(std::string_view key) const;
    // The views of a key; a missing key reads as 0 or the empty text.
    int32_t GetInt(std::string_view key) const;
    uint32_t GetUInt(std::string_view key) const;
    float GetFloat(std::string_view key) const;
    const std::string& GetString(std::string_view key) const;

    const Entries& GetEntries() const { return entries_; }
    void SetListener(Listener listener) { listener_ = listener; }
    const Listener& GetListener() const { return listener_; }

    // The change function of every entry.
    static void OnPropertyChanged(QCPropertyMap* map, QCProperty* property);
    // Tells the listener (if any) the key of every entry that is this very property.
    void NotifyChanged(QCProperty* property);

    // Overlays the children of the node, in document order: "true" and "false" are booleans,
    // every other value a text. Nothing is cleared first; a null node reads nothing.
    void LoadXml(pugi::xml_node node);
    // Appends a "param" child (attributes "key", then "value" = the text) per entry in key order.
    // A node that cannot take children gets nothing.
    void SaveXml(pugi::xml_node node) const;

private:
    template <typename Setter>
    void Set(std::string_view key, Setter setter);
    void AdoptEntries();

    Entries entries_;
    Listener listener_;
};

namespace QOR {
// The program's arguments as keys and values; built by the shell at start.
extern QCPropertyMap* gCommandLine;
// Sets a text on the command-line map.
void SetGlobalString(std::string_view key, std::string_view value);
}  // namespace QOR
