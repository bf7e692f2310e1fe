/*
 * Moves the outside scene from storey to storey and decides what a touch means. Starting a storey
 * resets its progress in the shared OuterHouse, scrolls the content to it and brings the tool
 * panel in. A touch goes to the window panel if that stands in, else to the tool panel, else to
 * the tool already taken; the Tools member then carries the drag on.
 */
#include "levels/construction/BuildingOuterView.h"

#include "engine/Act.h"
#include "levels/construction/HousePanels.h"
#include "levels/construction/building_outer_view/OuterHouseBuild.h"
#include "levels/kit/Marks.h"
#include "levels/kit/Picking.h"
#include "services/Hint.h"

using building_outer_view::OuterHouse;
using engine::Vec2;

namespace {

constexpr const char* kEntryVoice = "let us start making the doors and windows.mp3";
constexpr float kEntryVoiceDelay = 0.5f;
constexpr const char* kPaintVoice = "paint the walls.mp3";
constexpr const char* kCeilingVoice = "build the ceiling.mp3";
constexpr float kCeilingVoiceDelay = 1.5f;

constexpr float kScrollWait = 0.5f;
constexpr float kScrollTime = 1.f;
constexpr float kPanelEntryDelay = 1.5f;

}  // namespace

// Creates house.content here because the hint layer needs it as its parent; showNextStorey scrolls
// this same node, so hints move with the house.
engine::Node* BuildingOuterView::hintParent() {
    house.content = engine::Layer::create();
    if (house.content == nullptr) return nullptr;
    addChild(house.content);
    return house.content;
}

bool BuildingOuterView::buildRoom() {
    house.storey = 1;
    house.nextTool = 1;
    // showNextStorey uses the content, the panel tools and the window pieces, so it may run only
    // after the house has been built.
    if (!building_outer_view::buildOuterHouse(*this, house)) return false;
    scheduleOnce(&BuildingOuterView::EntrySound, kEntryVoiceDelay);
    showNextStorey(house.storey);
    return true;
}

void BuildingOuterView::EntrySound() {
    levelkit::playOnce(kEntryVoice);
}

void BuildingOuterView::showNextStorey(int storey) {
    OuterHouse& h = house;
    // A storey without a scroll position leaves everything as it is, so this check must stay ahead
    // of the resets.
    if (!h.scrollPositions.holds(storey)) return;
    h.cutPoint = 0;
    h.cutRow = 0;
    h.placedWindows = 0;
    h.nextTool = 1;
    h.selectedTool = 0;
    // The hint comes when the scroll ends, 0.5 + 1 = 1.5 s from now, which is also when the panel
    // starts to slide in. It reads nextTool at that moment, not now.
    h.content->runAction(act::seq(act::wait(kScrollWait),
                                  act::moveTo(kScrollTime, h.scrollPositions[storey]),
                                  act::call([this] { showToolHint(house.nextTool); })));
    scheduleOnce(&BuildingOuterView::entryToolPanel, kPanelEntryDelay);
    if (storey == 3) later(kCeilingVoiceDelay, [] { levelkit::playOnce(kCeilingVoice); });
    // Opacity is also the mark that canPick tests, so a dimmed tool is not picked. The wood sheet
    // is lit last, so that the loop cannot dim it.
    for (int j = 1; j <= building_outer_view::kRoof; ++j)
        h.panelTools[j]->setOpacity(levelkit::kTranslucent);
    h.panelTools[building_outer_view::kWoodSheet]->setOpacity(levelkit::kAvailable);
    // touchBegan skips invisible pieces. A storey without a row in windowPieces ends up with none
    // shown.
    for (auto& pieces : h.windowPieces)
        for (engine::Sprite* piece : pieces)
            if (piece != nullptr) piece->setVisible(false);
    if (h.windowPieces.holds(storey))
        for (engine::Sprite* piece : h.windowPieces[storey])
            if (piece != nullptr) piece->setVisible(true);
}

void BuildingOuterView::nextStoreyLater() {
    ++house.storey;
    showNextStorey(house.storey);
}

void BuildingOuterView::showToolHint(int tool) {
    if (!house.panelTools.holds(tool)) return;
    house::pulseTool(house.panelTools[tool], sx, sy);
    if (house.nextTool == building_outer_view::kBrush) levelkit::playOnce(kPaintVoice);
}

void BuildingOuterView::entryToolPanel() {
    house.toolPanelSlide.slideIn();
}

void BuildingOuterView::exitToolPanel() {
    house.toolPanelSlide.slideOut();
}

void BuildingOuterView::entryWindowPanel() {
    house.windowPanelSlide.slideIn();
}

void BuildingOuterView::exitWindowPanel() {
    house.windowPanelSlide.slideOut();
}

void BuildingOuterView::later(float delay, std::function<void()> step) {
    house.backgrounds[1]->runAction(act::seq(act::wait(delay), act::call(std::move(step))));
}

// Goes through world space, so the current scroll of the content is taken into account.
Vec2 BuildingOuterView::inContent(Vec2 levelPoint) const {
    return house.content->convertToNodeSpace(convertToWorldSpace(levelPoint));
}

void BuildingOuterView::touchBegan(Vec2 p) {
    OuterHouse& h = house;
    // While the window panel stands in, a touch that hits no piece ends here and reaches nothing
    // else.
    if (h.windowPanelSlide.standsIn()) {
        if (!h.windowStorey()) return;
        for (int i = 1; i <= h.windowCounts[h.storey]; ++i) {
            engine::Sprite* piece = h.windowPieces[h.storey][i];
            if (!piece->isVisible() || !levelkit::canPick(piece, p, {levelkit::kAvailable, true}))
                continue;
            tapSound();
            h.dragStart = piece->getPosition();
            h.selectedPiece = i;
            h.windows[h.storey][i]->setVisible(true);
            h.windows[h.storey][i]->setOpacity(levelkit::kTranslucent);
            h.isDragging = true;
            return;
        }
        return;
    }
    if (h.toolPanelSlide.standsIn()) {
        if (!h.panelTools.holds(h.nextTool)) return;
        const int j = h.nextTool;
        engine::Sprite* tool = h.panelTools[j];
        if (!levelkit::canPick(tool, p, {levelkit::kAvailable, false})) return;
        // The pulse may be stopped at any size between 80 % and full, so the full scale is set
        // again.
        tool->stopAllActions();
        tool->setScale(sx, sy);
        h.selectedTool = j;
        tapSound();
        tools.picked(j, p);
        return;
    }
    // A tool already taken is tested at the content point, a tool in the panel at the level point
    // p.
    const Vec2 c = inContent(p);
    engine::Sprite* picked = tools.dragged(h.selectedTool);
    if (picked == nullptr || !levelkit::canPick(picked, c, {levelkit::kAnyMark, true})) return;
    tapSound();
    hint->HideHandHint();
    h.dragStart = picked->getPosition();
    h.isDragging = true;
}

void BuildingOuterView::touchMoved(Vec2 p) {
    if (!house.isDragging) return;
    tools.drag(p, inContent(p));
}

void BuildingOuterView::touchEnded(Vec2) {
    if (!house.isDragging) return;
    house.isDragging = false;
    tools.missed();
}
