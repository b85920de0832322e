// "Remove Scratch Noise": threshold and depth, a preview of the first
// seconds of the filtered selection on the output device, and Apply, which
// filters the whole selection into a work file for the editor to splice in.
#pragma once

#include "dialogs/DialogPreview.h"
#include "effectpanels/ScratchFilterSettings.h"
#include "effectpanels/ScratchPasses.h"
#include "shellui/DialogBases.h"

#include <cstdint>
#include <string>

class CWaveOperationController;
class WaveDocument;

class CFilterDlg : public CQVTDialog, private ScratchProgress {
public:
    CFilterDlg(CWnd* parent, WaveDocument& document, std::int64_t start, std::int64_t end,
               CWaveOperationController& controller);
    ~CFilterDlg() override;

    // The filtered selection after IDOK; empty otherwise.
    const std::string& ResultPath() const { return result_; }
    bool Playing() const { return playing_; }

protected:
    BOOL OnInitDialog() override;
    void OnCancel() override;
    void OnOK() override {}
    afx_msg void OnDestroy();
    afx_msg void OnHScroll(UINT code, UINT position, CScrollBar* bar);
    afx_msg void OnMultiple() { InvalidatePreview(); }
    afx_msg void OnPlay();
    afx_msg void OnStop();
    afx_msg void OnApply();
    afx_msg void OnHelp();
    afx_msg LRESULT OnOperationEnd(WPARAM wParam, LPARAM lParam);
    DECLARE_MESSAGE_MAP()

private:
    bool Stage(int stringId) override;
    bool Advance(int percent) override;
    bool Pass(int channel, int pass, int passes) override;
    bool GoOn();

    ScratchSettings CurrentSettings() const;
    int PlayTime() const;
    void ShowLevels();
    // Close stays usable during Apply's computation: it asks to cancel.
    void EnableControls(bool enable, bool keepClose);
    // Tells a failed step's message; false unless the step succeeded.
    bool Succeeded(int result);
    static std::string NewWorkFile();
    void RemovePreviewFile();
    void InvalidatePreview();
    bool ComputePreview();
    bool PreviewOpens() const;
    void PlaybackEnded();

    WaveDocument& document_;
    std::int64_t start_, end_;
    CWaveOperationController& controller_;
    ScratchFilterSettings settings_;
    std::string result_;
    std::string preview_;
    bool previewCurrent_ = false;
    bool playing_ = false;
    bool computing_ = false;
    bool cancel_ = false;
    bool ready_ = false;
    DialogPreview player_;
};
