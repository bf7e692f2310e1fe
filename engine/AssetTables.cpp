#include "engine/detail/AssetTables.h"

#include <algorithm>
#include <cctype>
#include <cmath>
#include <cstdlib>
#include <filesystem>
#include <fstream>

namespace engine::detail {

bool parseAssetTableLine(std::string line, std::size_t count, AssetTableEntry& entry) {
    for (std::size_t i = 0; i < line.size(); ++i) {
        if (line[i] == '#' && (i == 0 || std::isspace(static_cast<unsigned char>(line[i - 1])))) {
            line.erase(i);
            break;
        }
    }
    // Takes the last word off the line.
    auto popWord = [&line]() {
        line.erase(line.find_last_not_of(" \t\r") + 1);
        const std::size_t blank = line.find_last_of(" \t");
        if (blank == std::string::npos) return std::string();
        std::string word = line.substr(blank + 1);
        line.erase(blank);
        return word;
    };
    entry.numbers.assign(count, 0);
    for (std::size_t k = count; k-- > 0;) {
        const std::string word = popWord();
        char* end = nullptr;
        const double value = std::strtod(word.c_str(), &end);
        if (word.empty() || *end != '\0' || !std::isfinite(value)) return false;
        entry.numbers[k] = value;
    }
    line.erase(line.find_last_not_of(" \t") + 1);
    line.erase(0, line.find_first_not_of(" \t"));
    if (line.size() >= 2 && line.front() == '"' && line.back() == '"')
        line = line.substr(1, line.size() - 2);
    entry.name = line;
    return !entry.name.empty();
}

std::vector<AssetTableEntry> readAssetTables(const std::vector<std::string>& folders,
                                             const std::string& prefix, std::size_t count) {
    namespace fs = std::filesystem;
    std::vector<AssetTableEntry> entries;
    for (const std::string& folder : folders) {
        std::error_code error;
        std::vector<fs::path> tables;
        for (fs::directory_iterator it(folder.empty() ? "." : folder, error), end;
             !error && it != end; it.increment(error)) {
            const std::string file = it->path().filename().string();
            if (file.rfind(prefix, 0) == 0 && file.size() >= prefix.size() + 4 &&
                file.compare(file.size() - 4, 4, ".txt") == 0) {
                tables.push_back(it->path());
            }
        }
        std::sort(tables.begin(), tables.end());
        for (const fs::path& table : tables) {
            std::ifstream in(table);
            AssetTableEntry entry;
            for (std::string line; std::getline(in, line);)
                if (parseAssetTableLine(line, count, entry)) entries.push_back(entry);
        }
    }
    return entries;
}

}  // namespace engine::detail
