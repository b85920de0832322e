// The file dialog of the tool bar's bank and program buttons: a small
// window with the path to use, starting in the remembered folder; Enter runs
// the button's file routine on it and closes the dialog, or tells why not.
#pragma once

#include "PopupWindows.h"
#include "WindowThread.h"

#include "bridgeui/FileCommands.h"

#include "vst2/aeffect.h"

#include <functional>
#include <memory>
#include <string>

namespace bridge {

class FileDialog {
public:
    // done runs once the dialog has finished (after the event that ended
    // it), with whether a file was loaded or saved; it may delete the dialog.
    FileDialog(WindowThread& thread, Window owner, AEffect* effect, FileButton button, std::function<void(bool)> done);
    ~FileDialog();
    FileDialog(const FileDialog&) = delete;
    FileDialog& operator=(const FileDialog&) = delete;

    Window window() const { return window_; }

private:
    void OnEvent(const XEvent& event);
    void Draw();
    void Enter(const std::string& path);
    void Finish(bool done);

    WindowThread& thread_;
    AEffect* effect_;
    FileButton button_;
    FileDialogKind kind_;
    std::function<void(bool)> done_;
    Window window_;
    GC gc_;
    std::string note_;
    std::unique_ptr<TextField> path_;
    bool finished_ = false;
};

} // namespace bridge
