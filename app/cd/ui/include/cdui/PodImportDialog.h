// "Import From iPod": the songs of a mounted player, narrowed by genre,
// artist and album, sorted by any column, copied into the export folder.
#pragma once

#include "cdui/PodSongs.h"
#include "shellui/DialogBases.h"

#include "winui/ListCtrl.h"

#include <string>
#include <vector>

class CPodImpDlg : public CQVTDialog {
public:
    explicit CPodImpDlg(CWnd* parent);
    ~CPodImpDlg() override;

    bool HasItems() const { return pod_Count(pod_) != 0; }
    // After IDOK: the copied files, and whether the user asked to open them.
    const std::vector<std::string>& ImportedFiles() const { return imported_; }
    bool OpenInEditor() const { return openInEditor_; }

protected:
    BOOL OnInitDialog() override;
    void OnOK() override;
    afx_msg void OnDeviceChosen();
    afx_msg void OnFilterChanged(NMHDR* header, LRESULT* result);
    afx_msg void OnSongChanged(NMHDR* header, LRESULT* result);
    afx_msg void OnColumnClick(NMHDR* header, LRESULT* result);
    afx_msg void OnEject();
    afx_msg void OnBrowse();
    afx_msg void OnPause();
    afx_msg void OnHelpButton();
    afx_msg void OnTimer(UINT_PTR id);
    afx_msg void OnDestroy();
    DECLARE_MESSAGE_MAP()

private:
    struct Filter {
        CListCtrl list;
        PodField field;
        UINT allText;
        bool descending = false;
    };

    void FillDevices(int keepDrive);
    void LoadDrive(int drive);
    void ListSongs();
    void SortSongs();
    void SortFilter(Filter& filter);
    void WriteSummary(int listed, unsigned long seconds);
    void UpdateButtons();
    void SetImporting(bool on);
    bool SongPasses(const PodSong& song) const;
    static bool CopyProgress(int done, int count, void* context);
    static int CompareSongRows(DWORD_PTR a, DWORD_PTR b, void* context);
    static int CompareFilterRows(DWORD_PTR a, DWORD_PTR b, void* context);

    POD_HANDLE pod_ = nullptr;
    int drive_ = -1;
    std::vector<PodSong> songs_;
    Filter filters_[3];
    CListCtrl songList_;
    PodField sortColumn_ = PodField::Name;
    bool songsDescending_ = false;
    bool updating_ = false;
    bool importing_ = false;
    bool pauseRequested_ = false;
    std::vector<std::string> imported_;
    bool openInEditor_ = false;
    std::string videoWord_;
};

// Runs the dialog for the frame; with no player connected, says so and returns IDCANCEL.
INT_PTR RunPodImportDialog(CWnd* parent, std::vector<std::string>* filesToOpen);
