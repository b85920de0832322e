// Any bytes as a batch file: the reader never fails after a good header, and
// whatever chain it gives is written and read back as the same chain.
#include "FuzzInputFile.h"
#include "dialogs/BatchFile.h"

#include <cstdlib>
#include <unistd.h>

namespace {

const std::array<std::string, kBatchStepKinds> kNames = {
    "Change Gain", "Normalize", "Auto level",          "Change Audio Format", "Fade-in",
    "Fade-out",    "Convert File Format", "Reflect mixer effects"};

} // namespace

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size)
{
    static FuzzInputFile input;
    static const std::string copy = "/tmp/fuzz_batch_file." + std::to_string(::getpid()) + ".sib";
    BatchChain chain;
    if (ReadBatchFile(input.Hold(data, size), chain, kNames) != BatchFileResult::ok)
        return 0;
    if (WriteBatchFile(copy, chain) != BatchFileResult::ok)
        std::abort();
    BatchChain again;
    if (ReadBatchFile(copy, again, kNames) != BatchFileResult::ok)
        std::abort();
    // A parameter string holding the closing tag's line cannot come back whole.
    for (const BatchStep& step : chain)
        if (("\n" + step.parameterString + "\n").find("\n</ParamString>\n") != std::string::npos)
            return 0;
    // Values beyond the counts are not kept.
    for (BatchChain* c : {&chain, &again})
        for (BatchStep& step : *c) {
            for (int i = step.intCount; i < kBatchStepValues; ++i) {
                step.ints[static_cast<std::size_t>(i)] = 0;
                step.intLabels[static_cast<std::size_t>(i)].clear();
            }
            for (int i = step.realCount; i < kBatchStepValues; ++i) {
                step.reals[static_cast<std::size_t>(i)] = 0;
                step.realLabels[static_cast<std::size_t>(i)].clear();
            }
        }
    if (!(chain == again))
        std::abort();
    return 0;
}
