// Sprite: a node that shows one picture. Its content size is the picture's
// size; changing the picture by file name makes the size follow.
#pragma once

#include <string>

#include "engine/Node.h"

namespace engine {

class Texture;

class Sprite : public Node {
public:
    static Sprite* create(const std::string& file);
    // A sprite with no picture (content size 0 × 0) that draws nothing.
    static Sprite* create();
    bool init() override;
    bool initWithFile(const std::string& file);
    ~Sprite() override;

    void setTexture(const std::string& file);
    void setTexture(Texture* texture);
    Texture* getTexture() const { return texture_; }
    // The file name the sprite was made from or last set to.
    std::string getPicture() const override { return file_; }

    void setFlippedX(bool f) { flipX_ = f; }
    void setFlippedY(bool f) { flipY_ = f; }
    bool isFlippedX() const { return flipX_; }
    bool isFlippedY() const { return flipY_; }

    void draw(Canvas& canvas, const Affine& nodeToWorld) override;

protected:
    Sprite() = default;

private:
    Texture* texture_ = nullptr;
    std::string file_;
    bool flipX_ = false, flipY_ = false;
    // The linear part of the last drawn transform and the frame it was drawn
    // in, to tell a picture that turns from frame to frame.
    float drawnA_ = 1.f, drawnB_ = 0.f, drawnC_ = 0.f, drawnD_ = 1.f;
    unsigned long long drawnFrame_ = 0;
    bool drawn_ = false;
};

}  // namespace engine
