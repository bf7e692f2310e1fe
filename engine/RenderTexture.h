// RenderTexture: draws nodes into an off-screen picture and saves it.
//
//   auto* rt = RenderTexture::create(1024, 768);
//   rt->begin(); layer->visit(rt->canvas(), Affine()); rt->end();
//   rt->saveToFile("photo.png", true, [](RenderTexture*, const std::string& path) { ... });
//
// saveToFile copies the picture, writes the PNG (with alpha) into the
// writable folder on a worker thread and runs the completion step on the
// engine thread when the file is written. The frame loop never waits for it.
// Traced as {"ev":"file_saved"}.
#pragma once

#include <functional>
#include <memory>
#include <string>

#include "engine/Node.h"

namespace engine {

class RenderTexture : public Node {
public:
    using SaveCallback = std::function<void(RenderTexture*, const std::string& fullPath)>;
    // A completion step told whether the file was written.
    using SaveOutcome =
        std::function<void(RenderTexture*, const std::string& fullPath, bool written)>;

    static RenderTexture* create(int w, int h);
    bool init(int w, int h);
    ~RenderTexture() override;

    void begin();  // clears to transparent
    void end();
    Canvas& canvas();
    // Draws one node as if it stood in a running scene.
    void render(Node* node);
    // fileName must be a plain name in the writable folder ("photo.png");
    // one holding "/" or ".." is refused (false, traced with "ok": false).
    // The render texture is retained until its completion step has run; the
    // step is called only when the file was written.
    bool saveToFile(const std::string& fileName, bool withAlpha, SaveCallback onSaved);
    // The same save, whose completion step runs on the engine thread after
    // every attempt to write the file, told whether it was written. A
    // refused name returns false and runs no step.
    bool saveToFileReporting(const std::string& fileName, bool withAlpha, SaveOutcome onDone);
    // Blocks until every file handed to saveToFile is written. Their
    // completion steps still run on the engine thread in a later frame.
    static void waitForPendingSaves();
    // Forgets every save still waiting for its completion step, which then
    // never runs (files under way are still written), and lets go of their
    // render textures. Director::reset calls it: the steps belong to a run
    // that is over.
    static void forgetPendingSaves();

    // Shows the picture like a sprite when the render texture is in a scene.
    void draw(Canvas& canvas, const Affine& nodeToWorld) override;

protected:
    RenderTexture();

private:
    std::unique_ptr<Canvas> canvas_;
};

}  // namespace engine
