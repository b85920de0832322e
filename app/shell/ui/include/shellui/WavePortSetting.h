// "Audio Device Settings": the output and the input device by name, wave
// devices and low-latency drivers (" [ASIO]") in one list each; a chosen
// driver is loaded once to see that it works.
#pragma once

#include "shellui/DialogBases.h"

#include "winui/Controls.h"

#include <string>
#include <vector>

// The device dialogs open the devices themselves: monitoring lets go of the
// input while they are up.
void SetDeviceDialogMonitoring(BOOL on);

// "Advanced...": the engine's buffer settings dialog, which the editor's
// layer provides (asio: the output is a low-latency driver). The button is
// disabled while none is registered.
using DeviceBufferSettingsRunner = void (*)(CWnd* parent, BOOL asio);
void SetDeviceBufferSettingsRunner(DeviceBufferSettingsRunner runner);

class CQVTWavePortSetting : public CQVTDialog {
public:
    explicit CQVTWavePortSetting(CWnd* parent);

    BOOL OnInitDialog() override;
    void OnOK() override;
    // TRUE while the output selection names a driver that loaded.
    BOOL IsAsioSelected() const { return asio_; }

protected:
    afx_msg void OnOutputChanged();
    afx_msg void OnInputChanged();
    afx_msg void OnAdvanced();
    afx_msg void OnDestroy();
    DECLARE_MESSAGE_MAP()

private:
    void FillList(CComboBox& list, std::vector<std::string>& names, bool output);
    void FollowSelection(bool outputChanged);
    void TestSelectedAsioDriver();
    std::string Selected(const CComboBox& list, const std::vector<std::string>& names) const;

    CComboBox output_;
    CComboBox input_;
    std::vector<std::string> outputNames_;
    std::vector<std::string> inputNames_;
    bool asio_ = false;
    std::string testedDriver_;
};
