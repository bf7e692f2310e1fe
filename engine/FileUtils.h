// FileUtils: where assets are found and where the game may write.
#pragma once

#include <cstddef>
#include <functional>
#include <string>
#include <vector>

namespace engine {

class FileUtils {
public:
    static FileUtils& instance();

    // Folders searched in order for asset names ("" is the current folder).
    void setSearchPaths(std::vector<std::string> paths);
    const std::vector<std::string>& getSearchPaths() const { return search_; }
    // Full path of an asset, or "" when it is in no search folder. Names that
    // try to leave the asset folders ("..", absolute paths) are not found.
    std::string fullPathForFilename(const std::string& name) const;
    bool isFileExist(const std::string& name) const { return !fullPathForFilename(name).empty(); }

    // The writable folder, always ending in "/"; created when it is set. By
    // default (or once set to "") a new temporary folder, made on first use.
    void setWritablePath(const std::string& path);
    std::string getWritablePath() const;

    static bool readFile(const std::string& path, std::string& out);
    // Reads a regular file (a link to one is followed) of at most maxBytes.
    // Anything else at path, a pipe, a device or a folder, is neither read
    // nor waited for, and a file over the cap is not read at all. With
    // acceptHead, the file's first headBytes (all of a shorter file) are
    // read and shown to it first, and the rest only when it says yes. False
    // when nothing was read; why, when given, then says why, in words that
    // follow the file's name ("is not a regular file", "is over N bytes",
    // "cannot be read", "does not start as it should").
    static bool readRegularFile(const std::string& path, std::size_t maxBytes, std::string& out,
                                std::string* why = nullptr,
                                const std::function<bool(const std::string& head)>& acceptHead = {},
                                std::size_t headBytes = 4096);
    // Writes through a temporary file in the same folder, synced to disk,
    // then renamed over path: readers see the old file or the new one whole.
    static bool writeFileAtomically(const std::string& path, const std::string& data);
    // Whether those writes are made to last (on by default). A runner whose
    // writable folder is a temporary one, removed at exit, turns it off: the
    // file is then rewritten in place and not synced, which spares the disk
    // the wait a synced or renamed file costs on every write.
    static void setDurableWrites(bool on);
    static bool durableWrites();
    // Writes through a temporary file as writeFileAtomically does, always,
    // for a writer of its own: write gets the temporary file's descriptor and
    // says whether it wrote all. The temporary file, path + ".XXXXXX", is made
    // with exclusive creation under a fresh name, so nothing planted beside
    // path (a link) is written through, and is held locked while it is
    // written; sync also syncs it to disk first. A temporary file removed
    // before its rename (as a stale one, by another process opening the
    // folder) is written again.
    static bool writeThroughTemporary(const std::string& path,
                                      const std::function<bool(int fd)>& write, bool sync);
    static bool writeThroughTemporary(const std::string& path, const std::string& data, bool sync);
    // Removes from folder the temporary files of writes cut short (a kill, a
    // full disk) among the names isTemporary picks: the regular files no live
    // writer holds locked, and links. Setting the writable folder does it
    // there for the PNG writes' names.
    static void removeStaleTemporaries(
        const std::string& folder, const std::function<bool(const std::string& name)>& isTemporary);
    // The name writeThroughTemporary gives a PNG's temporary file,
    // "NAME.png.XXXXXX" (six letters or digits).
    static bool isPngTemporaryName(const std::string& name);

private:
    FileUtils();
    std::vector<std::string> search_;
    mutable std::string writable_;
};

}  // namespace engine
