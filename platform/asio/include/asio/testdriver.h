// A driver for tests, on its own thread: it presents any sample type (with a
// one-bit type it takes the DSD io-format), accepts only the rates it is
// given, records a given pattern, keeps every output buffer it is handed and
// can send the host driver messages.
#pragma once

#include "asio/asiotypes.h"

#include <memory>
#include <mutex>
#include <string>
#include <vector>

struct AsioTestDriverSetup {
    ASIOSampleType type = ASIOSTInt32LSB;
    long channels = 2;
    long bufferSize = 128;
    std::vector<double> rates = {44100.0, 48000.0};
    // Bytes of each output channel kept, at most.
    std::size_t captureBytes = 1 << 20;
    // Every input buffer is filled from these bytes, continuing where the last
    // one stopped and starting again at the end; zeros when empty.
    std::vector<unsigned char> inputPattern;
    // When given, input channel k takes pattern k (the last one beyond), in
    // place of inputPattern; all continue from the same place.
    std::vector<std::vector<unsigned char>> inputPatterns;
    // The first this many buffer creations fail, across loads of the driver.
    int failedBufferCreations = 0;
    // Buffers switched after a stop is asked and before it returns, as a
    // device finishing the periods under way does.
    int switchesWhileStopping = 0;
};

// What the test and the driver share; the driver may be loaded and unloaded
// any number of times meanwhile.
class AsioTestDriverState {
public:
    explicit AsioTestDriverState(AsioTestDriverSetup setup) : setup_(std::move(setup)) {}
    const AsioTestDriverSetup& Setup() const { return setup_; }
    // The output channel's bytes, in the driver's sample type, since the last clear.
    std::vector<unsigned char> Captured(long channel);
    std::size_t SwitchCount();
    void Clear();
    double Rate();
    // Sends the message to the loaded driver's host; 0 when none is loaded.
    long SendMessage(long selector, long value);

private:
    friend class AsioTestDriver;
    bool TakeBufferCreationFailure();
    AsioTestDriverSetup setup_;
    std::mutex lock_;
    std::vector<std::vector<unsigned char>> captured_;
    std::size_t switches_ = 0;
    double rate_ = 0.0;
    int bufferCreationFailures_ = 0;
    ASIOCallbacks* callbacks_ = nullptr;
};

// Registers a driver of that name on the shared state.
void AsioRegisterTestDriver(const std::string& name, std::shared_ptr<AsioTestDriverState> state);
