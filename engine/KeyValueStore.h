// KeyValueStore: the small persistent store the game shares with the app's
// Java side ("rectads", "viewScale", "banner_pos_top", "scaleRate").
//
// Kept as one file in the writable folder. flush() writes it atomically (a
// temporary file, then a rename); a missing or damaged file reads as empty.
#pragma once

#include <map>
#include <string>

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
    bool has(const std::string& key) const { return values_.count(key) != 0; }
    void flush();

    // Loads from the writable folder (drops what is in memory).
    void reload();
    void clear();
    std::string filePath() const;

private:
    KeyValueStore() = default;
    std::map<std::string, std::string> values_;
    bool loaded_ = false;
    void ensureLoaded() const;
};

}  // namespace engine
