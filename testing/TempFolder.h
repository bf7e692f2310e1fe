// A fresh folder under the system's temporary folder, removed with all it
// holds when the object goes away.
//
// testing/ holds what the tests and the benchmarks share: header-only
// helpers of their own, no part of the game, which never includes them.
#pragma once

#include <algorithm>
#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <string>
#include <vector>

class TempFolder {
public:
    TempFolder() {
        const char* tmp = std::getenv("TMPDIR");
        std::string pattern = std::string(tmp && *tmp ? tmp : "/tmp") + "/ombrisk-test-XXXXXX";
        if (::mkdtemp(pattern.data())) path_ = pattern + "/";
    }
    ~TempFolder() {
        std::error_code ignored;
        if (!path_.empty()) std::filesystem::remove_all(path_, ignored);
    }
    TempFolder(const TempFolder&) = delete;
    TempFolder& operator=(const TempFolder&) = delete;

    // The folder, ending in "/".
    const std::string& path() const { return path_; }

    // Writes a file (its folders made as needed) and returns its full path.
    std::string write(const std::string& name, const std::string& data) const {
        std::string full = path_ + name;
        std::filesystem::create_directories(std::filesystem::path(full).parent_path());
        std::ofstream(full, std::ios::binary) << data;
        return full;
    }

    // The names of the entries directly in the folder, sorted.
    std::string listing() const {
        std::string names;
        std::vector<std::string> sorted;
        for (const auto& entry : std::filesystem::directory_iterator(path_)) {
            sorted.push_back(entry.path().filename().string());
        }
        std::sort(sorted.begin(), sorted.end());
        for (const std::string& name : sorted) names += (names.empty() ? "" : " ") + name;
        return names;
    }

private:
    std::string path_;
};
