// Two-channel sample FIFOs that hand out pointers into their storage instead
// of copying: CSampleBuffer holds doubles (fed with doubles or floats),
// CFSampleBuffer floats, and CDelay is a CSampleBuffer primed with a fixed
// number of zeros. Appending compacts the unread samples to the start only
// when the write position would pass the end. A call that would overflow or
// underrun is refused, changes nothing and says so on stderr.
#pragma once

template <class T> class SampleFifo {
public:
    virtual ~SampleFifo();

    // Empties every channel; storage is replaced only when the capacity grows
    // or the channel count changes. False (and nothing allocated) on failure.
    bool Allocate(int capacity, int channels);
    void Clear();
    // n contiguous unread samples, valid until the next add or Allocate on
    // the channel; null (nothing changed) with fewer than n unread.
    T* GetSamples(int n, int channel);

    int NumSamples(int channel) const { return count_[channel]; }
    int Capacity() const { return capacity_; }
    int NumChannels() const { return channels_; }

protected:
    explicit SampleFifo(const char* className) : className_(className) {}
    // Compacts if needed, then hands out room for n samples at the write position.
    T* MakeRoom(int n, int channel, bool refuseAtCapacity);
    void Report(const char* operation, const char* what, int n, int channel) const;

    T* storage_[2] = {};
    int write_[2] = {};
    int read_[2] = {};
    int count_[2] = {};
    int channels_ = 0;
    int capacity_ = 0;
    const char* className_;
};

class CSampleBuffer : public SampleFifo<double> {
public:
    CSampleBuffer() : SampleFifo("CSampleBuffer") {}
    ~CSampleBuffer() override = default;
    // Refused when count + n would exceed the capacity.
    bool AddSamples(const double* source, int n, int channel);
    // Refused when count + n would reach the capacity.
    bool AddSamples(const float* source, int n, int channel);
    bool AddZeros(int n, int channel);
};

class CFSampleBuffer : public SampleFifo<float> {
public:
    CFSampleBuffer() : SampleFifo("CFSampleBuffer") {}
    ~CFSampleBuffer() override = default;
    // Refused when count + n would exceed the capacity.
    bool AddSamples(const float* source, int n, int channel);
};

class CDelay : public CSampleBuffer {
public:
    ~CDelay() override = default;
    // Stores the length and appends n zeros to every allocated channel.
    void SetDelay(int n);
    int GetDelay() const { return delay_; }
    // The n samples that entered delay-length samples earlier; with no delay
    // the source itself. Null when the FIFO refused.
    const double* Process(const double* source, int n, int channel);
    const double* Process(const float* source, int n, int channel);

private:
    int delay_ = 0;
};

extern template class SampleFifo<double>;
extern template class SampleFifo<float>;
