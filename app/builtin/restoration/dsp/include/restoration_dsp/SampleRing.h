// A circular line of doubles: writes wrap at the end, reads look back from
// the next write position.
#pragma once

class SampleRing {
public:
    SampleRing() = default;
    ~SampleRing() { Free(); }
    SampleRing(const SampleRing&) = delete;
    SampleRing& operator=(const SampleRing&) = delete;

    // Zeroed line of length samples, position at the start; false (and empty) on failure.
    bool Allocate(int length);
    void Clear();
    void Write(const double* samples, int n);
    void Write(const float* samples, int n);
    // n samples from offset samples before the position (offset -d starts at
    // the sample written d samples ago), wrapping around the end.
    void Read(int offset, double* destination, int n) const;
    void Free();

    int Length() const { return length_; }
    int Position() const { return position_; }

private:
    int length_ = 0;
    double* storage_ = nullptr;
    int position_ = 0;
};
