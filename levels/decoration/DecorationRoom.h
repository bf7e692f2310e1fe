// The frame of the six decoration levels (15 to 20).
//
// The room stands with its decoratable objects; a category panel slides in
// from the left with one thumbnail per category, four to a page. A category
// tap swaps it for an item panel from the right with that category's items
// (again four to a page); an item tap puts the item's picture on the
// category's room object with a sparkle and, for most categories, a short
// horizontal stretch. Items can be applied again and again. Once every
// category has had an item, the touch end tells the in-level panel that the
// level is complete (once); the child stays in the room, takes photos with
// the panel's camera button and leaves through the panel.
//
// The levels differ only in data: a level is a thin class whose RoomFacts
// give its room pieces, its category table and its few departures.
//
//   class GarageDecoration
//       : public levelkit::LevelScene<GarageDecoration, 20, decoration::DecorationRoom> {
//   public:
//       GarageDecoration() = default;
//   private:
//       const decoration::RoomFacts& facts() const override;
//   };
//
// Taps: every touch began runs five tests in this order, each on the state
// the ones before left (they do not stop at the first hit): the category
// down arrow; the category up arrow, else the close button; the item down
// arrow, else the item up arrow; the category thumbnails; the item
// thumbnails. Arrows and the close button need opacity 255, thumbnails
// (or their frames) need to be on the shown page, and all of them need the
// lock node idle: every category and item tap runs a 0.3 s delay on it.
#pragma once

#include <string>

#include "levels/kit/Basics.h"
#include "levels/kit/LevelScene.h"
#include "panel/PhotoTaker.h"

namespace decoration {

// A room picture: where it stands and its z-order in the level.
struct RoomPiece {
    const char* picture;
    engine::Vec2 spot;
    int z;
};

// No stretch pulse: the category's object only sparkles.
constexpr float kNoStretch = 0.f;

// One decoration category: its room object (a 1-based row of the room's
// pieces), its item count, the name pattern of its full pictures ("%d_%d":
// category, item) and its stretch factor.
struct Category {
    int piece;
    int items;
    const char* fullPattern;
    float stretch;
    // The pulse starts before the burst is asked for (the garden's gate).
    bool pulseFirst = false;
};

// What the touch end writes to the debug log before the completion test.
enum class TouchLog { None, PosHint, Point };

struct RoomFacts {
    const RoomPiece* pieces;
    int pieceCount;
    const Category* categories;
    int categoryCount;  // N
    const char* thumbPattern;
    int itemSlots;   // M
    int firstItems;  // c0: the category whose thumbnails the item panel is built with
    int lockPiece;   // the room piece whose actions hold input
    int panelZ = 0;  // z-order of both panel layers
    bool silentCategoryTap = false;
    bool closeIgnoresLock = false;
    // Both item arrows dimmed and hidden for a category that fits one page.
    bool hidesArrowsOfOnePage = false;
    int firstSelection = 0;  // selectedCategory and selectedItem at the start
    TouchLog touchLog = TouchLog::None;
};

template <std::size_t P, std::size_t C>
constexpr RoomFacts roomFacts(const RoomPiece (&pieces)[P], const Category (&categories)[C],
                              const char* thumbPattern, int itemSlots, int firstItems,
                              int lockPiece) {
    return RoomFacts{pieces,       static_cast<int>(P), categories, static_cast<int>(C),
                     thumbPattern, itemSlots,           firstItems, lockPiece};
}

constexpr int kMaxCategories = 9;
constexpr int kMaxItems = 8;
constexpr int kMaxPieces = 12;
constexpr int kPageSlots = 4;

class DecorationRoom : public levelkit::Level, public PhotoTaker {
public:
    // --- the room's own calls --------------------------------------------
    void PanelIconClick();
    void SubPIconClick();
    void checkComplete();
    void EntrySound() {}
    // The camera button: a 1024 x 768 photo of the room without the panels,
    // saved as "Brastovelline.png" in the writable folder; the Java side is
    // told once the file is written (true) or could not be (false).
    void capturePhotoToSave() override;
    void SaveImageAndroidJNI(bool saved);

    // --- read access for tests ----------------------------------------------
    const RoomFacts& roomFacts() const { return facts(); }
    int categoryPage() const { return categoryPage_; }
    int itemPage() const { return itemPage_; }
    int itemCount() const { return itemCount_; }
    int selectedCategory() const { return selectedCategory_; }
    int selectedItem() const { return selectedItem_; }
    bool categoryUsed(int c) const { return used_.holds(c) && used_[c]; }
    int usedCount() const { return usedCount_; }
    bool levelDone() const { return levelDone_; }
    const std::string& photoPath() const { return photoPath_; }
    engine::Layer* categoryPanel() const { return categoryLayer; }
    engine::Layer* itemPanel() const { return itemLayer; }
    Sprite* categoryThumb(int k) const {
        return categoryThumbs.holds(k) ? categoryThumbs[k] : nullptr;
    }
    Sprite* categoryFrame(int k) const {
        return categoryFrames.holds(k) ? categoryFrames[k] : nullptr;
    }
    Sprite* itemThumb(int k) const { return itemThumbs.holds(k) ? itemThumbs[k] : nullptr; }
    Sprite* itemFrame(int k) const { return itemFrames.holds(k) ? itemFrames[k] : nullptr; }
    Sprite* categoryDown() const { return categoryDownArrow; }
    Sprite* categoryUp() const { return categoryUpArrow; }
    Sprite* itemDown() const { return itemDownArrow; }
    Sprite* itemUp() const { return itemUpArrow; }
    Sprite* closeButton() const { return closeBtn; }
    Sprite* piece(int k) const { return pieces.holds(k) ? pieces[k] : nullptr; }
    Sprite* objectOf(int category) const;
    Sprite* lockNode() const { return piece(facts().lockPiece); }

protected:
    explicit DecorationRoom(int number) : Level(number) {}
    virtual const RoomFacts& facts() const = 0;

private:
    bool buildRoom() override;
    void touchBegan(Vec2 p) override;
    void touchEnded(Vec2 p) override;
    // The touch end writes its log line and runs the completion test even
    // under the intro popup or the quit overlay; taps there do nothing.
    bool takesTouchEndUnderModal() const override { return true; }

    void buildCategoryPanel();
    void buildItemPanel();
    bool locked() const;
    // Arrows and the close button: the point in their box, opacity 255.
    static bool armed(const Sprite* button, Vec2 p);
    // A thumbnail or its frame on the shown page holds the point.
    static bool slotHit(const Sprite* thumb, const Sprite* frame, Vec2 p);

    void categoryPageDown();
    void categoryPageUp();
    void showCategoryPage();
    void itemPageDown();
    void itemPageUp();
    void showItemPage();
    void closeItems();
    void chooseCategory(int c);
    void chooseItem(int i);
    void slidePanels(float delay, Vec2 categoryTo, Vec2 itemTo);
    void slide(engine::Layer* panel, float delay, Vec2 to);
    void tapPulse(Sprite* node);
    std::string thumbName(int category, int item) const;

    void onPhotoSaved(bool written, const std::string& fullPath);

    levelkit::Slots<Sprite*, kMaxPieces> pieces;

    engine::Layer* categoryLayer = nullptr;
    Sprite* categoryBg = nullptr;
    Sprite* categoryDownArrow = nullptr;
    Sprite* categoryUpArrow = nullptr;
    levelkit::Slots<Sprite*, kMaxCategories> categoryFrames;
    levelkit::Slots<Sprite*, kMaxCategories> categoryThumbs;

    engine::Layer* itemLayer = nullptr;
    Sprite* itemBg = nullptr;
    Sprite* itemDownArrow = nullptr;
    Sprite* itemUpArrow = nullptr;
    Sprite* closeBtn = nullptr;
    levelkit::Slots<Sprite*, kMaxItems> itemFrames;
    levelkit::Slots<Sprite*, kMaxItems> itemThumbs;

    int categoryPage_ = 0;
    int itemPage_ = 0;
    int itemCount_ = 0;
    int selectedCategory_ = 0;
    int selectedItem_ = 0;
    levelkit::Slots<bool, kMaxCategories> used_;
    int usedCount_ = 0;
    bool levelDone_ = false;
    std::string photoPath_;
};

}  // namespace decoration
