#pragma once
// A vector that retains the reference objects it holds.

#include <cstddef>
#include <utility>
#include <vector>

#include "engine/Random.h"
#include "engine/Ref.h"

namespace engine {

/// Holds one reference to each element; dropping an element (erase, clear, destruction) releases it.
template <class T> class Vector {
public:
    Vector() = default;
    Vector(const Vector& o) : m_items(o.m_items) { retainAll(); }
    Vector(Vector&& o) noexcept : m_items(std::move(o.m_items)) { o.m_items.clear(); }
    Vector& operator=(const Vector& o) {
        if (this != &o) {
            Vector copy(o);
            swap(copy);
        }
        return *this;
    }
    Vector& operator=(Vector&& o) noexcept {
        if (this != &o) {
            clear();
            m_items = std::move(o.m_items);
            o.m_items.clear();
        }
        return *this;
    }
    ~Vector() { clear(); }

    /// Appends obj (retained); a null obj is ignored.
    void pushBack(T obj) {
        if (!obj)
            return;
        obj->retain();
        m_items.push_back(obj);
    }
    /// Inserts obj (retained) before position index (index == size appends).
    void insert(size_t index, T obj) {
        if (!obj || index > m_items.size())
            return;
        obj->retain();
        m_items.insert(m_items.begin() + static_cast<std::ptrdiff_t>(index), obj);
    }
    /// Removes and releases the element at index.
    void erase(size_t index) {
        if (index >= m_items.size())
            return;
        T obj = m_items[index];
        m_items.erase(m_items.begin() + static_cast<std::ptrdiff_t>(index));
        obj->release();
    }
    /// Removes and releases the first occurrence of obj.
    void eraseObject(T obj) {
        for (size_t i = 0; i < m_items.size(); ++i) {
            if (m_items[i] == obj) {
                erase(i);
                return;
            }
        }
    }
    /// Releases every element.
    void clear() {
        std::vector<T> items;
        items.swap(m_items);
        for (T obj : items)
            obj->release();
    }
    /// Reorders the elements by a uniform random permutation drawn from rng.
    void shuffle(RandomSource& rng) {
        for (size_t i = m_items.size(); i > 1; --i) {
            const size_t j = rng.uniform(static_cast<uint32_t>(i));
            std::swap(m_items[i - 1], m_items[j]);
        }
    }
    /// Reorders the elements with the engine's random source.
    void shuffle() { shuffle(Random::source()); }

    T at(size_t index) const { return index < m_items.size() ? m_items[index] : nullptr; }
    T front() const { return m_items.empty() ? nullptr : m_items.front(); }
    T back() const { return m_items.empty() ? nullptr : m_items.back(); }
    size_t size() const { return m_items.size(); }
    bool empty() const { return m_items.empty(); }
    bool contains(T obj) const { return getIndex(obj) >= 0; }
    /// Position of obj, or -1.
    long getIndex(T obj) const {
        for (size_t i = 0; i < m_items.size(); ++i)
            if (m_items[i] == obj)
                return static_cast<long>(i);
        return -1;
    }
    void swap(Vector& o) noexcept { m_items.swap(o.m_items); }

    auto begin() const { return m_items.begin(); }
    auto end() const { return m_items.end(); }

private:
    void retainAll() {
        for (T obj : m_items)
            obj->retain();
    }
    std::vector<T> m_items;
};

} // namespace engine
