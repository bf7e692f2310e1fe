#include "engine/KeyValueStore.h"

#include <cmath>
#include <cstdlib>
#include <pugixml.hpp>
#include <sstream>

#include "engine/FileUtils.h"
#include "engine/Trace.h"

namespace engine {

namespace {

constexpr const char* kRoot = "userDefaultRoot";

std::string floatText(float v) {
    if (std::isfinite(v)) return Trace::number(Trace::widen(v));
    return std::isnan(v) ? "nan" : (v > 0 ? "inf" : "-inf");
}

bool parseFloat(const char* text, float& out) {
    char* end = nullptr;
    out = std::strtof(text, &end);
    return end != text && *end == '\0';
}

bool parseBool(const char* text, bool& out) {
    std::string s = text;
    if (s == "true" || s == "1") {
        out = true;
    } else if (s == "false" || s == "0") {
        out = false;
    } else {
        return false;
    }
    return true;
}

}  // namespace

KeyValueStore& KeyValueStore::instance() {
    static KeyValueStore store;
    return store;
}

std::string KeyValueStore::filePath() const {
    return FileUtils::instance().getWritablePath() + kFileName;
}

void KeyValueStore::ensureLoaded() const {
    if (loaded_) return;
    loaded_ = true;
    values_.clear();

    std::string text;
    if (!FileUtils::readFile(filePath(), text)) return;
    pugi::xml_document doc;
    if (!doc.load_buffer(text.data(), text.size())) return;
    for (pugi::xml_node entry : doc.child(kRoot).children("entry")) {
        const char* key = entry.attribute("key").as_string(nullptr);
        std::string type = entry.attribute("type").as_string();
        const char* value = entry.attribute("value").as_string();
        if (!key) continue;
        bool b;
        float f;
        if (type == "bool" && parseBool(value, b)) {
            values_[key] = b;
        } else if (type == "float" && parseFloat(value, f)) {
            values_[key] = f;
        }
    }
}

const KeyValueStore::Value* KeyValueStore::find(const std::string& key) const {
    ensureLoaded();
    auto it = values_.find(key);
    return it == values_.end() ? nullptr : &it->second;
}

template <typename T>
T KeyValueStore::get(const std::string& key, T fallback) const {
    const Value* v = find(key);
    return v && std::holds_alternative<T>(*v) ? std::get<T>(*v) : fallback;
}

void KeyValueStore::set(const std::string& key, Value value) {
    ensureLoaded();
    values_[key] = value;
    std::visit(
        [&key](auto v) {
            Trace::instance().emit("kv_set", {{"key", key}, {"value", v}});
        },
        value);
}

void KeyValueStore::setBool(const std::string& key, bool value) {
    set(key, value);
}

bool KeyValueStore::getBool(const std::string& key, bool fallback) const {
    return get(key, fallback);
}

void KeyValueStore::setFloat(const std::string& key, float value) {
    set(key, value);
}

float KeyValueStore::getFloat(const std::string& key, float fallback) const {
    return get(key, fallback);
}

bool KeyValueStore::has(const std::string& key) const {
    return find(key) != nullptr;
}

bool KeyValueStore::flush() {
    ensureLoaded();
    pugi::xml_document doc;
    pugi::xml_node root = doc.append_child(kRoot);
    for (const auto& [key, value] : values_) {
        pugi::xml_node entry = root.append_child("entry");
        entry.append_attribute("key") = key.c_str();
        if (std::holds_alternative<bool>(value)) {
            entry.append_attribute("type") = "bool";
            entry.append_attribute("value") = std::get<bool>(value) ? "true" : "false";
        } else {
            entry.append_attribute("type") = "float";
            entry.append_attribute("value") = floatText(std::get<float>(value)).c_str();
        }
    }
    std::ostringstream xml;
    doc.save(xml, "  ", pugi::format_default, pugi::encoding_utf8);

    bool ok = FileUtils::writeFileAtomically(filePath(), xml.str());
    if (ok) Trace::instance().emit("kv_flush");  // a flush that did not reach the file is none
    return ok;
}

void KeyValueStore::reload() {
    loaded_ = false;
    ensureLoaded();
}

void KeyValueStore::clear() {
    values_.clear();
    loaded_ = true;
}

}  // namespace engine
