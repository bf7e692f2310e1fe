#include "engine/KeyValueStore.h"

#include <fcntl.h>
#include <poll.h>
#include <pthread.h>
#include <sys/inotify.h>
#include <sys/stat.h>
#include <unistd.h>

#include <algorithm>
#include <cerrno>
#include <cmath>
#include <condition_variable>
#include <cstdint>
#include <cstdio>
#include <cstdlib>
#include <cstring>
#include <mutex>
#include <pugixml.hpp>
#include <sstream>
#include <system_error>
#include <thread>
#include <vector>

#include "engine/Director.h"
#include "engine/FileUtils.h"
#include "engine/Trace.h"

namespace engine {

namespace {

constexpr const char* kRoot = "userDefaultRoot";
// A file larger than this is not the store's: it is neither read nor replaced.
constexpr off_t kMaxFileSize = 16 << 20;
// Outside a running frame loop, how long a read trusts the last look.
constexpr std::chrono::milliseconds kRecheckAfter{1};
// How often flush() merges again when the file keeps changing under it.
constexpr int kFlushAttempts = 8;
// What another writer does to the store file that a read must see: a file
// renamed or written over it, made or removed, its times or mode changed,
// and the folder itself going.
constexpr uint32_t kWatched = IN_CLOSE_WRITE | IN_MOVED_TO | IN_MOVED_FROM | IN_CREATE | IN_DELETE |
                              IN_ATTRIB | IN_DELETE_SELF | IN_MOVE_SELF;
// mkstemp's six random characters.
constexpr size_t kTempSuffix = 6;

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

// True if the tag starting at from ends with a '>' (outside quoted values)
// before the text does.
bool tagCloses(const std::string& text, ptrdiff_t from) {
    if (from < 0) return false;
    char quote = 0;
    for (size_t i = static_cast<size_t>(from); i < text.size(); ++i) {
        const char c = text[i];
        if (quote != 0) {
            if (c == quote) quote = 0;
        } else if (c == '"' || c == '\'') {
            quote = c;
        } else if (c == '>') {
            return true;
        }
    }
    return false;
}

std::string folderOf(const std::string& path) {
    const size_t slash = path.rfind('/');
    return slash == std::string::npos ? "." : path.substr(0, slash + 1);
}

void syncFolder(const std::string& dir) {
    const int fd = ::open(dir.c_str(), O_RDONLY | O_DIRECTORY | O_CLOEXEC);
    if (fd < 0) return;
    ::fsync(fd);
    ::close(fd);
}

// Takes (or tests for) an advisory lock on the whole of fd's file; the lock
// belongs to the open file, so it goes when fd is closed or its process dies.
bool lockFile(int fd, short type) {
    struct flock lock {};
    lock.l_type = type;
    lock.l_whence = SEEK_SET;
    return ::fcntl(fd, F_OFD_SETLK, &lock) == 0;
}

// A name mkstemp made from the store file's name.
bool isTempName(const char* name, const std::string& base) {
    const size_t length = std::strlen(name);
    if (length != base.size() + 1 + kTempSuffix || base.compare(0, base.size(), name, base.size()))
        return false;
    if (name[base.size()] != '.') return false;
    for (size_t i = base.size() + 1; i < length; ++i) {
        const char c = name[i];
        if (!((c >= '0' && c <= '9') || (c >= 'A' && c <= 'Z') || (c >= 'a' && c <= 'z')))
            return false;
    }
    return true;
}

bool readAll(int fd, std::string& out) {
    char buffer[65536];
    for (;;) {
        const ssize_t n = ::read(fd, buffer, sizeof buffer);
        if (n < 0 && errno == EINTR) continue;
        if (n < 0) return false;
        if (n == 0) return true;
        out.append(buffer, static_cast<size_t>(n));
        if (out.size() > static_cast<size_t>(kMaxFileSize)) return false;
    }
}

bool writeAll(int fd, const std::string& data) {
    std::FILE* out = ::fdopen(::dup(fd), "wb");
    if (out == nullptr) return false;
    const bool written = std::fwrite(data.data(), 1, data.size(), out) == data.size();
    return std::fclose(out) == 0 && written;
}

}  // namespace

// Waits on the queue of changes in a thread of its own and raises a flag
// while the queue holds something, so that a look with the flag down needs
// no system call. Having raised it, the thread waits until the engine thread
// has drained the queue (drained()), then waits on the queue again. A
// watcher is never destroyed: its thread may be waiting on it at exit.
class KeyValueStore::QueueWatcher {
public:
    // A watcher of fd with its thread running, or null if none could be had.
    static QueueWatcher* start(int fd) {
        static std::once_flag forkHandler;
        std::call_once(forkHandler,
                       [] { ::pthread_atfork(nullptr, nullptr, [] { forked_ = true; }); });
        if (forked_) return nullptr;  // this process is a fork: its parent's thread is not here
        auto* watcher = new (std::nothrow) QueueWatcher(fd);
        if (watcher == nullptr) return nullptr;
        kept().push_back(watcher);
        try {
            std::thread([watcher] { watcher->run(); }).detach();
        } catch (const std::system_error&) {
            return nullptr;
        }
        return watcher;
    }

    // Whether this watcher's thread runs in this process.
    bool alive() const { return !forked_ && !stopped_.load(std::memory_order_acquire); }
    bool raised() const { return raised_.load(std::memory_order_acquire); }
    // The engine thread has read the queue dry.
    void drained() {
        {
            std::lock_guard<std::mutex> lock(mutex_);
            raised_.store(false, std::memory_order_release);
        }
        wake_.notify_one();
    }

private:
    explicit QueueWatcher(int fd) : fd_(fd) {}

    void run() {
        std::unique_lock<std::mutex> lock(mutex_);
        for (;;) {
            lock.unlock();
            pollfd ready{fd_, POLLIN, 0};
            const int n = ::poll(&ready, 1, -1);
            lock.lock();
            if (n < 0 && errno == EINTR) continue;
            if (n < 0 || (ready.revents & (POLLERR | POLLNVAL)) != 0) break;
            raised_.store(true, std::memory_order_release);
            wake_.wait(lock, [this] { return !raised_.load(std::memory_order_acquire); });
        }
        stopped_.store(true, std::memory_order_release);
    }

    // Every watcher made, so that they stay reachable.
    static std::vector<QueueWatcher*>& kept() {
        static auto* watchers = new std::vector<QueueWatcher*>;
        return *watchers;
    }

    static inline bool forked_ = false;  // set in a forked child
    const int fd_;
    std::atomic<bool> raised_{false};
    std::atomic<bool> stopped_{false};
    std::mutex mutex_;
    std::condition_variable wake_;
};

bool KeyValueStore::Stamp::operator==(const Stamp& o) const {
    if (!known || !o.known) return false;
    if (!exists || !o.exists) return exists == o.exists;
    return device == o.device && inode == o.inode && size == o.size &&
           modified.tv_sec == o.modified.tv_sec && modified.tv_nsec == o.modified.tv_nsec;
}

KeyValueStore::Stamp KeyValueStore::stampOf(const struct stat& st) {
    Stamp s;
    s.known = true;
    s.exists = true;
    s.device = st.st_dev;
    s.inode = st.st_ino;
    s.size = st.st_size;
    s.modified = st.st_mtim;
    return s;
}

KeyValueStore::Stamp KeyValueStore::stampAt(const std::string& path) {
    struct stat st;
    if (::stat(path.c_str(), &st) == 0) return stampOf(st);
    Stamp s;
    s.known = errno == ENOENT;
    return s;
}

KeyValueStore& KeyValueStore::instance() {
    static KeyValueStore store;
    return store;
}

std::string KeyValueStore::filePath() const {
    return FileUtils::instance().getWritablePath() + kFileName;
}

KeyValueStore::Snapshot KeyValueStore::read(const std::string& path) const {
    Snapshot snap = readText(path);
    if (snap.readable && snap.stamp.exists) parse(snap);  // a missing file is an empty store
    return snap;
}

KeyValueStore::Snapshot KeyValueStore::readText(const std::string& path) {
    Snapshot snap;
    // Non-blocking, so that a pipe planted at the name cannot hold the game.
    const int fd = ::open(path.c_str(), O_RDONLY | O_NONBLOCK | O_CLOEXEC);
    if (fd < 0) {
        snap.readable = errno == ENOENT;  // missing: an empty store
        snap.stamp.known = snap.readable;
        return snap;
    }
    struct stat st;
    std::string& text = snap.text;
    if (::fstat(fd, &st) == 0) snap.stamp = stampOf(st);
    snap.readable =
        snap.stamp.known && S_ISREG(st.st_mode) && st.st_size <= kMaxFileSize && readAll(fd, text);
    ::close(fd);
    return snap;
}

void KeyValueStore::parse(Snapshot& snap) const {
    const std::string& text = snap.text;
    ++parses_;
    pugi::xml_document doc;
    const pugi::xml_parse_result parsed = doc.load_buffer(text.data(), text.size());
    // A failed parse leaves the tree read so far; its last entry may have
    // been cut inside its tag, with a key or value cut short, so it counts
    // only if its tag closed.
    pugi::xml_node last;
    if (!parsed) {
        for (pugi::xml_node entry : doc.child(kRoot).children("entry")) last = entry;
        if (last && tagCloses(text, last.offset_debug())) last = pugi::xml_node();
    }
    for (pugi::xml_node entry : doc.child(kRoot).children("entry")) {
        if (entry == last) break;
        const char* key = entry.attribute("key").as_string(nullptr);
        if (key == nullptr || *key == '\0') continue;
        Entry e;
        e.type = entry.attribute("type").as_string();
        e.text = entry.attribute("value").as_string();
        bool b;
        float f;
        if (e.type == "bool" && parseBool(e.text.c_str(), b)) {
            e.value = b;
        } else if (e.type == "float" && parseFloat(e.text.c_str(), f)) {
            e.value = f;
        }
        snap.entries[key] = std::move(e);
    }
}

void KeyValueStore::adopt(Snapshot snapshot) const {
    stamp_ = snapshot.stamp;
    file_ = std::move(snapshot.entries);
}

void KeyValueStore::watch(const std::string& folder) const {
    // A forked child must not share its parent's queue of events.
    if (notify_ >= 0 && notifyOwner_ != ::getpid()) {
        ::close(notify_);
        notify_ = -1;
        watcher_ = nullptr;  // its thread stayed in the parent
    }
    if (notify_ < 0) {
        notify_ = ::inotify_init1(IN_NONBLOCK | IN_CLOEXEC);
        notifyOwner_ = ::getpid();
        if (notify_ >= 0) watcher_ = QueueWatcher::start(notify_);
    }
    if (notify_ < 0) return;  // out of instances: every look is a stat
    // The same folder keeps its watch; another one's goes.
    const int watch = ::inotify_add_watch(notify_, folder.c_str(), kWatched);
    if (watch_ >= 0 && watch_ != watch) ::inotify_rm_watch(notify_, watch_);
    watch_ = watch;
    notifiedTouch();  // what came before is about the old folder or the read that follows
}

bool KeyValueStore::changeNoticed() const {
    return watcher_ != nullptr && watcher_->raised();
}

KeyValueStore::Touch KeyValueStore::notifiedTouch() const {
    if (watch_ < 0) return Touch::Maybe;
    // The queue is read dry below (or given up): the thread may wait again.
    struct Drained {
        QueueWatcher* watcher;
        ~Drained() {
            if (watcher != nullptr) watcher->drained();
        }
    } drained{watcher_};
    alignas(inotify_event) char buffer[4096];
    Touch touch = Touch::None;
    auto note = [&touch](Touch t) { touch = std::max(touch, t); };
    for (;;) {
        const ssize_t n = ::read(notify_, buffer, sizeof buffer);
        if (n < 0 && errno == EINTR) continue;
        if (n < 0 && errno == EAGAIN) return touch;
        if (n <= 0) break;
        for (ssize_t at = 0; at < n;) {
            const auto* event = reinterpret_cast<const inotify_event*>(buffer + at);
            if (event->mask & IN_Q_OVERFLOW) {
                note(Touch::Rewritten);  // events were lost
            } else if (event->wd != watch_) {
                // about a folder no longer watched
            } else if (event->mask & (IN_IGNORED | IN_DELETE_SELF | IN_MOVE_SELF)) {
                watch_ = -1;  // the folder went
                note(Touch::Maybe);
            } else if (event->len > 0 && std::strcmp(event->name, kFileName) == 0) {
                // Written in place: its stamp may not show it within the
                // file system's timestamp granularity.
                note(event->mask & IN_CLOSE_WRITE ? Touch::Rewritten : Touch::Maybe);
            }
            at += static_cast<ssize_t>(sizeof(inotify_event) + event->len);
        }
    }
    watch_ = -1;  // the queue cannot be read: look with a stat from now on
    return Touch::Maybe;
}

void KeyValueStore::open(const std::string& folder) const {
    folder_ = folder;
    recovered_.clear();
    watch(folder);
    // What writes cut short left: the files no live writer holds locked.
    FileUtils::removeStaleTemporaries(
        folder, [](const std::string& name) { return isTempName(name.c_str(), kFileName); });
    adopt(read(folder + kFileName));
}

void KeyValueStore::refresh() const {
    const Director* director = Director::alive();
    const unsigned long long frame = director ? director->getFrameCount() : 0;
    const auto now = std::chrono::steady_clock::now();
    if (!folder_.empty() && frame == checkedFrame_ && now - checkedAt_ < kRecheckAfter) return;
    checkedFrame_ = frame;
    checkedAt_ = now;

    const std::string folder = FileUtils::instance().getWritablePath();
    if (folder != folder_) {
        open(folder);
        return;
    }
    // The watcher's thread raises its flag for whatever the queue holds; a
    // Java call may have written the file before the thread woke.
    if (watcher_ != nullptr && !watcher_->alive()) watcher_ = nullptr;
    const bool javaCalled = javaCalled_.load(std::memory_order_relaxed) &&
                            javaCalled_.exchange(false, std::memory_order_relaxed);
    if (watch_ >= 0 && watcher_ != nullptr && !watcher_->raised() && !javaCalled) return;
    const Touch touch = notifiedTouch();
    if (touch == Touch::None) return;
    const std::string path = folder + kFileName;
    if (touch == Touch::Maybe && stampAt(path) == stamp_) return;
    adopt(read(path));
}

const KeyValueStore::Entry* KeyValueStore::find(const std::string& key) const {
    refresh();
    auto it = pending_.find(key);
    if (it != pending_.end()) return &it->second;
    it = file_.find(key);
    return it == file_.end() ? nullptr : &it->second;
}

template <typename T>
T KeyValueStore::get(const std::string& key, T fallback) const {
    const Entry* e = find(key);
    return e && std::holds_alternative<T>(e->value) ? std::get<T>(e->value) : fallback;
}

void KeyValueStore::set(const std::string& key, Entry entry) {
    if (std::holds_alternative<bool>(entry.value)) {
        Trace::instance().emit("kv_set", {{"key", key}, {"value", std::get<bool>(entry.value)}});
    } else {
        Trace::instance().emit("kv_set", {{"key", key}, {"value", std::get<float>(entry.value)}});
    }
    pending_[key] = std::move(entry);
}

void KeyValueStore::setBool(const std::string& key, bool value) {
    set(key, Entry{"bool", value ? "true" : "false", value});
}

bool KeyValueStore::getBool(const std::string& key, bool fallback) const {
    return get(key, fallback);
}

void KeyValueStore::setFloat(const std::string& key, float value) {
    set(key, Entry{"float", floatText(value), value});
}

float KeyValueStore::getFloat(const std::string& key, float fallback) const {
    return get(key, fallback);
}

bool KeyValueStore::has(const std::string& key) const {
    const Entry* e = find(key);
    return e && !std::holds_alternative<std::monostate>(e->value);
}

namespace {

// How a new file took the store file's place.
enum class Swap {
    Exchanged,  // the two files swapped names: the old one is at the new one's
    Replaced,   // the old one is gone (or there was none)
    Changed,    // the store file came or went meanwhile: merge again
    Taken,      // the new file was removed as a stale one: write it again
    Failed,
};

// Puts the file at from in the place of the one at to, swapping the two
// where the file system can, so that a file renamed there since it was
// last read is not lost.
Swap swapInto(const std::string& from, const std::string& to, bool toExists) {
    if (::renameat2(AT_FDCWD, from.c_str(), AT_FDCWD, to.c_str(),
                    toExists ? RENAME_EXCHANGE : RENAME_NOREPLACE) == 0)
        return toExists ? Swap::Exchanged : Swap::Replaced;
    if (errno == EEXIST) return Swap::Changed;
    if (errno == ENOENT) return ::access(from.c_str(), F_OK) == 0 ? Swap::Changed : Swap::Taken;
    if (errno != EINVAL && errno != ENOSYS) return Swap::Failed;
    // A file system that cannot swap: a plain rename, checked just before.
    if (::rename(from.c_str(), to.c_str()) == 0) return Swap::Replaced;
    return errno == ENOENT ? Swap::Taken : Swap::Failed;
}

}  // namespace

bool KeyValueStore::sameEntry(const Entry& a, const Entry& b) {
    return a.type == b.type && a.text == b.text;
}

void KeyValueStore::mergeRecovered(const Snapshot& file, Entries& merged) {
    const bool ours = file.stamp == swappedIn_;
    for (auto it = recovered_.begin(); it != recovered_.end();) {
        const auto& [key, recovered] = *it;
        const auto held = file.entries.find(key);
        if (pending_.count(key) != 0) {
            it = recovered_.erase(it);  // the game's own value wins
        } else if (held != file.entries.end() && sameEntry(held->second, recovered.wanted)) {
            // Back: for good once a file the game did not write holds it.
            it = ours ? std::next(it) : recovered_.erase(it);
        } else if (held == file.entries.end() ||
                   (recovered.stale && sameEntry(held->second, *recovered.stale))) {
            merged[key] = recovered.wanted;  // not back yet, or lost from the file again
            ++it;
        } else {
            it = recovered_.erase(it);  // changed since by another writer
        }
    }
}

bool KeyValueStore::flush() {
    const std::string folder = FileUtils::instance().getWritablePath();
    if (folder != folder_) open(folder);
    const std::string path = folder + kFileName;

    bool reached = false;  // the game's keys reached the file
    for (int attempt = 0; attempt < kFlushAttempts; ++attempt) {
        Snapshot now = read(path);
        if (!now.readable) break;  // never replace what cannot be read
        Entries merged = now.entries;
        mergeRecovered(now, merged);
        for (const auto& [key, entry] : pending_) merged[key] = entry;
        const std::string xml = serialise(merged);
        if (xml == now.text) {  // the file holds it already: nothing to write
            adopt(std::move(now));
            reached = true;
            break;
        }

        std::string temp = path + "." + std::string(kTempSuffix, 'X');
        const int fd = ::mkstemp(temp.data());
        if (fd < 0) break;
        lockFile(fd, F_WRLCK);
        ::fchmod(fd, 0644);  // mkstemp makes the file private to its owner
        // A runner's throwaway folder spares the disk the wait; the rename
        // still keeps a reader from seeing half a file.
        const bool durable = FileUtils::durableWrites();
        if (!writeAll(fd, xml) || (durable && ::fsync(fd) != 0)) {
            ::unlink(temp.c_str());
            ::close(fd);
            break;
        }
        // Closed under its temporary name, so that the close is not taken
        // for a write over the store file; a rename keeps what the stamp holds.
        struct stat st;
        const Stamp written = ::fstat(fd, &st) == 0 ? stampOf(st) : Stamp{};
        ::close(fd);
        if (!(stampAt(path) == now.stamp)) {  // replaced meanwhile: merge over the newer file
            ::unlink(temp.c_str());
            continue;
        }
        const Swap swap = swapInto(temp, path, now.stamp.exists);
        if (swap != Swap::Exchanged && swap != Swap::Replaced) {
            ::unlink(temp.c_str());
            if (swap == Swap::Failed) break;
            continue;
        }
        // What the new file took the place of: the one merged, unless another
        // writer's rename landed between the check and the swap. Then that
        // writer's changes are merged again, over whatever the file holds
        // next. What the file holds tells, not its stamp: an inode number is
        // used again, and a clock tick holds many writes.
        bool merging = false;
        if (swap == Swap::Exchanged) {
            Snapshot out = readText(temp);
            if (!out.readable) {
                // Not the store's to replace: it goes back.
                if (swapInto(temp, path, true) == Swap::Exchanged && stampAt(temp) == written)
                    ::unlink(temp.c_str());
                break;
            }
            ::unlink(temp.c_str());
            if (out.text != now.text) {
                parse(out);
                for (const auto& [key, entry] : out.entries) {
                    const auto read = now.entries.find(key);
                    if (pending_.count(key) != 0 ||
                        (read != now.entries.end() && sameEntry(read->second, entry)))
                        continue;
                    const auto held = merged.find(key);
                    recovered_[key] = {entry, held == merged.end()
                                                  ? std::nullopt
                                                  : std::optional<Entry>(held->second)};
                }
                merging = true;
            }
        }
        swappedIn_ = written;
        if (durable) syncFolder(folderOf(path));
        reached = true;
        now.stamp = written;
        now.entries = std::move(merged);
        adopt(std::move(now));
        if (!merging) break;
    }
    if (reached) pending_.clear();
    // A flush that did not reach the file is none; one that found the file
    // holding what it would write did reach it, as far as the game can tell.
    if (reached) Trace::instance().emit("kv_flush");
    return reached;
}

std::string KeyValueStore::serialise(const Entries& entries) {
    pugi::xml_document doc;
    pugi::xml_node root = doc.append_child(kRoot);
    for (const auto& [key, entry] : entries) {
        pugi::xml_node node = root.append_child("entry");
        node.append_attribute("key") = key.c_str();
        node.append_attribute("type") = entry.type.c_str();
        node.append_attribute("value") = entry.text.c_str();
    }
    std::ostringstream xml;
    doc.save(xml, "  ", pugi::format_default, pugi::encoding_utf8);
    return xml.str();
}

void KeyValueStore::reload() {
    pending_.clear();
    open(FileUtils::instance().getWritablePath());
}

void KeyValueStore::clear() {
    pending_.clear();
    const std::string folder = FileUtils::instance().getWritablePath();
    ::unlink((folder + kFileName).c_str());
    open(folder);
}

}  // namespace engine
