#include "probe/ProbeChannel.h"

namespace probe {

bool ValidToken(const std::string& token)
{
    if (token.size() != 32)
        return false;
    for (char c : token)
        if (!((c >= '0' && c <= '9') || (c >= 'a' && c <= 'f')))
            return false;
    return true;
}

std::string ControlName(const std::string& token)
{
    return "/qa-probe-" + token;
}

std::string ResultsName(const std::string& token)
{
    return "/qa-probe-" + token + "-results";
}

ControlBlock ControlBlock::Create(const std::string& token)
{
    ControlBlock control;
    if (ValidToken(token))
        control.block_ = ipc::SharedBlock::Create(ControlName(token), sizeof(ControlWords));
    return control;
}

ControlBlock ControlBlock::Open(const std::string& token)
{
    ControlBlock control;
    if (ValidToken(token))
        control.block_ = ipc::SharedBlock::Open(ControlName(token), sizeof(ControlWords));
    return control;
}

ipc::SharedEvent ControlBlock::ResultsReady() const
{
    return ipc::SharedEvent(&Words()->resultsReady);
}

ipc::SharedEvent ControlBlock::ResultsRead() const
{
    return ipc::SharedEvent(&Words()->resultsRead);
}

} // namespace probe
