#include "engine/ParticleSystem.h"

#include <zlib.h>

#include <algorithm>
#include <cctype>
#include <climits>
#include <cmath>
#include <cstring>
#include <map>
#include <pugixml.hpp>
#include <vector>

#include "engine/Canvas.h"
#include "engine/Director.h"
#include "engine/FileUtils.h"
#include "engine/Random.h"
#include "engine/RenderImage.h"
#include "engine/Texture.h"

namespace engine {

namespace {

constexpr float kPi = 3.14159265358979f;
constexpr int kMaxParticles = 10000;
constexpr std::size_t kMaxInflated = 64u << 20;
// A list file larger than this is not read; its start must show a property
// list within the first kListHead bytes.
constexpr std::size_t kMaxListBytes = 16u << 20;
constexpr std::size_t kListHead = 4096;
// What one emitter may draw in a frame, whatever its list says: a particle
// is at most kMaxSideBoards times the canvas's longer side across, and all
// its particles together cover at most kMaxCoverBoards boards' worth of
// pixels (of the canvas, or of a 1024 x 768 board if the canvas is
// smaller), each counting kDrawPixels more for being drawn at all: about
// what a draw costs beyond its pixels, so that a particle covering the
// whole board counts as much as some 2,500 small ones, as it takes as long.
constexpr float kMaxSideBoards = 2.f;
constexpr double kMaxCoverBoards = 2;
constexpr double kBoardPixels = 1024.0 * 768.0;
constexpr double kDrawPixels = 256;

float radians(float degrees) {
    return degrees * kPi / 180.f;
}

// The whole part of a number from a list, held to the range of int (a NaN
// reads as 0), for the keys that count or pick a mode: a damaged list may
// hold any number there.
int wholePart(float v) {
    if (std::isnan(v)) return 0;
    if (v >= static_cast<float>(INT_MAX)) return INT_MAX;
    if (v <= static_cast<float>(INT_MIN)) return INT_MIN;
    return static_cast<int>(v);
}

// A value in [-1, 1) for the variances.
float spread() {
    return random01() * 2.f - 1.f;
}

struct Rgba {
    float r = 1.f, g = 1.f, b = 1.f, a = 1.f;

    Rgba operator+(const Rgba& o) const { return {r + o.r, g + o.g, b + o.b, a + o.a}; }
    Rgba operator-(const Rgba& o) const { return {r - o.r, g - o.g, b - o.b, a - o.a}; }
    Rgba operator*(float s) const { return {r * s, g * s, b * s, a * s}; }
    Rgba varied(const Rgba& var) const {
        auto unit = [](float v) { return std::clamp(v, 0.f, 1.f); };
        return {unit(r + var.r * spread()), unit(g + var.g * spread()), unit(b + var.b * spread()),
                unit(a + var.a * spread())};
    }
};

// Whether a file's first bytes start a property list: after a byte-order
// mark, blanks, the XML declaration, a doctype and comments, a <plist> tag.
bool startsAPropertyList(const std::string& head) {
    std::size_t at = head.rfind("\xEF\xBB\xBF", 0) == 0 ? 3 : 0;
    for (;;) {
        at = head.find_first_not_of(" \t\r\n", at);
        if (at == std::string::npos) return false;
        const char* close = head.compare(at, 4, "<!--") == 0 ? "-->"
                            : head.compare(at, 2, "<?") == 0 ? "?>"
                            : head.compare(at, 2, "<!") == 0 ? ">"
                                                             : nullptr;
        if (close == nullptr) break;
        at = head.find(close, at + 2);
        if (at == std::string::npos) return false;
        at += std::strlen(close);
    }
    if (head.compare(at, 6, "<plist") != 0 || at + 6 >= head.size()) return false;
    const char next = head[at + 6];
    return next == '>' || next == '/' || std::isspace(static_cast<unsigned char>(next));
}

// The dictionary of a property list, key to value element.
class PropertyList {
public:
    // The file's start is looked at before the rest of it is read.
    bool load(const std::string& path) {
        std::string text;
        if (path.empty() ||
            !FileUtils::readRegularFile(path, kMaxListBytes, text, nullptr, startsAPropertyList,
                                        kListHead) ||
            !doc_.load_buffer(text.data(), text.size())) {
            return false;
        }
        const pugi::xml_node dict = doc_.child("plist").child("dict");
        if (!dict) return false;
        for (pugi::xml_node key = dict.child("key"); key; key = key.next_sibling("key")) {
            const pugi::xml_node value = key.next_sibling();
            if (value) values_[key.text().as_string()] = value;
        }
        return true;
    }
    bool has(const char* key) const { return values_.count(key) != 0; }
    float number(const char* key, float fallback = 0.f) const {
        auto found = values_.find(key);
        if (found == values_.end()) return fallback;
        const std::string type = found->second.name();
        if (type == "true") return 1.f;
        if (type == "false") return 0.f;
        return found->second.text().as_float(fallback);
    }
    Vec2 pair(const char* x, const char* y) const { return {number(x), number(y)}; }
    Rgba color(const std::string& prefix) const {
        return {number((prefix + "Red").c_str()), number((prefix + "Green").c_str()),
                number((prefix + "Blue").c_str()), number((prefix + "Alpha").c_str())};
    }
    std::string string(const char* key) const {
        auto found = values_.find(key);
        return found == values_.end() ? std::string() : found->second.text().as_string();
    }

private:
    pugi::xml_document doc_;
    std::map<std::string, pugi::xml_node> values_;
};

std::string decodeBase64(const std::string& text) {
    auto value = [](char c) -> int {
        if (c >= 'A' && c <= 'Z') return c - 'A';
        if (c >= 'a' && c <= 'z') return c - 'a' + 26;
        if (c >= '0' && c <= '9') return c - '0' + 52;
        if (c == '+') return 62;
        if (c == '/') return 63;
        return -1;
    };
    std::string out;
    out.reserve(text.size() * 3 / 4);
    unsigned bits = 0;
    int count = 0;
    for (char c : text) {
        const int v = value(c);
        if (v < 0) continue;  // blanks, line breaks and padding
        bits = (bits << 6) | static_cast<unsigned>(v);
        count += 6;
        if (count >= 8) {
            count -= 8;
            out.push_back(static_cast<char>((bits >> count) & 0xff));
        }
    }
    return out;
}

// Inflates gzip or zlib data; anything else is returned as it is.
std::string inflateIfCompressed(const std::string& data) {
    const auto byte = [&data](std::size_t i) { return static_cast<unsigned char>(data[i]); };
    const bool gzip = data.size() > 2 && byte(0) == 0x1f && byte(1) == 0x8b;
    const bool zlib =
        data.size() > 2 && (byte(0) & 0x0f) == 8 && (byte(0) << 8 | byte(1)) % 31 == 0;
    if (!gzip && !zlib) return data;

    z_stream stream{};
    if (inflateInit2(&stream, 15 + 32) != Z_OK) return {};  // 32: detect gzip or zlib
    stream.next_in = reinterpret_cast<Bytef*>(const_cast<char*>(data.data()));
    stream.avail_in = static_cast<uInt>(data.size());
    std::string out;
    int status = Z_OK;
    while (status == Z_OK && out.size() < kMaxInflated) {
        const std::size_t used = out.size();
        out.resize(used + std::max<std::size_t>(data.size() * 4, 16384));
        stream.next_out = reinterpret_cast<Bytef*>(&out[used]);
        stream.avail_out = static_cast<uInt>(out.size() - used);
        status = inflate(&stream, Z_NO_FLUSH);
        out.resize(out.size() - stream.avail_out);
    }
    inflateEnd(&stream);
    return status == Z_STREAM_END ? out : std::string();
}

// Stands in for a particle picture that is missing: a soft white dot.
Texture* softDot() {
    constexpr int kSide = 32;
    std::uint32_t* px = detail::allocatePixels(kSide, kSide);
    if (px == nullptr) return nullptr;
    for (int y = 0; y < kSide; ++y) {
        for (int x = 0; x < kSide; ++x) {
            const float dx = (static_cast<float>(x) + 0.5f) / kSide * 2.f - 1.f;
            const float dy = (static_cast<float>(y) + 0.5f) / kSide * 2.f - 1.f;
            const float fade = std::clamp(1.f - std::sqrt(dx * dx + dy * dy), 0.f, 1.f);
            const auto a = static_cast<std::uint32_t>(std::lround(255.f * fade * fade));
            px[y * kSide + x] = detail::packArgb(a, a, a, a);
        }
    }
    return Texture::createWithPixels(kSide, kSide, px, "particle");
}

}  // namespace

struct ParticleSystem::Impl {
    struct Config {
        int maxParticles = 0;
        float duration = -1.f;
        bool radial = false;
        float angle = 0.f, angleVar = 0.f;
        float speed = 0.f, speedVar = 0.f;
        Vec2 gravity;
        float radialAccel = 0.f, radialAccelVar = 0.f;
        float tangentialAccel = 0.f, tangentialAccelVar = 0.f;
        float maxRadius = 0.f, maxRadiusVar = 0.f, minRadius = 0.f, minRadiusVar = 0.f;
        float rotatePerSecond = 0.f, rotatePerSecondVar = 0.f;
        float life = 0.f, lifeVar = 0.f;
        float startSize = 0.f, startSizeVar = 0.f, endSize = 0.f, endSizeVar = 0.f;
        float spinStart = 0.f, spinStartVar = 0.f, spinEnd = 0.f, spinEndVar = 0.f;
        Rgba startColor, startColorVar, endColor, endColorVar;
        Vec2 positionVar;
        bool additive = false;
        std::string textureFile;
    };

    struct Particle {
        Vec2 pos;    // from the emitter at birth, along the system's own axes
        Vec2 birth;  // the emitter in the parent's space at birth
        Rgba color, deltaColor;
        float size = 0.f, deltaSize = 0.f;
        float spin = 0.f, deltaSpin = 0.f;
        float life = 0.f;
        // gravity mode
        Vec2 velocity;
        float radialAccel = 0.f, tangentialAccel = 0.f;
        // radial mode
        float angle = 0.f, turnRate = 0.f, radius = 0.f, deltaRadius = 0.f;
    };

    bool load(const std::string& file);
    void emit(Vec2 emitter);
    void step(Particle& p, float dt) const;

    // A particle as the frame being drawn places it: its picture's
    // transform and what drawing it costs, in canvas pixels.
    struct Placed {
        const Particle* particle;
        Affine toDesign;
        double cover;
    };

    Config cfg;
    bool empty = true;
    std::string file;
    Texture* texture = nullptr;
    std::vector<Particle> particles;
    std::vector<Placed> placed;  // kept between frames for its memory
    float duration = -1.f;
    float elapsed = 0.f;
    float emitCounter = 0.f;
    bool active = false;
    bool autoRemove = false;
    bool removalPosted = false;
};

bool ParticleSystem::Impl::load(const std::string& plistFile) {
    PropertyList plist;
    if (!plist.load(FileUtils::instance().fullPathForFilename(plistFile)) ||
        !plist.has("maxParticles")) {
        return false;
    }
    Config& c = cfg;
    c.maxParticles = std::clamp(wholePart(plist.number("maxParticles")), 0, kMaxParticles);
    c.duration = plist.number("duration", -1.f);
    c.radial = wholePart(plist.number("emitterType")) == 1;
    c.angle = plist.number("angle");
    c.angleVar = plist.number("angleVariance");
    c.speed = plist.number("speed");
    c.speedVar = plist.number("speedVariance");
    c.gravity = plist.pair("gravityx", "gravityy");
    c.radialAccel = plist.number("radialAcceleration");
    c.radialAccelVar = plist.number("radialAccelVariance");
    c.tangentialAccel = plist.number("tangentialAcceleration");
    c.tangentialAccelVar = plist.number("tangentialAccelVariance");
    c.maxRadius = plist.number("maxRadius");
    c.maxRadiusVar = plist.number("maxRadiusVariance");
    c.minRadius = plist.number("minRadius");
    c.minRadiusVar = plist.number("minRadiusVariance");
    c.rotatePerSecond = plist.number("rotatePerSecond");
    c.rotatePerSecondVar = plist.number("rotatePerSecondVariance");
    c.life = plist.number("particleLifespan");
    c.lifeVar = plist.number("particleLifespanVariance");
    c.startSize = plist.number("startParticleSize");
    c.startSizeVar = plist.number("startParticleSizeVariance");
    c.endSize = plist.number("finishParticleSize", -1.f);
    c.endSizeVar = plist.number("finishParticleSizeVariance");
    c.spinStart = plist.number("rotationStart");
    c.spinStartVar = plist.number("rotationStartVariance");
    c.spinEnd = plist.number("rotationEnd");
    c.spinEndVar = plist.number("rotationEndVariance");
    c.startColor = plist.color("startColor");
    c.startColorVar = plist.color("startColorVariance");
    c.endColor = plist.color("finishColor");
    c.endColorVar = plist.color("finishColorVariance");
    c.positionVar = plist.pair("sourcePositionVariancex", "sourcePositionVariancey");
    c.additive = wholePart(plist.number("blendFuncDestination")) == 1;  // GL_ONE
    c.textureFile = plist.string("textureFileName");

    // The picture: its file when it exists, else the embedded copy, else a dot.
    if (!c.textureFile.empty() && FileUtils::instance().isFileExist(c.textureFile)) {
        texture = TextureCache::instance().addImage(c.textureFile);
    } else {
        const std::string png = inflateIfCompressed(decodeBase64(plist.string("textureImageData")));
        detail::Pixels decoded =
            detail::loadImageMemory(png.data(), png.size(), plistFile + " (embedded picture)",
                                    TextureCache::instance().memoryBudget());
        if (decoded.data != nullptr) {
            texture = Texture::createWithPixels(decoded.width, decoded.height, decoded.data,
                                                c.textureFile.empty() ? plistFile : c.textureFile);
        }
    }
    if (texture == nullptr) texture = softDot();
    if (texture != nullptr) texture->retain();
    return true;
}

void ParticleSystem::Impl::emit(Vec2 emitter) {
    const Config& c = cfg;
    Particle p;
    p.life = std::max(0.f, c.life + c.lifeVar * spread());
    if (p.life <= 0.f) return;
    p.birth = emitter;
    p.pos = Vec2(c.positionVar.x * spread(), c.positionVar.y * spread());

    const Rgba start = c.startColor.varied(c.startColorVar);
    const Rgba end = c.endColor.varied(c.endColorVar);
    p.color = start;
    p.deltaColor = (end - start) * (1.f / p.life);

    p.size = std::max(0.f, c.startSize + c.startSizeVar * spread());
    // A finishing size of -1 keeps the starting size.
    const float endSize =
        c.endSize < 0.f ? p.size : std::max(0.f, c.endSize + c.endSizeVar * spread());
    p.deltaSize = (endSize - p.size) / p.life;

    p.spin = c.spinStart + c.spinStartVar * spread();
    p.deltaSpin = (c.spinEnd + c.spinEndVar * spread() - p.spin) / p.life;

    const float angle = radians(c.angle + c.angleVar * spread());
    if (!c.radial) {
        const float speed = c.speed + c.speedVar * spread();
        p.velocity = Vec2(std::cos(angle), std::sin(angle)) * speed;
        p.radialAccel = c.radialAccel + c.radialAccelVar * spread();
        p.tangentialAccel = c.tangentialAccel + c.tangentialAccelVar * spread();
    } else {
        const float startRadius = c.maxRadius + c.maxRadiusVar * spread();
        const float endRadius = c.minRadius + c.minRadiusVar * spread();
        p.radius = startRadius;
        p.deltaRadius = (endRadius - startRadius) / p.life;
        p.angle = angle;
        p.turnRate = radians(c.rotatePerSecond + c.rotatePerSecondVar * spread());
        p.pos = p.pos + Vec2(-std::cos(angle), -std::sin(angle)) * startRadius;
    }
    particles.push_back(p);
}

void ParticleSystem::Impl::step(Particle& p, float dt) const {
    if (!cfg.radial) {
        // Pulled along gravity, away from the emitter and around it.
        const float length = p.pos.length();
        const Vec2 outward = length > 0.f ? p.pos * (1.f / length) : Vec2();
        const Vec2 around(-outward.y, outward.x);
        const Vec2 accel = outward * p.radialAccel + around * p.tangentialAccel + cfg.gravity;
        p.velocity += accel * dt;
        p.pos += p.velocity * dt;
    } else {
        // Circling the emitter while the radius moves to its end value.
        p.angle += p.turnRate * dt;
        p.radius += p.deltaRadius * dt;
        p.pos = Vec2(-std::cos(p.angle), -std::sin(p.angle)) * p.radius;
    }
    p.color = p.color + p.deltaColor * dt;
    p.size = std::max(0.f, p.size + p.deltaSize * dt);
    p.spin += p.deltaSpin * dt;
}

// --- ParticleSystem ------------------------------------------------------------

ParticleSystem::ParticleSystem() : impl_(std::make_unique<Impl>()) {}

ParticleSystem::~ParticleSystem() {
    if (impl_->texture != nullptr) impl_->texture->release();
}

ParticleSystem* ParticleSystem::create(const std::string& plistFile) {
    return initAutoreleased(new (std::nothrow) ParticleSystem(), plistFile);
}

bool ParticleSystem::init(const std::string& plistFile) {
    if (!Node::init()) return false;
    setAnchorPoint(Vec2(0.5f, 0.5f));
    impl_->file = plistFile;
    impl_->empty = !impl_->load(plistFile);
    if (impl_->empty) return true;  // a missing list is an empty system, not a failure
    impl_->duration = impl_->cfg.duration;
    impl_->active = true;
    return true;
}

void ParticleSystem::setDuration(float seconds) {
    impl_->duration = seconds;
}
float ParticleSystem::getDuration() const {
    return impl_->duration;
}

void ParticleSystem::stopSystem() {
    impl_->active = false;
    impl_->emitCounter = 0.f;
}

void ParticleSystem::resetSystem() {
    if (impl_->empty) return;
    impl_->active = true;
    impl_->elapsed = 0.f;
    impl_->emitCounter = 0.f;
    impl_->particles.clear();
    impl_->removalPosted = false;
}

bool ParticleSystem::isActive() const {
    return impl_->active;
}
std::size_t ParticleSystem::getParticleCount() const {
    return impl_->particles.size();
}
void ParticleSystem::setAutoRemoveOnFinish(bool on) {
    impl_->autoRemove = on;
}
bool ParticleSystem::isAutoRemoveOnFinish() const {
    return impl_->autoRemove;
}
bool ParticleSystem::isEmpty() const {
    return impl_->empty;
}
std::string ParticleSystem::getPicture() const {
    return impl_->file;
}

void ParticleSystem::onEnter() {
    Node::onEnter();
    scheduleUpdate();
}

void ParticleSystem::update(float dt) {
    Impl& s = *impl_;
    if (s.active && s.cfg.maxParticles > 0) {
        const float rate =
            static_cast<float>(s.cfg.maxParticles) / (s.cfg.life > 0.f ? s.cfg.life : 1.f);
        const float interval = 1.f / rate;
        const auto limit = static_cast<std::size_t>(s.cfg.maxParticles);
        if (s.particles.size() < limit) s.emitCounter += dt;
        const Vec2 emitter = getNodeToParentTransform().apply(Vec2());
        // At most one try per free place a frame: a damaged list (a life of
        // NaN or near nothing) may make no particle at all, or owe millions,
        // and must not hold the frame.
        for (std::size_t tries = limit - std::min(limit, s.particles.size());
             tries > 0 && s.particles.size() < limit && s.emitCounter > interval; --tries) {
            s.emit(emitter);
            s.emitCounter -= interval;
        }
        s.elapsed += dt;
        if (s.duration >= 0.f && s.elapsed > s.duration) stopSystem();
    }

    for (Impl::Particle& p : s.particles) {
        p.life -= dt;
        if (p.life > 0.f) s.step(p, dt);
    }
    s.particles.erase(std::remove_if(s.particles.begin(), s.particles.end(),
                                     [](const Impl::Particle& p) { return p.life <= 0.f; }),
                      s.particles.end());

    if (s.autoRemove && !s.active && s.particles.empty() && !s.removalPosted && getParent()) {
        // Leaving the parent now would pull the node out of the update loop
        // that is calling it; the next frame's posted work does it instead.
        s.removalPosted = true;
        RefPtr<ParticleSystem> self(this);
        Director::instance().getScheduler().runOnEngineThread([self] { self->removeFromParent(); });
    }
}

void ParticleSystem::draw(Canvas& canvas, const Affine& nodeToWorld) {
    Impl& s = *impl_;
    if (s.particles.empty() || s.texture == nullptr || getOpacity() == 0) return;
    const Affine toParent = getNodeToParentTransform();
    if (std::fabs(toParent.a * toParent.d - toParent.b * toParent.c) < 1e-12f) return;
    const Affine parentToNode = toParent.inverse();
    const float texW = static_cast<float>(s.texture->width());
    const float texH = static_cast<float>(s.texture->height());
    const Affine centred = Affine::translation(-texW * 0.5f, -texH * 0.5f);
    const Color3B tint = getColor();
    const float opacity = getOpacity() / 255.f;
    const Canvas::Blend blend = s.cfg.additive ? Canvas::Blend::Additive : Canvas::Blend::Normal;

    // Where each particle goes, and what drawing it there costs.
    const auto canvasW = static_cast<float>(canvas.width());
    const auto canvasH = static_cast<float>(canvas.height());
    const float maxSide = kMaxSideBoards * std::max(canvasW, canvasH);
    std::vector<Impl::Placed>& placed = s.placed;
    placed.clear();
    double covered = 0;
    for (const Impl::Particle& p : s.particles) {
        if (p.size <= 0.f) continue;
        // Where the particle is now: its path from where the emitter stood
        // when it was born, so moving the system leaves it behind.
        const Vec2 at = p.pos + parentToNode.apply(p.birth);
        const Affine spot =
            nodeToWorld * Affine::translation(at.x, at.y) * Affine::rotationClockwise(p.spin);
        const Affine onCanvas = canvas.designToPixel() * spot;
        const float scale =
            std::max(std::hypot(onCanvas.a, onCanvas.b), std::hypot(onCanvas.c, onCanvas.d));
        const float side = p.size * scale > maxSide ? maxSide / scale : p.size;
        Impl::Placed one{&p, spot * Affine::scaling(side / texW, side / texH) * centred,
                         kDrawPixels};
        const Rect box = (canvas.designToPixel() * one.toDesign).applyToRect({0, 0, texW, texH});
        const float w = std::min(box.maxX(), canvasW) - std::max(box.minX(), 0.f);
        const float h = std::min(box.maxY(), canvasH) - std::max(box.minY(), 0.f);
        if (w > 0.f && h > 0.f) one.cover += static_cast<double>(w) * h;
        covered += one.cover;
        placed.push_back(one);
    }

    // Past the budget, an even share of the particles is drawn, up to it.
    const double budget =
        kMaxCoverBoards * std::max(static_cast<double>(canvasW) * canvasH, kBoardPixels);
    const double share = covered > budget ? budget / covered : 1.0;
    double owed = 0, spent = 0;
    for (const Impl::Placed& one : placed) {
        if (share < 1.0) {
            owed += share;
            if (owed < 1.0 || spent >= budget) continue;
            owed -= 1.0;
            spent += one.cover;
        }
        const Impl::Particle& p = *one.particle;
        auto byte = [](float v) {
            return static_cast<std::uint8_t>(std::lround(std::clamp(v, 0.f, 1.f) * 255.f));
        };
        const Color4B color{byte(p.color.r * tint.r / 255.f), byte(p.color.g * tint.g / 255.f),
                            byte(p.color.b * tint.b / 255.f), byte(p.color.a * opacity)};
        canvas.drawColored(*s.texture, one.toDesign, color, blend);
    }
}

}  // namespace engine
