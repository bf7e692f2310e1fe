/*
 * Shows one retained texture as a node. A picture set by name comes from the texture cache and
 * goes on to the pointer overload, which swaps the references and makes the content size follow.
 * Each draw hands the canvas a quad and remembers the transform, so that the next draw can tell
 * whether the picture is turning.
 */
#include "engine/Sprite.h"

#include "engine/Canvas.h"
#include "engine/Director.h"
#include "engine/Texture.h"

namespace engine {

Sprite* Sprite::create(const std::string& file) {
    Sprite* sprite = initAutoreleased(new (std::nothrow) Sprite());
    if (sprite != nullptr) sprite->setTexture(file);
    return sprite;
}

Sprite* Sprite::create() {
    return initAutoreleased(new (std::nothrow) Sprite());
}

bool Sprite::init() {
    if (!Node::init()) return false;
    setAnchorPoint(Vec2(0.5f, 0.5f));
    return true;
}

bool Sprite::initWithFile(const std::string& file) {
    if (!init()) return false;
    setTexture(file);
    return true;
}

Sprite::~Sprite() {
    if (texture_ != nullptr) texture_->release();
}

void Sprite::setTexture(const std::string& file) {
    // An empty name shows nothing, like a sprite made without a picture.
    setTexture(file.empty() ? nullptr : TextureCache::instance().addImage(file));
    // Comes last because the pointer overload has just put the texture's own name into file_.
    file_ = file;
}

void Sprite::setTexture(Texture* texture) {
    // Retained before the old one is released, so that setting the texture already shown cannot
    // free it in between.
    if (texture != nullptr) texture->retain();
    if (texture_ != nullptr) texture_->release();
    texture_ = texture;
    file_ = texture != nullptr ? texture->name() : std::string();
    setContentSize(texture != nullptr ? texture->getContentSize() : Size());
}

void Sprite::draw(Canvas& canvas, const Affine& nodeToWorld) {
    if (texture_ == nullptr || getOpacity() == 0) return;
    Canvas::Quad quad;
    quad.texture = texture_;
    quad.toDesign = nodeToWorld;
    quad.opacity = getOpacity();
    quad.color = getColor();
    quad.flipX = flipX_;
    quad.flipY = flipY_;
    // Turning: drawn this frame or the last with another angle or shape.
    const Director* director = Director::alive();
    const unsigned long long frame = director != nullptr ? director->getFrameCount() : 0;
    // Only the linear part is compared, so a sprite that merely moves does not count as turning.
    // Last drawn in frame 10, it is compared in frame 11 (difference 1) but not in frame 12.
    quad.turning = drawn_ && frame - drawnFrame_ <= 1 &&
                   (nodeToWorld.a != drawnA_ || nodeToWorld.b != drawnB_ ||
                    nodeToWorld.c != drawnC_ || nodeToWorld.d != drawnD_);
    drawnA_ = nodeToWorld.a, drawnB_ = nodeToWorld.b;
    drawnC_ = nodeToWorld.c, drawnD_ = nodeToWorld.d;
    drawnFrame_ = frame;
    drawn_ = true;
    canvas.drawTexture(quad);
}

}  // namespace engine
