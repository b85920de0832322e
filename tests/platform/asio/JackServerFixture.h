// A private JACK server on the dummy backend for the length of a test, found
// by libjack through JACK_DEFAULT_SERVER, and a client that records what
// reaches its input ports and plays a counting signal on its output ports.
#pragma once

#include <jack/jack.h>

#include <gtest/gtest.h>

#include <algorithm>
#include <atomic>
#include <chrono>
#include <csignal>
#include <fcntl.h>
#include <cstdlib>
#include <spawn.h>
#include <string>
#include <sys/wait.h>
#include <thread>
#include <unistd.h>
#include <vector>

extern char** environ;

class JackServer {
public:
    // False when jackd did not start or answer within five seconds.
    bool Start(int rate, int period)
    {
        static std::atomic<int> counter{0};
        name_ = "qa-test-" + std::to_string(getpid()) + "-" + std::to_string(counter++);
        const std::string rateText = std::to_string(rate);
        const std::string periodText = std::to_string(period);
        std::vector<std::string> args = {"jackd", "-n", name_, "-d", "dummy", "-r", rateText, "-p", periodText};
        std::vector<char*> argv;
        for (std::string& arg : args)
            argv.push_back(arg.data());
        argv.push_back(nullptr);
        posix_spawn_file_actions_t actions;
        posix_spawn_file_actions_init(&actions);
        posix_spawn_file_actions_addopen(&actions, 1, "/dev/null", O_WRONLY, 0);
        posix_spawn_file_actions_addopen(&actions, 2, "/dev/null", O_WRONLY, 0);
        const int spawned = posix_spawnp(&pid_, "jackd", &actions, nullptr, argv.data(), environ);
        posix_spawn_file_actions_destroy(&actions);
        if (spawned != 0) {
            pid_ = -1;
            return false;
        }
        setenv("JACK_DEFAULT_SERVER", name_.c_str(), 1);
        // The probes below fail until the server listens; their complaints are noise.
        jack_set_error_function([](const char*) {});
        jack_set_info_function([](const char*) {});
        const auto deadline = std::chrono::steady_clock::now() + std::chrono::seconds(5);
        while (std::chrono::steady_clock::now() < deadline) {
            jack_status_t status{};
            if (jack_client_t* probe = jack_client_open("qa-probe", JackNoStartServer, &status)) {
                jack_client_close(probe);
                return true;
            }
            std::this_thread::sleep_for(std::chrono::milliseconds(50));
        }
        return false;
    }

    void Stop()
    {
        if (pid_ > 0) {
            kill(pid_, SIGTERM);
            int status = 0;
            waitpid(pid_, &status, 0);
            pid_ = -1;
        }
        unsetenv("JACK_DEFAULT_SERVER");
    }

    ~JackServer() { Stop(); }

private:
    std::string name_;
    pid_t pid_ = -1;
};

// Records its input port into a preallocated buffer and plays step, 2 step,
// 3 step, ... on its output port.
class JackProbeClient {
public:
    explicit JackProbeClient(std::size_t capacity, float step = 1.0f) : recorded_(capacity, 0.0f), step_(step) {}
    ~JackProbeClient()
    {
        if (client_)
            jack_client_close(client_);
    }

    bool Open()
    {
        jack_status_t status{};
        client_ = jack_client_open("qa-probe", JackNoStartServer, &status);
        if (!client_)
            return false;
        in_ = jack_port_register(client_, "in", JACK_DEFAULT_AUDIO_TYPE, JackPortIsInput, 0);
        out_ = jack_port_register(client_, "out", JACK_DEFAULT_AUDIO_TYPE, JackPortIsOutput, 0);
        jack_set_process_callback(client_, &JackProbeClient::Process, this);
        jack_set_xrun_callback(client_, &JackProbeClient::Xrun, this);
        return in_ && out_ && jack_activate(client_) == 0;
    }
    bool Connect(const char* from, const char* to) { return jack_connect(client_, from, to) == 0; }
    std::string InName() const { return jack_port_name(in_); }
    std::string OutName() const { return jack_port_name(out_); }
    jack_client_t* Client() const { return client_; }
    std::size_t Recorded() const { return count_; }
    // What was recorded once the server has run a few more cycles: a message
    // posted from another client's callback can arrive before this client has
    // run in that same cycle.
    std::size_t RecordedThroughTheCycle(std::size_t frames)
    {
        const std::size_t target = std::min(count_.load() + frames, recorded_.size());
        const auto deadline = std::chrono::steady_clock::now() + std::chrono::seconds(2);
        while (count_ < target && std::chrono::steady_clock::now() < deadline)
            std::this_thread::sleep_for(std::chrono::milliseconds(1));
        return count_;
    }
    // Records from here on, once new connections have settled for a few periods.
    void Arm()
    {
        std::this_thread::sleep_for(std::chrono::milliseconds(60));
        xruns_ = 0;
        armed_ = true;
    }
    // Periods the server missed since Arm: a loaded machine loses samples
    // that no client can be blamed for.
    int Xruns() const { return xruns_; }
    const std::vector<float>& Samples() const { return recorded_; }

private:
    static int Xrun(void* self)
    {
        ++static_cast<JackProbeClient*>(self)->xruns_;
        return 0;
    }

    static int Process(jack_nframes_t frames, void* self)
    {
        auto* probe = static_cast<JackProbeClient*>(self);
        const auto* in = static_cast<const float*>(jack_port_get_buffer(probe->in_, frames));
        auto* out = static_cast<float*>(jack_port_get_buffer(probe->out_, frames));
        for (jack_nframes_t i = 0; i < frames; ++i) {
            const std::size_t at = probe->count_;
            if (probe->armed_ && at < probe->recorded_.size()) {
                probe->recorded_[at] = in[i];
                probe->count_ = at + 1;
            }
            out[i] = static_cast<float>(++probe->played_) * probe->step_;
        }
        return 0;
    }

    jack_client_t* client_ = nullptr;
    jack_port_t* in_ = nullptr;
    jack_port_t* out_ = nullptr;
    std::vector<float> recorded_;
    std::atomic<std::size_t> count_{0};
    std::atomic<bool> armed_{false};
    std::atomic<int> xruns_{0};
    std::int64_t played_ = 0;
    float step_;
};

#define SKIP_ON_XRUNS(probe)                                                            \
    if ((probe).Xruns() > 0)                                                             \
    GTEST_SKIP() << (probe).Xruns() << " periods missed by the server under load"

// Runs attempt(&xruns) until a run reports no periods missed by the server,
// at most attempts times; when none was clean the test is skipped, as
// SKIP_ON_XRUNS does: an attempt compares samples only in a clean run, and a
// spoiled run proves nothing either way.
template <typename Attempt>
void RepeatUntilNoXruns(int attempts, Attempt attempt)
{
    int xruns = 0;
    for (int i = 0; i < attempts; ++i) {
        xruns = 0;
        attempt(&xruns);
        if (::testing::Test::HasFatalFailure() || xruns == 0)
            return;
    }
    GTEST_SKIP() << "no run of " << attempts << " without server xruns (the last missed " << xruns << ")";
}

// The nonzero run in the samples (zeros before and after it allowed) counts
// up by one from its first value; its length, or -1 when it does not.
inline long CountingRunLength(const std::vector<float>& samples, std::size_t count)
{
    std::size_t i = 0;
    while (i < count && samples[i] == 0.0f)
        ++i;
    const std::size_t first = i;
    for (; i < count && samples[i] != 0.0f; ++i)
        if (i > first && samples[i] != samples[i - 1] + 1.0f)
            return -1;
    for (std::size_t j = i; j < count; ++j)
        if (samples[j] != 0.0f)
            return -1;
    return static_cast<long>(i - first);
}
