// The tag dialog of PCM WAVE documents (their LIST/INFO texts: title,
// artist, copyright, comment) and the dialog of the default artist and
// copyright that new documents get.
#pragma once

#include "shellui/DialogBases.h"

#include <string>

inline constexpr int kInfoTextLimit = 256;
inline constexpr int kInfoCommentLimit = 5120;

class CQVTWaveInfoDlg : public CQVTDialog {
public:
    // readOnly: only Cancel, labelled "Close", remains.
    CQVTWaveInfoDlg(BOOL readOnly, CWnd* parent);

    std::string copyright;
    std::string artist;
    std::string title;
    std::string comment;
    int addDefault = 0;

protected:
    BOOL OnInitDialog() override;
    void OnOK() override;
    afx_msg void OnChangeDefault();
    DECLARE_MESSAGE_MAP()

private:
    BOOL readOnly_;
};

class CQVTWaveInfoDefaultSetDlg : public CQVTDialog {
public:
    // Reads "WaveInfoDefault"/"Copyright" and "Artist".
    explicit CQVTWaveInfoDefaultSetDlg(CWnd* parent);

protected:
    BOOL OnInitDialog() override;
    // Writes both back.
    void OnOK() override;

private:
    std::string copyright_;
    std::string artist_;
};
