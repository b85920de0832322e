// The editor frame of a VST 3 view.
#include "vst3host/VST3Editor.h"

using namespace Steinberg;

int32_t& Vst3EditorProbeState()
{
    static int32_t state = -1;
    return state;
}

VST3Editor::VST3Editor(Vst::IEditController* controller, Notify notify)
    : controller_(controller), notify_(std::move(notify))
{
    if (controller_)
        controller_->addRef();
}

VST3Editor::~VST3Editor()
{
    if (view_) {
        view_->setFrame(nullptr);
        if (attached_)
            view_->removed();
        view_->release();
    }
    if (controller_)
        controller_->release();
}

bool VST3Editor::EnsureView()
{
    if (!view_ && controller_) {
        view_ = controller_->createView(Vst::ViewType::kEditor);
        if (view_) {
            view_->setFrame(this);
            Vst3EditorProbeState() = 1;
        } else {
            Vst3EditorProbeState() = 0;
        }
    }
    return view_ != nullptr;
}

bool VST3Editor::Open(void* parent)
{
    if (!EnsureView())
        return false;
    parent_ = parent;
    attached_ = view_->isPlatformTypeSupported(kPlatformTypeX11EmbedWindowID) == kResultTrue &&
                        view_->attached(parent, kPlatformTypeX11EmbedWindowID) == kResultOk
                    ? 1
                    : 0;
    return attached_ != 0;
}

void VST3Editor::Close()
{
    if (view_)
        view_->removed();
    attached_ = 0;
}

bool VST3Editor::GetRect(ERect** rect)
{
    EnsureView();
    ViewRect size;
    if (view_ && view_->getSize(&size) == kResultOk) {
        rect_.top = static_cast<int16_t>(size.top);
        rect_.left = static_cast<int16_t>(size.left);
        rect_.bottom = static_cast<int16_t>(size.bottom);
        rect_.right = static_cast<int16_t>(size.right);
        if (rect_.bottom > rect_.top && rect_.right > rect_.left) {
            *rect = &rect_;
            return true;
        }
    }
    *rect = nullptr;
    return false;
}

bool VST3Editor::CanResize()
{
    return view_ && view_->canResize() == kResultTrue;
}

void VST3Editor::Resize(int32_t width, int32_t height)
{
    if (!CanResize())
        return;
    ViewRect size(0, 0, width, height);
    view_->checkSizeConstraint(&size);
    view_->onSize(&size);
}

namespace {

char16 Vst3Character(uint8_t virtualKey)
{
    if (virtualKey >= 128)
        return static_cast<char16>(virtualKey - 80);
    return virtualKey == 7 ? u' ' : 0;
}

} // namespace

bool VST3Editor::KeyDown(int32_t, uint8_t virtualKey, uint8_t modifiers)
{
    return view_ && view_->onKeyDown(Vst3Character(virtualKey), virtualKey, modifiers) == kResultTrue;
}

bool VST3Editor::KeyUp(int32_t, uint8_t virtualKey, uint8_t modifiers)
{
    return view_ && view_->onKeyUp(Vst3Character(virtualKey), virtualKey, modifiers) == kResultTrue;
}

tresult PLUGIN_API VST3Editor::resizeView(IPlugView* view, ViewRect* newSize)
{
    if (!view || !newSize)
        return kResultFalse;
    const tresult answer = view->onSize(newSize);
    if (notify_)
        notify_(audioMasterSizeWindow, newSize->right - newSize->left, newSize->bottom - newSize->top);
    return answer;
}

tresult PLUGIN_API VST3Editor::queryInterface(const TUID iid, void** obj)
{
    if (FUnknownPrivate::iidEqual(iid, IPlugFrame::iid) || FUnknownPrivate::iidEqual(iid, FUnknown::iid)) {
        *obj = static_cast<IPlugFrame*>(this);
        return kResultOk;
    }
    if (FUnknownPrivate::iidEqual(iid, Linux::IRunLoop::iid)) {
        *obj = static_cast<Linux::IRunLoop*>(&runLoop_);
        return kResultOk;
    }
    *obj = nullptr;
    return kNoInterface;
}
