// "Media Browser": the docking bar for finding audio files and listening to
// them before they are opened. A bookmark box with Add and Delete, a
// Playback button, and the folder tree beside the file list.
#pragma once

#include "shellui/FileListView.h"
#include "shellui/FileTreeView.h"
#include "shellui/MediaBrowserHost.h"
#include "shellui/NotifyEdit.h"
#include "shellui/SplitterWnd.h"
#include "winui/SizingControlBar.h"

#include <string>
#include <vector>

constexpr UINT ExplorerBarId = 139;

// Sent to the box's parent when a bookmark was chosen from its menu.
inline constexpr UINT UWM_BOOKMARK_CHOSEN = 0x890;
// The box's text was edited in place (whether or not it changed).
inline constexpr UINT UWM_BOOKMARK_TEXT_EDITED = 0x891;

// The bookmark box: white text on black, a menu of the names on a click.
class CQVTComboWnd : public CWnd {
public:
    static constexpr int kMaxNames = 501;
    static constexpr UINT kFirstCommand = 31000;

    using CWnd::Create;
    BOOL Create(const RECT& rect, CWnd* parent, UINT id);
    // The index, or -1 when 501 names are held.
    int AddString(const std::string& name);
    // The names left, or -1 for an index past the end.
    int DeleteString(int index);
    // The previous index; the text becomes the name (empty for -1).
    int SetCurSel(int index);
    int GetCurSel() const { return selected_; }
    int GetCount() const { return static_cast<int>(names_.size()); }
    const std::string& GetText() const { return text_; }
    void SetText(const std::string& text);
    // The in-place edit the right button opens over the box, while it is open.
    CEdit* GetEditor() const { return editor_; }
    void CloseEditor();

protected:
    LRESULT WindowProc(UINT message, WPARAM wParam, LPARAM lParam) override;

private:
    void Paint();
    void ShowMenu();
    void OpenEditor();
    static void OnEditDone(CQVTNotifyEdit* edit, int code, DWORD cookie);

    std::vector<std::string> names_;
    CQVTNotifyEdit* editor_ = nullptr;
    int selected_ = -1;
    std::string text_;
};

class CQVTExplorerBar;

// The bar's splitter hands every wheel turn inside it to the bar.
class CQVTBrowserSplitter : public CQVTSplitterWnd {
public:
    CQVTExplorerBar* bar = nullptr;

protected:
    BOOL OnMouseWheel(UINT nFlags, short zDelta, CPoint pt) override;
};

class CQVTExplorerBar : public CSizingControlBar, public MediaBrowserHost {
    DECLARE_DYNAMIC(CQVTExplorerBar)
public:
    static constexpr UINT kBookmarkBox = 33106;
    static constexpr UINT kAdd = 33126;
    static constexpr UINT kDelete = 33127;
    static constexpr UINT kPlayback = 33128;

    CQVTExplorerBar();
    ~CQVTExplorerBar() override;

    // "Media Browser", 870 x 380, id 139, at least 400 x 200.
    BOOL CreateBar(CWnd* frame);

    // MediaBrowserHost.
    void ShowFolder(const std::string& path) override;
    void SetSelectedFile(BOOL isAudio, const std::string& path, BOOL follow) override;
    void StopPreview(BOOL resetButton) override;
    void TogglePreview() override;
    void OpenSelected() override;
    BOOL HasSelectedFile() const override { return audioSelected_; }
    int CharWidth() const override { return charWidth_; }
    void SelectTreePath(const std::string& path) override;
    HWND BarWindow() const override { return m_hWnd; }

    BOOL CanPreview() const;
    BOOL IsPreviewing() const { return previewing_; }
    void RefreshTree();
    const std::string& GetCurrentFolder() const { return folder_; }
    // A wheel turn at a screen point: outside the splitter it is dropped; over
    // the tree's column the tree scrolls a line, else the list scrolls.
    void RouteMouseWheel(UINT flags, short delta, CPoint point);

    CQVTComboWnd& GetBookmarkBox() { return box_; }
    CQVTFileTreeView* GetTree() const;
    CQVTFileListView* GetList() const;
    void AddBookmark();
    void DeleteBookmark();
    void OnBookmarkChosen();

protected:
    // Starts the audio controller on the file; TRUE when it plays.
    virtual BOOL StartPreview(const std::string& path);

    afx_msg int OnCreate(LPCREATESTRUCT lpCreateStruct);
    afx_msg void OnDestroy();
    afx_msg void OnSize(UINT nType, int cx, int cy);
    afx_msg void OnAdd();
    afx_msg void OnDelete();
    afx_msg void OnPlayback();
    afx_msg void OnUpdateAdd(CCmdUI* pCmdUI);
    afx_msg void OnUpdateDelete(CCmdUI* pCmdUI);
    afx_msg void OnUpdatePlayback(CCmdUI* pCmdUI);
    // The buttons follow the bar's own rules, not the frame's.
    void OnUpdateCmdUI(CFrameWnd* pTarget, BOOL bDisableIfNoHndler) override;
    LRESULT WindowProc(UINT message, WPARAM wParam, LPARAM lParam) override;
    DECLARE_MESSAGE_MAP()

private:
    BOOL CreateContents();
    // The width of the text in the button font.
    int TextWidth(const std::string& text) const;
    void LoadBookmarks();
    void SaveBookmarks();
    void SetPreviewState(BOOL idle);
    void OnPreviewEnd(WPARAM slot, LPARAM serial);
    void EnableDelete(BOOL enable);

    CQVTComboWnd box_;
    CButton add_, delete_, playback_;
    CFont* font_ = nullptr;
    CFont ownFont_;
    CQVTBrowserSplitter splitter_;
    std::vector<std::string> names_, paths_, loadedNames_, loadedPaths_;
    std::string folder_;
    std::string selectedPath_;
    std::string musicFolder_;
    BOOL audioSelected_ = FALSE;
    BOOL previewable_ = FALSE;
    BOOL previewing_ = FALSE;
    BOOL navigating_ = FALSE;
    BOOL deletable_ = FALSE;
    int charWidth_ = 7;
    BOOL idleTaskAdded_ = FALSE;
};

// The main frame's bar: CreateBar.
BOOL CreateMediaBrowserBar(CQVTExplorerBar* bar, CWnd* frame);
// The kind may be previewed: not raw, Ogg Vorbis, FLAC or DSD.
BOOL IsPreviewableKind(int kind);
