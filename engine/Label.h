// Label: TrueType text. With a zero box the label is one line as wide as its
// text; with a box it wraps inside the box's width and aligns inside it.
// A missing font falls back to a font that is on the machine.
#pragma once

#include <string>

#include "engine/Node.h"

namespace engine {

class Texture;

enum class TextHAlignment { Left, Center, Right };
enum class TextVAlignment { Top, Center, Bottom };

class Label : public Node {
public:
    static Label* createWithTTF(const std::string& text, const std::string& fontFile, float fontSize,
                                Size box = Size(), TextHAlignment h = TextHAlignment::Left,
                                TextVAlignment v = TextVAlignment::Top);
    bool init(const std::string& text, const std::string& fontFile, float fontSize, Size box,
              TextHAlignment h, TextVAlignment v);
    ~Label() override;

    void setString(const std::string& text);
    const std::string& getString() const { return text_; }
    void setTextColor(Color4B c);
    Color4B getTextColor() const { return textColor_; }
    const std::string& getFontFile() const { return font_; }
    float getFontSize() const { return fontSize_; }

    void draw(Canvas& canvas, const Affine& nodeToWorld) override;

protected:
    Label() = default;

private:
    void rebuild();

    std::string text_, font_;
    float fontSize_ = 12.f;
    Size box_;
    TextHAlignment h_ = TextHAlignment::Left;
    TextVAlignment v_ = TextVAlignment::Top;
    Color4B textColor_{255, 255, 255, 255};
    Texture* texture_ = nullptr;
};

}  // namespace engine
