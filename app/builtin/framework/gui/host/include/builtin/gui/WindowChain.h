// The host's native window chain above an editor: finding the frame of a
// multiple-document host and sizing the windows between it and the editor.
#pragma once

#include <cstdint>
#include <memory>
#include <string>

class NativeWindowTree {
public:
    using Window = std::uintptr_t;
    virtual ~NativeWindowTree() = default;
    // 0 when the window has no parent below the screen.
    virtual Window Parent(Window window) = 0;
    virtual std::string ClassName(Window window) = 0;
    virtual bool GetSize(Window window, int& width, int& height) = 0;
    // Sizes without moving, activating or restacking.
    virtual void SetSize(Window window, int width, int height) = 0;
    virtual void RaiseToTop(Window window) = 0;
    // The thickness of a dialog frame.
    virtual int DialogFrame() = 0;
};

// The multiple-document client above the window, or the window the walk
// stops at; 0 only for 0.
NativeWindowTree::Window FindMDIClientParent(NativeWindowTree& tree, NativeWindowTree::Window window);

// Sizes the editor's window and its frames up to the host's client window to
// fit an editor of width x height.
void ResizeWindowChain(NativeWindowTree& tree, NativeWindowTree::Window start, int width, int height);

// The windows of the X server the editor's peer lives on.
std::unique_ptr<NativeWindowTree> CreateX11WindowTree();
