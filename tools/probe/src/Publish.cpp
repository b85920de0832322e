#include "Publish.h"

#include <cstring>

namespace {

// The host answers at once; a host that is gone leaves us no reason to stay.
constexpr int kHostAnswerMs = 60000;

} // namespace

bool PublishResults(const probe::ControlBlock& control, const std::string& token, int32_t count,
                    const std::vector<probe::ProbeRecord>& records)
{
    const std::vector<uint8_t> bytes = probe::ResultBytes(count, records);
    // Created afresh: a block someone else prepared under this name is refused.
    ipc::SharedBlock results = ipc::SharedBlock::Create(probe::ResultsName(token), bytes.size());
    if (!results.Valid())
        return false;
    std::memcpy(results.Data(), bytes.data(), bytes.size());
    control.ResultsReady().Set();
    const bool taken = control.ResultsRead().Wait(kHostAnswerMs);
    // The host removes the name once it has opened the block; its mapping
    // keeps the contents alive after ours is gone.
    if (!taken)
        results.Unlink();
    return taken;
}
