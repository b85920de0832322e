// The audio open dialog: the file dialog with a line describing the
// selected file and buttons that preview it through the audio controller.
#pragma once

#include "shellui/AudioFileProbe.h"
#include "shellui/FileDialogs.h"

#include <string>

class CWaveOperationController;

class CWvImmFileDlg : public CQVTSpecialListViewFileDialog {
public:
    // adpcmAllowed 0: ADPCM-family files are not previewed without the
    // media runtime.
    CWvImmFileDlg(LPCSTR defaultExtension, LPCSTR fileName, DWORD flags, LPCSTR filter, CWnd* parent,
                  BOOL adpcmAllowed = TRUE);
    ~CWvImmFileDlg() override;

    // The device and controller the preview plays through; without a
    // controller Preview does nothing.
    void SetPreviewOutput(int deviceId, CWaveOperationController* controller);
    BOOL IsPreviewing() const { return previewing_; }
    const AudioProbe& Probe() const { return probe_; }
    // The path the name field stands for now.
    std::string CurrentPath() const;

protected:
    BOOL OnInitDialog() override;
    BOOL OnFileNameOK() override;
    void OnFileNameChange() override;
    afx_msg void OnPreview();
    afx_msg void OnStop();
    afx_msg void OnTimer(UINT_PTR id);
    afx_msg void OnDestroy();
    afx_msg LRESULT OnOperationEnd(WPARAM slot, LPARAM serial);
    DECLARE_MESSAGE_MAP()

private:
    void EnablePreviewButtons(bool on);
    bool CanPreview() const;
    std::string Details() const;
    void ShowDetails(const std::string& text);
    bool Many(const std::string& nameField) const;

    int device_ = -3;
    CWaveOperationController* controller_ = nullptr;
    AudioProbe probe_;
    BOOL adpcmAllowed_;
    BOOL previewing_ = FALSE;
    std::string lastPath_;
    UINT_PTR timer_ = 0;
    bool timerBusy_ = false;
    std::string workFile_;
    std::string title_;
    bool wmaAvailable_ = false;
};
