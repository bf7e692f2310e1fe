/*
 * Gives the popups a common start and end, each of which takes effect once: opened_ guards open()
 * and hasEnded() guards finish().
 */
#include "levels/cleaning/store_room_cleaning/StoreTask.h"

#include <string>

#include "engine/Act.h"
#include "levels/kit/Level.h"
#include "services/Hint.h"

namespace store_room_cleaning {
namespace {

constexpr float kOpening = 1.f;    // the scale-up, and the first voice after the tap
constexpr float kFirstStep = 1.f;  // after the tap
constexpr float kShrink = 0.5f;

}  // namespace

StoreTask::StoreTask(Frame& frame, const Opening& opening, Sprite* roomObject)
    : frame_(frame), voices_(opening) {
    setRoomObjects({roomObject});
}

float StoreTask::openScale() const {
    return level().board().mean();
}

void StoreTask::open() {
    if (opened_) return;
    opened_ = true;
    frame_.currentPopup = number();
    setOpening({nullptr, 0.f, nullptr, kOpening, openScale(), levelkit::Ease::BackOut});
    runAction(act::backOut(act::scaleTo(kOpening, openScale())));
    // The text is copied so that the delayed call owns it. The first voice must not be null, while
    // the second may be.
    const std::string first = voices_.voice;
    std::vector<engine::FiniteTimeAction*> voices{
        act::wait(kOpening), act::call([first] { levelkit::playOnce(first); })};
    if (voices_.secondVoice != nullptr) {
        const std::string second = voices_.secondVoice;
        // Waits add up in the sequence: with 2 s here, the second voice starts 3 s after the tap.
        voices.push_back(act::wait(voices_.secondVoiceAfter));
        voices.push_back(act::call([second] { levelkit::playOnce(second); }));
    }
    // Run on the background, not the popup, so a voice still to come doesn't keep isIdle() false.
    frame_.background->runAction(act::seq(std::move(voices)));
    runAction(act::seq(act::wait(kFirstStep), act::call([this] { firstStep(); })));
}

void StoreTask::finish(float closeAfter, const std::function<void()>& roomChange) {
    if (hasEnded()) return;
    if (frame_.currentPopup == number()) frame_.currentPopup = kRoomView;
    if (roomChange) roomChange();
    end(levelkit::TaskEnd::afterClose(closeAfter, kShrink));
}

void StoreTask::completed() {
    if (frame_.showRoomArrows) frame_.showRoomArrows();
}

}  // namespace store_room_cleaning
