// One per facade: the driver, the table of contents, the burn engine with
// the write commands, the read commands and the settings.
#pragma once

#include "BurnEngine.h"
#include "MessageTable.h"
#include "ControllerSettings.h"
#include "MmcReader.h"
#include "SptiDriver.h"
#include "TableOfContents.h"

#include <memory>

namespace vxcdr {

class CVxCDR_Controller {
public:
    // Reads the settings of the path (defaults without one), finds the drives
    // and selects the first.
    explicit CVxCDR_Controller(const std::string& settingsPath);
    virtual ~CVxCDR_Controller();
    CVxCDR_Controller(const CVxCDR_Controller&) = delete;
    CVxCDR_Controller& operator=(const CVxCDR_Controller&) = delete;

    CSptiDriver& Driver() { return *driver_; }
    TableOfContents& Toc() { return toc_; }
    CBurnEngine& Engine() { return engine_; }
    CMMCReader& Reader() { return reader_; }
    ControllerSettings& Settings() { return settings_; }
    void SetStatus(int messageId) { engine_.StatusText() = MessageText(messageId); }
    void SetStatusText(const std::string& text) { engine_.StatusText() = text; }
    const std::string& StatusText() { return engine_.StatusText(); }

    // TEST UNIT READY, then READ DISC INFORMATION for a blank disc; records
    // its lead-in and sets the status text on failure.
    bool CheckBlankDisc();

private:
    std::unique_ptr<CSptiDriver> driver_;
    TableOfContents toc_;
    CBurnEngine engine_;
    CMMCReader reader_;
    ControllerSettings settings_;
};

} // namespace vxcdr
