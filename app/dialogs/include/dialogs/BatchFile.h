// The batch file (".sib"): a chain of batch steps as tagged text lines.
#pragma once

#include "dialogs/BatchStep.h"

#include <string>

enum class BatchFileResult {
    ok,
    cannotOpen,  // the file could not be made or read
    writeFailed, // nothing replaced the file that was there
    formatError, // the first line is not the header
};

// Real values are kept as 16.16 fixed point.
BatchFileResult WriteBatchFile(const std::string& path, const BatchChain& chain);
// Replaces the chain only on success. Step blocks are named by the kinds'
// names; a block of another name or without its closing line is left out.
BatchFileResult ReadBatchFile(const std::string& path, BatchChain& chain,
                              const std::array<std::string, kBatchStepKinds>& names);
