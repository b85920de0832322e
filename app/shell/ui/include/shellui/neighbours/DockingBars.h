// Resizable docking bars of the main frame that stand in until their own
// windows exist (marker list, media browser): the bar with
// its id, caption and size around an empty client.
#pragma once

#include "winui/SizingControlBar.h"

constexpr UINT MarkerListBarId = 136;
constexpr UINT ExplorerBarId = 139;

class CQVTMarkerListBar : public CSizingControlBar {
    DECLARE_DYNAMIC(CQVTMarkerListBar)
public:
    // "Marker List", 327 x 320, id 136.
    BOOL CreateBar(CWnd* frame);
    // How marker positions show: samples or times, beats over both.
    void SetShowSamples(BOOL show) { m_bShowSamples = show; }
    void SetShowBeats(BOOL show) { m_bShowBeats = show; }
    BOOL IsShowingSamples() const { return m_bShowSamples; }
    BOOL IsShowingBeats() const { return m_bShowBeats; }
    // Rows again from the active editor's markers, the selection kept.
    // Stands in until the list exists: there are no rows.
    void RefreshRowsKeepingSelection() {}

private:
    BOOL m_bShowSamples = FALSE;
    BOOL m_bShowBeats = FALSE;
};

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
