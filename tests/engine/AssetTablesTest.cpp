// The asset folders' tables (picture sizes, clip lengths): the numbers a
// line may give, and what is read at all when a table's name is not a
// plain file's.
#include <gtest/gtest.h>
#include <sys/stat.h>
#include <unistd.h>

#include <cstdio>
#include <cstdlib>
#include <filesystem>

#include "TraceCapture.h"
#include "engine/AssetTables.h"
#include "engine/FileUtils.h"
#include "engine/Texture.h"
#include "testing/TempFolder.h"

namespace {

using engine::detail::AssetTableEntry;
using engine::detail::TableNumbers;

TEST(AssetTables, NumbersArePlainDecimals) {
    constexpr TableNumbers whole = TableNumbers::Whole, fractions = TableNumbers::Fractions;
    struct Case {
        std::string line;
        TableNumbers form;
        std::vector<double> numbers;  // empty: the line does not parse
    };
    const Case cases[] = {
        {"a.png 220 140", whole, {220, 140}},
        {"a.png 0008192 1", whole, {8192, 1}},
        {"a.png 0x1p12 0x1p12", whole, {}},  // hexadecimal: 4096 each as strtod reads it
        {"a.png 0X20 10", whole, {}},
        {"a.png 1e3 10", whole, {}},
        {"a.png 220.5 140", whole, {}},  // sizes are whole numbers
        {"a.png 220.0 140", whole, {}},
        {"a.png +20 10", whole, {}},
        {"a.png -20 10", whole, {}},
        {"a.png inf 10", whole, {}},
        {"a.png 20 nan", whole, {}},
        {"a.png " + std::string(400, '9') + " 1", whole, {}},  // past a double
        {"a.mp3 0.4", fractions, {0.4}},
        {"a.mp3 .5", fractions, {0.5}},
        {"a.mp3 5.", fractions, {5}},
        {"a.mp3 3600", fractions, {3600}},
        {"a.mp3 0x1p-1", fractions, {}},
        {"a.mp3 1e2", fractions, {}},
        {"a.mp3 1.2.3", fractions, {}},
        {"a.mp3 .", fractions, {}},
        {"a.mp3 -0.5", fractions, {}},
        {"a.mp3 0,5", fractions, {}},
        {"a.mp3 infinity", fractions, {}},
        // The line cap: a line of at most 1,024 bytes is read, a longer one
        // skipped.
        {std::string(1024 - 6, 'n') + " 64 48", whole, {64, 48}},
        {std::string(1024 - 5, 'n') + " 64 48", whole, {}},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.line.substr(0, 60));
        AssetTableEntry entry;
        const std::size_t count = c.form == whole ? 2 : 1;
        const bool parsed = engine::detail::parseAssetTableLine(c.line, count, entry, c.form);
        EXPECT_EQ(parsed, !c.numbers.empty());
        if (parsed) {
            EXPECT_EQ(entry.numbers, c.numbers);
        }
    }
}

// What a size table's numbers give the placeholders: the hexadecimal sizes
// that once drew 4096 × 4096 boxes give the default box now.
TEST(AssetTables, PlaceholderSizesTakeOnlyWholeDecimals) {
    TempFolder assets;
    assets.write("placeholder-sizes.txt",
                 "Hex.png 0x1p12 0x1p12\nExp.png 4e3 4e3\nHalf.png 20.5 10\nPlain.png 20 10\n");
    const auto saved = engine::FileUtils::instance().getSearchPaths();
    engine::FileUtils::instance().setSearchPaths({assets.path()});
    auto& cache = engine::TextureCache::instance();
    cache.reloadPlaceholderSizes();
    EXPECT_EQ(cache.placeholderSize("Hex.png"), engine::kPlaceholderSize);
    EXPECT_EQ(cache.placeholderSize("Exp.png"), engine::kPlaceholderSize);
    EXPECT_EQ(cache.placeholderSize("Half.png"), engine::kPlaceholderSize);
    EXPECT_EQ(cache.placeholderSize("Plain.png"), engine::Size(20, 10));
    engine::FileUtils::instance().setSearchPaths(saved);
    cache.reloadPlaceholderSizes();
}

// Reads the size tables of the folder below; true when it read the regular
// tables and logged each of the others. What it read and logged goes to
// standard error, which a failing death test shows.
bool readsTheRegularTablesOnly(const std::string& folder) {
    TraceCapture trace;
    std::vector<std::string> names, logged;
    for (const AssetTableEntry& e :
         engine::detail::readAssetTables({folder}, "placeholder-sizes", 2))
        names.push_back(e.name);
    for (const std::string& line : trace.take()) {
        const auto at = line.find("placeholder-sizes-");
        if (at != std::string::npos) logged.push_back(line.substr(at));
    }
    for (const std::string& name : names) std::fprintf(stderr, "read %s\n", name.c_str());
    for (const std::string& line : logged) std::fprintf(stderr, "log %s\n", line.c_str());
    const std::vector<std::string> wantLogged = {
        "placeholder-sizes-b-pipe.txt' is not a regular file\"}",
        "placeholder-sizes-c-zero.txt' is not a regular file\"}",
        "placeholder-sizes-d-rnd.txt' is not a regular file\"}",
        "placeholder-sizes-e-folder.txt' is not a regular file\"}",
        "placeholder-sizes-g-over.txt' is over 1048576 bytes\"}",
    };
    // A link to a table is read as the table is.
    return names == std::vector<std::string>{"First.png", "Capped.png", "First.png"} &&
           logged == wantLogged;
}

// A table name held by a pipe no one writes (its open would wait for a
// writer), a link to a device that never ends, a folder or a file over the
// cap is skipped with a log line; the tables beside it are read. Run in a
// child that an alarm stops, since a table reader that waits never returns.
TEST(AssetTables, WhatIsNotARegularFileIsSkippedUnread) {
    TempFolder assets;
    assets.write("placeholder-sizes-a.txt", "First.png 10 20\n");
    ASSERT_EQ(::mkfifo((assets.path() + "placeholder-sizes-b-pipe.txt").c_str(), 0644), 0);
    std::filesystem::create_symlink("/dev/zero", assets.path() + "placeholder-sizes-c-zero.txt");
    std::filesystem::create_symlink("/dev/urandom", assets.path() + "placeholder-sizes-d-rnd.txt");
    std::filesystem::create_directory(assets.path() + "placeholder-sizes-e-folder.txt");
    // At the cap, then one byte over it.
    std::string atCap = "Capped.png 1 1\n", over = "Over.png 1 1\n";
    atCap.resize(engine::detail::kMaxAssetTableBytes, '\n');
    over.resize(engine::detail::kMaxAssetTableBytes + 1, '\n');
    assets.write("placeholder-sizes-f-at-cap.txt", atCap);
    assets.write("placeholder-sizes-g-over.txt", over);
    std::filesystem::create_symlink("placeholder-sizes-a.txt",
                                    assets.path() + "placeholder-sizes-h-link.txt");

    EXPECT_EXIT(
        {
            alarm(10);
            std::_Exit(readsTheRegularTablesOnly(assets.path()) ? 0 : 1);
        },
        ::testing::ExitedWithCode(0), "");
}

}  // namespace
