// What the media browser's panes ask of the bar that holds them.
#pragma once

#include "win32/types.h"

#include <string>

class MediaBrowserHost {
public:
    // Lists the folder (empty: the drives) and names it in the bookmark box.
    virtual void ShowFolder(const std::string& path) = 0;
    // A file or folder was selected in the list; follow moves a running preview to it.
    virtual void SetSelectedFile(BOOL isAudio, const std::string& path, BOOL follow) = 0;
    virtual void StopPreview(BOOL resetButton) = 0;
    virtual void TogglePreview() = 0;
    virtual void OpenSelected() = 0;
    virtual BOOL HasSelectedFile() const = 0;
    // The width of "A" in the default GUI font.
    virtual int CharWidth() const = 0;
    // Moves the folder tree to the path, which lists it.
    virtual void SelectTreePath(const std::string& path) = 0;
    // The bar's window, off which a row dragged onto the main window opens.
    virtual HWND BarWindow() const = 0;

protected:
    ~MediaBrowserHost() = default;
};
