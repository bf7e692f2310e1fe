/*
 * Builds a drag puzzle in which each book exists twice: a loose copy on the floor and a hidden
 * copy at its place on the shelf. A drop on the matching place goes through place(), which swaps
 * one copy for the other and counts it; the fifth ends the task.
 */
#include "levels/cleaning/first_room_cleaning/CupboardTask.h"

#include <vector>

#include "engine/Act.h"
#include "levels/kit/Level.h"

namespace first_room_cleaning {
namespace {

using engine::Vec2;

struct BookRow {
    Vec2 floor, shelf;
};
constexpr BookRow kBookRows[CupboardTask::kBooks] = {{{956, 160}, {766, 530}},
                                                     {{920, 160}, {729, 530}},
                                                     {{279, 71}, {763, 340}},
                                                     {{404, 198}, {729, 337}},
                                                     {{152, 81}, {714, 200}}};
constexpr int kOutline = 150;
constexpr auto kEnd = levelkit::TaskEnd::beforeShrink(3.f).burst(0.3f).stopSound(0.3f);

}  // namespace

bool CupboardTask::build() {
    setOpening({"Arrange the books in bookshelf.mp3", 2.f, "drag and drop the books.mp3"});
    setDonePicture("FRRepair_MiscObj2.png");
    add("FRCCupboardPop_BG.png", {512, 384});
    std::vector<engine::Node*> pieces;
    std::vector<engine::Node*> places;
    for (int i = 1; i <= kBooks; ++i) {
        const std::string picture = engine::format("FRCCupboardPop_Book%d.png", i);
        books[i] = add(picture, kBookRows[i - 1].floor);
        shelfBooks[i] = add(picture, kBookRows[i - 1].shelf);
        shelfBooks[i]->setOpacity(0);
        // The drag callbacks use their number directly as an index into the Slots, so both lists
        // must be filled in the same order as books and shelfBooks.
        pieces.push_back(books[i]);
        places.push_back(shelfBooks[i]);
    }
    for (int i = 1; i <= kBooks; ++i)
        arrows[i] = addHintArrow(kBookRows[i - 1].floor, {0, 100}, {0, 80});
    // Each book fits only its own place; a book on its way to its place
    // (or placed) is not taken again, so it counts once.
    drag(0, pieces)
        .keepHint()
        .when([this](int i) { return !placed[i]; })
        .picked([this](int i) {
            // The place shows as a faint outline while its book is held; a miss takes it back to 0
            // and a hit raises it to full in place().
            shelfBooks[i]->setOpacity(kOutline);
            arrows[i]->setVisible(false);
        })
        .onto(places, [](int book, int place) { return book == place; })
        .hit([this](int i, int) { place(i); })
        .missed([this](int i) { shelfBooks[i]->setOpacity(0); })
        .missedWhenBack([this](int) { arrows[held.index()]->setVisible(true); });
    return true;
}

void CupboardTask::completed() {
    roomObject()->setPosition(pt(900, 443));
}

void CupboardTask::place(int i) {
    placed[i] = true;
    ++placedBooks;
    level().putSoundLater(0.3f);
    // The loose book shrinks to nothing at the moment the shelf copy turns opaque, 0.3 s on, so
    // the swap looks like one book arriving.
    books[i]->runAction(
        act::seq(act::moveTo(0.3f, shelfBooks[i]->getPosition()), act::scaleTo(0.f, 0.f)));
    shelfBooks[i]->runAction(act::seq(act::wait(0.3f), act::fadeIn(0.f)));
    if (placedBooks == kBooks) end(kEnd);
}

}  // namespace first_room_cleaning
