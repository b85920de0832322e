// A display server of the tests' own, so that they run the same with or
// without a desktop: an Xvfb on a free display from 100 up.
#pragma once

#include <csignal>
#include <fcntl.h>
#include <spawn.h>
#include <string>
#include <sys/wait.h>
#include <unistd.h>
#include <vector>

class PrivateDisplay {
public:
    PrivateDisplay()
    {
        // Never display 0: toolkits fall back to ":0" when DISPLAY is unset, so
        // other tests running meanwhile would join this server and lose it with it.
        for (int attempt = 0; attempt < 20 && name_.empty(); ++attempt)
            Start(":" + std::to_string(100 + (getpid() + attempt * 37) % 800));
    }
    ~PrivateDisplay()
    {
        if (pid_ > 0) {
            kill(pid_, SIGTERM);
            waitpid(pid_, nullptr, 0);
        }
    }
    PrivateDisplay(const PrivateDisplay&) = delete;
    PrivateDisplay& operator=(const PrivateDisplay&) = delete;

    // ":N", or empty when no server started.
    const std::string& name() const { return name_; }

private:
    void Start(const std::string& display)
    {
        int fds[2];
        if (pipe(fds) != 0)
            return;
        posix_spawn_file_actions_t actions;
        posix_spawn_file_actions_init(&actions);
        posix_spawn_file_actions_addclose(&actions, fds[0]);
        // The server outlives nothing of ours: it keeps no pipe of the test's open.
        posix_spawn_file_actions_addopen(&actions, 0, "/dev/null", O_RDONLY, 0);
        posix_spawn_file_actions_addopen(&actions, 1, "/dev/null", O_WRONLY, 0);
        posix_spawn_file_actions_addopen(&actions, 2, "/dev/null", O_WRONLY, 0);
        std::vector<std::string> args{"Xvfb", display, "-displayfd", std::to_string(fds[1]), "-nolisten", "tcp",
                                      "-noreset", "-screen", "0", "1024x768x24"};
        std::vector<char*> argv;
        for (std::string& arg : args)
            argv.push_back(arg.data());
        argv.push_back(nullptr);
        if (posix_spawnp(&pid_, argv[0], &actions, nullptr, argv.data(), environ) != 0)
            pid_ = -1;
        posix_spawn_file_actions_destroy(&actions);
        close(fds[1]);
        char number[16] = {};
        std::size_t got = 0;
        while (got < sizeof number - 1) {
            const ssize_t n = read(fds[0], number + got, 1);
            if (n <= 0 || number[got] == '\n')
                break;
            ++got;
        }
        close(fds[0]);
        if (got > 0) {
            name_ = ":" + std::string(number, got);
        } else if (pid_ > 0) {
            // That display was taken: the server ended without listening.
            waitpid(pid_, nullptr, 0);
            pid_ = -1;
        }
    }

    pid_t pid_ = -1;
    std::string name_;
};
