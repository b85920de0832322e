// "ASIO Settings": the loaded driver's output and input channel pair, its
// clock source and the highest PCM rate; applied to the engine on OK.
#pragma once

#include "shellui/DialogBases.h"

#include "winui/Controls.h"

class CQVTASIOSettingDialog : public CQVTDialog {
public:
    explicit CQVTASIOSettingDialog(CWnd* parent = nullptr);

    BOOL OnInitDialog() override;
    void OnOK() override;

protected:
    afx_msg void OnPanel();
    DECLARE_MESSAGE_MAP()

private:
    CComboBox output_;
    CComboBox input_;
    CComboBox clock_;
    CComboBox format_;
    CComboBox maxRate_;
};
