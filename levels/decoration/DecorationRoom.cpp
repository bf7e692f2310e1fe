/*
 * Runs a decoration room from its RoomFacts: buildRoom places the room pieces and two panels
 * parked at the sides, touchBegan turns taps into page turns and choices, and touchEnded tests for
 * completion. A category choice refills the item panel through PanelIconClick; an item choice
 * repaints the category's object through SubPIconClick and marks the category used. Both read the
 * selection from the fields, so a chooser sets its field before it makes the call. The nodes carry
 * part of the state: opacity 255 means an arrow is live, scale 0 means a slot is hidden, and an
 * action on the lock node holds input.
 */
#include "levels/decoration/DecorationRoom.h"

#include <algorithm>
#include <cstdint>
#include <cstdio>

#include "app/JavaSide.h"
#include "engine/Act.h"
#include "engine/FileUtils.h"
#include "engine/Log.h"
#include "engine/RenderTexture.h"
#include "engine/Sprite.h"
#include "engine/Texture.h"
#include "levels/kit/InputLock.h"
#include "panel/setting_penal.h"
#include "services/Particle.h"

namespace decoration {

namespace {

using engine::Vec2;

// Where the panel layers stand in the level, and where they slide to.
constexpr Vec2 kCategoryOut{-200, 20};
constexpr Vec2 kCategoryIn{0, 20};
// Both panels travel 200 units, so with one slide time they move at the same pace in opposite
// directions.
constexpr Vec2 kItemOut{1100, 20};
constexpr Vec2 kItemIn{900, 20};

// The panels' pictures, in the panel layers' own space.
constexpr levelkit::PictureAt kCategoryBg{"clean_panel.png", {67, 286}};
constexpr levelkit::PictureAt kItemBg{"clean_panel.png", {57, 286}};  // flipped
constexpr levelkit::PictureAt kDownArrow{"clean_down.png", {57, 45}};
constexpr levelkit::PictureAt kUpArrow{"clean_up.png", {60, 530}};
constexpr levelkit::PictureAt kCloseButton{"close.png", {1, 559}};
constexpr const char* kSlotFrame = "clean_Thumb_panel.png";
constexpr float kSlotX = 62;
// The y of the four slots of a page, top to bottom; slot k of any page
// stands where slot k of page 0 does.
constexpr float kSlotY[kPageSlots] = {455, 344, 233, 120};

// Opacity doubles as the enabled flag: armed() accepts exactly 255, so dimming an arrow also stops
// it from answering taps.
constexpr std::uint8_t kArmed = 255;
constexpr std::uint8_t kDimmed = 150;

// Timings, in seconds.
constexpr float kFirstSlideDelay = 0.3f;  // the category panel's first slide-in
constexpr float kChooseSlideDelay = 0.2f;
constexpr float kCloseSlideDelay = 0.3f;
constexpr float kSlideTime = 0.3f;
// The lock outlasts a tap pulse of 2 x 0.1 = 0.2 s, so no arrow can rescale a slot while the pulse
// still drives it. It ends before the slides of a category tap do, at 0.2 + 0.3 = 0.5 s, so later
// taps can meet moving panels.
constexpr float kInputLock = 0.3f;
constexpr float kPulseHalf = 0.1f;
constexpr float kPulseScale = 0.8f;
constexpr float kStretchHalf = 0.3f;
constexpr float kBurstDelay = 0.2f;

constexpr int kSlideTag = 1;  // a panel layer's slide

constexpr const char* kPhotoFile = "Brastovelline.png";
constexpr int kPhotoWidth = 1024;
constexpr int kPhotoHeight = 768;

// The pattern must take two ints in the order category, item; a name longer than 127 characters is
// cut.
std::string format(const char* pattern, int a, int b) {
    char name[128];
    std::snprintf(name, sizeof name, pattern, a, b);
    return name;
}

// Slot numbers start at 1: slot 6 gives (6 - 1) % 4 = 1, the second y, 344. A k of 0 would index
// before the array.
Vec2 slotSpot(int k) {
    return {kSlotX, kSlotY[(k - 1) % kPageSlots]};
}

// Slots 1 to 4 are page 0, 5 to 8 page 1, and slot 9 is alone on page 2.
int pageOf(int k) {
    return (k - 1) / kPageSlots;
}

// The last page of `count` entries (page 0 when there are none).
int lastPage(int count) {
    return count > 0 ? pageOf(count) : 0;
}

}  // namespace

// --- building ----------------------------------------------------------------

bool DecorationRoom::buildRoom() {
    const RoomFacts& f = facts();
    // The slot tables have fixed sizes, so the counts are checked before the first sprite is
    // stored.
    if (f.pieceCount > kMaxPieces || f.categoryCount > kMaxCategories || f.itemSlots > kMaxItems ||
        !pieces.holds(f.lockPiece))
        return false;
    for (int k = 1; k <= f.pieceCount; ++k) {
        const RoomPiece& row = f.pieces[k - 1];
        pieces[k] = addSprite(this, row.picture, row.spot, row.z);
    }
    // SubPIconClick uses a category's object without a null test, so a category that names no row
    // of the pieces fails the build here.
    for (int c = 1; c <= f.categoryCount; ++c)
        if (!pieces.holds(f.categories[c - 1].piece) || f.categories[c - 1].piece > f.pieceCount)
            return false;
    // With the default of 0 nothing is selected, and PanelIconClick and SubPIconClick return early
    // until a tap sets a real number.
    selectedCategory_ = f.firstSelection;
    selectedItem_ = f.firstSelection;
    buildCategoryPanel();
    buildItemPanel();
    // touchBegan uses both layers without a null test, so a room lacking either one must not count
    // as built.
    return categoryLayer != nullptr && itemLayer != nullptr;
}

void DecorationRoom::buildCategoryPanel() {
    const RoomFacts& f = facts();
    categoryLayer = engine::Layer::create();
    if (categoryLayer == nullptr) return;
    categoryLayer->setPosition(pt(kCategoryOut));
    addChild(categoryLayer, f.panelZ);
    categoryBg = addSprite(categoryLayer, kCategoryBg);
    categoryDownArrow = addSprite(categoryLayer, kDownArrow);
    categoryDownArrow->setOpacity(kArmed);
    categoryUpArrow = addSprite(categoryLayer, kUpArrow);
    categoryUpArrow->setOpacity(kDimmed);
    for (int k = 1; k <= f.categoryCount; ++k)
        categoryFrames[k] = addSprite(categoryLayer, kSlotFrame, slotSpot(k));
    // A category is shown by the thumbnail of its item 1.
    for (int k = 1; k <= f.categoryCount; ++k)
        categoryThumbs[k] = addSprite(categoryLayer, thumbName(k, 1), slotSpot(k));
    // Needs the frames and thumbnails of all categories, so it comes after both loops. It hides
    // the slots past the first page and sets the arrows to match the page count.
    showCategoryPage();
    slide(categoryLayer, kFirstSlideDelay, kCategoryIn);
}

void DecorationRoom::buildItemPanel() {
    const RoomFacts& f = facts();
    itemLayer = engine::Layer::create();
    if (itemLayer == nullptr) return;
    itemLayer->setPosition(pt(kItemOut));
    addChild(itemLayer, f.panelZ);
    itemBg = addSprite(itemLayer, kItemBg);
    itemBg->setFlippedX(true);
    itemDownArrow = addSprite(itemLayer, kDownArrow);
    itemDownArrow->setOpacity(kArmed);
    itemUpArrow = addSprite(itemLayer, kUpArrow);
    itemUpArrow->setOpacity(kDimmed);
    closeBtn = addSprite(itemLayer, kCloseButton);
    for (int k = 1; k <= f.itemSlots; ++k)
        itemFrames[k] = addSprite(itemLayer, kSlotFrame, slotSpot(k));
    for (int k = 1; k <= f.itemSlots; ++k) {
        itemThumbs[k] = addSprite(itemLayer, thumbName(f.firstItems, k), slotSpot(k));
        const float scale = k <= kPageSlots ? 1.f : 0.f;
        itemFrames[k]->setScale(scale * sx, scale * sy);
        itemThumbs[k]->setScale(scale * sx, scale * sy);
    }
}

std::string DecorationRoom::thumbName(int category, int item) const {
    return format(facts().thumbPattern, category, item);
}

// Goes from category number to piece number to sprite, both counted from 1: a category 2 whose row
// names piece 5 yields the fifth room piece.
engine::Sprite* DecorationRoom::objectOf(int category) const {
    const RoomFacts& f = facts();
    if (category < 1 || category > f.categoryCount) return nullptr;
    return piece(f.categories[category - 1].piece);
}

// --- taps --------------------------------------------------------------------

bool DecorationRoom::locked() const {
    // A missing lock node reads as unlocked.
    const Sprite* lock = lockNode();
    return lock != nullptr && levelkit::isInputHeld(lock);
}

// The point has to be in the space of the button's own panel layer, as the bounding box is.
bool DecorationRoom::armed(const Sprite* button, Vec2 p) {
    return button != nullptr && button->getOpacity() == kArmed &&
           button->getBoundingBox().containsPoint(p);
}

// A slot of another page, or above the category's item count, is hidden at
// scale 0; its empty box still sits on the shown slot's centre, so it is
// left out rather than let answer a tap there.
bool DecorationRoom::slotHit(const Sprite* thumb, const Sprite* frame, Vec2 p) {
    const auto holds = [p](const Sprite* node) {
        return node != nullptr && node->getScaleX() != 0 && node->getScaleY() != 0 &&
               node->getBoundingBox().containsPoint(p);
    };
    return holds(thumb) || holds(frame);
}

void DecorationRoom::touchBegan(Vec2 p) {
    const RoomFacts& f = facts();
    // The touch arrives in the level's space. Converting it through world space into each layer's
    // space takes in the panel's current position, so hits stay right while a panel slides.
    const Vec2 world = convertToWorldSpace(p);
    const Vec2 inCategories = categoryLayer->convertToNodeSpace(world);
    const Vec2 inItems = itemLayer->convertToNodeSpace(world);

    // A page turn does not take the lock, so the same touch goes on to the tests below and meets
    // the arrows and slots of the new page.
    if (armed(categoryDownArrow, inCategories) && !locked()) categoryPageDown();

    if (armed(categoryUpArrow, inCategories) && !locked())
        categoryPageUp();
    else if (armed(closeBtn, inItems) && (f.closeIgnoresLock || !locked()))
        closeItems();

    if (armed(itemDownArrow, inItems) && !locked())
        itemPageDown();
    else if (armed(itemUpArrow, inItems) && !locked())
        itemPageUp();

    for (int k = 1; k <= f.categoryCount; ++k) {
        if (!locked() && slotHit(categoryThumbs[k], categoryFrames[k], inCategories)) {
            // This takes the lock, which keeps the item loop below from acting on the same touch.
            chooseCategory(k);
            break;
        }
    }
    // Runs over all built slots, not just the category's items; PanelIconClick leaves the surplus
    // ones at scale 0, so slotHit passes them by.
    for (int k = 1; k <= f.itemSlots; ++k) {
        if (!locked() && slotHit(itemThumbs[k], itemFrames[k], inItems)) {
            chooseItem(k);
            break;
        }
    }
}

void DecorationRoom::touchEnded(Vec2 p) {
    switch (facts().touchLog) {
        case TouchLog::PosHint:
            engine::log("PosHintRepair[%d]->setPosition(Vec2(POSX*%2.0f,POSY*%2.0f));", 1, p.x,
                        p.y);
            break;
        case TouchLog::Point:
            engine::log("Vec2(POSX*%2.0f,POSY*%2.0f)", p.x, p.y);
            break;
        case TouchLog::None:
            break;
    }
    checkComplete();
}

void DecorationRoom::categoryPageDown() {
    tapSound();
    // May step past the end; showCategoryPage clamps the page before using it.
    ++categoryPage_;
    showCategoryPage();
}

void DecorationRoom::categoryPageUp() {
    tapSound();
    --categoryPage_;
    showCategoryPage();
}

// Both arrows armed, then the one pointing past the end dimmed; only the
// shown page's slots at full scale.
void DecorationRoom::showCategoryPage() {
    const int count = facts().categoryCount;
    categoryPage_ = std::clamp(categoryPage_, 0, lastPage(count));
    categoryDownArrow->setOpacity(kArmed);
    categoryUpArrow->setOpacity(kArmed);
    for (int k = 1; k <= count; ++k) {
        const float scale = pageOf(k) == categoryPage_ ? 1.f : 0.f;
        categoryFrames[k]->setScale(scale * sx, scale * sy);
        categoryThumbs[k]->setScale(scale * sx, scale * sy);
    }
    // With a single page both tests hold and both arrows end up dimmed.
    if (categoryPage_ == lastPage(count)) categoryDownArrow->setOpacity(kDimmed);
    if (categoryPage_ == 0) categoryUpArrow->setOpacity(kDimmed);
}

void DecorationRoom::itemPageDown() {
    tapSound();
    // The clamp belongs here because showItemPage takes itemPage_ as it stands. Seven items give
    // last page (7 - 1) / 4 = 1.
    itemPage_ = std::min(itemPage_ + 1, lastPage(itemCount_));
    showItemPage();
}

void DecorationRoom::itemPageUp() {
    tapSound();
    itemPage_ = std::max(itemPage_ - 1, 0);
    showItemPage();
}

// The category's items of the shown page at full scale, the others at 0;
// the arrow pointing past either end dimmed.
void DecorationRoom::showItemPage() {
    const int last = lastPage(itemCount_);
    itemDownArrow->setOpacity(itemPage_ == last ? kDimmed : kArmed);
    itemUpArrow->setOpacity(itemPage_ == 0 ? kDimmed : kArmed);
    // Slots above itemCount_ need no change: PanelIconClick has already put them at scale 0.
    for (int k = 1; k <= itemCount_; ++k) {
        const float scale = pageOf(k) == itemPage_ ? 1.f : 0.f;
        itemThumbs[k]->setScale(scale * sx, scale * sy);
        itemFrames[k]->setScale(scale * sx, scale * sy);
    }
}

// Changes neither the selection nor the used marks, and takes no input lock.
void DecorationRoom::closeItems() {
    tapSound();
    slidePanels(kCloseSlideDelay, kCategoryIn, kItemOut);
}

void DecorationRoom::slidePanels(float delay, Vec2 categoryTo, Vec2 itemTo) {
    slide(itemLayer, delay, itemTo);
    slide(categoryLayer, delay, categoryTo);
}

// A panel runs one slide at a time: a new one replaces the slide still
// running (or still waiting), so quick taps (a double tap on the close
// button, a category tapped while the panels still slide) leave each panel
// at rest where the last tap sends it, never between its places.
void DecorationRoom::slide(engine::Layer* panel, float delay, Vec2 to) {
    panel->stopActionByTag(kSlideTag);
    // The wait is part of the tagged sequence, so stopping the tag also cancels a slide that has
    // not begun to move. The target is absolute, so a slide may start from wherever the last one
    // was stopped; backOut overshoots it slightly before settling.
    engine::Action* move =
        act::seq(act::wait(delay), act::backOut(act::moveTo(kSlideTime, pt(to))));
    move->setTag(kSlideTag);
    panel->runAction(move);
}

void DecorationRoom::tapPulse(Sprite* node) {
    node->runAction(act::seq(act::scaleTo(kPulseHalf, kPulseScale * sx, kPulseScale * sy),
                             act::scaleTo(kPulseHalf, sx, sy)));
}

void DecorationRoom::chooseCategory(int c) {
    if (!facts().silentCategoryTap) tapSound();
    // Set before PanelIconClick, which reads it to fill the item panel.
    selectedCategory_ = c;
    levelkit::holdInput(lockNode(), kInputLock);
    slide(itemLayer, kChooseSlideDelay, kItemIn);
    tapPulse(categoryThumbs[c]);
    slide(categoryLayer, kChooseSlideDelay, kCategoryOut);
    tapPulse(categoryFrames[c]);
    // Refills the slots at once, while the slide in is still waiting out its 0.2 s, so the new
    // thumbnails are in place before that slide starts.
    PanelIconClick();
}

void DecorationRoom::chooseItem(int i) {
    tapSound();
    levelkit::holdInput(lockNode(), kInputLock);
    tapPulse(itemThumbs[i]);
    tapPulse(itemFrames[i]);
    // The number counts across pages, so the second slot of page 1 is item 6. SubPIconClick reads
    // it from the field.
    selectedItem_ = i;
    SubPIconClick();
}

// --- filling the item panel and applying an item --------------------------------

void DecorationRoom::PanelIconClick() {
    const RoomFacts& f = facts();
    if (selectedCategory_ < 1 || selectedCategory_ > f.categoryCount) return;
    itemPage_ = 0;
    itemDownArrow->setOpacity(kArmed);
    itemUpArrow->setOpacity(kDimmed);
    // An earlier category of one page may have hidden the arrows, so they are shown again first.
    if (f.hidesArrowsOfOnePage) {
        itemDownArrow->setVisible(true);
        itemUpArrow->setVisible(true);
    }
    // Clears every built slot, since the category shown before may have had more items than this
    // one.
    for (int k = 1; k <= f.itemSlots; ++k) {
        itemThumbs[k]->setScale(0);
        itemFrames[k]->setScale(0);
    }
    // Limited to the built slots, so the loops over itemCount_ stay within sprites that exist.
    itemCount_ = std::min(f.categories[selectedCategory_ - 1].items, f.itemSlots);
    // Hiding alone would not disable the arrows, because armed() looks at opacity and not at
    // visibility; hence the dimming as well.
    if (f.hidesArrowsOfOnePage && itemCount_ <= kPageSlots) {
        for (Sprite* arrow : {itemDownArrow, itemUpArrow}) {
            arrow->setOpacity(kDimmed);
            arrow->setVisible(false);
        }
    }
    // Loads the thumbnails of later pages too, so that a page turn has just scales to change.
    for (int k = 1; k <= itemCount_; ++k)
        itemThumbs[k]->setTexture(thumbName(selectedCategory_, k));
    for (int k = 1; k <= std::min(itemCount_, kPageSlots); ++k) {
        itemThumbs[k]->setScale(sx, sy);
        itemFrames[k]->setScale(sx, sy);
    }
}

void DecorationRoom::SubPIconClick() {
    const RoomFacts& f = facts();
    const int c = selectedCategory_;
    const int i = selectedItem_;
    // selectedItem_ survives a change of category, so it is checked against the item count of the
    // current one.
    if (c < 1 || c > f.categoryCount || i < 1 || i > f.categories[c - 1].items) return;
    const Category& category = f.categories[c - 1];
    used_[c] = true;
    Sprite* object = objectOf(c);
    object->setTexture(format(category.fullPattern, c, i));
    // Widens the object to stretch times its resting width and back, 0.3 s each way, with the
    // height unchanged: 1.2 means 120 percent. The targets are absolute, so it finishes at the
    // resting scale.
    const auto stretch = [&] {
        if (category.stretch == kNoStretch) return;
        object->runAction(act::seq(act::scaleTo(kStretchHalf, category.stretch * sx, sy),
                                   act::scaleTo(kStretchHalf, sx, sy)));
    };
    if (category.pulseFirst) stretch();
    particle->showParticle(object->getPosition(), false, kBurstDelay);
    if (!category.pulseFirst) stretch();
}

void DecorationRoom::checkComplete() {
    const int count = facts().categoryCount;
    // Counted afresh from the marks, so a second item on the same category adds nothing.
    // levelDone_ keeps the panel from being told twice.
    usedCount_ = 0;
    for (int c = 1; c <= count; ++c)
        if (used_[c]) ++usedCount_;
    if (usedCount_ != count || levelDone_) return;
    levelDone_ = true;
    panel->level_btn_effect();
    panel->Setting_btn_effect_Open();
}

// --- the room photo ------------------------------------------------------------------

void DecorationRoom::capturePhotoToSave() {
    engine::TextureCache& cache = engine::TextureCache::instance();
    cache.removeAllTextures();
    cache.removeUnusedTextures();

    // These would cover the room in the picture. They are shown again below even if the render
    // texture could not be created.
    engine::Node* const hidden[] = {categoryLayer, itemLayer, panel};
    for (engine::Node* node : hidden)
        if (node != nullptr) node->setVisible(false);
    engine::RenderTexture* photo = engine::RenderTexture::create(kPhotoWidth, kPhotoHeight);
    if (photo != nullptr) {
        photo->begin();
        photo->render(this);
        photo->end();
        // The level is kept until the step has run, even if the child has
        // left it meanwhile. Saves are written one after another, in order.
        engine::RefPtr<DecorationRoom> self(this);
        photo->saveToFileReporting(kPhotoFile, true,
                                   [self](engine::RenderTexture*, const std::string& fullPath,
                                          bool written) { self->onPhotoSaved(written, fullPath); });
    }
    for (engine::Node* node : hidden)
        if (node != nullptr) node->setVisible(true);
}

void DecorationRoom::onPhotoSaved(bool written, const std::string& fullPath) {
    if (written) {
        // Set on success alone, so after a failed save photoPath_ still names the last photo
        // written.
        photoPath_ = fullPath;
        engine::log("Image finally saved…%s", photoPath_.c_str());
    } else {
        engine::log("Image not saved...%s", fullPath.c_str());
    }
    SaveImageAndroidJNI(written);
}

void DecorationRoom::SaveImageAndroidJNI(bool saved) {
    javaside::SaveImageAndroidJNI(saved);
}

}  // namespace decoration
