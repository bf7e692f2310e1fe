// KeyValueStore: the small persistent store the game shares with the app's
// Java side ("rectads", "viewScale", "banner_pos_top", "scaleRate").
//
// The file in the writable folder is the medium the two sides share, as an
// app's preferences file is: the Java side may rewrite it at any time.
//
// Reading. A read sees the file as it is now, give or take one frame: the
// first read of each director frame (and, outside a running frame loop, the
// first read after a millisecond) takes one look. The folder's changes are
// queued by inotify, and a thread of the store waits on that queue and
// raises a flag when something is in it: a look with the flag down costs no
// system call. With the flag up, or after the engine thread has called the
// Java side (which may have written the file from this very thread: its
// change is in the queue already, whether or not the thread has woken), a
// look drains the queue. Only when an event names the store file does it
// compare the file's device, inode, size and modification time, with
// nanoseconds, with those of the version last parsed, and parse it again
// when they differ; a file written in place and closed is parsed again
// whatever they say. The other reads of a frame are a map lookup. Where the
// folder cannot be watched, every look is that comparison; where no thread
// waits on the queue (none could be started, or in a forked child), every
// look drains it. A key the game has set and not yet flushed reads as the
// game's value.
//
// Writing. flush() reads the file as it is at that moment, lays the game's
// unflushed keys over it (keys written by others stay, a key the game wrote
// gets the game's value) and replaces the file atomically: a temporary file
// "UserDefault.xml.XXXXXX" created exclusively in the same folder, locked
// while it is written, synced (unless FileUtils::durableWrites() is off),
// then swapped with the file in one step (renameat2's exchange), and the
// file it took the place of removed. A flush whose merge is exactly what the
// file holds already writes nothing. If the file changed while the new one
// was written, the merge is done again over the newer file. If another
// writer's rename lands between that last look and the swap, the file
// swapped out is that writer's, not the one merged: its changes are merged
// again, now and by later flushes, until a file the game did not write holds
// them (that writer's writes go on from there) or a newer value of theirs. A
// crash or kill mid-write leaves the old file whole; opening the store
// (reload(), or the first use of a folder) removes temporary files of that
// pattern that no live writer holds.
//
// What no swap can mend: another writer that read the file before the swap
// and renames its file over the game's after it drops the keys of that
// flush (the game's, and another writer's that it was merging back, which
// it merges again at its next flush); a key another writer removed within
// that window comes back; a writer that writes the old file in place after
// the swap writes a file that is gone; a file system that cannot swap gets
// a plain rename, checked just before.
//
// Damage. What cannot be parsed reads as absent (the fallback): an entry of
// unknown type or with an unreadable value, and the last entry of a file cut
// short if its tag never closed. Every entry with a key is written back as
// it was found, so a flush never leaves the file with less than it held. A
// file that exists but cannot be read, or is over 16 MiB, is never replaced:
// flush() fails and the game's keys stay waiting in memory.
//
// A key read as the other type (getFloat of a bool) gives the fallback.
// Every set is traced as {"ev":"kv_set"}, every flush that reached the file
// (or found it holding what it would write) as {"ev":"kv_flush"}.
// Used from the engine thread only.
//
// The file:
//   <userDefaultRoot>
//     <entry key="viewScale" type="bool" value="true"/>
//     <entry key="scaleRate" type="float" value="0.85"/>
//   </userDefaultRoot>
#pragma once

#include <sys/stat.h>

#include <atomic>
#include <chrono>
#include <ctime>
#include <map>
#include <optional>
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
    // Merges the game's unflushed keys into the file; false if the file
    // could not be read or written (the keys then wait for the next flush).
    bool flush();

    // Opens the writable folder's store afresh: forgets the game's unflushed
    // keys, removes stale temporary files and reads the file.
    void reload();
    // Forgets every key, the file's included: the file is removed.
    void clear();
    std::string filePath() const;
    // How many times a version of the file has been parsed.
    unsigned long long parseCount() const { return parses_; }
    // The engine thread has called the Java side: the next look drains the
    // queue of changes. Safe from any thread.
    void noteJavaCall() { javaCalled_.store(true, std::memory_order_relaxed); }
    // Whether the store's thread has seen changes in the folder that the
    // next look will read (false where no thread watches).
    bool changeNoticed() const;

private:
    // A value as the file holds it; value is empty when it cannot be read.
    struct Entry {
        std::string type;
        std::string text;
        std::variant<std::monostate, bool, float> value;
    };
    using Entries = std::map<std::string, Entry>;

    // What identifies one version of the file.
    struct Stamp {
        bool known = false;  // false: never looked at, differs from everything
        bool exists = false;
        dev_t device = 0;
        ino_t inode = 0;
        off_t size = 0;
        timespec modified{};
        bool operator==(const Stamp& other) const;
    };

    // The file as read from disk.
    struct Snapshot {
        Stamp stamp;
        bool readable = true;  // false: it exists but its text could not be had
        Entries entries;
        std::string text;  // as read
    };

    KeyValueStore() = default;
    void refresh() const;
    void open(const std::string& folder) const;
    // Watches folder for changes to the store file (replacing the last watch).
    void watch(const std::string& folder) const;
    // What the queue of changes in the folder says of the store file since
    // the last look (always Maybe when the folder cannot be watched).
    enum class Touch { None, Maybe, Rewritten };
    Touch notifiedTouch() const;
    void adopt(Snapshot snapshot) const;
    Snapshot read(const std::string& path) const;
    // The file's stamp and text, its entries not parsed yet.
    static Snapshot readText(const std::string& path);
    void parse(Snapshot& snap) const;
    static bool sameEntry(const Entry& a, const Entry& b);
    // Lays over merged (the file as read, file) the other writers' entries
    // that swaps took out of the file, until the file shows them kept.
    void mergeRecovered(const Snapshot& file, Entries& merged);
    static Stamp stampOf(const struct stat& st);
    // The stamp of the file at path now; a missing file has a stamp of its
    // own, anything else that stops a stat leaves it unknown.
    static Stamp stampAt(const std::string& path);
    static std::string serialise(const Entries& entries);
    const Entry* find(const std::string& key) const;
    template <typename T>
    T get(const std::string& key, T fallback) const;
    void set(const std::string& key, Entry entry);

    Entries pending_;  // set by the game, not yet flushed
    // Another writer's entry that a flush's swap took out of the file: what
    // that writer wrote, and what the game's file held instead. It is merged
    // back until a file the game did not write holds it (that writer's
    // writes go on from there), or holds a newer value.
    struct Recovered {
        Entry wanted;
        std::optional<Entry> stale;
    };
    mutable std::map<std::string, Recovered> recovered_;
    Stamp swappedIn_;             // the file the game swapped in last
    mutable Entries file_;        // the file's version last parsed
    mutable Stamp stamp_;         // ... and its stamp
    mutable std::string folder_;  // the writable folder opened ("" before)
    mutable unsigned long long checkedFrame_ = 0;
    mutable std::chrono::steady_clock::time_point checkedAt_{};
    mutable unsigned long long parses_ = 0;
    mutable int notify_ = -1;  // the change queue, made on the first opening
    mutable pid_t notifyOwner_ = 0;
    mutable int watch_ = -1;  // the folder's watch in it, -1 when none
    // The thread waiting on the queue; null where every look drains it.
    class QueueWatcher;
    mutable QueueWatcher* watcher_ = nullptr;
    mutable std::atomic<bool> javaCalled_{false};
};

}  // namespace engine
