// "Save FXChain": a name typed or picked from the chain list, the chain
// saved under it, or the file of that name deleted.
#pragma once

#include "shellui/DialogBases.h"
#include "shellui/PopupTreeWnd.h"

#include <deque>
#include <string>

class CQVTFXChainSaveDialog : public CQVTDialog {
public:
    CQVTFXChainSaveDialog(CWnd* parent, const std::string& folder, const std::deque<std::string>& chains);

    // After OK.
    const std::string& EnteredName() const { return name_; }

protected:
    BOOL OnInitDialog() override;
    void OnOK() override;
    BOOL OnCommand(WPARAM wParam, LPARAM lParam) override;

private:
    void OnBrowse();
    void OnPickName();
    void OnDeleteChain();
    std::string EditText();

    std::string folder_;
    const std::deque<std::string>& chains_;
    std::string name_;
    CPopupTreeWnd popup_;
};
