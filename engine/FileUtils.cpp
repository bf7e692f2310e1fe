#include "engine/FileUtils.h"

#include <dirent.h>
#include <fcntl.h>
#include <sys/stat.h>
#include <unistd.h>

#include <algorithm>
#include <atomic>
#include <cerrno>
#include <cstdint>
#include <cstdio>
#include <cstdlib>

namespace engine {

namespace {

std::string withSlash(std::string dir) {
    if (!dir.empty() && dir.back() != '/') dir += '/';
    return dir;
}

// True if name stays inside the folder it is looked up in.
bool isContained(const std::string& name) {
    if (name.empty() || name.front() == '/') return false;
    size_t start = 0;
    while (start <= name.size()) {
        size_t end = name.find('/', start);
        if (end == std::string::npos) end = name.size();
        if (name.compare(start, end - start, "..") == 0) return false;
        start = end + 1;
    }
    return true;
}

bool isRegularFile(const std::string& path) {
    struct stat st;
    return ::stat(path.c_str(), &st) == 0 && S_ISREG(st.st_mode);
}

// mkdir -p.
bool makeFolders(const std::string& dir) {
    for (size_t slash = dir.find('/', 1);; slash = dir.find('/', slash + 1)) {
        std::string part = dir.substr(0, slash);
        if (!part.empty() && ::mkdir(part.c_str(), 0755) != 0 && errno != EEXIST) return false;
        if (slash == std::string::npos) break;
    }
    struct stat st;
    return ::stat(dir.c_str(), &st) == 0 && S_ISDIR(st.st_mode);
}

std::string makeTemporaryFolder() {
    const char* tmp = std::getenv("TMPDIR");
    std::string pattern = withSlash(tmp && *tmp ? tmp : "/tmp") + "ombrisk-XXXXXX";
    if (!::mkdtemp(pattern.data())) return "./";
    return pattern + "/";
}

bool writeAll(int fd, const std::string& data) {
    size_t done = 0;
    while (done < data.size()) {
        ssize_t n = ::write(fd, data.data() + done, data.size() - done);
        if (n < 0 && errno == EINTR) continue;
        if (n <= 0) return false;
        done += static_cast<size_t>(n);
    }
    return true;
}

// Reads from fd until out holds limit bytes or the file ends.
bool readUpTo(int fd, std::size_t limit, std::string& out) {
    char buffer[65536];
    while (out.size() < limit) {
        const ssize_t n = ::read(fd, buffer, std::min(sizeof buffer, limit - out.size()));
        if (n < 0 && errno == EINTR) continue;
        if (n < 0) return false;
        if (n == 0) break;
        out.append(buffer, static_cast<std::size_t>(n));
    }
    return true;
}

// Takes (or, for a read lock, tests for) an advisory lock on the whole of
// fd's file. It belongs to the open file, so it goes when fd is closed or
// its process dies, and another open of the file in the same process sees it.
bool lockWhole(int fd, short type) {
    struct flock lock {};
    lock.l_type = type;
    lock.l_whence = SEEK_SET;
    return ::fcntl(fd, F_OFD_SETLK, &lock) == 0;
}

// How many times a temporary file removed before its rename is written again.
constexpr int kTemporaryAttempts = 3;

void syncFolder(const std::string& dir) {
    int fd = ::open(dir.c_str(), O_RDONLY | O_DIRECTORY);
    if (fd < 0) return;
    ::fsync(fd);
    ::close(fd);
}

}  // namespace

FileUtils& FileUtils::instance() {
    static FileUtils utils;
    return utils;
}

FileUtils::FileUtils() = default;

void FileUtils::setSearchPaths(std::vector<std::string> paths) {
    for (std::string& path : paths) path = withSlash(std::move(path));
    search_ = std::move(paths);
}

std::string FileUtils::fullPathForFilename(const std::string& name) const {
    if (!isContained(name)) return "";
    for (const std::string& dir : search_) {
        std::string path = dir + name;
        if (isRegularFile(path)) return path;
    }
    return "";
}

void FileUtils::setWritablePath(const std::string& path) {
    writable_ = withSlash(path);
    if (writable_.empty()) return;
    makeFolders(writable_);
    removeStaleTemporaries(writable_, isPngTemporaryName);
}

std::string FileUtils::getWritablePath() const {
    if (writable_.empty()) writable_ = makeTemporaryFolder();
    return writable_;
}

bool FileUtils::readFile(const std::string& path, std::string& out) {
    out.clear();
    std::FILE* f = std::fopen(path.c_str(), "rb");
    if (!f) return false;
    char buf[65536];
    size_t n;
    while ((n = std::fread(buf, 1, sizeof buf, f)) > 0) out.append(buf, n);
    bool ok = !std::ferror(f);
    std::fclose(f);
    return ok;
}

bool FileUtils::readRegularFile(const std::string& path, std::size_t maxBytes, std::string& out,
                                std::string* why,
                                const std::function<bool(const std::string& head)>& acceptHead,
                                std::size_t headBytes) {
    out.clear();
    auto refuse = [&out, why](std::string reason) {
        out.clear();
        if (why != nullptr) *why = std::move(reason);
        return false;
    };
    // Not blocking: a pipe with no writer would hold the open for ever.
    const int fd = ::open(path.c_str(), O_RDONLY | O_NONBLOCK | O_NOCTTY | O_CLOEXEC);
    if (fd < 0) return refuse("cannot be read");
    struct Closer {
        int fd;
        ~Closer() { ::close(fd); }
    } closer{fd};
    struct stat st;
    if (::fstat(fd, &st) != 0) return refuse("cannot be read");
    if (!S_ISREG(st.st_mode)) return refuse("is not a regular file");
    const std::string over = "is over " + std::to_string(maxBytes) + " bytes";
    if (static_cast<std::uintmax_t>(st.st_size) > maxBytes) return refuse(over);
    // The file may grow while it is read: one byte past the cap tells.
    const std::size_t limit = maxBytes + 1;
    if (acceptHead) {
        if (!readUpTo(fd, std::min(headBytes, limit), out)) return refuse("cannot be read");
        if (!acceptHead(out)) return refuse("does not start as it should");
    }
    // Asked for once the head is accepted: a refused file takes no memory.
    out.reserve(std::min(static_cast<std::size_t>(st.st_size), maxBytes));
    if (!readUpTo(fd, limit, out)) return refuse("cannot be read");
    if (out.size() > maxBytes) return refuse(over);
    return true;
}

namespace {
std::atomic<bool> g_durableWrites{true};

// Rewrites path in place: no truncation to nothing and no rename, the two
// patterns after which the file system flushes the file by itself.
bool rewriteInPlace(const std::string& path, const std::string& data) {
    int fd = ::open(path.c_str(), O_WRONLY | O_CREAT | O_CLOEXEC, 0644);
    if (fd < 0) return false;
    ::fchmod(fd, 0644);
    bool ok = writeAll(fd, data) && ::ftruncate(fd, static_cast<off_t>(data.size())) == 0;
    return ::close(fd) == 0 && ok;
}
}  // namespace

bool FileUtils::writeFileAtomically(const std::string& path, const std::string& data) {
    if (!durableWrites()) return rewriteInPlace(path, data);
    return writeThroughTemporary(path, data, true);
}

bool FileUtils::writeThroughTemporary(const std::string& path,
                                      const std::function<bool(int fd)>& write, bool sync) {
    size_t slash = path.rfind('/');
    std::string dir = slash == std::string::npos ? "." : path.substr(0, slash + 1);
    for (int attempt = 0; attempt < kTemporaryAttempts; ++attempt) {
        std::string temp = path + ".XXXXXX";
        int fd = ::mkostemp(temp.data(), O_CLOEXEC);
        if (fd < 0) return false;
        lockWhole(fd, F_WRLCK);  // so that no one takes it for a stale one
        ::fchmod(fd, 0644);      // mkstemp makes the file private to its owner

        bool ok = write(fd) && (!sync || ::fsync(fd) == 0);
        ok = ::close(fd) == 0 && ok;
        if (!ok) {
            ::unlink(temp.c_str());
            return false;
        }
        if (::rename(temp.c_str(), path.c_str()) == 0) {
            if (sync) syncFolder(dir);
            return true;
        }
        // Removed as stale before its rename: write it again.
        const bool taken = errno == ENOENT;
        ::unlink(temp.c_str());
        if (!taken) return false;
    }
    return false;
}

bool FileUtils::writeThroughTemporary(const std::string& path, const std::string& data, bool sync) {
    return writeThroughTemporary(
        path, [&data](int fd) { return writeAll(fd, data); }, sync);
}

bool FileUtils::isPngTemporaryName(const std::string& name) {
    constexpr std::size_t kRandom = 6;  // mkstemp's letters and digits
    const std::string middle = ".png.";
    if (name.size() <= middle.size() + kRandom) return false;
    const std::size_t at = name.size() - kRandom - middle.size();
    return name.compare(at, middle.size(), middle) == 0 &&
           std::all_of(name.end() - kRandom, name.end(), [](char c) {
               return (c >= '0' && c <= '9') || (c >= 'A' && c <= 'Z') || (c >= 'a' && c <= 'z');
           });
}

void FileUtils::removeStaleTemporaries(
    const std::string& folder, const std::function<bool(const std::string& name)>& isTemporary) {
    DIR* dir = ::opendir(folder.empty() ? "." : folder.c_str());
    if (dir == nullptr) return;
    const int dirFd = ::dirfd(dir);
    while (const dirent* entry = ::readdir(dir)) {
        if (!isTemporary(entry->d_name)) continue;
        struct stat st;
        if (::fstatat(dirFd, entry->d_name, &st, AT_SYMLINK_NOFOLLOW) != 0) continue;
        bool stale = S_ISLNK(st.st_mode);
        if (S_ISREG(st.st_mode)) {
            const int fd =
                ::openat(dirFd, entry->d_name, O_RDONLY | O_NOFOLLOW | O_NONBLOCK | O_CLOEXEC);
            if (fd < 0) continue;
            stale = lockWhole(fd, F_RDLCK);  // a live writer holds it locked
            ::close(fd);
        }
        if (stale) ::unlinkat(dirFd, entry->d_name, 0);
    }
    ::closedir(dir);
}

void FileUtils::setDurableWrites(bool on) {
    g_durableWrites = on;
}

bool FileUtils::durableWrites() {
    return g_durableWrites;
}

}  // namespace engine
