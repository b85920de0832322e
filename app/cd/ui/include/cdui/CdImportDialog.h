// "Import from CD": the disc's tracks with their CD-Text, the output folder
// and the rip into WAV files named from the disc's texts.
#pragma once

#include "cdburn/CdBurnSession.h"
#include "shellui/DialogBases.h"
#include "vxcdr/VxCDR.h"

#include "winui/ListCtrl.h"

#include <string>

class CWMPRippingDialog : public CQVTDialog {
public:
    explicit CWMPRippingDialog(CWnd* parent);

    // Reads the disc's table and texts into the list; false without a disc.
    bool RefreshDisc();
    // Rips the selected tracks (all when none is selected) into the folder.
    int StartRip();
    CListCtrl& List() { return list_; }
    const RipResult& LastRip() const { return lastRip_; }

protected:
    BOOL OnInitDialog() override;
    afx_msg void OnStart();
    afx_msg void OnPause();
    afx_msg void OnSelectAll();
    afx_msg void OnUpdateList();
    afx_msg void OnEject();
    afx_msg void OnDestroy();
    DECLARE_MESSAGE_MAP()

private:
    static int RipProgress(int percent, VxCDR_CBFuncParam* record);
    void SetRipping(bool on);

    CVxCDR reader_;
    bool readerReady_ = false;
    CListCtrl list_;
    DiscText text_;
    RipResult lastRip_;
    bool cancelRequested_ = false;
};

INT_PTR RunCdImportDialog(CWnd* parent);
// The folder rips go to: the CD-R settings' save folder, else ~/Music.
std::string DefaultCdRipFolder();
