#include "engine/Trace.h"

#include <algorithm>
#include <charconv>
#include <cmath>
#include <limits>
#include <type_traits>

#include "engine/Director.h"

namespace engine {

namespace {

// Writes v as "%.Ng" would with the fewest digits N that read back as v,
// and returns the end of the text (at most 32 characters). The shortest
// digits to_chars finds are the usual answer; at the edge of a binade they
// may not be the rounded ones, so the rounded text is checked and grows a
// digit until it reads back.
template <typename T>
char* writeShortest(char* out, T v) {
    constexpr int kMaxDigits = std::numeric_limits<T>::max_digits10;
    char scientific[40];
    const char* end =
        std::to_chars(scientific, scientific + sizeof scientific, v, std::chars_format::scientific)
            .ptr;
    int digits = 0;
    for (const char* p = scientific; p != end && *p != 'e'; ++p) digits += *p >= '0' && *p <= '9';
    for (digits = std::clamp(digits, 1, kMaxDigits);; ++digits) {
        char* last = std::to_chars(out, out + 32, v, std::chars_format::general, digits).ptr;
        T back{};
        std::from_chars(out, last, back);
        if (back == v || digits == kMaxDigits) return last;
    }
}

// The text of Trace::number, written at out; returns its end.
char* writeNumber(char* out, double v) {
    if (!std::isfinite(v)) return std::copy_n("null", 4, out);  // JSON has no NaN or infinity
    // Whole numbers read as whole numbers (1200, not the shorter 1.2e+03).
    if (v == std::trunc(v) && std::fabs(v) < 1e15) {
        return std::to_chars(out, out + 32, static_cast<long long>(v)).ptr;
    }
    return writeShortest(out, v);
}

void appendNumber(std::string& line, double v) {
    char buf[32];
    line.append(buf, writeNumber(buf, v));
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
                char buf[24];
                line.append(buf, std::to_chars(buf, buf + sizeof buf, v).ptr);
            } else if constexpr (std::is_same_v<V, double>) {
                appendNumber(line, v);
            } else if constexpr (std::is_same_v<V, float>) {
                appendNumber(line, Trace::widen(v));
            } else {
                Trace::appendQuoted(line, v);  // const char* or std::string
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
    failed_ = false;
    if (path == "-") {
        out_ = stdout;
        ownsFile_ = false;
    } else {
        out_ = std::fopen(path.c_str(), "w");
        ownsFile_ = out_ != nullptr;
    }
    listening_ = out_ != nullptr || sink_ != nullptr;
    return out_ != nullptr;
}

void Trace::close() {
    std::lock_guard<std::recursive_mutex> lock(mutex_);
    if (!out_) return;
    if (ownsFile_) {
        if (std::fclose(out_) != 0) failed_ = true;
    } else if (std::fflush(out_) != 0) {
        failed_ = true;
    }
    out_ = nullptr;
    ownsFile_ = false;
    listening_ = sink_ != nullptr;
}

void Trace::setClock(std::function<double()> clock) {
    std::lock_guard<std::recursive_mutex> lock(mutex_);
    clock_ = std::move(clock);
}

void Trace::setSink(std::function<void(const std::string&)> sink) {
    std::lock_guard<std::recursive_mutex> lock(mutex_);
    sink_ = std::move(sink);
    listening_ = out_ != nullptr || sink_ != nullptr;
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

    char t[400];  // room for any double in fixed notation
    std::string line;
    line.reserve(160);
    line += "{\"t\":";
    line.append(t, std::to_chars(t, t + sizeof t, now(), std::chars_format::fixed, 3).ptr);
    line += ",\"ev\":";
    appendQuoted(line, ev ? ev : "");
    for (const Field& field : fields) {
        line += ',';
        appendQuoted(line, field.key ? field.key : "");
        line += ':';
        appendValue(line, field.value);
    }
    line += '}';

    if (out_) {
        if (std::fputs(line.c_str(), out_) < 0 || std::fputc('\n', out_) == EOF ||
            std::fflush(out_) != 0) {
            failed_ = true;
        }
    }
    if (sink_) sink_(line);
}

void Trace::appendQuoted(std::string& out, std::string_view s) {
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
                    static const char kHex[] = "0123456789abcdef";
                    const auto u = static_cast<unsigned char>(c);
                    const char escape[] = {'\\', 'u', '0', '0', kHex[u >> 4], kHex[u & 15]};
                    out.append(escape, sizeof escape);
                } else {
                    out += c;  // UTF-8 bytes pass through unchanged
                }
        }
    }
    out += '"';
}

std::string Trace::quote(const std::string& s) {
    std::string out;
    appendQuoted(out, s);
    return out;
}

std::string Trace::number(double v) {
    char buf[32];
    return std::string(buf, writeNumber(buf, v));
}

double Trace::widen(float v) {
    if (!std::isfinite(v)) return v;
    char buf[32];
    double wide = 0;
    std::from_chars(buf, writeShortest(buf, v), wide);
    return wide;
}

}  // namespace engine
