// The Select Range dialog: the selection typed as times or sample numbers,
// marker jumps for both ends, the channel, and a looped preview of the
// typed range.
#pragma once

#include "dialogs/DialogPreview.h"
#include "document/Markers.h"
#include "shellui/DialogBases.h"

#include <cstdint>

class WaveDocument;

class CQVTWaveSetRangeDialog : public CQVTDialog {
public:
    // start and end (-1 for none) are read now and hold the range after IDOK
    // (both -1 when the typed range is empty). initialChannel: 0 both,
    // 1 left, 2 right.
    CQVTWaveSetRangeDialog(CWnd* parent, std::int64_t* start, std::int64_t* end, const MarkInfoAry& markers,
                           std::int64_t cursor, WaveDocument* document, bool channelChoice, int initialChannel);

    // The checked channel button after IDOK (1090 both, 1091 left, 1092 right).
    int ChannelResult() const { return channelResult_; }
    bool Previewing() const { return preview_.Running(); }

protected:
    BOOL OnInitDialog() override;
    void OnOK() override;
    afx_msg void OnDestroy();
    afx_msg void OnTimeChanged(UINT id);
    afx_msg void OnSamplesChanged(UINT id);
    afx_msg void OnMarkerButton(UINT id);
    afx_msg void OnPreview();
    afx_msg LRESULT OnOperationEnd(WPARAM wParam, LPARAM lParam);
    DECLARE_MESSAGE_MAP()

private:
    struct Row {
        int minutes = 0, seconds = 0, milliseconds = 0;
        std::int64_t frames = 0;
        int base; // the row's minutes edit
    };
    Row& RowOf(UINT id) { return id >= static_cast<UINT>(end_.base) ? end_ : start_; }
    std::int64_t FramesToShown(std::int64_t frames) const;
    std::int64_t ShownToFrames(std::int64_t shown) const;
    std::int64_t ReadSamples(int id) const;
    void ShowTime(Row& row);
    void ShowSamples(Row& row);
    int SpinPosition(int spin, BOOL* error) const;
    void EnableRangeControls(bool enable);
    void StopPreview();

    std::int64_t* startOut_;
    std::int64_t* endOut_;
    MarkInfoAry markers_;
    std::int64_t navigation_;
    WaveDocument* document_;
    std::int64_t length_;
    std::uint32_t rate_;
    bool channelChoice_;
    int initialChannel_;
    int channelResult_ = 0;
    Row start_;
    Row end_;
    bool ready_ = false;
    DialogPreview preview_;
};
