// The playlist window: the CD track list with its disc texts, adding files
// by dialog or by dropping them, in-place editing of titles, artists and
// pre-gaps, the level maximiser switch, loading and saving track lists and
// writing the disc through the CD writer library.
#pragma once

#include "shellui/SpinTabEdits.h"
#include "shellui/neighbours/FrameDialogs.h"
#include "vxcdr/VxCDR.h"

#include "winui/ListCtrl.h"

#include <string>
#include <vector>

class CdWriteWindow : public CQVTCDWriteWnd {
public:
    CdWriteWindow();
    ~CdWriteWindow() override;
    BOOL CreateWithDrive(CMDIFrameWnd* frame, LPCSTR title) override;

    // Adds files before the current track (at the end without one); the count added.
    int AddFiles(const std::vector<std::string>& paths);
    void LoadTrackList(const std::string& path);
    bool SaveTrackList(const std::string& path);
    void WriteToCd();
    // The list shows the global track list again.
    void RefreshList();
    CListCtrl& List() { return list_; }
    // Opens the in-place editor on a cell: column 1 title, 2 artist, 3 pre-gap.
    void BeginCellEdit(int row, int column);
    // The cross-fade dialog on a track after the first; what it sets is
    // stored in the track, or in every track after the first.
    void RunFadeDialog(int track);

protected:
    afx_msg int OnCreate(LPCREATESTRUCT lpCreateStruct);
    afx_msg void OnSize(UINT nType, int cx, int cy);
    afx_msg void OnDestroy();
    afx_msg LRESULT OnDropFiles(WPARAM wParam, LPARAM);
    afx_msg void OnAdd();
    afx_msg void OnDelete();
    afx_msg void OnWrite();
    afx_msg void OnEject();
    afx_msg void OnLoad();
    afx_msg void OnSave();
    afx_msg void OnAutoVolume();
    afx_msg void OnListDoubleClick(NMHDR* header, LRESULT* result);
    afx_msg void OnListChanged(NMHDR* header, LRESULT* result);
    afx_msg LRESULT OnEditorCancel(WPARAM id, LPARAM);
    afx_msg LRESULT OnEditorCommit(WPARAM id, LPARAM);
    afx_msg void OnHeaderFieldLeft();
    DECLARE_MESSAGE_MAP()

private:
    void Layout(int cx, int cy);
    void CommitCellEdit();
    void CommitHeaderFields();
    int CurrentTrack() const;
    void ShowTotal();

    CVxCDR writer_;
    bool writerReady_ = false;
    CButton buttons_[6];
    CButton autoVolume_;
    CStatic labels_[3];
    CStatic total_;
    CQVTTabEdit4 albumTitle_, albumArtist_, ean_;
    CListCtrl list_;
    CQVTTabEdit4 cellEditor_;
    int editRow_ = -1;
    int editColumn_ = -1;
    std::vector<std::uint8_t> cdText_;
    std::string loadedPath_;
    bool modified_ = false;
};

// Registers the window with the frame and the import dialog's runner.
void RegisterCdWriting();
