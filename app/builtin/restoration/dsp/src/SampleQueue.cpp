#include "restoration_dsp/SampleQueue.h"

#include <cstddef>
#include <new>

bool SampleQueue::Init(int capacity)
{
    delete[] storage_;
    storage_ = nullptr;
    read_ = write_ = count_ = capacity_ = 0;
    if (capacity < 1)
        return false;
    storage_ = new (std::nothrow) double[static_cast<size_t>(capacity)]();
    if (!storage_)
        return false;
    capacity_ = capacity;
    return true;
}

int SampleQueue::PushOne(double item)
{
    if (capacity_ == 0)
        return 0;
    const int next = write_ + 1 == capacity_ ? 0 : write_ + 1;
    if (next == read_)
        return 0;
    storage_[write_] = item;
    write_ = next;
    ++count_;
    return 1;
}

int SampleQueue::Push(const double* items, int n)
{
    int pushed = 0;
    while (pushed < n && PushOne(items[pushed]))
        ++pushed;
    return pushed;
}

int SampleQueue::PushZeros(int n)
{
    int pushed = 0;
    while (pushed < n && PushOne(0.0))
        ++pushed;
    return pushed;
}

int SampleQueue::Peek(double* destination, int n)
{
    int copied = 0;
    for (int p = read_; copied < n && p != write_; p = p + 1 == capacity_ ? 0 : p + 1) {
        destination[copied++] = storage_[p];
        last_ = storage_[p];
    }
    return copied;
}

int SampleQueue::Skip(int n)
{
    int skipped = 0;
    while (skipped < n && count_ > 0) {
        read_ = read_ + 1 == capacity_ ? 0 : read_ + 1;
        --count_;
        ++skipped;
    }
    return skipped;
}
