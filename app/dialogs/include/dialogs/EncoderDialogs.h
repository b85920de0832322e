// The encoders' setting dialogs the conversion step runs: each shows the
// choices of its encoder and stores the chosen one for the next time.
#pragma once

#include "shellui/DialogBases.h"

#include <cstdint>
#include <string>

// MP3 bit rate or quality preset.
class CQVTBitrateDlg : public CQVTDialog {
public:
    explicit CQVTBitrateDlg(CWnd* parent);
    int value = 128; // set before DoModal
    std::string text;

protected:
    BOOL OnInitDialog() override;
    void OnOK() override;
};

// AAC (and 3GP2) bit rate, sampling rate and channels as one list text;
// opens on the stored text.
class CQVTAACBitrateDlg : public CQVTDialog {
public:
    explicit CQVTAACBitrateDlg(CWnd* parent);
    std::string text;

protected:
    BOOL OnInitDialog() override;
    void OnOK() override;
};

// 3GP: the 3GP list of bit rate, sampling rate and channels, or the FULL
// list of bit rates alone.
class CQVT3GPBitrateDlg : public CQVTDialog {
public:
    explicit CQVT3GPBitrateDlg(CWnd* parent);
    std::string text;
    int type = 0; // 0 3GP, 1 FULL

protected:
    BOOL OnInitDialog() override;
    void OnOK() override;
    afx_msg void OnTypeClicked();
    DECLARE_MESSAGE_MAP()

private:
    void FillList();
};

// DSD sampling rate; opens at the stored rate.
class CQVTDSDBitrateDlg : public CQVTDialog {
public:
    explicit CQVTDSDBitrateDlg(CWnd* parent);
    std::uint32_t rate;

protected:
    BOOL OnInitDialog() override;
    void OnOK() override;
};

// FLAC compression level; opens at the stored level.
class CQVTFLACCompLevelDlg : public CQVTDialog {
public:
    explicit CQVTFLACCompLevelDlg(CWnd* parent);
    int level;

protected:
    BOOL OnInitDialog() override;
    void OnOK() override;
    afx_msg void OnHScroll(UINT nSBCode, UINT nPos, CScrollBar* pScrollBar);
    DECLARE_MESSAGE_MAP()
};

// Ogg Vorbis quality, or a bit rate typed in its place; opens at the stored
// choice.
class CQVTOggQualityDlg : public CQVTDialog {
public:
    explicit CQVTOggQualityDlg(CWnd* parent);
    int quality;
    int bitrate;
    int bitrateSpecified;

protected:
    BOOL OnInitDialog() override;
    void OnOK() override;
    afx_msg void OnHScroll(UINT nSBCode, UINT nPos, CScrollBar* pScrollBar);
    afx_msg void OnBitrateChanged();
    DECLARE_MESSAGE_MAP()

private:
    void ApplyQuality();

    bool rewriting_ = false;
};
