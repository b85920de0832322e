// The wave editor's upper pane: the whole document at a glance, with the
// stretch the edit window shows drawn as a strip; a click there brings that
// place into the edit window.
#pragma once

#include "editorviews/WaveEditorView.h"

#include <cstdint>
#include <functional>

class CQVTWaveDispWnd : public CQVTWaveEditor {
public:
    BOOL DrawWaveform(CDC* dc) override;
    // The pane whose shown stretch the strip marks.
    void SetShownBy(const CQVTWaveEditor* edit) { edit_ = edit; }
    void SetOnClick(std::function<void(std::int64_t frame)> onClick) { onClick_ = std::move(onClick); }

protected:
    afx_msg void OnLButtonDown(UINT nFlags, CPoint point);
    DECLARE_MESSAGE_MAP()

private:
    const CQVTWaveEditor* edit_ = nullptr;
    std::function<void(std::int64_t)> onClick_;
};
