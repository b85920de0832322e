// One step of a batch chain: its kind by name and its parameters in the
// generic form the batch file keeps.
#pragma once

#include <array>
#include <string>
#include <vector>

constexpr int kBatchStepKinds = 8;
constexpr int kBatchStepValues = 10;
constexpr std::size_t kBatchLabelLength = 9;

struct BatchStep {
    std::string name;            // a kind's name in the language in use
    std::string parameterString; // may span lines (the conversion step's settings)
    int intCount = 0;
    std::array<int, kBatchStepValues> ints{};
    int realCount = 0;
    std::array<double, kBatchStepValues> reals{};
    std::array<std::string, kBatchStepValues> intLabels{};
    std::array<std::string, kBatchStepValues> realLabels{};

    bool operator==(const BatchStep&) const = default;
};

using BatchChain = std::vector<BatchStep>;

// The kinds' names in the user-interface language, in kind order.
std::array<std::string, kBatchStepKinds> BatchStepKindNames();
// The first kind whose name the step's name holds, -1 for none.
int BatchStepKind(const BatchStep& step, const std::array<std::string, kBatchStepKinds>& names);
