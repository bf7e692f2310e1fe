// The moves pieces make between steps, shared by the levels: a glide that
// a pick or a new glide takes over, the return after a missed drop, the
// snap into a slot, the throw-out and come-back of a broken part, the
// plate's trip off the board and back, the bob of an arrow and the pulse
// of a tool whose turn it is, the vanish of a spent piece; and a sound
// played later by a node.
#pragma once

#include <functional>
#include <optional>
#include <string>

#include "engine/Node.h"
#include "engine/Types.h"

namespace levelkit {

// A glide: after `wait`, the piece slides to `to` in `seconds`, then
// `then` runs. It is the move of the piece that others take over, so that
// moves never add up: a new glide of the piece replaces the one still
// running, and a pick (HeldItem::pick) stops it where the piece is. A glide
// taken over never arrives and its `then` does not run; the piece's other
// actions run on.
void glide(engine::Node* piece, engine::Vec2 to, float seconds, float wait = 0.f,
           std::function<void()> then = {});
// Stops the piece's glide, if one runs.
void stopGlide(engine::Node* piece);

// A missed drop: the piece glides back to `to` in `seconds`, then `then`
// runs, if given.
void sendBack(engine::Node* piece, engine::Vec2 to, float seconds, std::function<void()> then = {});

// Throw out and come back: the piece drops by `drop` (unscaled), leaves off
// the board to x = `awayX` in `leave` seconds, waits, is placed at `entry`
// and slides to `rest`; `swap` runs while it is away (the new part's
// picture), `then` once it rests.
struct ThrowOut {
    float drop = 150.f;
    float dropSeconds = 0.5f;
    float awayX = 1200.f;
    float leave = 1.f;
    float wait = 0.2f;
    engine::Vec2 entry;
    engine::Vec2 rest;
    float comeBack = 0.5f;
};
void throwOutAndBack(engine::Node* piece, const ThrowOut& t, std::function<void()> swap,
                     std::function<void()> then = {});

// The plate's trip: after `delay` it leaves by `away` to the right in
// `seconds`, waits `pause`, comes back to `home` in `seconds`, then `then`
// runs.
struct PlateTrip {
    float delay = 0.3f;
    float away = 600.f;
    float seconds = 0.5f;
    float pause = 0.5f;
};
void plateTrip(engine::Node* plate, engine::Vec2 home, const PlateTrip& trip,
               std::function<void()> then = {});

// For ever, from where the node stands now: to `first` from there in 0.5 s,
// then to `second` from there in 0.5 s (unscaled offsets; an arrow's bob is
// `first` alone, and it comes back to where it stood).
void bob(engine::Node* node, engine::Vec2 first, engine::Vec2 second = {});

// For ever: the node scales to (first.x, first.y) in `half` s, then to
// (second.x, second.y) in `half` s.
void pulse(engine::Node* node, float half, engine::Vec2 first, engine::Vec2 second);

// A spent piece vanishes: after `after`, when given, it fades out in
// `seconds` and is then set to scale 0; `then` runs after that, if given.
// One sequence of these steps alone: a wait of 0 is still a step of its
// own, so `after` is left out rather than 0 when there is no wait.
void vanish(engine::Node* node, float seconds, std::optional<float> after = {},
            std::function<void()> then = {});

// `file` is played once `delay` s from now, by a wait on `on` (a node whose
// running actions a lock tests is held meanwhile: InputLock.h).
void playLater(engine::Node* on, float delay, std::string file);

}  // namespace levelkit
