// A session started without a display, in a process of its own: the layer
// is headless and makes no X connection at all, so it cannot join a server
// that runs on display 0. Every connect() of the process passes through
// here; an X socket among them fails the run.
//   winui_no_display unset|empty headless|automatic
#include "winui/Session.h"

#include <dlfcn.h>
#include <sys/socket.h>
#include <sys/un.h>

#include <cstdio>
#include <cstdlib>
#include <cstring>
#include <string>

namespace {

int xConnects = 0;

bool IsXSocket(const sockaddr* address, socklen_t length)
{
    if (address == nullptr || address->sa_family != AF_UNIX || length <= sizeof(sa_family_t))
        return false;
    const auto* un = reinterpret_cast<const sockaddr_un*>(address);
    // abstract names start with a zero byte
    const std::string path(un->sun_path, length - sizeof(sa_family_t));
    return path.find(".X11-unix/") != std::string::npos;
}

} // namespace

extern "C" int connect(int socket, const sockaddr* address, socklen_t length)
{
    if (IsXSocket(address, length))
        ++xConnects;
    static const auto next = reinterpret_cast<int (*)(int, const sockaddr*, socklen_t)>(dlsym(RTLD_NEXT, "connect"));
    return next(socket, address, length);
}

int main(int argc, char** argv)
{
    if (argc != 3)
        return 2;
    if (std::strcmp(argv[1], "empty") == 0)
        ::setenv("DISPLAY", "", 1);
    else
        ::unsetenv("DISPLAY");
    ::unsetenv("WINUI_HEADLESS");
    const auto mode = std::strcmp(argv[2], "headless") == 0 ? winui::DisplayMode::Headless : winui::DisplayMode::Automatic;
    bool headless = false;
    {
        winui::UiSession session(mode);
        headless = winui::IsHeadless();
        winui::PumpPendingMessages();
    }
    const char* display = std::getenv("DISPLAY");
    const bool displayKept = std::strcmp(argv[1], "empty") == 0 ? display != nullptr && *display == '\0' : display == nullptr;
    std::printf("headless %d, X connections %d, DISPLAY as it was %d\n", headless, xConnects, displayKept);
    return headless && xConnects == 0 && displayKept ? 0 : 1;
}
