// Intrusive reference counting for nodes, actions, textures and listeners.
//
// Objects start with one reference owned by whoever created them. The usual
// factories call autorelease(), which hands that reference to the frame's
// autorelease pool: unless something retains the object (a parent node, a
// running action list, a cache) it is deleted when the pool drains at the end
// of the frame.
#pragma once

#include <new>
#include <utility>
#include <vector>

namespace engine {

class Ref {
public:
    Ref(const Ref&) = delete;
    Ref& operator=(const Ref&) = delete;
    virtual ~Ref();

    // Inline: they run for every object a frame touches.
    void retain() { ++refs_; }
    void release() {
        if (--refs_ == 0) delete this;
    }
    Ref* autorelease();
    unsigned referenceCount() const { return refs_; }

protected:
    Ref() = default;

private:
    unsigned refs_ = 1;
};

// Releases every object handed to it when drained. The Director drains the
// pool once a frame; tests may drain it themselves.
class AutoreleasePool {
public:
    static AutoreleasePool& instance();
    void add(Ref* object);
    void drain();
    bool contains(const Ref* object) const;

private:
    std::vector<Ref*> objects_;
};

// Runs init(args...) on a freshly allocated object and hands it to the pool.
// Returns null when the allocation (object is null) or init() fails; a
// failed object is deleted. For factories of classes whose constructor is
// not public:  return initAutoreleased(new (std::nothrow) Foo(), args...);
template <class T, class... Args>
T* initAutoreleased(T* object, Args&&... args) {
    if (object == nullptr) return nullptr;
    if (!object->init(static_cast<Args&&>(args)...)) {
        delete object;
        return nullptr;
    }
    object->autorelease();
    return object;
}

// Allocates T without throwing, runs its init() and hands it to the pool.
// Returns null when the allocation or init() fails; a failed object is deleted.
template <class T, class... Args>
T* createAutoreleased(Args&&... args) {
    return initAutoreleased(new (std::nothrow) T(), static_cast<Args&&>(args)...);
}

// Retains in the constructor and releases in the destructor.
template <class T>
class RefPtr {
public:
    RefPtr() = default;
    RefPtr(T* p) : p_(p) {
        if (p_) p_->retain();
    }  // NOLINT(google-explicit-constructor)
    RefPtr(const RefPtr& o) : RefPtr(o.p_) {}
    RefPtr(RefPtr&& o) noexcept : p_(o.p_) { o.p_ = nullptr; }
    RefPtr& operator=(RefPtr o) noexcept {
        std::swap(p_, o.p_);
        return *this;
    }
    ~RefPtr() {
        if (p_) p_->release();
    }

    T* get() const { return p_; }
    T* operator->() const { return p_; }
    T& operator*() const { return *p_; }
    explicit operator bool() const { return p_ != nullptr; }

private:
    T* p_ = nullptr;
};

}  // namespace engine
