// Tables of facts about assets kept beside them in the asset folders, for
// assets that are not there yet: picture sizes ("placeholder-sizes*.txt"),
// clip lengths ("sound-lengths*.txt").
//
// One entry a line: a file name as the game asks for it, then a fixed number
// of numbers.
//
//     # comment
//     GnRBench1.png 220 140
//     Gallery Frame 1.png 64 48     # a name may hold blanks,
//     "Gallery Frame 2.png" 64 48   # or be written in double quotes
//
// A '#' at the start of a line or after a blank starts a comment; blank
// lines and lines that do not parse are skipped. Folders are read in search
// order, each folder's tables in name order, and lines in order, so the
// first entry for a name is the one a caller keeps.
#pragma once

#include <string>
#include <vector>

namespace engine::detail {

struct AssetTableEntry {
    std::string name;
    std::vector<double> numbers;
};

// One line with a name and `count` finite numbers; false for anything else.
bool parseAssetTableLine(std::string line, std::size_t count, AssetTableEntry& entry);

// Every entry of the tables named PREFIX*.txt in the folders ("" is the
// current folder), in reading order.
std::vector<AssetTableEntry> readAssetTables(const std::vector<std::string>& folders,
                                             const std::string& prefix, std::size_t count);

}  // namespace engine::detail
