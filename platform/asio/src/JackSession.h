// The program's one JACK client. It opens on first use and stays open, with
// its ports and every connection made to them, until the server goes away:
// a driver made for each stream only attaches to it, so that reopening the
// device for Play or Record never drops what the user connected.
#pragma once

#include <jack/jack.h>

#include <atomic>
#include <mutex>
#include <string>

inline constexpr long kJackChannels = 2;
inline constexpr const char* kJackClientName = "QuorlenAce";

// Called on the server's thread for each period while attached.
class JackPeriodHandler {
public:
    virtual int OnPeriod(jack_nframes_t frames) = 0;
    virtual void OnBufferSize(jack_nframes_t frames) = 0;

protected:
    ~JackPeriodHandler() = default;
};

class JackSession {
public:
    // The open session, opened now when needed; null when no server answers.
    static JackSession* Acquire();

    jack_client_t* Client() const { return client_; }
    jack_port_t* Input(long channel) const { return inputs_[channel]; }
    jack_port_t* Output(long channel) const { return outputs_[channel]; }

    // After Detach returns, the handler is no longer called.
    void Attach(JackPeriodHandler* handler);
    void Detach(JackPeriodHandler* handler);

private:
    bool Open();
    void Close();
    void Forget();
    void ConnectPhysical();
    void SilenceOutputs(jack_nframes_t frames);
    static int Process(jack_nframes_t frames, void* self);
    static int BufferSize(jack_nframes_t frames, void* self);
    static void Shutdown(void* self);

    jack_client_t* client_ = nullptr;
    jack_port_t* inputs_[kJackChannels] = {};
    jack_port_t* outputs_[kJackChannels] = {};
    std::string server_;
    std::atomic<bool> gone_{false};
    // Held by the server's thread while it calls the handler; it only tries
    // it, and plays silence when a Detach holds it.
    std::mutex handlerLock_;
    JackPeriodHandler* handler_ = nullptr;
};
