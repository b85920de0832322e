// The test gain with an editor of its own for the bridge's window tests: a
// plain X11 child window in the pane the bridge hands it, which asks the
// host for another size when told to (effVendorSpecific kResizeRequest,
// value = width << 16 | height). Built with QA_EDITOR_INSTRUMENT it is an
// instrument without an editor instead, with QA_EDITOR_SIDE_CHAIN an effect
// without an editor that takes four inputs, two of them a side chain.
#include "ShellTestGain.h"

#include <X11/Xlib.h>

#if !defined(QA_EDITOR_INSTRUMENT) && !defined(QA_EDITOR_SIDE_CHAIN)
namespace {

constexpr int32_t kResizeRequest = 81;

audioMasterCallback Master = nullptr;
AEffectDispatcherProc Inner = nullptr;
ERect Rect{0, 0, 120, 200};
Display* EditorDisplay = nullptr;
Window EditorWindow = 0;

intptr_t Dispatcher(AEffect* effect, int32_t opcode, int32_t index, intptr_t value, void* ptr, float opt)
{
    switch (opcode) {
    case effEditGetRect:
        *static_cast<ERect**>(ptr) = &Rect;
        return 1;
    case effEditOpen:
        EditorDisplay = XOpenDisplay(nullptr);
        if (!EditorDisplay)
            return 0;
        EditorWindow = XCreateSimpleWindow(EditorDisplay, static_cast<Window>(reinterpret_cast<uintptr_t>(ptr)), 0, 0,
                                           static_cast<unsigned>(Rect.right), static_cast<unsigned>(Rect.bottom), 0, 0,
                                           0x336699);
        XStoreName(EditorDisplay, EditorWindow, "QA test editor");
        XMapWindow(EditorDisplay, EditorWindow);
        XSync(EditorDisplay, False);
        return 1;
    case effEditClose:
        if (EditorDisplay) {
            XDestroyWindow(EditorDisplay, EditorWindow);
            XCloseDisplay(EditorDisplay);
            EditorDisplay = nullptr;
        }
        return 1;
    case effVendorSpecific:
        if (index != kResizeRequest)
            break;
        Rect = ERect{0, 0, static_cast<int16_t>(value & 0xFFFF), static_cast<int16_t>(value >> 16)};
        if (EditorDisplay) {
            XResizeWindow(EditorDisplay, EditorWindow, static_cast<unsigned>(Rect.right), static_cast<unsigned>(Rect.bottom));
            XSync(EditorDisplay, False);
        }
        return Master(effect, audioMasterSizeWindow, Rect.right, Rect.bottom, nullptr, 0.0f);
    default:
        break;
    }
    return Inner(effect, opcode, index, value, ptr, opt);
}

} // namespace
#endif

extern "C" __attribute__((visibility("default"))) AEffect* VSTPluginMain(audioMasterCallback host)
{
    AEffect* effect = framework::CreateEffect<ShellTestGain>(host);
    if (!effect)
        return nullptr;
#if defined(QA_EDITOR_INSTRUMENT)
    effect->flags |= effFlagsIsSynth;
#elif defined(QA_EDITOR_SIDE_CHAIN)
    effect->numInputs = 4;
#else
    Master = host;
    Inner = effect->dispatcher;
    effect->dispatcher = &Dispatcher;
    effect->flags |= effFlagsHasEditor;
#endif
    return effect;
}
