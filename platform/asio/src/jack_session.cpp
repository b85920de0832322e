#include "JackSession.h"

#include <cstdlib>
#include <cstring>

namespace {

std::string ServerName()
{
    const char* name = std::getenv("JACK_DEFAULT_SERVER");
    return name ? name : "";
}

std::mutex sessionLock;

} // namespace

JackSession* JackSession::Acquire()
{
    // Never freed: the server closes a client whose process ends.
    static JackSession* session = new JackSession;
    std::lock_guard<std::mutex> hold(sessionLock);
    // libjack cannot close a client of a server that went away; it is left.
    if (session->client_ && (session->gone_ || session->server_ != ServerName()))
        session->Forget();
    if (!session->client_ && !session->Open())
        return nullptr;
    return session;
}

bool JackSession::Open()
{
    jack_status_t status{};
    client_ = jack_client_open(kJackClientName, JackNoStartServer, &status);
    if (!client_)
        return false;
    server_ = ServerName();
    gone_ = false;
    for (long i = 0; i < kJackChannels; ++i) {
        const std::string in = "in_" + std::to_string(i + 1);
        const std::string out = "out_" + std::to_string(i + 1);
        inputs_[i] = jack_port_register(client_, in.c_str(), JACK_DEFAULT_AUDIO_TYPE, JackPortIsInput, 0);
        outputs_[i] = jack_port_register(client_, out.c_str(), JACK_DEFAULT_AUDIO_TYPE, JackPortIsOutput, 0);
        if (!inputs_[i] || !outputs_[i]) {
            Close();
            return false;
        }
    }
    jack_set_process_callback(client_, &JackSession::Process, this);
    jack_set_buffer_size_callback(client_, &JackSession::BufferSize, this);
    jack_on_shutdown(client_, &JackSession::Shutdown, this);
    if (jack_activate(client_) != 0) {
        Close();
        return false;
    }
    ConnectPhysical();
    return true;
}

void JackSession::Close()
{
    if (client_)
        jack_client_close(client_);
    Forget();
}

void JackSession::Forget()
{
    client_ = nullptr;
    for (long i = 0; i < kJackChannels; ++i)
        inputs_[i] = outputs_[i] = nullptr;
}

// Once, when the ports are new: the outputs to the physical playback ports,
// the inputs from the physical capture ports.
void JackSession::ConnectPhysical()
{
    if (const char** playback =
            jack_get_ports(client_, nullptr, JACK_DEFAULT_AUDIO_TYPE, JackPortIsPhysical | JackPortIsInput)) {
        for (long i = 0; i < kJackChannels && playback[i]; ++i)
            jack_connect(client_, jack_port_name(outputs_[i]), playback[i]);
        jack_free(playback);
    }
    if (const char** capture =
            jack_get_ports(client_, nullptr, JACK_DEFAULT_AUDIO_TYPE, JackPortIsPhysical | JackPortIsOutput)) {
        for (long i = 0; i < kJackChannels && capture[i]; ++i)
            jack_connect(client_, capture[i], jack_port_name(inputs_[i]));
        jack_free(capture);
    }
}

void JackSession::Attach(JackPeriodHandler* handler)
{
    std::lock_guard<std::mutex> hold(handlerLock_);
    handler_ = handler;
}

void JackSession::Detach(JackPeriodHandler* handler)
{
    std::lock_guard<std::mutex> hold(handlerLock_);
    if (handler_ == handler)
        handler_ = nullptr;
}

void JackSession::SilenceOutputs(jack_nframes_t frames)
{
    for (jack_port_t* port : outputs_)
        std::memset(jack_port_get_buffer(port, frames), 0, frames * sizeof(float));
}

int JackSession::Process(jack_nframes_t frames, void* self)
{
    auto* session = static_cast<JackSession*>(self);
    std::unique_lock<std::mutex> hold(session->handlerLock_, std::try_to_lock);
    if (!hold.owns_lock() || !session->handler_) {
        session->SilenceOutputs(frames);
        return 0;
    }
    return session->handler_->OnPeriod(frames);
}

int JackSession::BufferSize(jack_nframes_t frames, void* self)
{
    auto* session = static_cast<JackSession*>(self);
    std::lock_guard<std::mutex> hold(session->handlerLock_);
    if (session->handler_)
        session->handler_->OnBufferSize(frames);
    return 0;
}

void JackSession::Shutdown(void* self)
{
    static_cast<JackSession*>(self)->gone_ = true;
}
