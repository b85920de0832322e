// The batch run behind the batch dialog's Apply: every audio file of the
// input folder through the chain's steps into a new file of the output
// folder. Sources are only read; a file that fails is told in the log and
// the run goes on with the next.
#pragma once

#include "dialogs/BatchStep.h"

#include <functional>
#include <string>

struct BatchRunResult {
    int written = 0;
    int failed = 0;
    bool started = false; // false when the folders refused the run
};

using BatchLogLine = std::function<void(const std::string&)>;

// The audio files the run takes from a folder, by name.
std::vector<std::string> BatchInputFiles(const std::string& folder);
// The output file's path for a source: the source's name with the output's
// extension, numbered when an earlier file of the run took that name.
std::string BatchOutputPath(const std::string& outputFolder, const std::string& source, const std::string& extension,
                            std::vector<std::string>& taken);
// True when both name one folder (a trailing '/' aside).
bool SameBatchFolder(const std::string& a, const std::string& b);

BatchRunResult RunBatch(const BatchChain& chain, const std::array<std::string, kBatchStepKinds>& names,
                        const std::string& inputFolder, const std::string& outputFolder, const BatchLogLine& log);
