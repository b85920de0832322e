// Handing the results to the host: a results block of our own making, the
// "ready" event, and a bounded wait until the host holds the block.
#pragma once

#include "probe/ProbeChannel.h"
#include "probe/ProbeRecord.h"

#include <string>
#include <vector>

// true when the host took the results in time.
bool PublishResults(const probe::ControlBlock& control, const std::string& token, int32_t count,
                    const std::vector<probe::ProbeRecord>& records);
