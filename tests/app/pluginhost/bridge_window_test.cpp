// The bridge's editor frames on a real display: a private X server, the
// host's owner window made here as the host makes it, and a 32-bit plug-in
// whose frame the bridge process opens, sizes, moves and closes; the
// mouse and keys go through the X server as a user's would.
#include "ChildProcesses.h"
#include "HostFixture.h"
#include "PrivateDisplay.h"

#include "pluginhost/BankFiles.h"
#include "pluginhost/BridgeLibrary.h"
#include "pluginhost/PluginInstance.h"

#include <X11/Xatom.h>
#include <X11/Xlib.h>
#include <X11/Xutil.h>

#include <algorithm>
#include <chrono>
#include <filesystem>
#include <atomic>
#include <csignal>
#include <cstring>
#include <dlfcn.h>
#include <mutex>
#include <fcntl.h>
#include <functional>
#include <spawn.h>
#include <sys/wait.h>
#include <thread>
#include <unistd.h>

extern char** environ;

namespace {

const std::string kGain32Module = QA_GAIN32_MODULE;
const std::string kEditor32Module = QA_EDITOR32_MODULE;
const std::string kInstrument32Module = QA_INSTRUMENT32_MODULE;
const std::string kSideChain32Module = QA_SIDE_CHAIN32_MODULE;
constexpr int32_t kResizeRequest = 81;

pid_t Spawn(const std::vector<std::string>& args, const posix_spawn_file_actions_t* actions = nullptr)
{
    std::vector<char*> argv;
    for (const std::string& arg : args)
        argv.push_back(const_cast<char*>(arg.c_str()));
    argv.push_back(nullptr);
    pid_t pid = 0;
    return posix_spawnp(&pid, argv[0], actions, nullptr, argv.data(), environ) == 0 ? pid : -1;
}

int RunTool(const std::vector<std::string>& args)
{
    const pid_t pid = Spawn(args);
    int status = -1;
    if (pid > 0)
        waitpid(pid, &status, 0);
    return status;
}

bool WaitFor(const std::function<bool()>& done, int seconds = 30)
{
    const auto end = std::chrono::steady_clock::now() + std::chrono::seconds(seconds);
    while (!done()) {
        if (std::chrono::steady_clock::now() > end)
            return false;
        std::this_thread::sleep_for(std::chrono::milliseconds(20));
    }
    return true;
}

std::string NameOf(Display* display, Window window)
{
    char* name = nullptr;
    std::string text;
    if (XFetchName(display, window, &name) && name) {
        text = name;
        XFree(name);
    }
    return text;
}

std::vector<Window> ChildrenOf(Display* display, Window window)
{
    Window root = 0, parent = 0;
    Window* children = nullptr;
    unsigned count = 0;
    std::vector<Window> found;
    if (XQueryTree(display, window, &root, &parent, &children, &count) && children) {
        found.assign(children, children + count);
        XFree(children);
    }
    return found;
}

Window FindNamed(Display* display, Window under, const std::string& name)
{
    for (Window child : ChildrenOf(display, under)) {
        if (NameOf(display, child) == name)
            return child;
        if (const Window inner = FindNamed(display, child, name))
            return inner;
    }
    return 0;
}

struct Geometry {
    int x, y, width, height;
};

Geometry GeometryOf(Display* display, Window window)
{
    Window root = 0;
    int x = 0, y = 0;
    unsigned width = 0, height = 0, border = 0, depth = 0;
    XGetGeometry(display, window, &root, &x, &y, &width, &height, &border, &depth);
    return {x, y, static_cast<int>(width), static_cast<int>(height)};
}

bool Mapped(Display* display, Window window)
{
    XWindowAttributes attributes{};
    return XGetWindowAttributes(display, window, &attributes) && attributes.map_state == IsViewable;
}

// Windows of the bridge may go at any moment: their errors are answers here.
int IgnoreXError(Display*, XErrorEvent*) { return 0; }

bool Exists(Display* display, Window window)
{
    XSync(display, False);
    XWindowAttributes attributes{};
    return XGetWindowAttributes(display, window, &attributes) != 0;
}

class BridgeWindowTest : public HostTest {
protected:
    static void SetUpTestSuite() { server = new PrivateDisplay; }
    static void TearDownTestSuite()
    {
        delete server;
        server = nullptr;
    }

    void SetUp() override
    {
        ASSERT_FALSE(server->name().empty()) << "Xvfb did not start";
        previousDisplay = std::getenv("DISPLAY") ? std::getenv("DISPLAY") : "";
        setenv("DISPLAY", server->name().c_str(), 1);
        display = XOpenDisplay(nullptr);
        ASSERT_NE(display, nullptr);
        XSetErrorHandler(&IgnoreXError);
#ifdef QA_EMULATED_BRIDGE
        setenv("QA_BRIDGE_EMULATOR", "qemu-i386", 1);
#endif
        HostTest::SetUp();
        SetBridgeLibraryPath(QA_BRIDGE_LIBRARY);
    }
    void TearDown() override
    {
        unsetenv("QA_BRIDGE_EMULATOR");
        SetBridgeLibraryPath("");
        HostTest::TearDown();
        for (Window owner : owners)
            XDestroyWindow(display, owner);
        if (display)
            XCloseDisplay(display);
        if (previousDisplay.empty())
            unsetenv("DISPLAY");
        else
            setenv("DISPLAY", previousDisplay.c_str(), 1);
    }

    // The module through the bridge, and the bridge run as this build says.
    void Load(PluginInstance& instance, const std::string& module)
    {
        ASSERT_EQ(instance.LoadForSlot(module, -1, 0), 0);
        ASSERT_TRUE(instance.bridged());
        std::string program;
        for (const ChildProcess& child : ChildProcesses())
            if (child.program.find("PlugHost32") != std::string::npos || child.program.find("qemu-i386") != std::string::npos)
                program = child.program;
#ifdef QA_EMULATED_BRIDGE
        EXPECT_NE(program.find("qemu-i386"), std::string::npos) << program;
#else
        EXPECT_NE(program.find("PlugHost32"), std::string::npos) << program;
#endif
    }

    // A hidden top-level window titled as the host titles its owners.
    Window MakeOwner(const std::string& title)
    {
        const Window owner = XCreateSimpleWindow(display, DefaultRootWindow(display), 0, 0, 1, 1, 0, 0, 0);
        XStoreName(display, owner, title.c_str());
        XSync(display, False);
        owners.push_back(owner);
        return owner;
    }
    static std::string OwnerTitle(int32_t number) { return "DummyFor32Editor" + std::to_string(number) + " "; }

    Window OpenFrame(PluginInstance& instance, const std::string& title, intptr_t* answer = nullptr)
    {
        char name[64] = {};
        std::snprintf(name, sizeof name, "%s", title.c_str());
        const intptr_t result = instance.Dispatch(effEditOpen, 0, 0, name);
        if (answer)
            *answer = result;
        instance.editorOpen = 1;
        return WaitForFrame(title + "*");
    }
    // The same through the bridge library's own effect record.
    Window OpenFrame(AEffect* effect, const std::string& title, const std::string& pattern)
    {
        char name[64] = {};
        std::snprintf(name, sizeof name, "%s", title.c_str());
        effect->dispatcher(effect, effEditOpen, 0, 0, name, 0.0f);
        return WaitForFrame(pattern);
    }
    // The mapped top-level frame whose title matches, once it shows; 0 if none does.
    Window WaitForFrame(const std::string& pattern)
    {
        Window frame = 0;
        WaitFor([&] {
            frame = FindNamed(display, DefaultRootWindow(display), pattern);
            return frame != 0 && Mapped(display, frame);
        });
        return frame;
    }

    void Click(Window window, int x, int y, int button = 1)
    {
        ASSERT_EQ(RunTool({"xdotool", "mousemove", "--window", std::to_string(window), std::to_string(x), std::to_string(y),
                       "click", std::to_string(button)}),
                  0);
    }
    void Keys(const std::vector<std::string>& keys)
    {
        std::vector<std::string> args{"xdotool", "key", "--delay", "50"};
        args.insert(args.end(), keys.begin(), keys.end());
        ASSERT_EQ(RunTool(args), 0);
    }
    float Parameter(PluginInstance& instance, int32_t index)
    {
        float value = -1.0f;
        instance.GetParameter(index, &value);
        return value;
    }
    std::string ProgramName(PluginInstance& instance)
    {
        char text[256] = {};
        instance.Dispatch(effGetProgramName, 0, 0, text);
        return text;
    }

    static PrivateDisplay* server;
    std::string previousDisplay;
    Display* display = nullptr;
    std::vector<Window> owners;
};

PrivateDisplay* BridgeWindowTest::server = nullptr;

// A host of the bridge library's own for the modal frame, which the slots do
// not open: it notes the frames' private requests and answers OK as told.
// Its side-chain sources are "Track 1", marked, and "Track 2", not to be had.
std::mutex RequestsLock;
std::vector<int32_t> Requests;
std::vector<int32_t> Choices;
std::vector<std::pair<uint32_t, uint32_t>> KeyMessages; // message, virtual key
std::atomic<intptr_t> OkRefusal{1};

intptr_t ModalHost(AEffect*, int32_t opcode, int32_t index, intptr_t, void* ptr, float)
{
    if (opcode == audioMasterVersion)
        return 2400;
    if (opcode < 10000 || opcode >= 10100)
        return 0;
    const std::lock_guard<std::mutex> hold(RequestsLock);
    Requests.push_back(opcode);
    switch (opcode) {
    case 10002:
        std::snprintf(static_cast<char*>(ptr), 256, "Track 1");
        return 1;
    case 10003:
        return 1;
    case 10004:
        if (index > 1)
            return 0;
        std::snprintf(static_cast<char*>(ptr), 256, "Track %d", index + 1);
        return 1;
    case 10005:
        return index == 31701;
    case 10006:
        return index == 31701;
    case 10007:
        Choices.push_back(index);
        return 0;
    case 10060: {
        // The record as the 32-bit bridge lays it out: the message after the window.
        uint32_t message = 0, key = 0;
        std::memcpy(&message, static_cast<const uint8_t*>(ptr) + 4, 4);
        std::memcpy(&key, static_cast<const uint8_t*>(ptr) + 8, 4);
        KeyMessages.emplace_back(message, key);
        return 0;
    }
    case 10022:
        return OkRefusal;
    default:
        return 0;
    }
}

std::vector<int32_t> TakeRequests()
{
    const std::lock_guard<std::mutex> hold(RequestsLock);
    std::vector<int32_t> taken;
    taken.swap(Requests);
    return taken;
}

bool Asked(int32_t opcode)
{
    const std::lock_guard<std::mutex> hold(RequestsLock);
    return std::find(Requests.begin(), Requests.end(), opcode) != Requests.end();
}

TEST_F(BridgeWindowTest, TheFrameOpensUnderItsOwnOwnerAndFollowsTheHostsRequests)
{
    PluginInstance bridged(host.get());
    ASSERT_NO_FATAL_FAILURE(Load(bridged, kGain32Module));
    const int32_t n = bridged.bridgeNumber();
    const Window owner = MakeOwner(OwnerTitle(n));
    // Above it, the owner of the instance whose number begins with ours.
    const Window other = MakeOwner(OwnerTitle(n * 10 + 2));

    const Window frame = OpenFrame(bridged, "Gain32");
    ASSERT_NE(frame, 0u);
    Window transientFor = 0;
    ASSERT_TRUE(XGetTransientForHint(display, frame, &transientFor));
    EXPECT_EQ(transientFor, owner);
    EXPECT_NE(transientFor, other);
    // The tool bar over the generic parameter pane, which fills the rest.
    const Geometry outer = GeometryOf(display, frame);
    EXPECT_EQ(outer.width, 467);
    EXPECT_EQ(outer.height, 32 + 73);
    const Window pane = FindNamed(display, frame, "VSTEditor");
    ASSERT_NE(pane, 0u);
    const Geometry inner = GeometryOf(display, pane);
    EXPECT_EQ(inner.y, 32);
    EXPECT_EQ(inner.width, 467);
    EXPECT_EQ(inner.height, 73);

    // A second open brings the same frame up.
    char title[] = "Gain32";
    EXPECT_EQ(bridged.Dispatch(effEditOpen, 0, 0, title), 1);
    XSync(display, False);
    EXPECT_EQ(FindNamed(display, DefaultRootWindow(display), "Gain32*"), frame);

    // The host moves the frame, reads its rectangle, hides and shows it.
    ERect to{50, 100, 0, 0};
    bridged.Dispatch(effVendorSpecific, 3, 0, &to);
    ASSERT_TRUE(WaitFor([&] { return GeometryOf(display, frame).x == 100; }));
    ERect at{};
    bridged.Dispatch(effVendorSpecific, 1, 0, &at);
    EXPECT_EQ(at.left, 100);
    EXPECT_EQ(at.top, 50);
    EXPECT_EQ(at.right - at.left, 467);
    EXPECT_EQ(at.bottom - at.top, 105);
    bridged.Dispatch(effVendorSpecific, 2, 0, nullptr);
    EXPECT_TRUE(WaitFor([&] { return !Mapped(display, frame); }));
    bridged.Dispatch(effVendorSpecific, 2, 1, nullptr);
    EXPECT_TRUE(WaitFor([&] { return Mapped(display, frame); }));

    // The host's close takes the frame away and the bridge says so.
    bridged.Dispatch(effEditClose);
    EXPECT_TRUE(WaitFor([&] { return !Exists(display, frame); }));
    EXPECT_TRUE(WaitFor([&] { return bridged.editorOpen == 0; }));
    // Without an owner the frame opens all the same.
    XDestroyWindow(display, owner);
    XSync(display, False);
    owners.erase(owners.begin());
    const Window alone = OpenFrame(bridged, "Alone");
    ASSERT_NE(alone, 0u);
    EXPECT_FALSE(XGetTransientForHint(display, alone, &transientFor));
}

TEST_F(BridgeWindowTest, TheToolBarAndTheGenericPaneWorkByMouseAndKeys)
{
    PluginInstance bridged(host.get());
    ASSERT_NO_FATAL_FAILURE(Load(bridged, kGain32Module));
    MakeOwner(OwnerTitle(bridged.bridgeNumber()));
    ASSERT_GE(bridged.effect()->numPrograms, 3);
    bridged.SelectProgram(0);
    bridged.SetParameter(0, 0.0f);
    const Window frame = OpenFrame(bridged, "Gain32");
    ASSERT_NE(frame, 0u);

    // Next and previous program, the buttons right of the name field.
    Click(frame, 185, 14);
    EXPECT_TRUE(WaitFor([&] { return bridged.CurrentProgram() == 1; }));
    Click(frame, 170, 14);
    EXPECT_TRUE(WaitFor([&] { return bridged.CurrentProgram() == 0; }));
    Click(frame, 170, 14);
    std::this_thread::sleep_for(std::chrono::milliseconds(300));
    EXPECT_EQ(bridged.CurrentProgram(), 0);

    // The program menu under the name field: its third entry.
    Click(frame, 60, 14);
    Window menu = 0;
    ASSERT_TRUE(WaitFor([&] {
        for (Window top : ChildrenOf(display, DefaultRootWindow(display))) {
            XWindowAttributes attributes{};
            if (XGetWindowAttributes(display, top, &attributes) && attributes.override_redirect &&
                attributes.map_state == IsViewable)
                menu = top;
        }
        return menu != 0;
    }));
    Click(menu, 30, 2 + 18 * 2 + 9);
    EXPECT_TRUE(WaitFor([&] { return bridged.CurrentProgram() == 2; }));

    // Renaming: a right click in the name field, typing and Enter.
    Click(frame, 60, 14, 3);
    // The field lies over the name field once it is up.
    ASSERT_TRUE(WaitFor([&] {
        for (Window child : ChildrenOf(display, frame)) {
            const Geometry g = GeometryOf(display, child);
            if (g.x == 10 && g.y == 7 && g.width == 149 && g.height == 15 && Mapped(display, child))
                return true;
        }
        return false;
    }));
    Keys({"ctrl+a", "BackSpace", "BackSpace", "BackSpace", "BackSpace", "BackSpace", "BackSpace", "BackSpace",
          "BackSpace", "BackSpace", "BackSpace", "BackSpace", "BackSpace", "BackSpace", "BackSpace", "BackSpace",
          "BackSpace", "BackSpace", "BackSpace", "BackSpace", "BackSpace", "BackSpace", "BackSpace", "BackSpace",
          "BackSpace", "L", "e", "a", "d", "period", "o", "l", "d", "Return"});
    EXPECT_TRUE(WaitFor([&] { return ProgramName(bridged) == "Lead.old"; }));

    // The knob: a click right of its centre is 80 %, each Up a tenth more.
    const Window pane = FindNamed(display, frame, "VSTEditor");
    ASSERT_NE(pane, 0u);
    Click(pane, 241 + 27, 27 + 14);
    EXPECT_TRUE(WaitFor([&] { return Parameter(bridged, 0) == 52428 / 65536.0f; })) << Parameter(bridged, 0);
    Keys({"Up"});
    EXPECT_TRUE(WaitFor([&] { return Parameter(bridged, 0) == (52428 + 6553) / 65536.0f; })) << Parameter(bridged, 0);
    Keys({"Up", "Up"});
    EXPECT_TRUE(WaitFor([&] { return Parameter(bridged, 0) == 1.0f; })) << Parameter(bridged, 0);

    // The parameter list opens on the name box; its second entry puts the
    // knob on the second parameter.
    bridged.SetParameter(1, 0.0f);
    Click(pane, 80, 40);
    Window list = 0;
    ASSERT_TRUE(WaitFor([&] {
        for (Window top : ChildrenOf(display, DefaultRootWindow(display))) {
            XWindowAttributes attributes{};
            if (XGetWindowAttributes(display, top, &attributes) && attributes.override_redirect &&
                attributes.map_state == IsViewable)
                list = top;
        }
        return list != 0;
    }));
    EXPECT_EQ(GeometryOf(display, list).height, bridged.ParameterCount() * 18 + 4);
    Click(list, 30, 2 + 18 + 9);
    EXPECT_TRUE(WaitFor([&] { return !Exists(display, list); }));
    Click(pane, 241 + 14, 27 + 1);
    EXPECT_TRUE(WaitFor([&] { return Parameter(bridged, 1) == 32768 / 65536.0f; })) << Parameter(bridged, 1);
    EXPECT_EQ(Parameter(bridged, 0), 1.0f);

    // The close box closes the frame and tells the host.
    XEvent close{};
    close.xclient.type = ClientMessage;
    close.xclient.window = frame;
    close.xclient.message_type = XInternAtom(display, "WM_PROTOCOLS", False);
    close.xclient.format = 32;
    close.xclient.data.l[0] = static_cast<long>(XInternAtom(display, "WM_DELETE_WINDOW", False));
    XSendEvent(display, frame, False, NoEventMask, &close);
    XSync(display, False);
    EXPECT_TRUE(WaitFor([&] { return bridged.editorOpen == 0; }));
    EXPECT_TRUE(WaitFor([&] { return !Exists(display, frame); }));
}

TEST_F(BridgeWindowTest, TheFileButtonsLoadAndSaveThroughTheirDialog)
{
    PluginInstance native(host.get());
    ASSERT_EQ(native.LoadForSlot(kGainModule, -1, 0), 0);
    native.SetParameter(1, 0.25f);
    const std::string written = dir.path() + "/host.fxp";
    ASSERT_EQ(SaveProgramFile(&native, written), 0);

    PluginInstance bridged(host.get());
    ASSERT_NO_FATAL_FAILURE(Load(bridged, kGain32Module));
    MakeOwner(OwnerTitle(bridged.bridgeNumber()));
    bridged.SetParameter(1, 0.75f);
    const Window frame = OpenFrame(bridged, "Gain32");
    ASSERT_NE(frame, 0u);
    const auto dialogTitled = [&](const std::string& title) {
        Window found = 0;
        WaitFor([&] {
            found = FindNamed(display, DefaultRootWindow(display), title);
            return found != 0 && Mapped(display, found);
        });
        return found;
    };
    const auto typePath = [&](const std::string& path) {
        ASSERT_EQ(RunTool({"xdotool", "key", "--delay", "2", "--repeat", "300", "BackSpace"}), 0);
        ASSERT_EQ(RunTool({"xdotool", "type", "--delay", "5", path}), 0);
        Keys({"Return"});
    };

    // Load program: a file that is not there is refused and the dialog stays.
    Click(frame, 237, 19);
    Window dialog = dialogTitled("Open fxp file");
    ASSERT_NE(dialog, 0u);
    typePath(dir.path() + "/missing.fxp");
    std::this_thread::sleep_for(std::chrono::milliseconds(300));
    EXPECT_TRUE(Exists(display, dialog));
    typePath(written);
    EXPECT_TRUE(WaitFor([&] { return Parameter(bridged, 1) == 0.25f; })) << Parameter(bridged, 1);
    EXPECT_TRUE(WaitFor([&] { return !Exists(display, dialog); }));

    // Save program: the host reads back what the bridge wrote.
    bridged.SetParameter(1, 0.5f);
    Click(frame, 252, 19);
    dialog = dialogTitled("Save fxp file");
    ASSERT_NE(dialog, 0u);
    typePath(dir.path() + "/bridged");
    const std::string saved = dir.path() + "/bridged.fxp";
    EXPECT_TRUE(WaitFor([&] { return std::filesystem::exists(saved) && !Exists(display, dialog); }));
    ASSERT_EQ(LoadProgramFile(&native, saved), 0);
    EXPECT_EQ(Parameter(native, 1), 0.5f);

    // Escape leaves without doing anything.
    Click(frame, 205, 19);
    dialog = dialogTitled("Open fxb file");
    ASSERT_NE(dialog, 0u);
    Keys({"Escape"});
    EXPECT_TRUE(WaitFor([&] { return !Exists(display, dialog); }));
    bridged.Dispatch(effEditClose);
}

// The module through the bridge library straight, with ModalHost as its host.
struct OwnBridge {
    OwnBridge(const std::string& module, int32_t modal)
    {
        library = dlopen(QA_BRIDGE_LIBRARY, RTLD_NOW | RTLD_LOCAL);
        const auto entry = library ? reinterpret_cast<VstPluginEntry>(dlsym(library, "VSTPluginMain")) : nullptr;
        effect = entry ? entry(&ModalHost) : nullptr;
        if (!effect)
            return;
        reinterpret_cast<void (*)(void*, const char*)>(dlsym(library, "SetRealDll"))(effect->object, module.c_str());
        reinterpret_cast<void (*)(void*, int32_t)>(dlsym(library, "SetThredNumber"))(effect->object, (90 << 16) | 0xFFFF);
        if (effect->dispatcher(effect, effVendorSpecific, 0, modal, nullptr, 0.0f) != 0)
            effect = nullptr;
        TakeRequests();
    }
    ~OwnBridge()
    {
        if (effect)
            effect->dispatcher(effect, effClose, 0, 0, nullptr, 0.0f);
        if (library)
            dlclose(library);
    }
    void* library = nullptr;
    AEffect* effect = nullptr;
};

TEST_F(BridgeWindowTest, TheSideChainMenuListsTheHostsSourcesAndChoosesOne)
{
    OwnBridge bridge(kSideChain32Module, 0);
    AEffect* effect = bridge.effect;
    ASSERT_NE(effect, nullptr);
    const Window frame = OpenFrame(effect, "Keyed", "Keyed*");
    ASSERT_NE(frame, 0u);
    // The field shows the host's source.
    EXPECT_TRUE(WaitFor([] { return Asked(10002); }));
    Click(frame, 380, 14);
    Window menu = 0;
    ASSERT_TRUE(WaitFor([&] {
        for (Window top : ChildrenOf(display, DefaultRootWindow(display))) {
            XWindowAttributes attributes{};
            if (XGetWindowAttributes(display, top, &attributes) && attributes.override_redirect &&
                attributes.map_state == IsViewable)
                menu = top;
        }
        return menu != 0;
    }));
    // None, a separator, Track 1 and the greyed Track 2, which does nothing.
    EXPECT_EQ(GeometryOf(display, menu).height, 4 * 18 + 4);
    Click(menu, 30, 2 + 18 * 3 + 9);
    std::this_thread::sleep_for(std::chrono::milliseconds(300));
    {
        const std::lock_guard<std::mutex> hold(RequestsLock);
        EXPECT_TRUE(Choices.empty());
    }
    Click(menu, 30, 2 + 18 * 2 + 9);
    EXPECT_TRUE(WaitFor([] {
        const std::lock_guard<std::mutex> hold(RequestsLock);
        return Choices == std::vector<int32_t>{31701};
    }));
    effect->dispatcher(effect, effEditClose, 0, 0, nullptr, 0.0f);
    EXPECT_TRUE(WaitFor([&] { return !Exists(display, frame); }));
    EXPECT_TRUE(WaitFor([] { return Asked(10010); }));
}

TEST_F(BridgeWindowTest, KeysForTheEffectFramesPaneGoToTheHostToo)
{
    OwnBridge bridge(kEditor32Module, 0);
    AEffect* effect = bridge.effect;
    ASSERT_NE(effect, nullptr);
    const Window frame = OpenFrame(effect, "Keys", "Keys*");
    ASSERT_NE(frame, 0u);
    const Window pane = FindNamed(display, frame, "VSTEditor");
    ASSERT_NE(pane, 0u);
    XSetInputFocus(display, pane, RevertToParent, CurrentTime);
    XSync(display, False);
    Keys({"a"});
    EXPECT_TRUE(WaitFor([] {
        const std::lock_guard<std::mutex> hold(RequestsLock);
        return KeyMessages == std::vector<std::pair<uint32_t, uint32_t>>{{0x100, 'A'}, {0x101, 'A'}};
    }));
    effect->dispatcher(effect, effEditClose, 0, 0, nullptr, 0.0f);
}

TEST_F(BridgeWindowTest, TheModalFrameAsksTheHostAndClosesWhenTheHostSays)
{
    // The bridge starts with the modal flag.
    OwnBridge bridge(kGain32Module, 1);
    AEffect* effect = bridge.effect;
    ASSERT_NE(effect, nullptr);

    char title[] = "Modal";
    effect->dispatcher(effect, effEditOpen, 0, 0, title, 0.0f);
    Window frame = 0;
    // With the generic pane: no star in the title, and at the screen's origin.
    ASSERT_TRUE(WaitFor([&] {
        frame = FindNamed(display, DefaultRootWindow(display), "Modal");
        return frame != 0 && Mapped(display, frame) && GeometryOf(display, frame).x == 0;
    }));
    EXPECT_EQ(GeometryOf(display, frame).width, 467);

    Click(frame, 228, 15); // PLAY
    EXPECT_TRUE(WaitFor([] { return Asked(10020); }));
    OkRefusal = 1;
    Click(frame, 270, 15); // OK, refused
    EXPECT_TRUE(WaitFor([] { return Asked(10022); }));
    Click(frame, 15, 14); // the on/off switch, on at first
    EXPECT_TRUE(WaitFor([] { return Asked(10021); }));
    // The close box only asks.
    XEvent close{};
    close.xclient.type = ClientMessage;
    close.xclient.window = frame;
    close.xclient.message_type = XInternAtom(display, "WM_PROTOCOLS", False);
    close.xclient.format = 32;
    close.xclient.data.l[0] = static_cast<long>(XInternAtom(display, "WM_DELETE_WINDOW", False));
    XSendEvent(display, frame, False, NoEventMask, &close);
    XSync(display, False);
    EXPECT_TRUE(WaitFor([] { return Asked(10030); }));
    EXPECT_TRUE(Exists(display, frame));
    std::vector<int32_t> asked = TakeRequests();
    EXPECT_EQ(std::count(asked.begin(), asked.end(), 10023), 0);
    EXPECT_EQ(std::count(asked.begin(), asked.end(), 10010), 0);
    // The host's effEditClose leaves the modal frame; sub-command 4 closes it.
    effect->dispatcher(effect, effEditClose, 0, 0, nullptr, 0.0f);
    EXPECT_TRUE(Exists(display, frame));
    effect->dispatcher(effect, effVendorSpecific, 4, 0, nullptr, 0.0f);
    EXPECT_TRUE(WaitFor([&] { return !Exists(display, frame); }));
    TakeRequests();

    // An accepted OK closes the frame without the closing report.
    frame = OpenFrame(effect, "Modal", "Modal");
    ASSERT_NE(frame, 0u);
    // Losing the focus to another program's window puts the frame behind
    // it; to one of the host's own, the frame stays in front.
    const auto stackedAbove = [&](Window a, Window b) {
        const std::vector<Window> order = ChildrenOf(display, DefaultRootWindow(display));
        return std::find(order.begin(), order.end(), a) > std::find(order.begin(), order.end(), b);
    };
    for (const bool ours : {false, true}) {
        SCOPED_TRACE(ours);
        const Window other = XCreateSimpleWindow(display, DefaultRootWindow(display), 0, 0, 300, 200, 0, 0, 0);
        if (ours) {
            const unsigned long pid = static_cast<unsigned long>(getpid());
            XChangeProperty(display, other, XInternAtom(display, "_NET_WM_PID", False), XA_CARDINAL, 32, PropModeReplace,
                            reinterpret_cast<const unsigned char*>(&pid), 1);
        }
        XMapRaised(display, other);
        XSetInputFocus(display, frame, RevertToParent, CurrentTime);
        XSync(display, False);
        ASSERT_TRUE(WaitFor([&] { return stackedAbove(frame, other); }));
        XSetInputFocus(display, other, RevertToParent, CurrentTime);
        XSync(display, False);
        if (ours) {
            std::this_thread::sleep_for(std::chrono::milliseconds(300));
            EXPECT_TRUE(stackedAbove(frame, other));
        } else {
            EXPECT_TRUE(WaitFor([&] { return stackedAbove(other, frame); }));
        }
        XDestroyWindow(display, other);
        XSync(display, False);
    }

    OkRefusal = 0;
    Click(frame, 270, 15);
    EXPECT_TRUE(WaitFor([&] { return !Exists(display, frame); }));
    asked = TakeRequests();
    EXPECT_EQ(std::count(asked.begin(), asked.end(), 10022), 1);
    EXPECT_EQ(std::count(asked.begin(), asked.end(), 10023), 1);
    EXPECT_EQ(std::count(asked.begin(), asked.end(), 10010), 0);
}

TEST_F(BridgeWindowTest, AnOwnEditorIsHostedInThePaneAndResizedOnItsRequest)
{
    PluginInstance bridged(host.get());
    ASSERT_NO_FATAL_FAILURE(Load(bridged, kEditor32Module));
    ASSERT_TRUE(bridged.effect()->flags & effFlagsHasEditor);
    MakeOwner(OwnerTitle(bridged.bridgeNumber()));
    intptr_t answer = 0;
    const Window frame = OpenFrame(bridged, "Editor32", &answer);
    ASSERT_NE(frame, 0u);
    EXPECT_EQ(answer, 1);
    // Narrower than the tool bar: the frame keeps the tool bar's width.
    EXPECT_EQ(GeometryOf(display, frame).width, 467);
    EXPECT_EQ(GeometryOf(display, frame).height, 32 + 120);
    const Window pane = FindNamed(display, frame, "VSTEditor");
    ASSERT_NE(pane, 0u);
    EXPECT_EQ(GeometryOf(display, pane).width, 200);
    EXPECT_EQ(FindNamed(display, pane, "QA test editor") != 0, true);

    EXPECT_EQ(bridged.Dispatch(effVendorSpecific, kResizeRequest, (520 << 16) | 140), 1);
    EXPECT_TRUE(WaitFor([&] {
        const Geometry g = GeometryOf(display, frame);
        return g.width == 520 && g.height == 32 + 140;
    }));
    EXPECT_EQ(GeometryOf(display, pane).width, 520);
    EXPECT_EQ(GeometryOf(display, pane).height, 140);
    bridged.Dispatch(effEditClose);
    EXPECT_TRUE(WaitFor([&] { return !Exists(display, frame); }));
}

TEST_F(BridgeWindowTest, AnInstrumentGetsTheInstrumentFrameBehindItsOwner)
{
    PluginInstance bridged(host.get());
    ASSERT_NO_FATAL_FAILURE(Load(bridged, kInstrument32Module));
    const Window owner = MakeOwner(OwnerTitle(bridged.bridgeNumber()));
    XMapWindow(display, owner);
    XSync(display, False);
    const Window frame = OpenFrame(bridged, "Synth32");
    ASSERT_NE(frame, 0u);
    EXPECT_EQ(GeometryOf(display, frame).width, 467);
    EXPECT_EQ(GeometryOf(display, frame).height, 32 + 73);
    // The instrument pane has no window name; the frame stays below its owner.
    EXPECT_EQ(FindNamed(display, frame, "VSTEditor"), 0u);
    XRaiseWindow(display, frame);
    XSync(display, False);
    EXPECT_TRUE(WaitFor([&] {
        const std::vector<Window> order = ChildrenOf(display, DefaultRootWindow(display));
        const auto at = [&](Window w) { return std::find(order.begin(), order.end(), w) - order.begin(); };
        return at(frame) < at(owner);
    }));
    bridged.Dispatch(effEditClose);
}

} // namespace
