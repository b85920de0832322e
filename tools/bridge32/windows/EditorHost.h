// The bridge process's editor: its window thread, the one editor frame and
// the owner window it is kept under. The dispatch thread hands effEditOpen,
// effEditClose and the editor sub-commands over here; the host callback its
// size and edit requests.
#pragma once

#include "bridgeui/EditorFrame.h"

#include "vst2/aeffect.h"

#include <cstdint>
#include <memory>
#include <string>

namespace bridge {

class FrameWindow;
class WindowThread;

class EditorHost {
public:
    // self is the bridge's own host callback, which the frame's end-of-edit
    // report goes through.
    EditorHost(int32_t instance, bool modal, HostRequest host, HostRequest self);
    ~EditorHost();
    EditorHost(const EditorHost&) = delete;
    EditorHost& operator=(const EditorHost&) = delete;

    // effEditOpen: opens the frame, or brings the open one to the top and
    // answers 1; 0 without a display.
    intptr_t Open(AEffect* effect, const std::string& title);
    // effEditClose: closes an instrument or effect frame; a modal one stays.
    intptr_t Close();
    // Editor sub-commands 1 to 5 of effVendorSpecific while a frame is open:
    // 1 writes the frame's rectangle into reply, 2 shows or hides it, 3 moves
    // it to the request's (left, top), 4 closes the modal frame, 5 makes the
    // modal frame topmost or sends it behind.
    void SubCommand(int32_t index, intptr_t value, const ERect* request, ERect* reply);
    // audioMasterSizeWindow: false while no frame is open.
    bool SizeWindow(int32_t width, int32_t height);
    // audioMasterBeginEdit and audioMasterEndEdit.
    void SetEditing(bool editing);
    bool open() const { return EditorOpen; }
    void Stop();

private:
    bool EnsureThread();

    int32_t instance_;
    bool modal_;
    HostRequest host_;
    HostRequest self_;
    AEffect* effect_ = nullptr;
    // Kept apart from the X headers, whose macros clash with ordinary names.
    std::unique_ptr<WindowThread> thread_;
    bool noDisplay_ = false;
    std::unique_ptr<FrameWindow> frame_;
};

} // namespace bridge
