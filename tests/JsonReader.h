// A small JSON reader, enough for the runner's scene dumps (`dump FILE`):
// objects, arrays, strings, numbers, true, false and null. It trusts what
// it reads and reports no errors; a \u escape in a string is dropped, and a
// missing field reads as null, so a test can walk a dump without asking.
#pragma once

#include <cstddef>
#include <cstdlib>
#include <map>
#include <string>
#include <vector>

namespace runnertest {

struct Json {
    enum class Kind { Null, Bool, Number, String, Array, Object } kind = Kind::Null;
    bool boolean = false;
    double number = 0;
    std::string text;
    std::vector<Json> items;
    std::map<std::string, Json> fields;

    const Json& operator[](const std::string& key) const {
        static const Json none;
        auto it = fields.find(key);
        return it == fields.end() ? none : it->second;
    }
    double num(const std::string& key) const { return (*this)[key].number; }

    static Json parse(const std::string& s) {
        std::size_t at = 0;
        Json value = parseValue(s, at);
        return value;
    }

private:
    static void skip(const std::string& s, std::size_t& at) {
        while (at < s.size() && (s[at] == ' ' || s[at] == '\n' || s[at] == '\r' || s[at] == '\t'))
            ++at;
    }
    static std::string parseString(const std::string& s, std::size_t& at) {
        std::string out;
        for (++at; at < s.size() && s[at] != '"'; ++at) {
            if (s[at] == '\\' && at + 1 < s.size()) {
                const char c = s[++at];
                if (c == 'n')
                    out += '\n';
                else if (c == 't')
                    out += '\t';
                else if (c == 'u')
                    at += 4;  // non-ASCII escapes are not needed by these tests
                else
                    out += c;
            } else {
                out += s[at];
            }
        }
        ++at;
        return out;
    }
    static Json parseValue(const std::string& s, std::size_t& at) {
        Json v;
        skip(s, at);
        if (at >= s.size()) return v;
        const char c = s[at];
        if (c == '{') {
            v.kind = Kind::Object;
            ++at;
            for (skip(s, at); at < s.size() && s[at] != '}'; skip(s, at)) {
                std::string key = parseString(s, at);
                skip(s, at);
                ++at;  // ':'
                v.fields[key] = parseValue(s, at);
                skip(s, at);
                if (at < s.size() && s[at] == ',') ++at;
            }
            ++at;
        } else if (c == '[') {
            v.kind = Kind::Array;
            ++at;
            for (skip(s, at); at < s.size() && s[at] != ']'; skip(s, at)) {
                v.items.push_back(parseValue(s, at));
                skip(s, at);
                if (at < s.size() && s[at] == ',') ++at;
            }
            ++at;
        } else if (c == '"') {
            v.kind = Kind::String;
            v.text = parseString(s, at);
        } else if (s.compare(at, 4, "true") == 0 || s.compare(at, 5, "false") == 0) {
            v.kind = Kind::Bool;
            v.boolean = s[at] == 't';
            at += v.boolean ? 4 : 5;
        } else if (s.compare(at, 4, "null") == 0) {
            at += 4;
        } else {
            v.kind = Kind::Number;
            char* end = nullptr;
            v.number = std::strtod(s.c_str() + at, &end);
            at = static_cast<std::size_t>(end - s.c_str());
        }
        return v;
    }
};

}  // namespace runnertest
