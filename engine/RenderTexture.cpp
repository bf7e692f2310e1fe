#include "engine/RenderTexture.h"

#include <SDL_image.h>

#include <condition_variable>
#include <deque>
#include <map>
#include <mutex>
#include <thread>
#include <vector>

#include "engine/Canvas.h"
#include "engine/Director.h"
#include "engine/FileUtils.h"
#include "engine/RenderImage.h"
#include "engine/Trace.h"

namespace engine {

namespace {

// Writes PNG files one after the other on its own thread. It is never
// destroyed (nor its thread joined), so a save still under way when the
// program ends cannot reach freed memory.
class PngWriter {
public:
    struct Job {
        std::vector<std::uint32_t> pixels;
        int w = 0, h = 0;
        bool withAlpha = true;
        std::string path;
        std::function<void(bool ok)> done;  // runs on the writer thread
    };

    static PngWriter& instance() {
        static PngWriter* writer = new PngWriter();
        return *writer;
    }

    void post(Job job) {
        std::lock_guard<std::mutex> lock(mutex_);
        if (!thread_.joinable()) thread_ = std::thread([this] { run(); });
        jobs_.push_back(std::move(job));
        wake_.notify_one();
    }

    void waitIdle() {
        std::unique_lock<std::mutex> lock(mutex_);
        idle_.wait(lock, [this] { return jobs_.empty() && !busy_; });
    }

private:
    // SDL_image sets up its PNG support lazily; do it here, on the engine
    // thread, before the writer thread can reach it.
    PngWriter() { IMG_Init(IMG_INIT_PNG); }

    void run() {
        std::unique_lock<std::mutex> lock(mutex_);
        while (true) {
            wake_.wait(lock, [this] { return !jobs_.empty(); });
            Job job = std::move(jobs_.front());
            jobs_.pop_front();
            busy_ = true;
            lock.unlock();
            const bool ok = detail::writePng(job.path, job.pixels.data(), job.w, job.h, job.w * 4,
                                             job.withAlpha);
            job.pixels = {};
            job.done(ok);
            job = Job();
            lock.lock();
            busy_ = false;
            if (jobs_.empty()) idle_.notify_all();
        }
    }

    std::mutex mutex_;
    std::condition_variable wake_, idle_;
    std::deque<Job> jobs_;
    bool busy_ = false;
    std::thread thread_;
};

// Saves waiting for their completion step, by number; engine thread only.
// The render texture stays retained here until its step has run.
struct PendingSave {
    RenderTexture* texture = nullptr;
    RenderTexture::SaveOutcome onDone;
    std::string fileName, fullPath;
};

std::map<unsigned long long, PendingSave>& pendingSaves() {
    static auto* pending = new std::map<unsigned long long, PendingSave>();
    return *pending;
}

void finishSave(unsigned long long id, bool ok) {
    auto& pending = pendingSaves();
    auto found = pending.find(id);
    if (found == pending.end()) return;
    PendingSave save = std::move(found->second);
    pending.erase(found);
    Trace::instance().emit("file_saved", {{"path", save.fileName}, {"ok", ok}});
    if (save.onDone) save.onDone(save.texture, save.fullPath, ok);
    save.texture->release();
}

// A plain file name inside the writable folder: no folders, no way out.
bool isPlainFileName(const std::string& name) {
    return !name.empty() && name != "." && name.find("..") == std::string::npos &&
           name.find('/') == std::string::npos && name.find('\\') == std::string::npos;
}

}  // namespace

RenderTexture::RenderTexture() = default;
RenderTexture::~RenderTexture() = default;

RenderTexture* RenderTexture::create(int w, int h) {
    return initAutoreleased(new (std::nothrow) RenderTexture(), w, h);
}

bool RenderTexture::init(int w, int h) {
    if (w <= 0 || h <= 0 || !Node::init()) return false;
    // One design unit is one pixel of the picture.
    canvas_ = std::make_unique<Canvas>(w, h, static_cast<float>(w), static_cast<float>(h));
    setContentSize(Size(static_cast<float>(w), static_cast<float>(h)));
    return true;
}

void RenderTexture::begin() {
    canvas_->clear(Color4B{0, 0, 0, 0});
}

void RenderTexture::end() {}

Canvas& RenderTexture::canvas() {
    return *canvas_;
}

void RenderTexture::render(Node* node) {
    if (node != nullptr) node->visit(*canvas_, Affine::identity());
}

void RenderTexture::draw(Canvas& canvas, const Affine& nodeToWorld) {
    canvas.drawCanvas(*canvas_, nodeToWorld, getOpacity());
}

bool RenderTexture::saveToFile(const std::string& fileName, bool withAlpha, SaveCallback onSaved) {
    SaveOutcome onDone;
    if (onSaved) {
        onDone = [onSaved = std::move(onSaved)](RenderTexture* texture, const std::string& path,
                                                bool written) {
            if (written) onSaved(texture, path);
        };
    }
    return saveToFileReporting(fileName, withAlpha, std::move(onDone));
}

bool RenderTexture::saveToFileReporting(const std::string& fileName, bool withAlpha,
                                        SaveOutcome onDone) {
    Director::instance();  // made before the writer, so it is there for the whole save
    if (!isPlainFileName(fileName)) {
        Trace::instance().emit("file_saved", {{"path", fileName}, {"ok", false}});
        return false;
    }

    static unsigned long long lastId = 0;
    const unsigned long long id = ++lastId;
    const std::string fullPath = FileUtils::instance().getWritablePath() + fileName;
    retain();
    pendingSaves()[id] = PendingSave{this, std::move(onDone), fileName, fullPath};

    // The engine thread only copies the pixels; encoding and writing happen
    // on the writer thread, which then posts the completion step back.
    PngWriter::Job job;
    job.w = canvas_->width();
    job.h = canvas_->height();
    job.pixels.assign(canvas_->pixels(),
                      canvas_->pixels() + static_cast<std::size_t>(job.w) * job.h);
    job.withAlpha = withAlpha;
    job.path = fullPath;
    job.done = [id](bool ok) {
        if (Director* alive = Director::alive()) {
            alive->getScheduler().runOnEngineThread([id, ok] { finishSave(id, ok); });
        }
    };
    PngWriter::instance().post(std::move(job));
    return true;
}

void RenderTexture::waitForPendingSaves() {
    PngWriter::instance().waitIdle();
}

void RenderTexture::forgetPendingSaves() {
    // Moved out first: releasing a render texture runs its destructor.
    std::map<unsigned long long, PendingSave> forgotten;
    forgotten.swap(pendingSaves());
    for (auto& entry : forgotten) entry.second.texture->release();
}

}  // namespace engine
