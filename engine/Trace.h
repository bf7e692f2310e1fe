// Trace: one JSON object a line for everything a test may want to check
// ({"t": game seconds, 3 decimals, "ev": name, ...fields}).
#pragma once

#include <cstdio>
#include <functional>
#include <initializer_list>
#include <string>
#include <utility>
#include <variant>

namespace engine {

class Trace {
public:
    using Value = std::variant<std::nullptr_t, bool, long long, double, std::string>;
    struct Field {
        const char* key;
        Value value;
        Field(const char* k, bool v) : key(k), value(v) {}
        Field(const char* k, int v) : key(k), value(static_cast<long long>(v)) {}
        Field(const char* k, unsigned v) : key(k), value(static_cast<long long>(v)) {}
        Field(const char* k, long long v) : key(k), value(v) {}
        Field(const char* k, double v) : key(k), value(v) {}
        Field(const char* k, float v) : key(k), value(static_cast<double>(v)) {}
        Field(const char* k, const char* v) : key(k), value(std::string(v ? v : "")) {}
        Field(const char* k, std::string v) : key(k), value(std::move(v)) {}
    };

    static Trace& instance();

    // "-" is standard output; "" closes the trace.
    bool open(const std::string& path);
    void close();
    bool isOpen() const { return out_ != nullptr; }
    // Game time source (the host's clock); defaults to the director's.
    void setClock(std::function<double()> clock) { clock_ = std::move(clock); }
    // Also hands each line to a sink (tests).
    void setSink(std::function<void(const std::string&)> sink) { sink_ = std::move(sink); }

    void emit(const char* ev, std::initializer_list<Field> fields = {});

    static std::string quote(const std::string& s);

private:
    Trace() = default;
    std::FILE* out_ = nullptr;
    bool ownsFile_ = false;
    std::function<double()> clock_;
    std::function<void(const std::string&)> sink_;
};

}  // namespace engine
