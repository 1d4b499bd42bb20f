#pragma once
// Intrusive reference counting and the per-frame autorelease pool.

#include <atomic>
#include <new>
#include <utility>
#include <vector>

namespace engine {

/// Base of every reference-counted engine object. A new object starts with one reference.
class Ref {
public:
    Ref(const Ref&) = delete;
    Ref& operator=(const Ref&) = delete;
    virtual ~Ref() = default;

    /// Adds one reference.
    void retain() { m_refCount.fetch_add(1, std::memory_order_relaxed); }
    /// Drops one reference; the object is deleted when none is left.
    void release();
    /// Hands one reference to the autorelease pool, which drops it at the end of the frame.
    Ref* autorelease();
    /// Number of references held.
    int getReferenceCount() const { return m_refCount.load(std::memory_order_relaxed); }

protected:
    Ref() = default;

private:
    std::atomic<int> m_refCount{1};
};

/// The pool of references to drop at the end of the current frame (main thread only).
class AutoreleasePool {
public:
    /// The process-wide pool.
    static AutoreleasePool& instance();
    /// Takes over one reference of obj until the next drain.
    void add(Ref* obj) { m_objects.push_back(obj); }
    /// Drops every reference taken before this call; ones added while draining wait for the next drain.
    void drain();
    /// Number of references waiting.
    size_t size() const { return m_objects.size(); }

private:
    std::vector<Ref*> m_objects;
};

/// Two-step construction: runs init on a freshly allocated object, autoreleases it on success,
/// deletes it and yields null on failure. `new (std::nothrow) T(...)` must be done by the caller.
template <class T, class Init> T* finishCreate(T* obj, Init&& init) {
    if (obj && std::forward<Init>(init)(obj)) {
        obj->autorelease();
        return obj;
    }
    delete obj;
    return nullptr;
}

/// Allocates T without throwing, calls obj->init(args...), autoreleases on success.
template <class T, class... Args> T* createWithInit(Args&&... args) {
    return finishCreate(new (std::nothrow) T(), [&](T* obj) { return obj->init(std::forward<Args>(args)...); });
}

/// Retains a pointer for the lifetime of a scope: dispatch code keeps what it calls into alive.
template <class T> class RefGuard {
public:
    explicit RefGuard(T* obj) : m_obj(obj) {
        if (m_obj)
            m_obj->retain();
    }
    ~RefGuard() {
        if (m_obj)
            m_obj->release();
    }
    RefGuard(const RefGuard&) = delete;
    RefGuard& operator=(const RefGuard&) = delete;
    T* get() const { return m_obj; }

private:
    T* m_obj;
};

/// Replaces a retained pointer: retains the new value first, then releases the old one.
template <class T> void assignRetained(T*& slot, T* value) {
    if (value)
        value->retain();
    if (slot)
        slot->release();
    slot = value;
}

} // namespace engine
