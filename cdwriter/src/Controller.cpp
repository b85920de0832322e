#include "Controller.h"

#include "MessageTable.h"

namespace vxcdr {

CVxCDR_Controller::CVxCDR_Controller(const std::string& settingsPath)
    : driver_(std::make_unique<CSptiDriver>()), engine_(*driver_), reader_(*driver_) {
    settings_.path = settingsPath.substr(0, 259);
    settings_.Load();
    driver_->EnumerateDrives();
}

CVxCDR_Controller::~CVxCDR_Controller() {
    driver_.reset();
    settings_.Save();
}

bool CVxCDR_Controller::CheckBlankDisc() {
    CMMCWriter& writer = engine_.Writer();
    if (writer.TestUnitReady() != 0) {
        SetStatus(20220);
        return false;
    }
    if (!writer.ReadBlankDiscInfo()) {
        SetStatus(20221);
        return false;
    }
    return true;
}

} // namespace vxcdr
