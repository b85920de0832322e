// Two small modal dialogs: a message box with a "Do not show this message
// again." box that the user's tick remembers under a settings key, and the
// output latency dialog, whose slider picks one of nine buffer length and
// count pairs of the playback engine.
#pragma once

#include "shellui/DialogBases.h"

#include <string>

// Message-box style bits the message dialog takes.
inline constexpr UINT kMessageOkCancel = 0x1;
inline constexpr UINT kMessageYesNo = 0x4;
inline constexpr UINT kMessageIconMask = 0x70;
inline constexpr UINT kMessageIconError = 0x10;
inline constexpr UINT kMessageIconQuestion = 0x20;
inline constexpr UINT kMessageIconWarning = 0x30;
inline constexpr UINT kMessageIconInformation = 0x40;

class CQVTErrDialog : public CQVTDialog {
public:
    // captionId 0 takes the application's name.
    CQVTErrDialog(UINT captionId, UINT textId, LPCSTR settingsKey, UINT style, CWnd* parent);

protected:
    BOOL OnInitDialog() override;
    // Stores the tick under "Settings"/key; IDYES with Yes/No, else IDOK.
    void OnOK() override;
    // Stores nothing; IDNO with Yes/No, else IDCANCEL.
    void OnCancel() override;

private:
    std::string caption_;
    std::string text_;
    std::string key_;
    UINT style_;
};

// IDYES (with kMessageYesNo) or IDOK at once when "Settings"/key is 1; else
// the dialog's answer.
int ShowMessageWithDontShowAgain(UINT textId, LPCSTR settingsKey, UINT captionId, UINT style, CWnd* parent);

// Slider positions 0..8 and their buffer pairs; a pair not in the table is position 7.
inline constexpr int kLatencyPositions = 9;
void LatencyPositionToBuffers(int position, int* bufferMs, int* bufferCount);
int BuffersToLatencyPosition(int bufferMs, int bufferCount);

// Runs the dialog modally: what the device settings' "Advanced..." opens.
void RunWaveOffsetDialog(CWnd* parent, BOOL asio);

class CQVTWaveOffsetDialog : public CQVTDialog {
public:
    // asio: an ASIO device is chosen, whose own latency is only shown.
    CQVTWaveOffsetDialog(CWnd* parent, BOOL asio);

protected:
    BOOL OnInitDialog() override;
    // Stores the position and its pair and hands them to the engine.
    void OnOK() override;
    afx_msg void OnHScroll(UINT nSBCode, UINT nPos, CScrollBar* pScrollBar);
    DECLARE_MESSAGE_MAP()

private:
    void ShowLatencyLabel();
    BOOL asio_;
};
