// KeyValueStore: the small persistent store the game shares with the app's
// Java side ("rectads", "viewScale", "banner_pos_top", "scaleRate").
//
// Kept in memory, read from the writable folder on first use, and written
// there by flush(): one XML element a key, with its type, written atomically
// (a temporary file, then a rename). A missing or damaged file reads as
// empty; an entry of unknown type or with an unreadable value is dropped.
// A key read as the other type (getFloat of a bool) gives the fallback.
// Every set is traced as {"ev":"kv_set"}, every flush that reached the file
// as {"ev":"kv_flush"}.
//
// The file, which a host may also write before the game starts:
//   <userDefaultRoot>
//     <entry key="viewScale" type="bool" value="true"/>
//     <entry key="scaleRate" type="float" value="0.85"/>
//   </userDefaultRoot>
#pragma once

#include <map>
#include <string>
#include <variant>

namespace engine {

class KeyValueStore {
public:
    static KeyValueStore& instance();

    // File name inside the writable folder.
    static constexpr const char* kFileName = "UserDefault.xml";

    void setBool(const std::string& key, bool value);
    bool getBool(const std::string& key, bool fallback = false) const;
    void setFloat(const std::string& key, float value);
    float getFloat(const std::string& key, float fallback = 0.f) const;
    bool has(const std::string& key) const;
    // Writes the file; false if it could not be written.
    bool flush();

    // Loads from the writable folder (drops what is in memory).
    void reload();
    // Empties the store in memory; the file changes on the next flush.
    void clear();
    std::string filePath() const;

private:
    using Value = std::variant<bool, float>;

    KeyValueStore() = default;
    void ensureLoaded() const;
    const Value* find(const std::string& key) const;
    template <typename T>
    T get(const std::string& key, T fallback) const;
    void set(const std::string& key, Value value);

    mutable std::map<std::string, Value> values_;
    mutable bool loaded_ = false;
};

}  // namespace engine
