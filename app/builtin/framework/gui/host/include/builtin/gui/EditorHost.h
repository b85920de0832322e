// A built-in effect's editor inside the host's native window: created,
// shown, sized and deleted on the host's editor opcodes, carried by a
// wrapper component whose peer is a child of the host's window.
#pragma once

#include "builtin/gui/WindowChain.h"
#include "vst2/aeffect.h"

#include <juce_audio_processors/juce_audio_processors.h>

#include <functional>
#include <memory>

class BuiltinEditorHost;

// Carries the editor into the host window; its only child is the editor.
class EditorCompWrapper : public juce::Component, public juce::AsyncUpdater {
public:
    EditorCompWrapper(BuiltinEditorHost& host, juce::AudioProcessorEditor* editor);
    ~EditorCompWrapper() override;

    juce::AudioProcessorEditor* GetEditor() const;

    void mouseDown(const juce::MouseEvent&) override { broughtToFront(); }
    void paint(juce::Graphics&) override {}
    void paintOverChildren(juce::Graphics&) override { triggerAsyncUpdate(); }
    void resized() override;
    void childBoundsChanged(juce::Component* child) override;
    void broughtToFront() override;
    void handleCommandMessage(int command) override;
    void handleAsyncUpdate() override;

private:
    BuiltinEditorHost& host_;
};

class BuiltinEditorHost : private juce::Timer {
public:
    using HostCallback = std::function<intptr_t(int32_t opcode, int32_t index, intptr_t value, void* ptr, float opt)>;

    BuiltinEditorHost(juce::AudioProcessor& processor, AEffect& effect, HostCallback host);
    ~BuiltinEditorHost() override;

    // The editor opcodes.
    intptr_t GetRect(void* ptr);
    intptr_t Open(void* parent);
    intptr_t Close();
    intptr_t Idle();

    void CreateEditor();
    void DeleteEditor(bool deferIfModal);
    // Host idle during long mouse drags, at most every 20 ms.
    void HostIdle();
    void ResizeHostWindow(int width, int height);
    // After this nothing is created any more (the adapter is going).
    void ShutDown() { shutDown_ = true; }
    // The adapter's own step of the 250 ms timer, between the deferred
    // deletion and the host idle; skipped while an editor call is under way.
    void SetTimerStep(std::function<void()> step) { timerStep_ = std::move(step); }
    // The host's own windows run on this JUCE: its message loop runs every
    // timer, and idle must not run the host's timers inside a host call.
    void SetHostRunsJuce(bool runs) { hostRunsJuce_ = runs; }

    bool IsInSizeWindow() const { return inSizeWindow_; }
    bool ShouldDeleteEditor() const { return shouldDeleteEditor_; }
    EditorCompWrapper* Wrapper() const { return wrapper_.get(); }
    // The host's windows, reached on first use.
    NativeWindowTree& Windows();
    void SetWindowTree(std::unique_ptr<NativeWindowTree> tree) { windows_ = std::move(tree); }
    NativeWindowTree::Window HostWindow() const { return hostWindow_; }

private:
    void timerCallback() override;

    juce::AudioProcessor& processor_;
    AEffect& effect_;
    HostCallback host_;
    std::function<void()> timerStep_;
    std::unique_ptr<EditorCompWrapper> wrapper_;
    ERect size_{};
    NativeWindowTree::Window hostWindow_ = 0;
    std::unique_ptr<NativeWindowTree> windows_;
    bool shouldDeleteEditor_ = false;
    bool inSizeWindow_ = false;
    bool shutDown_ = false;
    bool recursionGuard_ = false;
    bool hostRunsJuce_ = false;
    juce::uint32 lastIdle_ = 0;
};
