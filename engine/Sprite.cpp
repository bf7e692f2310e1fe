#include "engine/Sprite.h"

#include "engine/Canvas.h"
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
    file_ = file;
}

void Sprite::setTexture(Texture* texture) {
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
    canvas.drawTexture(quad);
}

}  // namespace engine
