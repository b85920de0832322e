// The plug-in scan as the user sees it: the main window takes no input while
// it runs, the splash's status lines name the file being opened, and the
// windows are kept painted while a probe is waited for.
#pragma once

#include "pluginhost/PluginScan.h"

class SplashScanDisplay final : public ScanDisplay {
public:
    void Begin() override;
    void End() override;
    void ShowFile(const std::string& path) override;
    // For the probe's waits.
    static void KeepPainted();

private:
    bool disabledFrame_ = false;
};
