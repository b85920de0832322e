// Names in a folder that are no regular files: a named pipe (whose open for
// reading waits for a writer), a bound socket and a device. Each is removed
// with the object; a reader stuck in the pipe's open is let go first.
#pragma once

#include <cstring>
#include <fcntl.h>
#include <string>
#include <sys/socket.h>
#include <sys/stat.h>
#include <sys/un.h>
#include <unistd.h>
#include <vector>

class OddFiles {
public:
    // Each name gets the folder and the kind's own prefix: "pipe-", "socket-", "device-".
    OddFiles(const std::string& folder, const std::string& name)
        : pipe_(folder + "/pipe-" + name), socket_(folder + "/socket-" + name), device_(folder + "/device-" + name)
    {
        made_ = ::mkfifo(pipe_.c_str(), 0600) == 0 && ::symlink("/dev/null", device_.c_str()) == 0;
        listener_ = ::socket(AF_UNIX, SOCK_STREAM | SOCK_CLOEXEC, 0);
        sockaddr_un address{};
        address.sun_family = AF_UNIX;
        made_ = made_ && listener_ >= 0 && socket_.size() < sizeof address.sun_path;
        if (made_) {
            std::memcpy(address.sun_path, socket_.c_str(), socket_.size() + 1);
            made_ = ::bind(listener_, reinterpret_cast<sockaddr*>(&address), sizeof address) == 0;
        }
    }
    ~OddFiles()
    {
        ReleasePipeReaders();
        if (listener_ >= 0)
            ::close(listener_);
        for (const std::string* path : {&pipe_, &socket_, &device_})
            ::unlink(path->c_str());
    }
    OddFiles(const OddFiles&) = delete;
    OddFiles& operator=(const OddFiles&) = delete;

    bool Made() const { return made_; }
    const std::string& Pipe() const { return pipe_; }
    const std::string& Socket() const { return socket_; }
    // A name that leads to a character device.
    const std::string& Device() const { return device_; }
    std::vector<std::string> All() const { return {pipe_, socket_, device_}; }

    // A reader waiting in the pipe's open gets the pipe and at once its end.
    void ReleasePipeReaders() const
    {
        const int writer = ::open(pipe_.c_str(), O_WRONLY | O_NONBLOCK | O_CLOEXEC);
        if (writer >= 0)
            ::close(writer);
    }

private:
    std::string pipe_;
    std::string socket_;
    std::string device_;
    int listener_ = -1;
    bool made_ = false;
};
