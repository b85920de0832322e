// The host's frame for a VST 3 view: it makes the view on demand, attaches
// it to the X11 window the editor window gives, carries the view's resize
// requests to the host and answers the run loop a Linux view needs.
#pragma once

#include "vst3host/Vst3RunLoop.h"

#include "pluginterfaces/gui/iplugview.h"
#include "pluginterfaces/vst/ivsteditcontroller.h"
#include "vst2/aeffect.h"

#include <functional>

class VST3Editor final : public Steinberg::IPlugFrame {
public:
    using Notify = std::function<void(int32_t opcode, int32_t index, intptr_t value)>;

    VST3Editor(Steinberg::Vst::IEditController* controller, Notify notify);
    ~VST3Editor();
    VST3Editor(const VST3Editor&) = delete;
    VST3Editor& operator=(const VST3Editor&) = delete;

    // Creates the view when there is none; true when one exists.
    bool EnsureView();
    // The parent is an X11 window id.
    bool Open(void* parent);
    void Close();
    bool GetRect(ERect** rect);
    void Resize(int32_t width, int32_t height);
    bool CanResize();
    bool KeyDown(int32_t character, uint8_t virtualKey, uint8_t modifiers);
    bool KeyUp(int32_t character, uint8_t virtualKey, uint8_t modifiers);

    Steinberg::tresult PLUGIN_API resizeView(Steinberg::IPlugView* view, Steinberg::ViewRect* newSize) override;
    Steinberg::tresult PLUGIN_API queryInterface(const Steinberg::TUID iid, void** obj) override;
    Steinberg::uint32 PLUGIN_API addRef() override { return 1; }
    Steinberg::uint32 PLUGIN_API release() override { return 1; }

    Steinberg::IPlugView* view() const { return view_; }
    void* parent() const { return parent_; }
    bool attached() const { return attached_ != 0; }
    Vst3RunLoop& runLoop() { return runLoop_; }
    // The host window that owns the view's context menus.
    void* ownerWindow() const { return owner_; }
    void SetOwnerWindow(void* window) { owner_ = window; }

private:
    Steinberg::Vst::IEditController* controller_;
    Notify notify_;
    Steinberg::IPlugView* view_ = nullptr;
    void* parent_ = nullptr;
    int32_t attached_ = 0;
    void* owner_ = nullptr;
    ERect rect_{};
    Vst3RunLoop runLoop_;
};

// -1 undecided, 1 the last view request of any handle gave a view, 0 none.
int32_t& Vst3EditorProbeState();
