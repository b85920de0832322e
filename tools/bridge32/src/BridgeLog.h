// The bridge's log: a file in the user's own folder that names the module
// being run. It is removed at a normal end, so one that remains tells which
// plug-in took a bridge down.
#pragma once

#include <cstdint>
#include <string>

namespace bridge {

// "<config>/Brannox/PARVANEPro/"; the folders are made when missing.
std::string BridgeLogFolder();
std::string BridgeLogPath(int32_t number);

class BridgeLog {
public:
    BridgeLog(int32_t number, const std::string& dllPath);
    ~BridgeLog();
    BridgeLog(const BridgeLog&) = delete;
    BridgeLog& operator=(const BridgeLog&) = delete;

private:
    std::string path_;
};

} // namespace bridge
