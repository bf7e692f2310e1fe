// Text helpers shared by Label and the missing-picture placeholder: fonts
// (SDL2_ttf, opened once and kept), line breaking and drawing lines of text
// into premultiplied pixels.
#pragma once

#include <cstdint>
#include <string>
#include <vector>

#include "engine/Label.h"
#include "engine/Types.h"

typedef struct _TTF_Font TTF_Font;

namespace engine::detail {

// The font file as an asset (searched through FileUtils) at a pixel size;
// when it is missing or unreadable, a font installed on the machine. Null
// only when the machine has no usable font at all.
TTF_Font* openFont(const std::string& fontFile, int pixelSize);

// Splits text at its line breaks and, when maxWidth > 0, wraps each line at
// spaces to fit maxWidth pixels; a word wider than maxWidth is broken
// between characters.
std::vector<std::string> wrapText(TTF_Font* font, const std::string& text, int maxWidth);

// The size of a block of lines: the widest line by the line spacing.
Size measureLines(TTF_Font* font, const std::vector<std::string>& lines);

// Blends lines of text in one colour over a w × h premultiplied picture,
// aligned inside it; what does not fit is clipped.
void drawLines(TTF_Font* font, const std::vector<std::string>& lines, Color4B color,
               TextHAlignment h, TextVAlignment v, std::uint32_t* pixels, int w, int hgt);

}  // namespace engine::detail
