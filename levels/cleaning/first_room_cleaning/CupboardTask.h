// Level 11, the cupboard: five books from the floor onto their own places
// on the shelf.
#pragma once

#include "levels/cleaning/first_room_cleaning/CleaningTask.h"
#include "levels/kit/Basics.h"

namespace first_room_cleaning {

class CupboardTask : public CleaningTask {
public:
    static constexpr int kBooks = 5;

    explicit CupboardTask(Sprite* cupboard) { setRoomObjects({cupboard}); }

private:
    bool build() override;
    // The cupboard's done picture stands elsewhere in the room.
    void completed() override;
    void place(int i);

    levelkit::Slots<Sprite*, kBooks> books;
    levelkit::Slots<Sprite*, kBooks> shelfBooks;
    levelkit::Slots<Sprite*, kBooks> arrows;
    levelkit::Slots<bool, kBooks> placed;
    int placedBooks = 0;
};

}  // namespace first_room_cleaning
