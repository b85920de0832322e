// Power requests as logind inhibitor locks. libdbus is loaded when first
// needed, so the layer builds without it and runs where it is missing.
#include "win32/power.h"

#include <dlfcn.h>
#include <unistd.h>

namespace {

constexpr EXECUTION_STATE kKnownFlags =
    ES_SYSTEM_REQUIRED | ES_DISPLAY_REQUIRED | ES_USER_PRESENT | ES_AWAYMODE_REQUIRED | ES_CONTINUOUS;

// The few calls of libdbus that one method call needs; its objects stay opaque.
struct DBusApi {
    using Connection = void;
    using Message = void;
    Connection* (*busGetPrivate)(int busType, void* error);
    void (*setExitOnDisconnect)(Connection*, unsigned exitOnDisconnect);
    void (*close)(Connection*);
    void (*unrefConnection)(Connection*);
    Message* (*newMethodCall)(const char* destination, const char* path, const char* interface, const char* method);
    unsigned (*appendArgs)(Message*, int firstType, ...);
    Message* (*sendWithReplyAndBlock)(Connection*, Message*, int timeoutMs, void* error);
    unsigned (*getArgs)(Message*, void* error, int firstType, ...);
    void (*unrefMessage)(Message*);
};

// D-Bus wire constants.
constexpr int kSystemBus = 1;
constexpr int kTypeInvalid = 0;
constexpr int kTypeString = 's';
constexpr int kTypeUnixFd = 'h';
constexpr int kCallTimeoutMs = 2000;

template <class F>
bool Resolve(void* library, const char* name, F& function)
{
    function = reinterpret_cast<F>(dlsym(library, name));
    return function != nullptr;
}

const DBusApi* LoadDBus()
{
    void* library = dlopen("libdbus-1.so.3", RTLD_LAZY | RTLD_LOCAL);
    if (library == nullptr)
        return nullptr;
    static DBusApi api;
    const bool complete = Resolve(library, "dbus_bus_get_private", api.busGetPrivate) &&
                          Resolve(library, "dbus_connection_set_exit_on_disconnect", api.setExitOnDisconnect) &&
                          Resolve(library, "dbus_connection_close", api.close) &&
                          Resolve(library, "dbus_connection_unref", api.unrefConnection) &&
                          Resolve(library, "dbus_message_new_method_call", api.newMethodCall) &&
                          Resolve(library, "dbus_message_append_args", api.appendArgs) &&
                          Resolve(library, "dbus_connection_send_with_reply_and_block", api.sendWithReplyAndBlock) &&
                          Resolve(library, "dbus_message_get_args", api.getArgs) &&
                          Resolve(library, "dbus_message_unref", api.unrefMessage);
    return complete ? &api : nullptr;
}

const DBusApi* DBus()
{
    static const DBusApi* const api = LoadDBus();
    return api;
}

// The lock's file descriptor, or -1 when no login manager answers.
int TakeInhibitorLock(const char* what)
{
    const DBusApi* api = DBus();
    if (api == nullptr)
        return -1;
    // A private connection: closing it leaves other users of libdbus alone.
    DBusApi::Connection* connection = api->busGetPrivate(kSystemBus, nullptr);
    if (connection == nullptr)
        return -1;
    api->setExitOnDisconnect(connection, 0);
    int fd = -1;
    if (DBusApi::Message* call = api->newMethodCall("org.freedesktop.login1", "/org/freedesktop/login1",
                                                    "org.freedesktop.login1.Manager", "Inhibit")) {
        const char* who = "QuorlenAce";
        const char* why = "Audio work in progress";
        const char* mode = "block";
        if (api->appendArgs(call, kTypeString, &what, kTypeString, &who, kTypeString, &why, kTypeString, &mode,
                            kTypeInvalid)) {
            if (DBusApi::Message* reply = api->sendWithReplyAndBlock(connection, call, kCallTimeoutMs, nullptr)) {
                if (!api->getArgs(reply, nullptr, kTypeUnixFd, &fd, kTypeInvalid))
                    fd = -1;
                api->unrefMessage(reply);
            }
        }
        api->unrefMessage(call);
    }
    api->close(connection);
    api->unrefConnection(connection);
    return fd;
}

class Inhibitor {
public:
    explicit Inhibitor(const char* what) : what_(what) {}
    ~Inhibitor() { Hold(false); }
    Inhibitor(const Inhibitor&) = delete;
    Inhibitor& operator=(const Inhibitor&) = delete;

    void Hold(bool wanted)
    {
        if (wanted && fd_ < 0)
            fd_ = TakeInhibitorLock(what_);
        else if (!wanted && fd_ >= 0) {
            ::close(fd_);
            fd_ = -1;
        }
    }

private:
    const char* what_;
    int fd_ = -1;
};

// The state is the thread's, as the system keeps it; the locks go with the thread.
struct ThreadPowerState {
    EXECUTION_STATE state = ES_CONTINUOUS;
    Inhibitor sleep{"sleep"};
    Inhibitor idle{"idle"};
};

thread_local ThreadPowerState threadPower;

} // namespace

EXECUTION_STATE SetThreadExecutionState(EXECUTION_STATE esFlags)
{
    if ((esFlags & ~kKnownFlags) != 0)
        return 0;
    const EXECUTION_STATE previous = threadPower.state;
    if ((esFlags & ES_CONTINUOUS) == 0)
        return previous;
    threadPower.state = esFlags;
    threadPower.sleep.Hold((esFlags & (ES_SYSTEM_REQUIRED | ES_AWAYMODE_REQUIRED)) != 0);
    threadPower.idle.Hold((esFlags & ES_DISPLAY_REQUIRED) != 0);
    return previous;
}
