// The Merge dialog: the levels at which the clipboard is mixed into the
// document, per channel and optionally linked, with a preview from a few
// seconds before the merging point.
#pragma once

#include "dialogs/DialogPreview.h"
#include "shellui/DialogBases.h"

#include <cstdint>

class EditClipboard;
class WaveDocument;

// The smallest fader position whose gain reaches the percentage; the
// loudest one for a percentage beyond every position.
int FaderPositionForPercent(double percent);

class CQVTMergePasteDialog : public CQVTDialog {
public:
    // channelMode: 1 left, 2 right, 3 both. The levels receive the merge
    // levels at once and the chosen fader positions after IDOK.
    CQVTMergePasteDialog(CWnd* parent, int* leftLevel, int* rightLevel, std::int64_t cursor, WaveDocument* document,
                         const EditClipboard& clipboard, int channelMode);

    int Level(int side) const { return level_[side]; }
    bool Previewing() const { return preview_.Running(); }

protected:
    BOOL OnInitDialog() override;
    void OnOK() override;
    void OnCancel() override;
    afx_msg void OnDestroy();
    afx_msg void OnLeftChanged() { OnPercentChanged(0); }
    afx_msg void OnRightChanged() { OnPercentChanged(1); }
    afx_msg void OnVScroll(UINT nSBCode, UINT nPos, CScrollBar* pScrollBar);
    afx_msg void OnPreview();
    afx_msg LRESULT OnOperationEnd(WPARAM wParam, LPARAM lParam);
    DECLARE_MESSAGE_MAP()

private:
    void OnPercentChanged(int side);
    // The side's level with its bar and spin; linked, the other side keeps its distance.
    void SetLevel(int side, int level, bool writeText);
    void WritePercent(int side);
    void ApplyLiveLevels();
    void StopPreview();
    void Close(int result);

    int* out_[2];
    int level_[2] = {204, 204};
    std::int64_t cursor_;
    WaveDocument* document_;
    const EditClipboard& clipboard_;
    int channelMode_;
    bool updating_ = false;
    bool ready_ = false;
    DialogPreview preview_;
    WaveOverlayPair overlay_;
};
