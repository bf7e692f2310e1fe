/*
 * Runs the steps that bracket a level's room: begin before it, addServices for the shared layers,
 * and finish after it to open the level to input. buildEmptyRoom chains the three for one table
 * entry. A failed creation returns false at once, so finish is not reached, while layers added
 * earlier stay children of the level.
 */
#include "levels/LevelSetup.h"

#include "app/JavaSide.h"
#include "engine/Director.h"
#include "panel/setting_penal.h"
#include "services/Hint.h"
#include "services/Particle.h"
#include "services/ViewScale.h"

namespace level {

void begin(engine::Layer& level) {
    javaside::storeRectads(false);
    level.listenKeys();
}

bool addServices(engine::Layer& level, const ServiceLayout& layout, LevelServices& out,
                 engine::Node* hintParent) {
    out.panel = setting_penal::create();
    if (out.panel == nullptr) return false;
    level.addChild(out.panel, layout.panelZ);

    out.particle = Particle::create();
    if (out.particle == nullptr) return false;
    level.addChild(out.particle, layout.particleZ);

    out.viewScale = ViewScale::create();
    if (out.viewScale == nullptr) return false;
    level.addChild(out.viewScale, layout.viewScaleZ);
    out.viewScale->scaleView(&level);

    return !layout.hasHint || addHints(hintParent != nullptr ? *hintParent : level, layout, out);
}

bool addHints(engine::Node& parent, const ServiceLayout& layout, LevelServices& out) {
    for (int i = 0; i < layout.hintCount; ++i) {
        Hint* hint = Hint::create();
        if (hint == nullptr) return false;
        parent.addChild(hint, layout.hintZ);
        // With several hints only the first is kept here; the others are held just as children of
        // parent. A hintCount of 0 leaves out.hint untouched and still succeeds.
        if (i == 0) out.hint = hint;
    }
    return true;
}

void finish(engine::Layer& level) {
    level.listenTouches();
    level.scheduleUpdate();
    TouchOn();
}

bool buildEmptyRoom(engine::Layer& level, int entry, LevelServices& out) {
    begin(level);
    const ServiceLayout& layout = serviceLayoutOf(entry);
    if (entry == kOutsideView) {
        ServiceLayout outer = layout;
        // Hints are switched off in the copy so addServices puts none on the level itself;
        // addHints below takes the unchanged layout and puts them in content.
        outer.hasHint = false;
        if (!addServices(level, outer, out)) return false;
        engine::Layer* content = engine::Layer::create();
        if (content == nullptr) return false;
        level.addChild(content);
        if (!addHints(*content, layout, out)) return false;
    } else if (!addServices(level, layout, out)) {
        return false;
    }
    finish(level);
    return true;
}

}  // namespace level
