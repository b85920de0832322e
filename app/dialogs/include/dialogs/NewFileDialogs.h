// The format a new empty document gets: Create New Audio shows it and can
// stop being asked, Format Settings edits it.
#pragma once

#include "shellui/DialogBases.h"

#include <cstdint>
#include <string>

struct NewFileFormat {
    std::uint16_t bits = 16;
    std::uint16_t channels = 2;
    std::uint32_t rate = 44100;
    std::uint32_t dsd = 0; // 1: a native DSD document
    std::uint32_t dsdRate = 2822400;
};

// "16bit 44100Hz STEREO" or "DSD 2822400Hz ".
std::string NewFileFormatText(const NewFileFormat& format);

// The "NewFile..." settings, and their write-back after a confirmed dialog.
NewFileFormat ReadNewFileFormat();
void WriteNewFileFormat(const NewFileFormat& format);

class CQVTWaveNewWaveDialog : public CQVTDialog {
public:
    // Edits the format in place on OK.
    CQVTWaveNewWaveDialog(CWnd* parent, NewFileFormat* format);

protected:
    BOOL OnInitDialog() override;
    void OnOK() override;
    afx_msg void OnKindClicked(UINT id);
    DECLARE_MESSAGE_MAP()

private:
    void ApplyKindRule();
    NewFileFormat* format_;
};

class CQVTWaveNewWaveCheckDialog : public CQVTDialog {
public:
    // OK sets the program's skip flag from the check box and stores it.
    CQVTWaveNewWaveCheckDialog(CWnd* parent, NewFileFormat* format);

protected:
    BOOL OnInitDialog() override;
    void OnOK() override;
    afx_msg void OnChangeFormat();
    afx_msg void OnSameFormatClicked();
    DECLARE_MESSAGE_MAP()

private:
    void ShowFormatText();
    NewFileFormat* format_;
};
