#include "dialogs/BatchStep.h"

#include "shellui/ResourceText.h"

#include "resource_batch.h"

std::array<std::string, kBatchStepKinds> BatchStepKindNames()
{
    std::array<std::string, kBatchStepKinds> names;
    for (int kind = 0; kind < kBatchStepKinds; ++kind)
        names[static_cast<std::size_t>(kind)] = LoadResourceText(IDS_BATCH_STEP_GAIN + kind);
    return names;
}

int BatchStepKind(const BatchStep& step, const std::array<std::string, kBatchStepKinds>& names)
{
    for (int kind = 0; kind < kBatchStepKinds; ++kind)
        if (!names[static_cast<std::size_t>(kind)].empty() &&
            step.name.find(names[static_cast<std::size_t>(kind)]) != std::string::npos)
            return kind;
    return -1;
}
