// The invisible window a bridged plug-in's editor lives under: the bridge
// process finds it by its title, which carries the instance's bridge number,
// and shows the editor in a frame of its own owned by it.
#pragma once

#include "winui/afxwin.h"

#include <string>

class PluginInstance;

// "DummyFor32Editor%d ", the trailing blank included.
std::string HiddenOwnerTitle(int bridgeNumber);

class CQVTHideFor32 : public CWnd {
public:
    explicit CQVTHideFor32(PluginInstance* instance) : instance_(instance) {}

    // Hidden from the start, owned by the main frame.
    BOOL CreateOwner(CWnd* mainFrame);
    PluginInstance* Instance() const { return instance_; }

protected:
    afx_msg int OnCreate(LPCREATESTRUCT lpCreateStruct);
    afx_msg void OnDestroy();
    void PostNcDestroy() override;
    DECLARE_MESSAGE_MAP()

private:
    PluginInstance* instance_;
    unsigned long native_ = 0;
};
