// Trace: one JSON object a line for everything a test may want to check
// ({"t": game seconds, 3 decimals, "ev": name, ...fields}).
//
// Fields are written in the order given. Strings are JSON-escaped (UTF-8
// passes through as it is); numbers are written in their shortest form that
// reads back as the same value, and a float is taken at its own precision,
// so a volume of 0.05f reads "0.05". A field keeps its value as given and
// is only turned into text when a line is written, so events nobody listens
// to cost next to nothing. Safe to call from any thread and before the
// director exists.
//
// Lines are gathered in a block and written a block at a time (when it is
// full, at flush() and at close()), not a system call a line. Every line
// emitted reaches the file however the process ends while a handler can
// still run: at exit (a return from main or exit() with any status), on a
// sanitizer's report (its death callback), and on a crash (SIGSEGV, SIGBUS,
// SIGFPE, SIGILL, SIGABRT: the handler writes the block out and hands the
// signal on to the handler that was there before, or to the default
// action). A fork first writes the block out, so that neither process
// writes the other's lines. Stop signals are the host's to handle: it
// closes the trace.
#pragma once

#include <atomic>
#include <cstddef>
#include <functional>
#include <initializer_list>
#include <mutex>
#include <string>
#include <string_view>
#include <utility>
#include <variant>

namespace engine {

class Trace {
public:
    // A float is written at its own precision (see widen). A C string is
    // kept as a pointer: it must outlive the emit call, as literals and the
    // c_str() of a temporary in the call's own expression do.
    using Value =
        std::variant<std::nullptr_t, bool, long long, double, float, const char*, std::string>;
    struct Field {
        const char* key;
        Value value;
        Field(const char* k, bool v) : key(k), value(v) {}
        Field(const char* k, int v) : key(k), value(static_cast<long long>(v)) {}
        Field(const char* k, unsigned v) : key(k), value(static_cast<long long>(v)) {}
        Field(const char* k, long long v) : key(k), value(v) {}
        Field(const char* k, double v) : key(k), value(v) {}
        Field(const char* k, float v) : key(k), value(v) {}
        Field(const char* k, const char* v) : key(k), value(v ? v : "") {}
        Field(const char* k, std::string v) : key(k), value(std::move(v)) {}
    };

    static Trace& instance();

    // "-" is standard output; "" closes the trace.
    bool open(const std::string& path);
    // Writes out what is gathered and closes the file.
    void close();
    bool isOpen() const { return fd_.load(std::memory_order_relaxed) >= 0; }
    // Writes out the lines gathered so far.
    void flush();
    // True while a file or a sink takes lines: callers may skip building
    // costly fields (formatted text) when nobody listens.
    bool listening() const { return listening_.load(std::memory_order_relaxed); }
    // Whether a block (or the closing flush) could not be written since the
    // trace was opened: the trace that a reader gets is then incomplete.
    bool hasFailed() const { return failed_; }
    // Game time source (the host's clock); defaults to the director's.
    void setClock(std::function<double()> clock);
    // Also hands each line (without its newline) to a sink (tests).
    void setSink(std::function<void(const std::string&)> sink);

    void emit(const char* ev, std::initializer_list<Field> fields = {});

    // s as a JSON string literal, quotes included.
    static std::string quote(const std::string& s);
    // Appends s to out as a JSON string literal.
    static void appendQuoted(std::string& out, std::string_view s);
    // The shortest decimal that reads back as v ("0.05", "1e+20", "3").
    static std::string number(double v);
    // The double nearest to the shortest decimal of v: 0.05f becomes 0.05.
    static double widen(float v);

    // What is gathered and not yet written, written with write(2) alone:
    // for a signal handler, or a sanitizer about to end the process. It
    // takes no lock, so it may run while a line is being added.
    static void writeOutFromSignal();

    // The block: lines are gathered up to this many bytes before a write.
    static constexpr std::size_t kBlockBytes = 64 * 1024;

private:
    Trace() = default;
    double now() const;
    // Appends a whole line, newline included; the caller holds the mutex.
    void append(const std::string& line);
    void writeOut();
    bool writeAll(const char* data, std::size_t size);
    static void installExitHandlers();

    std::recursive_mutex mutex_;  // recursive: a clock or sink may trace
    std::atomic<int> fd_{-1};
    bool ownsFile_ = false;
    // The block: bytes [written_, used_) are still to be written. A line is
    // copied in before used_ moves past it, so that a crash handler reading
    // them finds whole lines.
    char block_[kBlockBytes];
    std::atomic<std::size_t> used_{0};
    std::atomic<std::size_t> written_{0};
    std::atomic<bool> failed_{false};
    std::function<double()> clock_;
    std::function<void(const std::string&)> sink_;
    std::atomic<bool> listening_{false};
};

}  // namespace engine
