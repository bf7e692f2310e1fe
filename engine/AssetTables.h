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
// lines and lines that do not parse are skipped. The numbers are plain
// decimals: digits, and for a table of fractions one '.' among them ("220",
// "0.4", ".5"); no sign, exponent, hexadecimal, "inf" or "nan". Folders are
// read in search order, each folder's tables in name order, and lines in
// order, so the first entry for a name is the one a caller keeps.
//
// A table is a regular file of at most kMaxAssetTableBytes (anything else
// with a table's name, a pipe or a device, is skipped unread, with a log
// line); a line longer than kMaxAssetTableLine is skipped.
#pragma once

#include <cstddef>
#include <string>
#include <vector>

namespace engine::detail {

constexpr std::size_t kMaxAssetTableBytes = 1 << 20;
constexpr std::size_t kMaxAssetTableLine = 1024;

struct AssetTableEntry {
    std::string name;
    std::vector<double> numbers;
};

// How a table writes its numbers: whole numbers (picture sizes), or
// numbers that may have a fraction (clip lengths).
enum class TableNumbers { Whole, Fractions };

// One line with a name and `count` numbers; false for anything else.
bool parseAssetTableLine(std::string line, std::size_t count, AssetTableEntry& entry,
                         TableNumbers numbers = TableNumbers::Whole);

// Every entry of the tables named PREFIX*.txt in the folders ("" is the
// current folder), in reading order.
std::vector<AssetTableEntry> readAssetTables(const std::vector<std::string>& folders,
                                             const std::string& prefix, std::size_t count,
                                             TableNumbers numbers = TableNumbers::Whole);

}  // namespace engine::detail
