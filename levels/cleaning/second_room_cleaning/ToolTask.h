// What the six popups of level 12 share beyond the kit: their tools stand
// on one tool line (the tool that is due is number step + 1; the others
// wait 500 units beyond the right edge or are parked), and each popup says
// once how its due tool is picked and what a release shows again (its
// protocol); a move of the held tool is the popup's own (toolMoved), most
// often a row of what each tool works on (ToolWork).
#pragma once

#include <cstddef>

#include "levels/kit/Basics.h"
#include "levels/kit/Level.h"
#include "levels/kit/RubGroup.h"
#include "levels/kit/Task.h"
#include "levels/kit/ToolLine.h"
#include "levels/kit/WorkSound.h"

namespace second_room_cleaning {

// What a move of one tool of popup T does: its work sound plays (if it has
// one), it rubs its group (if it has one), and `worked` runs with the
// tool's box, once the group is clean or, without a group, at every move.
template <class T>
struct ToolWork {
    const levelkit::WorkSoundRow* sound;
    levelkit::RubGroup T::*rubs;
    void (T::*worked)(const engine::Rect& box);
};

class ToolTask : public levelkit::Task {
public:
    // The start delay of the hand hint that shows the next tool, where the
    // steps give none: the level's usual 0.5 s.
    static constexpr float kNextHintDelay = 0.5f;

protected:
    // How a popup's tools are picked and what a release shows again.
    struct Protocol {
        bool pickNeedsIdle;  // the tool must run no action
        bool hidesHandHint;  // a pick hides the hand hint
        float hintDelay;     // of the hand hint after a release; below 0: none
        engine::Node* hintTarget = nullptr;
        int hintTool = 0;  // the one tool whose release brings it back; 0: every tool
    };

    // Adds tool n (1-based) to the line, with the step rule that picks it:
    // a move runs toolMoved(n), a release short of the step's end stops the
    // work sound and then runs toolReleased(n). Null if it cannot be made.
    Sprite* addTool(int n, const levelkit::ToolRow& row);
    void setProtocol(const Protocol& protocol) { protocol_ = protocol; }

    // What a move of the held tool n does, once it stands at the finger.
    virtual void toolMoved(int n) = 0;
    // After a release before the tool's step has ended (the tool is on
    // its way back): the hand hint, as the protocol says.
    virtual void toolReleased(int n);
    // Where tool n rests, as the start of a hand hint.
    levelkit::HandPoint atRest(int n) const { return levelkit::HandPoint::onPiece(tools.rest(n)); }
    // A move of tool n as row n of `rows` (one row a tool, in line order)
    // says; T is the popup.
    template <class T, std::size_t N>
    void work(const ToolWork<T> (&rows)[N], int n) {
        T& popup = static_cast<T&>(*this);
        const ToolWork<T>& row = rows[n - 1];
        const engine::Rect box = tools.tool(n)->getBoundingBox();
        if (row.sound != nullptr) level().playWorkSound(*row.sound);
        if (row.rubs != nullptr && !(popup.*row.rubs).rub(box)) return;
        (popup.*row.worked)(box);
    }

    levelkit::ToolLine tools;

private:
    Protocol protocol_{true, true, 0.5f};
};

}  // namespace second_room_cleaning
