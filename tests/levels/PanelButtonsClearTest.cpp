// The panel's buttons stand over every room. A tap on one of them also
// reaches the level below, so nothing the level takes a tap on may reach
// under a button: a room object there opens its task popup with the same
// tap that opens the quit overlay or the more-games page. The sizes of the
// pictures decide it (their tables in assets/), so a size that grows over a
// button fails here.
#include <gtest/gtest.h>

#include <string>
#include <utility>
#include <vector>

#include "FrameTestSupport.h"
#include "engine/Sprite.h"
#include "levels/decoration/DecorationRoom.h"
#include "levels/kit/TaskRoom.h"
#include "panel/setting_penal.h"

namespace {

using engine::Rect;
using engine::Vec2;

struct Button {
    const char* name;
    Rect box;  // in world space
};

Rect worldBox(const engine::Node* node) {
    const Rect box = node->getBoundingBox();
    const Vec2 a = node->getParent()->convertToWorldSpace(box.origin);
    const Vec2 b = node->getParent()->convertToWorldSpace({box.maxX(), box.maxY()});
    return Rect(a.x, a.y, b.x - a.x, b.y - a.y);
}

class PanelButtonsClear : public frametest::GameAssetsTest {
protected:
    // Level n running as its room class, and the panel buttons it shows
    // (the photo button only in the decoration levels): `shown` of them.
    template <class Room>
    Room* start(int level, std::size_t shown, std::vector<Button>& buttons) {
        runLevel(level);
        Room* room = top<Room>();
        if (room == nullptr || room->panel == nullptr) {
            ADD_FAILURE() << "level " << level << " has no room of its kind or no panel";
            return nullptr;
        }
        const setting_penal& panel = *room->panel;
        const std::pair<const char*, engine::Sprite*> all[] = {
            {"quit", panel.quitButton()},
            {"more games", panel.moreGamesButton()},
            {"photo", panel.photoButton()}};
        buttons.clear();
        for (const auto& [name, sprite] : all)
            if (sprite != nullptr && sprite->isVisible() && sprite->getScaleX() != 0)
                buttons.push_back({name, worldBox(sprite)});
        EXPECT_EQ(buttons.size(), shown);
        return room;
    }
};

// Every point of every button's box, one unit apart, edges included: no
// task of a repair or cleaning room takes it as a tap on its objects.
TEST_F(PanelButtonsClear, NoRoomObjectOfARepairOrCleaningRoomReachesUnderAButton) {
    for (int level = 3; level <= 14; ++level) {
        SCOPED_TRACE("level " + std::to_string(level));
        std::vector<Button> buttons;
        auto* room = start<levelkit::TaskRoom>(level, 2, buttons);
        if (room == nullptr) continue;
        for (const Button& button : buttons) {
            for (int n = 1; n <= room->taskCount(); ++n) {
                const levelkit::Task* task = room->task(n);
                int hits = 0;
                Vec2 first;
                for (float x = button.box.minX(); x <= button.box.maxX(); ++x) {
                    for (float y = button.box.minY(); y <= button.box.maxY(); ++y) {
                        if (!task->roomHit(room->convertToNodeSpace({x, y}))) continue;
                        if (hits++ == 0) first = {x, y};
                    }
                }
                EXPECT_EQ(hits, 0)
                    << "task " << n << " takes " << hits << " points of the " << button.name
                    << " button, the first at " << first.x << "," << first.y;
            }
        }
        director().reset();
    }
}

// The decoration rooms take taps on their panels' arrows, close button and
// slots: in both panel states none of them reaches under a button.
TEST_F(PanelButtonsClear, NoPanelControlOfADecorationRoomReachesUnderAButton) {
    struct State {
        const char* name;
        Vec2 categories, items;  // where the two panel layers stand
    };
    const State states[] = {{"choosing a category", {0, 20}, {1100, 20}},
                            {"choosing an item", {-200, 20}, {900, 20}}};
    for (int level = 15; level <= 20; ++level) {
        SCOPED_TRACE("level " + std::to_string(level));
        std::vector<Button> buttons;
        auto* room = start<decoration::DecorationRoom>(level, 3, buttons);
        if (room == nullptr) continue;
        std::vector<const engine::Sprite*> controls = {room->categoryDown(), room->categoryUp(),
                                                       room->closeButton(), room->itemDown(),
                                                       room->itemUp()};
        for (int k = 1; k <= room->roomFacts().categoryCount; ++k) {
            controls.push_back(room->categoryThumb(k));
            controls.push_back(room->categoryFrame(k));
        }
        for (int k = 1; k <= room->roomFacts().itemSlots; ++k) {
            controls.push_back(room->itemThumb(k));
            controls.push_back(room->itemFrame(k));
        }
        for (const State& state : states) {
            room->categoryPanel()->stopAllActions();
            room->categoryPanel()->setPosition(state.categories);
            room->itemPanel()->setPosition(state.items);
            for (const engine::Sprite* control : controls) {
                if (control->getScaleX() == 0 || !control->isVisible()) continue;
                const Rect box = worldBox(control);
                for (const Button& button : buttons)
                    EXPECT_FALSE(box.intersectsRect(button.box))
                        << state.name << ": " << control->getPicture() << " at " << box.minX()
                        << "," << box.minY() << ", " << box.size.width << " x " << box.size.height
                        << ", reaches under the " << button.name << " button";
            }
        }
        director().reset();
    }
}

}  // namespace
