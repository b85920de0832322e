// "Convert": the output format of a batch conversion step and that format's
// encoder setting, with a short summary of the setting.
#pragma once

#include "dialogs/BatchStep.h"
#include "dialogs/EncoderDialogs.h"
#include "dialogs/WmaProfileDialog.h"
#include "shellui/DialogBases.h"

#include <cstdint>
#include <string>

class CQVTBatchFileConvDialog : public CQVTDialog {
public:
    explicit CQVTBatchFileConvDialog(CWnd* parent);

    // Before DoModal for an existing step.
    void PresetFromStep(const BatchStep& step);
    // After IDOK: the counts, integers and (where the format has one) the
    // parameter string of the step.
    void ResultIntoStep(BatchStep& step) const;

    int FormatCode() const { return code_; }
    const std::string& Summary() const { return summary_; }
    const std::string& FormatText() const { return formatText_; }

protected:
    BOOL OnInitDialog() override;
    void OnOK() override;
    afx_msg void OnFormatChange();
    afx_msg void OnBitrate();
    DECLARE_MESSAGE_MAP()

private:
    int SelectedCode();
    void UpdateBitrateButton();
    void UpdateSettingsSummary();
    void ShowSummary(const std::string& text);

    int code_ = 0;
    std::string summary_;
    std::string formatText_;

    CQVTBitrateDlg mp3Dialog_;
    CQVTAACBitrateDlg aacDialog_;
    CQVT3GPBitrateDlg threeGpDialog_;
    CQVTFLACCompLevelDlg flacDialog_;
    CQVTDSDBitrateDlg dsdDialog_;
    CQVTOggQualityDlg oggDialog_;
    CQVTMovieMasteringDialogWmvCustomProfile wmaDialog_;

    int mp3Value_ = 128;
    bool mp3Loaded_ = false;
    std::string sharedText_; // AAC, 3GP and 3GP2
    bool sharedLoaded_ = false;
    int flacLevel_ = 5;
    bool flacPreset_ = false;
    int oggBitrate_ = 112;
    int oggQuality_ = 3;
    int oggSpecified_ = 0;
    bool oggLoaded_ = false;
    std::uint32_t dsdRate_ = 0;
    WmaProfileChoice wma_;
    bool wmaLoaded_ = false;
};
