#include "engine/Trace.h"

#include <fcntl.h>
#include <pthread.h>
#include <unistd.h>

#include <algorithm>
#include <cerrno>
#include <charconv>
#include <cmath>
#include <csignal>
#include <cstdlib>
#include <cstring>
#include <limits>
#include <mutex>
#include <type_traits>

#include "engine/Director.h"
#include "engine/Jni.h"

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

// A sanitizer runtime, when the process has one, calls this back before it
// ends the process on a report.
extern "C" void __sanitizer_set_death_callback(void (*callback)()) __attribute__((weak));

namespace {

constexpr int kCrashSignals[] = {SIGSEGV, SIGBUS, SIGFPE, SIGILL, SIGABRT};
struct sigaction g_previous[std::size(kCrashSignals)];

void onCrash(int signal, siginfo_t* info, void*) {
    const int saved = errno;
    Trace::writeOutFromSignal();
    // Whoever had the signal before gets it: a fault comes again as the
    // handler returns, anything raised is raised again, and is delivered
    // once this handler has returned.
    for (std::size_t i = 0; i < std::size(kCrashSignals); ++i) {
        if (kCrashSignals[i] == signal) sigaction(signal, &g_previous[i], nullptr);
    }
    if (info == nullptr || info->si_code <= 0) raise(signal);
    errno = saved;
}

}  // namespace

Trace& Trace::instance() {
    // Never destroyed, so code running at exit may still trace.
    static Trace* trace = new Trace;
    return *trace;
}

void Trace::installExitHandlers() {
    static std::once_flag once;
    std::call_once(once, [] {
        std::atexit([] { instance().flush(); });
        if (__sanitizer_set_death_callback != nullptr)
            __sanitizer_set_death_callback([] { writeOutFromSignal(); });
        // A forked child starts with nothing gathered: what was is the
        // parent's to write.
        pthread_atfork([] { instance().flush(); }, nullptr,
                       [] {
                           instance().written_.store(0, std::memory_order_relaxed);
                           instance().used_.store(0, std::memory_order_relaxed);
                       });
        // A Java VM handles these signals itself (and passes on those it
        // does not own to handlers that were there before it started).
        if (Jni::getJavaVM() != nullptr) return;
        // A stack run over can still be written out, from a stack of its own.
        stack_t current{};
        if (sigaltstack(nullptr, &current) == 0 && (current.ss_flags & SS_DISABLE) != 0) {
            static char alternate[64 * 1024];
            stack_t own{};
            own.ss_sp = alternate;
            own.ss_size = sizeof alternate;
            sigaltstack(&own, nullptr);
        }
        struct sigaction action {};
        action.sa_sigaction = onCrash;
        action.sa_flags = SA_SIGINFO | SA_ONSTACK;
        sigemptyset(&action.sa_mask);
        for (std::size_t i = 0; i < std::size(kCrashSignals); ++i)
            sigaction(kCrashSignals[i], &action, &g_previous[i]);
    });
}

bool Trace::open(const std::string& path) {
    close();
    if (path.empty()) return true;
    std::lock_guard<std::recursive_mutex> lock(mutex_);
    failed_ = false;
    int fd = -1;
    if (path == "-") {
        fd = STDOUT_FILENO;
        ownsFile_ = false;
    } else {
        fd = ::open(path.c_str(), O_WRONLY | O_CREAT | O_TRUNC | O_CLOEXEC, 0666);
        ownsFile_ = fd >= 0;
    }
    if (fd >= 0) installExitHandlers();
    fd_.store(fd, std::memory_order_release);
    listening_ = fd >= 0 || sink_ != nullptr;
    return fd >= 0;
}

void Trace::close() {
    std::lock_guard<std::recursive_mutex> lock(mutex_);
    const int fd = fd_.load(std::memory_order_relaxed);
    if (fd < 0) return;
    writeOut();
    fd_.store(-1, std::memory_order_release);
    if (ownsFile_ && ::close(fd) != 0) failed_ = true;
    ownsFile_ = false;
    listening_ = sink_ != nullptr;
}

void Trace::flush() {
    std::lock_guard<std::recursive_mutex> lock(mutex_);
    writeOut();
}

bool Trace::writeAll(const char* data, std::size_t size) {
    const int fd = fd_.load(std::memory_order_relaxed);
    while (size > 0) {
        const ssize_t n = ::write(fd, data, size);
        if (n < 0 && errno == EINTR) continue;
        if (n <= 0) return false;
        data += n;
        size -= static_cast<std::size_t>(n);
    }
    return true;
}

void Trace::writeOut() {
    const std::size_t used = used_.load(std::memory_order_relaxed);
    std::size_t at = written_.load(std::memory_order_relaxed);
    if (fd_.load(std::memory_order_relaxed) >= 0 && at < used) {
        // Written_ follows each write, so that a crash handler writes only
        // what is left.
        while (at < used) {
            const ssize_t n = ::write(fd_.load(std::memory_order_relaxed), block_ + at, used - at);
            if (n < 0 && errno == EINTR) continue;
            if (n <= 0) {
                failed_ = true;
                break;
            }
            at += static_cast<std::size_t>(n);
            written_.store(at, std::memory_order_release);
        }
    }
    // What could not be written is dropped: the trace has failed.
    written_.store(0, std::memory_order_release);
    used_.store(0, std::memory_order_release);
}

void Trace::append(const std::string& line) {
    const std::size_t size = line.size();
    if (used_.load(std::memory_order_relaxed) + size > kBlockBytes) writeOut();
    if (size > kBlockBytes) {  // a line longer than a block goes out on its own
        if (!writeAll(line.data(), size)) failed_ = true;
        return;
    }
    const std::size_t used = used_.load(std::memory_order_relaxed);
    std::memcpy(block_ + used, line.data(), size);
    used_.store(used + size, std::memory_order_release);
}

void Trace::writeOutFromSignal() {
    Trace& trace = instance();
    const int fd = trace.fd_.load(std::memory_order_acquire);
    if (fd < 0) return;
    const std::size_t used = trace.used_.load(std::memory_order_acquire);
    std::size_t at = trace.written_.load(std::memory_order_acquire);
    while (at < used) {
        const ssize_t n = ::write(fd, trace.block_ + at, used - at);
        if (n < 0 && errno == EINTR) continue;
        if (n <= 0) return;
        at += static_cast<std::size_t>(n);
        trace.written_.store(at, std::memory_order_release);
    }
}

void Trace::setClock(std::function<double()> clock) {
    std::lock_guard<std::recursive_mutex> lock(mutex_);
    clock_ = std::move(clock);
}

void Trace::setSink(std::function<void(const std::string&)> sink) {
    std::lock_guard<std::recursive_mutex> lock(mutex_);
    sink_ = std::move(sink);
    listening_ = fd_.load(std::memory_order_relaxed) >= 0 || sink_ != nullptr;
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
    const bool toFile = fd_.load(std::memory_order_relaxed) >= 0;
    if (!toFile && !sink_) return;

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

    if (toFile) {
        line += '\n';
        append(line);
        line.pop_back();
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
