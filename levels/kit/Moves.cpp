/*
 * Each kind of move becomes one action sequence on the node itself, so a call returns at once and
 * the steps play out over later frames. Optional waits and callbacks are appended only when asked
 * for. Only the glide gets a tag here, which is how stopGlide finds it; the other moves run on
 * beside it.
 */
#include "levels/kit/Moves.h"

#include <vector>

#include "engine/Act.h"
#include "levels/kit/Basics.h"

namespace levelkit {
namespace {

constexpr int kGlideTag = 0x6c1de;  // the action tag of a piece's glide

}  // namespace

void glide(engine::Node* piece, engine::Vec2 to, float seconds, float wait,
           std::function<void()> then) {
    // Must come before the new sequence starts: both carry the same tag, so stopping afterwards
    // could end the new glide.
    stopGlide(piece);
    std::vector<engine::FiniteTimeAction*> steps;
    if (wait > 0.f) steps.push_back(act::wait(wait));
    steps.push_back(act::moveTo(seconds, to));
    if (then) steps.push_back(act::call(std::move(then)));
    // The tag sits on the whole sequence, so stopping it also drops a wait not yet over and the
    // callback.
    piece->runAction(act::seq(std::move(steps)))->setTag(kGlideTag);
}

void stopGlide(engine::Node* piece) {
    piece->stopActionByTag(kGlideTag);
}

void sendBack(engine::Node* piece, engine::Vec2 to, float seconds, std::function<void()> then) {
    glide(piece, to, seconds, 0.f, std::move(then));
}

void throwOutAndBack(engine::Node* piece, const ThrowOut& t, std::function<void()> swap,
                     std::function<void()> then) {
    // Read once, at the call: from y 400 the default drop leads to y 250, and the piece then
    // leaves along that height.
    const engine::Vec2 at = piece->getPosition();
    std::vector<engine::FiniteTimeAction*> moves{act::moveTo(t.dropSeconds, {at.x, at.y - t.drop}),
                                                 act::moveTo(t.leave, {t.awayX, at.y - t.drop})};
    if (swap) moves.push_back(act::call(std::move(swap)));
    moves.push_back(act::wait(t.wait));
    moves.push_back(act::place(t.entry));
    moves.push_back(act::moveTo(t.comeBack, t.rest));
    if (then) moves.push_back(act::call(std::move(then)));
    piece->runAction(act::seq(std::move(moves)));
}

void plateTrip(engine::Node* plate, engine::Vec2 home, const PlateTrip& trip,
               std::function<void()> then) {
    // The way out is counted from `home`, not from where the plate stands: home x 500 with the
    // default `away` gives 1100.
    std::vector<engine::FiniteTimeAction*> moves{
        act::wait(trip.delay), act::moveTo(trip.seconds, home + engine::Vec2(trip.away, 0)),
        act::wait(trip.pause), act::moveTo(trip.seconds, home)};
    if (then) moves.push_back(act::call(std::move(then)));
    plate->runAction(act::seq(std::move(moves)));
}

void bob(engine::Node* node, engine::Vec2 first, engine::Vec2 second) {
    const engine::Vec2 at = node->getPosition();
    node->runAction(act::forever(act::moveTo(0.5f, at + first), act::moveTo(0.5f, at + second)));
}

void pulse(engine::Node* node, float half, engine::Vec2 first, engine::Vec2 second) {
    node->runAction(
        act::forever(act::scaleTo(half, first.x, first.y), act::scaleTo(half, second.x, second.y)));
}

void vanish(engine::Node* node, float seconds, std::optional<float> after,
            std::function<void()> then) {
    std::vector<engine::FiniteTimeAction*> steps;
    if (after) steps.push_back(act::wait(*after));
    steps.push_back(act::fadeOut(seconds));
    // Scale 0 is what isSpent looks for, so from here on passesPick refuses the piece.
    steps.push_back(act::scaleTo(0.f, 0.f));
    if (then) steps.push_back(act::call(std::move(then)));
    node->runAction(act::seq(std::move(steps)));
}

void playLater(engine::Node* on, float delay, std::string file) {
    // The closure owns the file name, because the call returns long before the delay is over.
    on->runAction(act::seq(act::wait(delay),
                           act::call([file = std::move(file)] { levelkit::playOnce(file); })));
}

}  // namespace levelkit
