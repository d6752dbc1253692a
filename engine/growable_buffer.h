#pragma once

#include <algorithm>
#include <cstddef>
#include <cstdlib>
#include <cstring>
#include <new>
#include <type_traits>
#include <utility>

namespace vocabra {

// A growing array of plain values that grows with realloc. A large block is
// then moved by remapping its pages instead of being copied into new ones,
// which the system would have to hand out page by page: a tally of millions
// of words grows with half the page faults of a std::vector.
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
    ~GrowableBuffer() { std::free(data_); }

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
    void Reallocate(std::size_t capacity) {
        void* moved = std::realloc(data_, capacity * sizeof(T));
        if (moved == nullptr) throw std::bad_alloc();
        data_ = static_cast<T*>(moved);
        capacity_ = capacity;
    }

    T* data_ = nullptr;
    std::size_t size_ = 0;
    std::size_t capacity_ = 0;
};

}  // namespace vocabra
