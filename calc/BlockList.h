#pragma once
// A list that only grows at its end, kept in blocks of a fixed number of
// elements. Appending never moves what is there already, so a long list is
// never held twice while it grows (as a vector is, for a moment, at each
// doubling), and at most one block stands partly empty.

#include <cstddef>
#include <memory>
#include <vector>

template <class T, std::size_t BlockSize = 1024>
class BlockList {
public:
    static_assert(BlockSize > 0);

    std::size_t size() const { return size_; }
    bool empty() const { return size_ == 0; }

    T& operator[](std::size_t index) { return blocks_[index / BlockSize][index % BlockSize]; }
    const T& operator[](std::size_t index) const { return blocks_[index / BlockSize][index % BlockSize]; }
    T& back() { return (*this)[size_ - 1]; }
    const T& back() const { return (*this)[size_ - 1]; }

    void push_back(T&& value)
    {
        if (size_ == blocks_.size() * BlockSize)
            blocks_.push_back(std::make_unique<T[]>(BlockSize));
        (*this)[size_] = std::move(value);
        ++size_;
    }

    void clear()
    {
        blocks_.clear();
        size_ = 0;
    }

private:
    std::vector<std::unique_ptr<T[]>> blocks_;
    std::size_t size_ = 0;
};
