#include "engine/Trace.h"

#include <cmath>
#include <cstdlib>
#include <type_traits>

#include "engine/Director.h"

namespace engine {

namespace {

// Shortest "%.Ng" text that reads back as v with the given parser.
template <typename T>
std::string shortest(T v, int maxDigits) {
    char buf[32];
    for (int digits = 1; digits <= maxDigits; ++digits) {
        std::snprintf(buf, sizeof buf, "%.*g", digits, static_cast<double>(v));
        T back;
        if constexpr (std::is_same_v<T, float>) {
            back = std::strtof(buf, nullptr);
        } else {
            back = std::strtod(buf, nullptr);
        }
        if (back == v) break;
    }
    return buf;
}

void appendValue(std::string& line, const Trace::Value& value) {
    std::visit(
        [&line](const auto& v) {
            using V = std::decay_t<decltype(v)>;
            if constexpr (std::is_same_v<V, std::nullptr_t>) {
                line += "null";
            } else if constexpr (std::is_same_v<V, bool>) {
                line += v ? "true" : "false";
            } else if constexpr (std::is_same_v<V, long long>) {
                line += std::to_string(v);
            } else if constexpr (std::is_same_v<V, double>) {
                line += Trace::number(v);
            } else {
                line += Trace::quote(v);
            }
        },
        value);
}

}  // namespace

Trace& Trace::instance() {
    // Never destroyed, so code running at exit may still trace.
    static Trace* trace = new Trace;
    return *trace;
}

bool Trace::open(const std::string& path) {
    close();
    if (path.empty()) return true;
    std::lock_guard<std::recursive_mutex> lock(mutex_);
    if (path == "-") {
        out_ = stdout;
        ownsFile_ = false;
    } else {
        out_ = std::fopen(path.c_str(), "w");
        ownsFile_ = out_ != nullptr;
    }
    return out_ != nullptr;
}

void Trace::close() {
    std::lock_guard<std::recursive_mutex> lock(mutex_);
    if (!out_) return;
    if (ownsFile_) {
        std::fclose(out_);
    } else {
        std::fflush(out_);
    }
    out_ = nullptr;
    ownsFile_ = false;
}

void Trace::setClock(std::function<double()> clock) {
    std::lock_guard<std::recursive_mutex> lock(mutex_);
    clock_ = std::move(clock);
}

void Trace::setSink(std::function<void(const std::string&)> sink) {
    std::lock_guard<std::recursive_mutex> lock(mutex_);
    sink_ = std::move(sink);
}

double Trace::now() const {
    if (clock_) return clock_();
    // The director may itself be under construction and tracing; its clock
    // then reads 0 rather than re-entering its construction.
    static thread_local bool asking = false;
    if (asking) return 0;
    asking = true;
    double t = Director::instance().getGameTime();
    asking = false;
    return t;
}

void Trace::emit(const char* ev, std::initializer_list<Field> fields) {
    std::lock_guard<std::recursive_mutex> lock(mutex_);
    if (!out_ && !sink_) return;

    char t[48];
    std::snprintf(t, sizeof t, "%.3f", now());
    std::string line = "{\"t\":";
    line += t;
    line += ",\"ev\":";
    line += quote(ev ? ev : "");
    for (const Field& field : fields) {
        line += ',';
        line += quote(field.key ? field.key : "");
        line += ':';
        appendValue(line, field.value);
    }
    line += '}';

    if (out_) {
        std::fputs(line.c_str(), out_);
        std::fputc('\n', out_);
        std::fflush(out_);
    }
    if (sink_) sink_(line);
}

std::string Trace::quote(const std::string& s) {
    std::string out;
    out.reserve(s.size() + 2);
    out += '"';
    for (char c : s) {
        switch (c) {
            case '"':
                out += "\\\"";
                break;
            case '\\':
                out += "\\\\";
                break;
            case '\b':
                out += "\\b";
                break;
            case '\f':
                out += "\\f";
                break;
            case '\n':
                out += "\\n";
                break;
            case '\r':
                out += "\\r";
                break;
            case '\t':
                out += "\\t";
                break;
            default:
                if (static_cast<unsigned char>(c) < 0x20) {
                    char buf[8];
                    std::snprintf(buf, sizeof buf, "\\u%04x", static_cast<unsigned char>(c));
                    out += buf;
                } else {
                    out += c;  // UTF-8 bytes pass through unchanged
                }
        }
    }
    out += '"';
    return out;
}

std::string Trace::number(double v) {
    if (!std::isfinite(v)) return "null";  // JSON has no NaN or infinity
    // Whole numbers read as whole numbers (1200, not the shorter 1.2e+03).
    if (v == std::trunc(v) && std::fabs(v) < 1e15) {
        char buf[32];
        std::snprintf(buf, sizeof buf, "%.0f", v == 0 ? 0.0 : v);
        return buf;
    }
    return shortest(v, 17);
}

double Trace::widen(float v) {
    if (!std::isfinite(v)) return v;
    return std::strtod(shortest(v, 9).c_str(), nullptr);
}

}  // namespace engine
