// A render reported in the wait dialog: the bar follows the position, the
// messages keep flowing, and the dialog's Cancel stops the render. Hand the
// watch as the render's progress context and the function as its callback.
#pragma once

#include "playback/OperationRequest.h"

#include <cstdint>

class CQVTWaitDlg;

class RenderWaitWatch final : public WaveProgressContext {
public:
    explicit RenderWaitWatch(CQVTWaitDlg& wait) : wait_(wait) {}
    // The progress function below shows it: it is given the total.
    void OnProgress(std::int64_t, std::int64_t) override {}
    CQVTWaitDlg& Wait() { return wait_; }

private:
    CQVTWaitDlg& wait_;
};

// 0 (stop) once Cancel was pressed, else 1.
int RenderWaitProgress(std::int64_t position, std::int64_t total, void* context);
