// The six decoration levels (15 to 20), in process: every category of every
// room used by taps on the panels, the paging and the input lock, the
// completion that comes once, and the room photo.
#include <gtest/gtest.h>

#include <algorithm>
#include <cstdio>
#include <filesystem>
#include <string>
#include <vector>

#include "FrameTestSupport.h"
#include "RenderTestSupport.h"
#include "engine/FileUtils.h"
#include "engine/KeyValueStore.h"
#include "engine/RenderTexture.h"
#include "engine/Sprite.h"
#include "engine/Texture.h"
#include "levels/decoration/DecorationRoom.h"
#include "panel/setting_penal.h"
#include "services/Particle.h"

namespace {

using decoration::DecorationRoom;
using engine::Sprite;
using engine::Vec2;

Vec2 centreOf(const engine::Node* node) {
    return node->getParent()->convertToWorldSpace(node->getBoundingBox().center());
}

std::string named(const char* pattern, int a, int b) {
    char name[128];
    std::snprintf(name, sizeof name, pattern, a, b);
    return name;
}

bool shownSlot(const Sprite* node) {
    return node->getScaleX() != 0;
}

class DecorationTest : public frametest::GameAssetsTest {
protected:
    // Level n past its intro popup, the category panel in.
    DecorationRoom* open(int n) {
        runLevel(n);
        room = top<DecorationRoom>();
        if (room == nullptr) {
            ADD_FAILURE() << "level " << n << " is no decoration room";
            return nullptr;
        }
        seconds(5);
        tap(centreOf(room->panel->introStartButton()));
        seconds(3.6);
        EXPECT_FALSE(isExitShow);
        return room;
    }

    void tapOn(const engine::Node* node) { tap(centreOf(node)); }
    std::size_t played(const char* file) const {
        std::size_t n = 0;
        for (const std::string& line : since("effect_play"))
            n += line.find(std::string("\"file\":\"") + file + "\"") != std::string::npos;
        return n;
    }
    std::size_t javaCalls(const char* method, const char* args = nullptr) const {
        std::size_t n = 0;
        for (const std::string& line : since("java_call"))
            n += line.find(std::string("\"method\":\"") + method + "\"") != std::string::npos &&
                 (args == nullptr ||
                  line.find(std::string("\"args\":\"") + args + "\"") != std::string::npos);
        return n;
    }

    // Pages the category panel (arrows, 0.1 s apart) to category c's page.
    void showCategoryPageOf(int c) {
        const int page = (c - 1) / 4;
        while (room->categoryPage() < page) {
            tapOn(room->categoryDown());
            seconds(0.1);
        }
        while (room->categoryPage() > page) {
            tapOn(room->categoryUp());
            seconds(0.1);
        }
    }
    // Category c chosen; waits for the lock and both slides.
    void openCategory(int c) {
        showCategoryPageOf(c);
        tapOn(room->categoryThumb(c));
        seconds(0.6);
    }
    // Item i of the open category tapped on its page; `after` seconds pass.
    void applyItem(int i, double after = 0.65) {
        if (i > 4 && room->itemPage() == 0) tapOn(room->itemDown());
        if (i <= 4 && room->itemPage() == 1) tapOn(room->itemUp());
        tapOn(room->itemThumb(i));
        seconds(after);
    }
    void closeItems() {
        tapOn(room->closeButton());
        seconds(0.7);
    }

    DecorationRoom* room = nullptr;
};

// --- every category of every room --------------------------------------------

// A category's room object as its room's table gives it: the picture it
// starts with, where it stands, its item count and its stretch factor.
struct CategoryRow {
    const char* start;
    Vec2 spot;
    int items;
    float stretch;  // 0: no stretch
};

struct RoomCase {
    int level;
    const char* full;      // full item pictures, (category, item)
    const char* thumbs;    // thumbnails, (category, item)
    const char* gateFull;  // category 1's own full pictures (the garden's gate)
    std::vector<CategoryRow> categories;
};

const std::vector<RoomCase>& rooms() {
    static const std::vector<RoomCase> cases = {
        {15,
         "RP_garden_sull_%d_%d.png",
         "RP_garden_thumb_%d_%d.png",
         "RP_garden_full_%d_%d.png",
         {{"GnRGate2.png", {538, 102}, 7, 1.1f},
          {"RP_garden_sull_2_1.png", {512, 384}, 7, 1.05f},
          {"GnR_Flower2.png", {535, 366}, 7, 1.05f},
          {"GnRFountain2.png", {516, 360}, 7, 1.1f},
          {"GnR_Flower1.png", {512, 358}, 5, 1.1f},
          {"GnRFence2.png", {512, 81}, 7, 0}}},
        {16,
         "RP_store_full_%d_%d.png",
         "RP_store_thumb_%d_%d.png",
         nullptr,
         {{"StoreRoom_WashingMachine1.png", {739, 316}, 4, 1.2f},
          {"RP_store_full_2_1.png", {512, 507}, 5, 1.2f},
          {"StoreRoom_Ladder1.png", {77, 479}, 6, 1.2f},
          {"RP_store_full_4_3.png", {516, 434}, 5, 1.2f},
          {"RP_store_full_5_1.png", {928, 491}, 6, 1.2f},
          {"RP_store_full_6_1.png", {512, 116}, 6, 1.2f},
          {"StoreRoom_ElectricBoard1.png", {422, 592}, 7, 1.2f},
          {"StoreRoom_MiscObj4.png", {574, 276}, 5, 1.2f}}},
        {17,
         "RP_FirstR_full_%d_%d.png",
         "RP_FirstR_thumb_%d_%d.png",
         nullptr,
         {{"RP_FirstR_full_1_1.png", {512, 507}, 7, 1.2f},
          {"FRRepair_Table2.png", {511, 106}, 7, 1.2f},
          {"FRRepair_MiscObj1.png", {74, 491}, 7, 1.2f},
          {"FRRepair_Sofa2.png", {539, 330}, 7, 1.2f},
          {"FRRepair_Frame2.png", {515, 576}, 7, 1.2f},
          {"FRRepair_Light2.png", {264, 573}, 7, 1.2f},
          {"RP_FirstR_full_7_1.png", {512, 116}, 8, 1.2f},
          {"FRRepair_MiscObj2.png", {900, 443}, 7, 1.2f},
          {"RP_FirstR_full_9_2.png", {475, 153}, 7, 1.2f}}},
        {18,
         "RP_SecondR_full_%d_%d.png",
         "RP_SecondR_thumb_%d_%d.png",
         nullptr,
         {{"RP_SecondR_full_1_1.png", {510, 153}, 7, 1.2f},
          {"RP_SecondR_full_7_1.png", {512, 507}, 8, 1.2f},
          {"SRRepair_MiscObj2.png", {498, 80}, 8, 1.2f},
          {"SRRepair_Lamp2.png", {717, 422}, 8, 1.2f},
          {"SRRepair_MiscObj3.png", {867, 599}, 7, 1.2f},
          {"SRRepair_Sofa2.png", {514, 260}, 7, 1.2f},
          {"SRRepair_Pot2.png", {297, 558}, 8, 1.2f},
          {"SRRepair_TV2.png", {874, 233}, 6, 1.2f},
          {"SRRepair_Clock2.png", {523, 610}, 7, 1.2f}}},
        {19,
         "RP_ThirdR_full_%d_%d.png",
         "RP_ThirdR_thumb_%d_%d.png",
         nullptr,
         {{"TR_Chair2.png", {232, 188}, 7, 1.2f},
          {"RP_ThirdR_full_2_1.png", {514, 378}, 7, 1.2f},
          {"TR_Telescope2.png", {600, 205}, 7, 1.2f},
          {"TR_Table2.png", {891, 234}, 7, 1.2f},
          {"TR_Computer2.png", {269, 294}, 7, 1.2f},
          {"TR_Photo2.png", {536, 571}, 7, 1.2f},
          {"RP_ThirdR_full_7_2.png", {498, 385}, 7, 1.2f}}},
        {20,
         "RP_Garage_full_%d_%d.png",
         "RP_Garage_thumb_%d_%d.png",
         nullptr,
         {{"GarageRepair_Shutter.png", {514, 475}, 7, 0},
          {"RP_Garage_full_2_1.png", {513, 383}, 7, 1.05f},
          {"RP_Garage_full_3_1.png", {522, 693}, 7, 1.05f},
          {"RP_Garage_full_4_1.png", {521, 125}, 7, 1.2f},
          {"RP_Garage_full_5_1.png", {499, 276}, 7, 1.2f},
          {"RP_Garage_full_6_1.png", {512, 384}, 7, 0}}},
    };
    return cases;
}

// Each category in turn: its item panel shows its items, its last item goes
// onto its own room object with a burst there and the stretch pulse of its
// factor; the level completes on the touch end of the last category's
// first item, once, and stays playable without a completion popup.
TEST_F(DecorationTest, EveryCategoryOfEveryRoomDecoratesItsOwnObjectAndTheLastCompletesOnce) {
    for (const RoomCase& rc : rooms()) {
        SCOPED_TRACE(rc.level);
        if (open(rc.level) == nullptr) continue;
        mark();
        const int n = static_cast<int>(rc.categories.size());
        ASSERT_EQ(room->roomFacts().categoryCount, n);
        for (int c = 1; c <= n; ++c) {
            SCOPED_TRACE(c);
            const CategoryRow& row = rc.categories[static_cast<std::size_t>(c - 1)];
            Sprite* object = room->objectOf(c);
            ASSERT_NE(object, nullptr);
            EXPECT_EQ(object->getPicture(), row.start);
            EXPECT_EQ(object->getPosition(), row.spot);
            EXPECT_EQ(room->categoryThumb(c)->getPicture(), named(rc.thumbs, c, 1));

            openCategory(c);
            ASSERT_EQ(room->itemCount(), row.items);
            for (int k = 1; k <= row.items; ++k)
                EXPECT_EQ(room->itemThumb(k)->getPicture(), named(rc.thumbs, c, k));

            const int item = row.items;  // the last, on the second page
            if (room->itemPage() == 0) tapOn(room->itemDown());
            tapOn(room->itemThumb(item));
            const char* full = (c == 1 && rc.gateFull != nullptr) ? rc.gateFull : rc.full;
            EXPECT_EQ(object->getPicture(), named(full, c, item));
            EXPECT_EQ(room->particle->burstPosition(), row.spot);
            EXPECT_EQ(room->levelDone(), c == n) << "complete only at the last category";
            seconds(0.3);
            EXPECT_NEAR(object->getScaleX(), row.stretch == 0 ? 1.f : row.stretch, 0.02f);
            EXPECT_FLOAT_EQ(object->getScaleY(), 1.f);
            seconds(0.35);
            EXPECT_FLOAT_EQ(object->getScaleX(), 1.f);
            EXPECT_EQ(room->categoryThumb(c)->getPicture(), named(rc.thumbs, c, 1))
                << "a used category looks as before";
            if (c < n) closeItems();
        }
        EXPECT_EQ(javaCalls("showInterstitial"), 1u);
        EXPECT_EQ(room->usedCount(), n);

        // Items go on working; nothing completes again, no popup opens.
        applyItem(1);
        applyItem(2);
        seconds(1);
        EXPECT_EQ(javaCalls("showInterstitial"), 1u);
        EXPECT_EQ(room->panel->completionPopup()->getScale(), 0.f);
        director().reset();
    }
}

// The back key opens the quit overlay between the touch that applies the
// last category's first item and its release: the release still runs the
// completion test (at once, not after the overlay has gone), while taps
// behind the overlay still do nothing.
TEST_F(DecorationTest, TheReleaseUnderTheQuitOverlayCompletesTheLevel) {
    open(15);
    const int n = room->roomFacts().categoryCount;
    for (int c = 1; c < n; ++c) {
        openCategory(c);
        applyItem(1);
        closeItems();
    }
    openCategory(n);
    mark();
    const Vec2 item = centreOf(room->itemThumb(1));
    touch(engine::TouchPhase::Began, item);
    EXPECT_TRUE(room->categoryUsed(n));
    backKey();
    ASSERT_TRUE(isExitShow) << "the quit overlay is up";
    touch(engine::TouchPhase::Ended, item);
    EXPECT_TRUE(room->levelDone());
    EXPECT_EQ(javaCalls("showInterstitial"), 1u);

    seconds(0.5);
    tap(centreOf(room->itemThumb(2)));
    EXPECT_EQ(room->selectedItem(), 1) << "a tap behind the overlay picks nothing";
    EXPECT_EQ(javaCalls("showInterstitial"), 1u) << "once";
}

TEST_F(DecorationTest, WithOneCategoryNeverUsedTheLevelNeverCompletes) {
    open(20);
    mark();
    for (int c = 1; c <= 5; ++c) {
        openCategory(c);
        applyItem(1);
        applyItem(3);
        closeItems();
    }
    EXPECT_EQ(room->usedCount(), 5);
    EXPECT_FALSE(room->levelDone());
    EXPECT_EQ(javaCalls("showInterstitial"), 0u);
}

// --- paging ---------------------------------------------------------------------

// Pages of four: only the shown page's slots at full scale, the arrow
// pointing past either end dimmed and silent.
TEST_F(DecorationTest, CategoryPagesShowFourSlotsAndStayInTheirRange) {
    struct Case {
        int level;
        int pages;
    };
    for (const Case& c : {Case{15, 2}, Case{16, 2}, Case{17, 3}, Case{19, 2}}) {
        SCOPED_TRACE(c.level);
        open(c.level);
        const int n = room->roomFacts().categoryCount;
        mark();
        tapOn(room->categoryUp());  // page 0
        seconds(0.1);
        EXPECT_EQ(played("tap.mp3"), 0u);
        for (int page = 0; page < c.pages; ++page) {
            SCOPED_TRACE(page);
            EXPECT_EQ(room->categoryPage(), page);
            for (int k = 1; k <= n; ++k) {
                EXPECT_EQ(shownSlot(room->categoryThumb(k)), (k - 1) / 4 == page) << k;
                EXPECT_EQ(shownSlot(room->categoryFrame(k)), (k - 1) / 4 == page) << k;
            }
            EXPECT_EQ(room->categoryUp()->getOpacity(), page == 0 ? 150 : 255);
            EXPECT_EQ(room->categoryDown()->getOpacity(), page == c.pages - 1 ? 150 : 255);
            tapOn(room->categoryDown());
            seconds(0.1);
        }
        EXPECT_EQ(room->categoryPage(), c.pages - 1) << "the dimmed down arrow did nothing";
        EXPECT_EQ(played("tap.mp3"), static_cast<std::size_t>(c.pages - 1));
        tapOn(room->categoryUp());
        seconds(0.1);
        EXPECT_EQ(room->categoryPage(), c.pages - 2);
        director().reset();
    }
}

// Opening a category always shows its item page 0; the category panel keeps
// its page while the item panel is in and after it has closed.
TEST_F(DecorationTest, ItemPanelOpensAtItsFirstPageAndTheCategoryPanelKeepsItsPage) {
    open(17);
    openCategory(7);  // eight items: both pages full
    tapOn(room->itemDown());
    EXPECT_EQ(room->itemPage(), 1);
    for (int k = 1; k <= 8; ++k) EXPECT_EQ(shownSlot(room->itemThumb(k)), k > 4) << k;
    EXPECT_EQ(room->itemDown()->getOpacity(), 150);
    EXPECT_EQ(room->itemUp()->getOpacity(), 255);
    closeItems();
    EXPECT_EQ(room->categoryPage(), 1) << "still the page of category 7";
    EXPECT_TRUE(shownSlot(room->categoryThumb(7)));
    openCategory(8);
    EXPECT_EQ(room->itemPage(), 0);
    for (int k = 1; k <= 8; ++k) EXPECT_EQ(shownSlot(room->itemThumb(k)), k <= 4) << k;
    EXPECT_EQ(room->itemDown()->getOpacity(), 255);
    EXPECT_EQ(room->itemUp()->getOpacity(), 150);
    tapOn(room->itemDown());
    for (int k = 1; k <= 8; ++k)
        EXPECT_EQ(shownSlot(room->itemThumb(k)), k == 5 || k == 6 || k == 7) << k;
    tapOn(room->itemUp());
    EXPECT_EQ(room->itemPage(), 0);
    EXPECT_EQ(room->itemUp()->getOpacity(), 150);
}

// The item page 1 of each category size: a short last page leaves the slots
// below it empty, and slots above the item count keep the pictures of the
// category before, hidden.
TEST_F(DecorationTest, ShortLastItemPagesLeaveTheirOtherSlotsEmpty) {
    struct Case {
        int level, before, category;
        std::vector<int> pageOne;
    };
    const Case cases[] = {
        {15, 1, 5, {5}},           // flower bed 1
        {16, 2, 3, {5, 6}},        // ladder
        {16, 2, 7, {5, 6, 7}},     // electric board
        {18, 2, 8, {5, 6}},        // the TV after a category of eight
        {18, 5, 2, {5, 6, 7, 8}},  //
        {19, 1, 3, {5, 6, 7}},     //
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(testing::Message() << c.level << " category " << c.category);
        open(c.level);
        openCategory(c.before);
        closeItems();
        const std::vector<std::string> before = [&] {
            std::vector<std::string> names;
            for (int k = 1; k <= room->roomFacts().itemSlots; ++k)
                names.push_back(room->itemThumb(k)->getPicture());
            return names;
        }();
        openCategory(c.category);
        tapOn(room->itemDown());
        for (int k = 1; k <= room->roomFacts().itemSlots; ++k) {
            const bool shown = std::find(c.pageOne.begin(), c.pageOne.end(), k) != c.pageOne.end();
            EXPECT_EQ(shownSlot(room->itemThumb(k)), shown) << k;
            EXPECT_EQ(shownSlot(room->itemFrame(k)), shown) << k;
            if (k > room->itemCount()) {
                EXPECT_EQ(room->itemThumb(k)->getPicture(),
                          before[static_cast<std::size_t>(k - 1)]);
            }
        }
        EXPECT_EQ(room->itemThumb(c.pageOne.front())->getPosition(),
                  room->itemThumb(1)->getPosition())
            << "the second page starts in the top slot";
        director().reset();
    }
}

TEST_F(DecorationTest, StoreRoomHidesTheItemArrowsOfItsFourItemCategoryOnly) {
    open(16);
    EXPECT_EQ(room->selectedCategory(), 1);
    EXPECT_EQ(room->selectedItem(), 1);
    openCategory(1);
    EXPECT_EQ(room->itemCount(), 4);
    for (Sprite* arrow : {room->itemDown(), room->itemUp()}) {
        EXPECT_FALSE(arrow->isVisible());
        EXPECT_EQ(arrow->getOpacity(), 150);
    }
    mark();
    tapOn(room->itemDown());
    EXPECT_EQ(room->itemPage(), 0);
    EXPECT_EQ(played("tap.mp3"), 0u);
    closeItems();
    openCategory(2);
    EXPECT_TRUE(room->itemDown()->isVisible());
    EXPECT_TRUE(room->itemUp()->isVisible());
    EXPECT_EQ(room->itemDown()->getOpacity(), 255);
    EXPECT_EQ(room->itemUp()->getOpacity(), 150);
}

// A hidden slot's box shrinks to its centre, which is the centre of the slot
// shown in its place: a tap there answers for the shown entry only, and an
// empty slot answers for none.
TEST_F(DecorationTest, ATapOnAShownSlotNeverPicksAHiddenEntry) {
    struct Case {
        const char* name;
        int level;
        int page;      // category page to show
        int category;  // then opened (0: tap on the category panel)
        int itemPage;  // item page to show
        int slot;      // the tapped slot's entry on page 0 (1 to 4)
        int expectCategory;
        int expectItem;  // 0: no item taken
    };
    const Case cases[] = {
        {"category 5 over category 1", 17, 1, 0, 0, 1, 5, 0},
        {"category 9 over categories 1 and 5", 17, 2, 0, 0, 1, 9, 0},
        {"item 5 over item 1", 17, 1, 7, 1, 1, 7, 5},
        {"item 8 over item 4", 17, 1, 7, 1, 4, 7, 8},
        {"the empty slot of item 7 of the TV", 18, 1, 8, 1, 3, 8, 0},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        open(c.level);
        for (int p = 0; p < c.page; ++p) {
            tapOn(room->categoryDown());
            seconds(0.1);
        }
        if (c.category == 0) {
            // The slot centre, where the hidden entries' empty boxes sit.
            tap(room->categoryPanel()->convertToWorldSpace(
                room->categoryFrame(c.slot)->getPosition()));
            EXPECT_EQ(room->selectedCategory(), c.expectCategory);
        } else {
            tapOn(room->categoryThumb(c.category));
            seconds(0.6);
            if (c.itemPage == 1) tapOn(room->itemDown());
            mark();
            const Vec2 centre =
                room->itemPanel()->convertToWorldSpace(room->itemFrame(c.slot)->getPosition());
            tap(centre);
            EXPECT_EQ(room->selectedItem(), c.expectItem);
            EXPECT_EQ(room->categoryUsed(c.expectCategory), c.expectItem != 0);
            EXPECT_EQ(played("tap.mp3"), c.expectItem != 0 ? 1u : 0u);
        }
        director().reset();
    }
}

// --- the input lock ----------------------------------------------------------------

// After a category or item tap every tap is refused for 0.3 s (0.6 s after
// the garden's backdrop item, whose pulse runs on the lock node); the store
// room's close button alone ignores the lock.
TEST_F(DecorationTest, TapsWithinTheInputLockAreRefused) {
    struct Case {
        const char* name;
        int level;
        int category;
        bool afterItem;  // the first tap: item 1 of the open category, else the category
        bool close;      // the second tap: the close button, else item 2
        double gap;      // seconds between the two taps
        bool taken;
    };
    const Case cases[] = {
        {"second item within 0.3 s", 17, 1, true, false, 0.2, false},
        {"second item after 0.3 s", 17, 1, true, false, 0.35, true},
        {"close within the lock", 17, 1, false, true, 0.25, false},
        {"close within an item's lock", 17, 1, true, true, 0.1, false},
        {"store room close within the lock", 16, 2, false, true, 0.25, true},
        {"store room close right after an item", 16, 2, true, true, 0.05, true},
        {"garden backdrop item holds 0.6 s", 15, 2, true, false, 0.45, false},
        {"garden backdrop item released after 0.6 s", 15, 2, true, false, 0.65, true},
        {"garden gate item holds 0.3 s only", 15, 1, true, false, 0.35, true},
        {"garage item while its pulse still runs", 20, 4, true, false, 0.35, true},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        open(c.level);
        if (c.afterItem) {
            openCategory(c.category);
            tapOn(room->itemThumb(1));
        } else {
            tapOn(room->categoryThumb(c.category));
        }
        seconds(c.gap);
        if (c.close) {
            tapOn(room->closeButton());
            seconds(1.2);
            EXPECT_FLOAT_EQ(room->itemPanel()->getPositionX(), c.taken ? 1100.f : 900.f);
            EXPECT_FLOAT_EQ(room->categoryPanel()->getPositionX(), c.taken ? 0.f : -200.f);
        } else {
            tapOn(room->itemThumb(2));
            EXPECT_EQ(room->selectedItem(), c.taken ? 2 : 1);
        }
        director().reset();
    }
}

// The category tap: sound (none in level 18), lock, both slides 0.2 s later
// and the pulse of the thumbnail and its frame.
TEST_F(DecorationTest, ACategoryTapSlidesThePanelsAndOnlyLevelEighteenIsSilent) {
    for (int level : {15, 16, 17, 18, 19, 20}) {
        SCOPED_TRACE(level);
        open(level);
        mark();
        tapOn(room->categoryThumb(2));
        EXPECT_EQ(played("tap.mp3"), level == 18 ? 0u : 1u);
        EXPECT_EQ(room->selectedCategory(), 2);
        EXPECT_GT(room->lockNode()->getNumberOfRunningActions(), 0u);
        seconds(0.1);
        EXPECT_NEAR(room->categoryThumb(2)->getScaleX(), 0.8f, 0.01f);
        EXPECT_FLOAT_EQ(room->itemPanel()->getPositionX(), 1100.f) << "not yet";
        seconds(0.55);
        EXPECT_FLOAT_EQ(room->itemPanel()->getPositionX(), 900.f);
        EXPECT_FLOAT_EQ(room->categoryPanel()->getPositionX(), -200.f);
        EXPECT_FLOAT_EQ(room->categoryThumb(2)->getScaleX(), 1.f);
        // The item tap sounds in every level.
        tapOn(room->itemThumb(1));
        EXPECT_EQ(played("tap.mp3"), level == 18 ? 1u : 2u);
        director().reset();
    }
}

// Quick taps start a panel's slide while its last one still runs (the close
// button starts no lock): the new slide replaces the old one, so the panels
// come to rest in one of their two states, as the last tap chose; the taps
// themselves are taken as ever.
TEST_F(DecorationTest, QuickTapsLeaveThePanelsAtRestInOneOfTheirStates) {
    struct Case {
        const char* name;
        int level;
        double gap;            // seconds from the close tap to the second tap
        bool secondIsClose;    // else a category tap, where its thumbnail is then
        bool itemsInAtTheEnd;  // where the second tap sends the panels
    };
    const Case cases[] = {
        {"double tap on close", 17, 0.05, true, false},
        {"close again before the slides begin", 20, 0.25, true, false},
        {"close again halfway through the slides", 17, 0.45, true, false},
        {"a category while the panels still slide in", 17, 0.38, false, true},
        {"a category in the store room", 16, 0.38, false, true},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        open(c.level);
        openCategory(1);
        seconds(0.1);
        mark();
        tapOn(room->closeButton());
        seconds(c.gap);
        if (c.secondIsClose)
            tapOn(room->closeButton());
        else
            tapOn(room->categoryThumb(2));
        EXPECT_EQ(played("tap.mp3"), 2u) << "both taps are taken";
        EXPECT_EQ(room->selectedCategory(), c.secondIsClose ? 1 : 2);
        seconds(1.2);
        EXPECT_FLOAT_EQ(room->categoryPanel()->getPositionX(), c.itemsInAtTheEnd ? -200.f : 0.f);
        EXPECT_FLOAT_EQ(room->itemPanel()->getPositionX(), c.itemsInAtTheEnd ? 900.f : 1100.f);
        EXPECT_FLOAT_EQ(room->categoryPanel()->getPositionY(), 20.f);
        EXPECT_FLOAT_EQ(room->itemPanel()->getPositionY(), 20.f);
        director().reset();
    }
}

// While the item panel is in, the category panel is off the board: the
// next category is chosen only after the close button.
TEST_F(DecorationTest, AnotherCategoryNeedsTheCloseButtonFirst) {
    open(19);
    openCategory(1);
    const Vec2 secondSlot = centreOf(room->categoryThumb(2));
    EXPECT_LT(secondSlot.x, 0.f) << "off the board";
    closeItems();
    openCategory(2);
    EXPECT_EQ(room->selectedCategory(), 2);
}

// --- layers, logs --------------------------------------------------------------------

TEST_F(DecorationTest, PanelsStandAtTheirRoomsZOrders) {
    struct Case {
        int level;
        int panelZ;
        const char* above;  // a room piece drawn above the panels, or none
    };
    for (const Case& c : {Case{15, 0, nullptr}, Case{18, 0, "SRRepair_Sofa2.png"},
                          Case{19, 2, nullptr}, Case{20, 0, nullptr}}) {
        SCOPED_TRACE(c.level);
        open(c.level);
        EXPECT_EQ(room->categoryPanel()->getLocalZOrder(), c.panelZ);
        EXPECT_EQ(room->itemPanel()->getLocalZOrder(), c.panelZ);
        for (int k = 1; k <= room->roomFacts().pieceCount; ++k) {
            const bool above = c.above != nullptr && room->piece(k)->getPicture() == c.above;
            EXPECT_EQ(room->piece(k)->getLocalZOrder() > c.panelZ, above)
                << room->piece(k)->getPicture();
        }
        director().reset();
    }
}

TEST_F(DecorationTest, TouchEndsWriteTheirLevelsLogLine) {
    struct Case {
        int level;
        const char* line;  // nullptr: none
    };
    for (const Case& c : {Case{15, nullptr}, Case{16, nullptr},
                          Case{17, "PosHintRepair[1]->setPosition(Vec2(POSX*500,POSY*700));"},
                          Case{18, "Vec2(POSX*500,POSY*700)"}, Case{19, nullptr},
                          Case{20, "Vec2(POSX*500,POSY*700)"}}) {
        SCOPED_TRACE(c.level);
        open(c.level);
        mark();
        tap({500, 700});
        std::vector<std::string> lines;
        for (const std::string& log : since("log"))
            if (log.find("POSX") != std::string::npos) lines.push_back(log);
        ASSERT_EQ(lines.size(), c.line != nullptr ? 1u : 0u);
        if (c.line != nullptr) {
            EXPECT_NE(lines[0].find(std::string("\"text\":\"") + c.line + "\""), std::string::npos)
                << lines[0];
        }
        director().reset();
    }
}

// --- the room photo ------------------------------------------------------------------

class PhotoTest : public DecorationTest {
protected:
    std::string photoFile() const {
        return engine::FileUtils::instance().getWritablePath() + "Brastovelline.png";
    }
    void camera() { tap(centreOf(room->panel->photoButton())); }
    void finishSaves() {
        engine::RenderTexture::waitForPendingSaves();
        tick(2);
    }
    // The level layer drawn as it stands, panels hidden or not.
    rendertest::Image render(bool withPanels) {
        engine::Node* panels[] = {room->categoryPanel(), room->itemPanel(), room->panel};
        if (!withPanels)
            for (engine::Node* p : panels) p->setVisible(false);
        engine::RefPtr<engine::RenderTexture> rt(engine::RenderTexture::create(1024, 768));
        rt->begin();
        rt->render(room);
        rt->end();
        for (engine::Node* p : panels) p->setVisible(true);
        return rendertest::snapshot(rt->canvas());
    }
};

// In each room: a decorated room, the item panel in, a pulse under way; the
// photo is the level drawn without its three panels, 1024 x 768 with alpha,
// and the Java side hears of it once the file is there.
TEST_F(PhotoTest, ThePhotoIsTheRoomWithoutItsPanels) {
    for (int level : {15, 16, 17, 18, 19, 20}) {
        SCOPED_TRACE(level);
        open(level);
        openCategory(2);
        applyItem(3, 0.2);  // mid-pulse
        mark();
        camera();
        EXPECT_TRUE(room->categoryPanel()->isVisible());
        EXPECT_TRUE(room->itemPanel()->isVisible());
        EXPECT_TRUE(room->panel->isVisible());
        EXPECT_EQ(javaCalls("SaveImageAndroidJNI"), 0u) << "not before the file is written";
        const rendertest::Image withoutPanels = render(false);
        const rendertest::Image withPanels = render(true);
        finishSaves();

        const rendertest::Image photo = rendertest::readPng(photoFile());
        ASSERT_EQ(photo.w, 1024);
        ASSERT_EQ(photo.h, 768);
        EXPECT_EQ(rendertest::countDifferent(photo, withoutPanels, 1), 0);
        EXPECT_GT(rendertest::countDifferent(photo, withPanels, 1), 1000) << "the panels show";
        EXPECT_EQ(javaCalls("SaveImageAndroidJNI", "true"), 1u);
        EXPECT_EQ(room->photoPath(), photoFile());
        director().reset();
    }
}

// The photo's background is transparent where the room leaves it empty:
// the PNG keeps its alpha.
TEST_F(PhotoTest, ThePhotoKeepsItsAlpha) {
    open(20);
    for (int k = 1; k <= room->roomFacts().pieceCount; ++k) room->piece(k)->setVisible(false);
    camera();
    finishSaves();
    const rendertest::Image photo = rendertest::readPng(photoFile());
    ASSERT_EQ(photo.w, 1024);
    EXPECT_EQ(photo.at(500, 400).a, 0);
}

// While the banner scaling squeezes the level toward the bottom, the photo
// shows the squeezed room: the strip left for the banner stays empty.
TEST_F(PhotoTest, ThePhotoShowsTheRoomAsTheBannerScalingSqueezesIt) {
    open(15);
    engine::KeyValueStore& store = engine::KeyValueStore::instance();
    store.setBool("viewScale", true);
    store.setBool("banner_pos_top", true);
    store.setFloat("scaleRate", 0.8f);
    tick();
    ASSERT_FLOAT_EQ(room->getScaleY(), 0.8f);
    camera();
    finishSaves();
    const rendertest::Image photo = rendertest::readPng(photoFile());
    ASSERT_EQ(photo.h, 768);
    EXPECT_EQ(photo.at(500, 20).a, 0) << "the banner's strip at the top";
    EXPECT_GT(photo.at(500, 700).a, 200) << "the backdrop, squeezed";
}

TEST_F(PhotoTest, TheJavaSideIsToldWhetherThePhotoWasWritten) {
    struct Case {
        const char* name;
        bool writable;
    };
    for (const Case& c : {Case{"a writable folder", true}, Case{"a folder that is gone", false}}) {
        SCOPED_TRACE(c.name);
        open(15);
        const std::string folder = engine::FileUtils::instance().getWritablePath();
        if (!c.writable) {
            engine::FileUtils::instance().setWritablePath(folder + "gone/");
            std::filesystem::remove_all(folder + "gone");
        }
        mark();
        camera();
        finishSaves();
        EXPECT_EQ(javaCalls("SaveImageAndroidJNI", c.writable ? "true" : "false"), 1u);
        EXPECT_EQ(javaCalls("SaveImageAndroidJNI"), 1u);
        EXPECT_EQ(room->photoPath(), c.writable ? photoFile() : std::string());
        engine::FileUtils::instance().setWritablePath(folder);
        director().reset();
    }
}

// Three taps in a row: three saves one after the other, three Java calls,
// one whole PNG.
TEST_F(PhotoTest, QuickTapsTakeAPhotoEachAndTheFileStaysWhole) {
    open(18);
    mark();
    camera();
    tick();
    camera();
    camera();
    finishSaves();
    const auto saved = since("file_saved");
    ASSERT_EQ(saved.size(), 3u);
    for (const std::string& line : saved) EXPECT_NE(line.find("\"ok\":true"), std::string::npos);
    EXPECT_EQ(javaCalls("SaveImageAndroidJNI", "true"), 3u);
    const rendertest::Image photo = rendertest::readPng(photoFile());
    EXPECT_EQ(photo.w, 1024);
    EXPECT_EQ(photo.h, 768);
}

// The photo empties the texture cache, yet every picture the room shows
// stays with its sprite; later pictures load again.
TEST_F(PhotoTest, TheCachePurgeKeepsWhatTheRoomShows) {
    open(17);
    std::vector<engine::Size> sizes;
    for (int k = 1; k <= room->roomFacts().pieceCount; ++k)
        sizes.push_back(room->piece(k)->getTexture()->getContentSize());
    camera();
    finishSaves();
    for (int k = 1; k <= room->roomFacts().pieceCount; ++k) {
        ASSERT_NE(room->piece(k)->getTexture(), nullptr);
        EXPECT_EQ(room->piece(k)->getTexture()->getContentSize(),
                  sizes[static_cast<std::size_t>(k - 1)]);
    }
    openCategory(1);
    applyItem(2);
    EXPECT_EQ(room->objectOf(1)->getPicture(), "RP_FirstR_full_1_2.png");
    EXPECT_GT(room->objectOf(1)->getContentSize().width, 0.f);
}

// The child leaves the level before the save is done: the step still runs
// once, on a level kept for it, and nothing is left behind.
TEST_F(PhotoTest, ASaveOutlivesItsLevel) {
    open(19);
    mark();
    camera();
    engine::Scene* next = engine::Scene::create();
    director().replaceScene(next);
    room = nullptr;
    tick(3);
    finishSaves();
    EXPECT_EQ(javaCalls("SaveImageAndroidJNI", "true"), 1u);
}

}  // namespace
