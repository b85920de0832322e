// The modeless "Processing..." dialog of a long operation on the
// user-interface thread: it disables its parent and the main window while it
// stands, so nothing but its Cancel button can be reached, and the operation
// pumps it at intervals and stops once it was cancelled.
#pragma once

#include "shellui/DialogBases.h"

#include <vector>

inline constexpr UINT kSaveProcessDialogTemplate = 250;
inline constexpr int kSaveProcessMessageControl = 1625;

class CQVTSaveProcessDialog : public CQVTDialog {
public:
    using CancelCallback = void (*)(void* data);

    // Disables the parent and the main window, each only when it is enabled.
    CQVTSaveProcessDialog(CWnd* parent, BOOL showCancel);
    // Enables again what it disabled and destroys the window.
    ~CQVTSaveProcessDialog() override;

    void SetMessageText(LPCSTR text);
    // Called first when Cancel is pressed; a later call replaces it.
    void SetCancelCallback(CancelCallback callback, void* data);
    int IsCancelled() const { return cancelled_; }

protected:
    BOOL OnInitDialog() override;
    // The callback, the flag, the windows enabled again; the window stays
    // until the caller deletes the object.
    void OnCancel() override;

private:
    void DisableWhenEnabled(CWnd* window);
    void EnableListed();

    int cancelled_ = 0;
    BOOL showCancel_;
    CancelCallback callback_ = nullptr;
    void* callbackData_ = nullptr;
    std::vector<HWND> disabled_;
};

// The dialog of the long operation in progress (the newest standing), or null.
CQVTSaveProcessDialog* CurrentSaveProcessDialog();

// Dispatches every message waiting on the thread's queue, then returns; it
// never waits. A quit request stays for the caller's own loop.
void PumpWaitMessages(CWnd* dialog);
