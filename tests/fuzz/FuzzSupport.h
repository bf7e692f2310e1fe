// What the fuzz targets share: a private folder for the files a parser reads
// (the engine's parsers read from files, as the game feeds them).
#pragma once

#include <unistd.h>

#include <cstdint>
#include <cstdio>
#include <cstdlib>
#include <filesystem>
#include <string>

#include "engine/FileUtils.h"

namespace fuzz {

// A folder of its own, made once, ending in "/"; removed at exit.
inline const std::string& folder() {
    struct Folder {
        std::string path;
        Folder() {
            path = (std::filesystem::temp_directory_path() / "ombrisk-fuzz-XXXXXX").string();
            if (mkdtemp(path.data()) == nullptr) std::abort();
            path += "/";
        }
        ~Folder() {
            std::error_code ignored;
            std::filesystem::remove_all(path, ignored);
        }
    };
    static const Folder made;
    return made.path;
}

// Writes the input as a file in the folder and returns its full path.
inline std::string writeInput(const std::string& name, const std::uint8_t* data, std::size_t size) {
    const std::string path = folder() + name;
    std::FILE* file = std::fopen(path.c_str(), "wb");
    if (file == nullptr) std::abort();
    if (size > 0 && std::fwrite(data, 1, size, file) != size) std::abort();
    std::fclose(file);
    return path;
}

// Assets are searched for in the folder only (set once).
inline void assetsFromTheFolder() {
    static const bool set = [] {
        engine::FileUtils::instance().setSearchPaths({folder()});
        return true;
    }();
    (void)set;
}

}  // namespace fuzz
