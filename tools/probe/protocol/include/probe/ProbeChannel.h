// The names a probe run uses and its control block. The host makes a random
// token, creates the control block (two events) and hands the token to the
// probe on its command line; the probe creates the results block itself.
#pragma once

#include "ipc/SharedBlock.h"
#include "ipc/SharedEvent.h"

#include <cstdint>
#include <string>

namespace probe {

struct ControlWords {
    uint32_t resultsReady; // probe to host: the results block is filled
    uint32_t resultsRead;  // host to probe: the host holds the results block
};

// A token the probe accepts: 32 lower-case hexadecimal digits.
bool ValidToken(const std::string& token);
std::string ControlName(const std::string& token);
std::string ResultsName(const std::string& token);

class ControlBlock {
public:
    static ControlBlock Create(const std::string& token);
    static ControlBlock Open(const std::string& token);

    bool Valid() const { return block_.Valid(); }
    ipc::SharedEvent ResultsReady() const;
    ipc::SharedEvent ResultsRead() const;

private:
    ControlWords* Words() const { return reinterpret_cast<ControlWords*>(block_.Data()); }
    ipc::SharedBlock block_;
};

} // namespace probe
