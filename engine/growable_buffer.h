#pragma once

#include <algorithm>
#include <cstddef>
#include <cstdlib>
#include <cstring>
#include <new>
#include <type_traits>
#include <utility>

#include "large_pages.h"

namespace vocabra {

// A growing array of plain values. Small, it grows with realloc; from
// kLargePagesFrom bytes on it takes whole large pages (large_pages.h) and
// grows by remapping them, so its pages are neither copied nor faulted in
// again: a tally of millions of words grows with a small part of the page
// faults of a std::vector.
template <class T>
class GrowableBuffer {
    static_assert(std::is_trivially_copyable_v<T> && std::is_trivially_destructible_v<T>);

public:
    GrowableBuffer() = default;
    GrowableBuffer(const GrowableBuffer& other) { *this = other; }
    GrowableBuffer(GrowableBuffer&& other) noexcept
        : data_(std::exchange(other.data_, nullptr)),
          size_(std::exchange(other.size_, 0)),
          capacity_(std::exchange(other.capacity_, 0)) {}
    GrowableBuffer& operator=(const GrowableBuffer& other) {
        if (this != &other) {
            size_ = 0;
            Reserve(other.size_);
            if (other.size_ != 0) std::memcpy(data_, other.data_, other.size_ * sizeof(T));
            size_ = other.size_;
        }
        return *this;
    }
    GrowableBuffer& operator=(GrowableBuffer&& other) noexcept {
        GrowableBuffer gone(std::move(other));
        std::swap(data_, gone.data_);
        std::swap(size_, gone.size_);
        std::swap(capacity_, gone.capacity_);
        return *this;
    }
    ~GrowableBuffer() { Release(); }

    // `count` zeros. A large block comes zeroed from the system, unwritten.
    static GrowableBuffer Zeros(std::size_t count) {
        GrowableBuffer zeros;
        if (count == 0) return zeros;
        zeros.Reallocate(count);
        if (!zeros.Mapped()) std::memset(zeros.data_, 0, count * sizeof(T));
        zeros.size_ = count;
        return zeros;
    }

    std::size_t Size() const { return size_; }
    T* Data() { return data_; }
    const T* Data() const { return data_; }
    T& operator[](std::size_t i) { return data_[i]; }
    const T& operator[](std::size_t i) const { return data_[i]; }

    // Keeps the storage.
    void Clear() { size_ = 0; }
    void Reserve(std::size_t capacity) {
        if (capacity > capacity_) Reallocate(capacity);
    }
    void PushBack(const T& value) { *Extend(1) = value; }
    void Append(const T* values, std::size_t count) {
        if (count != 0) std::memcpy(Extend(count), values, count * sizeof(T));
    }
    // Drops the values from `size` on; the storage stays.
    void Truncate(std::size_t size) { size_ = std::min(size, size_); }
    // Makes room for `count` more values at the end, left unset, and gives
    // the first of them.
    T* Extend(std::size_t count) {
        if (size_ + count > capacity_) Reallocate(std::max({size_ + count, 2 * capacity_, std::size_t{16}}));
        T* added = data_ + size_;
        size_ += count;
        return added;
    }

private:
    // Whether the storage is whole large pages; it never goes back to
    // malloc's, since the capacity only grows.
    bool Mapped() const { return capacity_ * sizeof(T) >= kLargePagesFrom; }
    std::size_t MappedBytes() const { return RoundUpToLargePages(capacity_ * sizeof(T)); }

    void Reallocate(std::size_t capacity) {
        if (capacity > MostValuesForLargePages(sizeof(T))) throw std::bad_alloc();
        const std::size_t bytes = capacity * sizeof(T);
        if (bytes < kLargePagesFrom) {
            void* moved = std::realloc(data_, bytes);
            if (moved == nullptr) throw std::bad_alloc();
            data_ = static_cast<T*>(moved);
            capacity_ = capacity;
            return;
        }
        const std::size_t mapped = RoundUpToLargePages(bytes);
        void* moved = nullptr;
        if (Mapped()) {
            moved = RemapLargePages(data_, MappedBytes(), mapped);
        } else {
            moved = MapLargePages(mapped);
            if (moved != nullptr) {
                if (size_ != 0) std::memcpy(moved, data_, size_ * sizeof(T));
                std::free(data_);
            }
        }
        if (moved == nullptr) throw std::bad_alloc();
        data_ = static_cast<T*>(moved);
        // The pages' room, all of it: MappedBytes() gives `mapped` back.
        capacity_ = mapped / sizeof(T);
    }

    void Release() {
        if (Mapped()) {
            UnmapLargePages(data_, MappedBytes());
        } else {
            std::free(data_);
        }
    }

    T* data_ = nullptr;
    std::size_t size_ = 0;
    std::size_t capacity_ = 0;
};

}  // namespace vocabra
