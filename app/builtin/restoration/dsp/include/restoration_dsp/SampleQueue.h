// A bounded queue of doubles that holds at most capacity - 1 items; Peek
// copies without taking, Skip takes without copying.
#pragma once

class SampleQueue {
public:
    SampleQueue() = default;
    ~SampleQueue() { delete[] storage_; }
    SampleQueue(const SampleQueue&) = delete;
    SampleQueue& operator=(const SampleQueue&) = delete;

    // False (and empty, capacity 0) on failure.
    bool Init(int capacity);
    // Each returns how many items it moved.
    int Push(const double* items, int n);
    int PushZeros(int n);
    int Peek(double* destination, int n);
    int Skip(int n);

    int Count() const { return count_; }
    int Capacity() const { return capacity_; }
    double LastPeeked() const { return last_; }

private:
    int PushOne(double item);

    double last_ = 0.0;
    double* storage_ = nullptr;
    int read_ = 0;
    int write_ = 0;
    int capacity_ = 0;
    int count_ = 0;
};
