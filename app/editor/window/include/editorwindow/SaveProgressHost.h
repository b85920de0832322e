// The window side of a save: its progress in the status bar and the
// "Processing..." dialog with Cancel, which stops the writer at its next pump.
#pragma once

#include "document/DocumentWriter.h"

#include <atomic>

class CQVTSaveProcessDialog;

class SaveProgressHost : public DocumentWriterHost {
public:
    ~SaveProgressHost() override;

    std::atomic<int> cancel{0};

    void BeginProgress(unsigned captionId, std::int64_t total) override;
    void SetProgressPos(std::int64_t position) override;
    void EndProgress() override;
    void ShowProgressDialog(unsigned messageId) override;
    void PumpProgressDialog() override;
    void DestroyProgressDialog() override;

private:
    CQVTSaveProcessDialog* dialog_ = nullptr;
};
