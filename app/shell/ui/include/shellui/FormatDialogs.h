// The two dialogs that ask for a PCM format a file does not carry: the one a
// DSD file is decoded into at open, and the one of a headerless file.
#pragma once

#include "shellui/DialogBases.h"
#include "winui/Controls.h"

struct RawFormatChoice;

// The decode format, kept for the run so that the next decode opens with
// the last choice.
struct DecodeFormat {
    int bits = 24;
    int rate = 192000;
};
DecodeFormat& ProcessDecodeFormat();

class CQVTDecordFormatDialog : public CQVTDialog {
    DECLARE_DYNAMIC(CQVTDecordFormatDialog)
public:
    explicit CQVTDecordFormatDialog(CWnd* pParent = nullptr);

    int GetBits() const { return bits_; }
    int GetRate() const { return rate_; }

protected:
    BOOL OnInitDialog() override;
    void OnOK() override;

private:
    CComboBox rates_;
    int bits_ = 24;
    int rate_ = 192000;
    int maximumRate_ = 768000;
};

class CAudioFormatDlg : public CQVTDialog {
    DECLARE_DYNAMIC(CAudioFormatDlg)
public:
    CAudioFormatDlg(CWnd* pParent, int byteOrderPosition);

    int m_ratePosition = 7; // 44100 Hz
    int m_channelPosition = 1;
    int m_bitPosition = 1;
    int m_byteOrderPosition;

protected:
    BOOL OnInitDialog() override;
    void OnOK() override;

private:
    CComboBox rates_;
};

// Shows the raw-format dialog over owner with choice preset; true for OK.
bool RunAudioFormatDialog(HWND owner, RawFormatChoice& choice);
