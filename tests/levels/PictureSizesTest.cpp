// The game's picture-size tables, one per level (and the frame's), are read
// as one: the first entry of a name wins. A picture two tables name must have
// one size in both, or the later table's level is laid out and hit-tested
// with a size its table never gave, and its start dump moves whenever an
// earlier level's table changes.
#include <gtest/gtest.h>

#include <algorithm>
#include <filesystem>
#include <fstream>
#include <map>
#include <string>
#include <vector>

#include "engine/AssetTables.h"

namespace {

struct SizeEntry {
    std::string table;
    double w, h;
};

// The entries of one table file, in its own order.
std::vector<engine::detail::AssetTableEntry> readTable(const std::filesystem::path& file) {
    std::vector<engine::detail::AssetTableEntry> entries;
    std::ifstream in(file);
    std::string line;
    engine::detail::AssetTableEntry entry;
    while (std::getline(in, line))
        if (engine::detail::parseAssetTableLine(line, 2, entry)) entries.push_back(entry);
    return entries;
}

TEST(PictureSizes, APictureNamedInTwoTablesHasOneSize) {
    const std::filesystem::path assets = std::filesystem::path(OMBRISK_SOURCE_DIR) / "assets";
    std::vector<std::filesystem::path> tables;
    for (const auto& file : std::filesystem::directory_iterator(assets)) {
        const std::string name = file.path().filename().string();
        if (name.rfind("placeholder-sizes", 0) == 0 && file.path().extension() == ".txt")
            tables.push_back(file.path());
    }
    std::sort(tables.begin(), tables.end());
    ASSERT_FALSE(tables.empty());

    std::map<std::string, SizeEntry> first;
    for (const auto& table : tables) {
        const std::string tableName = table.filename().string();
        for (const auto& entry : readTable(table)) {
            const SizeEntry here{tableName, entry.numbers[0], entry.numbers[1]};
            auto [it, fresh] = first.emplace(entry.name, here);
            if (fresh || it->second.table == tableName) continue;
            EXPECT_TRUE(it->second.w == here.w && it->second.h == here.h)
                << entry.name << " is " << it->second.w << " x " << it->second.h << " in "
                << it->second.table << " but " << here.w << " x " << here.h << " in " << tableName;
        }
    }
}

}  // namespace
