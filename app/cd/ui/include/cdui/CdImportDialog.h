// "Import from CD": the drives, the inserted disc's tracks with their
// CD-Text (watched every 2 seconds), the read speed, the destination and the
// rip into WAV files named from the disc's texts or after one given path.
#pragma once

#include "cdburn/CdBurnSession.h"
#include "shellui/DialogBases.h"
#include "vxcdr/VxCDR.h"

#include "winui/ListCtrl.h"

#include <string>

class CWMPRippingDialog : public CQVTDialog {
public:
    explicit CWMPRippingDialog(CWnd* parent);

    // One pass of the disc watch: the list is rebuilt when the drive's track
    // count grew or fell to none (a disc with fewer tracks waits for a
    // removal or Update List). False without a disc.
    bool RefreshDisc();
    // Rips the selected tracks to the destination.
    int StartRip();
    CListCtrl& List() { return list_; }
    const RipResult& LastRip() const { return lastRip_; }

    static constexpr UINT_PTR kRefreshTimer = 1092;
    static constexpr UINT kRefreshMs = 2000;

protected:
    BOOL OnInitDialog() override;
    afx_msg void OnStart();
    afx_msg void OnPause();
    afx_msg void OnSelectAll();
    afx_msg void OnUpdateList();
    afx_msg void OnEject();
    afx_msg void OnDriveChanged();
    afx_msg void OnNameSettings();
    afx_msg void OnOpenFolder();
    afx_msg void OnBrowse();
    afx_msg void OnTimer(UINT_PTR id);
    afx_msg void OnDestroy();
    DECLARE_MESSAGE_MAP()

private:
    static int RipProgress(int percent, VxCDR_CBFuncParam* record);
    bool AddDrives();
    void FillSpeeds();
    void SelectDriveItem(int position);
    void SetRefresh(bool on);
    void SetRipping(bool on);
    void ResetRipProgress();
    int ChosenSpeed();
    // The destination: saveFolder_ in the folder form, saveFolder_/saveFileName_ in the path form.
    void UpdateSaveFolderDisplay();
    // Takes a path typed into the edit (path form) into saveFolder_ and saveFileName_.
    void TakeTypedPath();
    void ShowFirstRipNotice();
    void ReportRip();

    CVxCDR reader_;
    bool readerReady_ = false;
    CListCtrl list_;
    DiscText text_;
    RipResult lastRip_;
    bool cancelRequested_ = false;
    int lastTrackCount_ = 0;
    int selectedDriveItem_ = -1;
    bool discHasTracks_ = false;
    bool refreshOn_ = false;
    bool nameFromCdInfo_ = true;
    bool addTrackNumber_ = true;
    std::string saveFolder_;
    std::string saveFileName_;
    std::string defaultSaveFolder_;
    std::string lastOutputFolder_;
};

INT_PTR RunCdImportDialog(CWnd* parent);
// The folder rips go to: the CD-R settings' save folder, else ~/Music.
std::string DefaultCdRipFolder();
