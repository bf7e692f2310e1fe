/*
 * Turns text tables into entries of a name and a fixed count of numbers. readAssetTables gathers
 * and sorts the matching files one folder at a time, cuts their text at newlines and passes each
 * line to parseAssetTableLine, which drops the comment and takes numbers off the right end until
 * the name is left. Entries that share a name are all returned.
 */
#include "engine/AssetTables.h"

#include <algorithm>
#include <cctype>
#include <charconv>
#include <cmath>
#include <filesystem>

#include "engine/FileUtils.h"
#include "engine/Log.h"

namespace engine::detail {

namespace {

// A plain decimal number: digits, with one '.' among them when fractions
// are allowed. Read without the locale, which could want a ',' instead.
bool parseTableNumber(const std::string& word, TableNumbers form, double& value) {
    std::size_t digits = 0, points = 0;
    for (char c : word) {
        if (c >= '0' && c <= '9') {
            ++digits;
        } else if (c == '.' && form == TableNumbers::Fractions) {
            ++points;
        } else {
            return false;
        }
    }
    if (digits == 0 || points > 1) return false;
    const char* end = word.data() + word.size();
    // Digits and points alone reach this call, so what can still fail is the range: a number too
    // large for a double is refused. Both ".5" and "5." pass.
    const auto read = std::from_chars(word.data(), end, value, std::chars_format::fixed);
    return read.ec == std::errc() && read.ptr == end && std::isfinite(value);
}

}  // namespace

bool parseAssetTableLine(std::string line, std::size_t count, AssetTableEntry& entry,
                         TableNumbers numbers) {
    if (line.size() > kMaxAssetTableLine) return false;
    for (std::size_t i = 0; i < line.size(); ++i) {
        // A '#' inside a word stays in the name, as in "a#1.png". The cast matters because isspace
        // is undefined for negative char values.
        if (line[i] == '#' && (i == 0 || std::isspace(static_cast<unsigned char>(line[i - 1])))) {
            line.erase(i);
            break;
        }
    }
    // Takes the last word off the line.
    auto popWord = [&line]() {
        line.erase(line.find_last_not_of(" \t\r") + 1);
        const std::size_t blank = line.find_last_of(" \t");
        // The last word left can only be the name. The empty result has no digits, so
        // parseTableNumber refuses it and a line short of numbers fails.
        if (blank == std::string::npos) return std::string();
        std::string word = line.substr(blank + 1);
        line.erase(blank);
        return word;
    };
    entry.numbers.assign(count, 0);
    // Right to left, so a name with blanks needs no quotes: "Gallery Frame 1.png 64 48" with count
    // 2 puts 48 in numbers[1], then 64 in numbers[0].
    for (std::size_t k = count; k-- > 0;) {
        if (!parseTableNumber(popWord(), numbers, entry.numbers[k])) return false;
    }
    line.erase(line.find_last_not_of(" \t") + 1);
    line.erase(0, line.find_first_not_of(" \t"));
    if (line.size() >= 2 && line.front() == '"' && line.back() == '"')
        line = line.substr(1, line.size() - 2);
    entry.name = line;
    return !entry.name.empty();
}

std::vector<AssetTableEntry> readAssetTables(const std::vector<std::string>& folders,
                                             const std::string& prefix, std::size_t count,
                                             TableNumbers numbers) {
    namespace fs = std::filesystem;
    std::vector<AssetTableEntry> entries;
    for (const std::string& folder : folders) {
        std::error_code error;
        std::vector<fs::path> tables;
        // With an error_code, a folder that cannot be opened yields no tables instead of throwing.
        for (fs::directory_iterator it(folder.empty() ? "." : folder, error), end;
             !error && it != end; it.increment(error)) {
            const std::string file = it->path().filename().string();
            if (file.rfind(prefix, 0) == 0 && file.size() >= prefix.size() + 4 &&
                file.compare(file.size() - 4, 4, ".txt") == 0) {
                tables.push_back(it->path());
            }
        }
        // Directory order is unspecified; sorting fixes which entry for a name comes first.
        std::sort(tables.begin(), tables.end());
        for (const fs::path& table : tables) {
            std::string text, why;
            if (!FileUtils::readRegularFile(table.string(), kMaxAssetTableBytes, text, &why)) {
                log("asset table not read: '%s' %s", table.string().c_str(), why.c_str());
                continue;
            }
            AssetTableEntry entry;
            for (std::size_t start = 0; start < text.size();) {
                std::size_t stop = text.find('\n', start);
                if (stop == std::string::npos) stop = text.size();
                if (parseAssetTableLine(text.substr(start, stop - start), count, entry, numbers))
                    entries.push_back(entry);
                start = stop + 1;
            }
        }
    }
    return entries;
}

}  // namespace engine::detail
