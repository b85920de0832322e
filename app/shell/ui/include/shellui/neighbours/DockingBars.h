// The media browser bar of the main frame, standing in until its own window
// exists: the bar with its id, caption and size around an empty client.
#pragma once

#include "winui/SizingControlBar.h"

constexpr UINT ExplorerBarId = 139;

// Stands in until the media browser exists: no folder tree, no file list,
// so nothing is selected and nothing previews.
class CQVTExplorerBar : public CSizingControlBar {
    DECLARE_DYNAMIC(CQVTExplorerBar)
public:
    BOOL HasSelectedFile() const { return FALSE; }
    BOOL CanPreview() const { return FALSE; }
    void OpenSelected() {}
    void TogglePreview() {}
    void RefreshTree() {}
};

// "Media Browser", 870 x 380, id 139.
BOOL CreateMediaBrowserBar(CQVTExplorerBar* bar, CWnd* frame);
