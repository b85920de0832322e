#include "dialogs/BatchFile.h"

#include "shell/LineFiles.h"

#include <algorithm>
#include <cctype>
#include <cmath>
#include <cstdint>
#include <limits>

namespace {

constexpr char kHeader[] = "<Quorlen 6.0 BatchProc File Ver 1.0>";
constexpr char kTrailer[] = "</Quorlen 6.0 BatchProc File Ver 1.0>";

enum class Section { none, intCount, ints, realCount, reals, intLabels, realLabels, parameterString };

struct Tag {
    const char* name;
    Section section;
};
constexpr Tag kTags[] = {{"ParamCountInt", Section::intCount},     {"ParamInt", Section::ints},
                         {"ParamCountDouble", Section::realCount}, {"ParamDouble", Section::reals},
                         {"ParamLavelInt", Section::intLabels},    {"ParamLavelDouble", Section::realLabels},
                         {"ParamString", Section::parameterString}};

std::int32_t Saturate(long double value)
{
    if (!(value == value))
        return 0;
    return static_cast<std::int32_t>(std::clamp<long double>(value, std::numeric_limits<std::int32_t>::min(),
                                                             std::numeric_limits<std::int32_t>::max()));
}

// Leading blanks and a sign, then digits up to the first other character;
// no digits is 0.
std::int32_t ParseDecimal(const std::string& text)
{
    std::size_t at = 0;
    while (at < text.size() && (text[at] == ' ' || text[at] == '\t'))
        ++at;
    bool negative = false;
    if (at < text.size() && (text[at] == '-' || text[at] == '+'))
        negative = text[at++] == '-';
    long double value = 0;
    for (; at < text.size() && std::isdigit(static_cast<unsigned char>(text[at])); ++at)
        value = std::min<long double>(value * 10 + (text[at] - '0'), 1e12L);
    return Saturate(negative ? -value : value);
}

std::string Line(long value)
{
    return std::to_string(value) + "\n";
}

std::string StepBlock(const BatchStep& step)
{
    const int ints = std::clamp(step.intCount, 0, kBatchStepValues);
    const int reals = std::clamp(step.realCount, 0, kBatchStepValues);
    std::string block = "<" + step.name + ">\n";
    block += "<ParamCountInt>\n" + Line(ints) + "</ParamCountInt>\n<ParamInt>\n";
    for (int i = 0; i < ints; ++i)
        block += Line(step.ints[static_cast<std::size_t>(i)]);
    block += "</ParamInt>\n<ParamCountDouble>\n" + Line(reals) + "</ParamCountDouble>\n<ParamDouble>\n";
    for (int i = 0; i < reals; ++i)
        block += Line(Saturate(std::trunc(static_cast<long double>(step.reals[static_cast<std::size_t>(i)]) * 65536)));
    block += "</ParamDouble>\n<ParamLavelInt>\n";
    for (int i = 0; i < ints; ++i)
        block += step.intLabels[static_cast<std::size_t>(i)].substr(0, kBatchLabelLength) + "\n";
    block += "</ParamLavelInt>\n<ParamLavelDouble>\n";
    for (int i = 0; i < reals; ++i)
        block += step.realLabels[static_cast<std::size_t>(i)].substr(0, kBatchLabelLength) + "\n";
    block += "</ParamLavelDouble>\n<ParamString>\n" + step.parameterString + "\n</ParamString>\n";
    block += "</" + step.name + ">\n";
    return block;
}

// Reads the steps after the header line; whatever the lines hold, the steps
// whose closing line was seen.
class StepReader {
public:
    explicit StepReader(const std::array<std::string, kBatchStepKinds>& names) : names_(names) {}

    // False at the trailer line.
    bool Take(const std::string& line)
    {
        if (section_ == Section::parameterString) {
            if (line == "</ParamString>") {
                section_ = Section::none;
            } else {
                if (!firstStringLine_)
                    current_.parameterString += '\n';
                current_.parameterString += line;
                firstStringLine_ = false;
            }
            return true;
        }
        if (line == kTrailer)
            return false;
        for (const std::string& name : names_)
            if (!name.empty() && line == "<" + name + ">") {
                current_ = BatchStep{};
                current_.name = name;
                inStep_ = true;
                section_ = Section::none;
                positions_ = {};
                return true;
            }
        if (!inStep_)
            return true;
        if (line == "</" + current_.name + ">") {
            chain_.push_back(current_);
            inStep_ = false;
            section_ = Section::none;
            return true;
        }
        for (const Tag& tag : kTags) {
            if (line == std::string("<") + tag.name + ">") {
                section_ = tag.section;
                firstStringLine_ = true;
                return true;
            }
            if (line == std::string("</") + tag.name + ">") {
                section_ = Section::none;
                return true;
            }
        }
        Data(line);
        return true;
    }

    BatchChain& Chain() { return chain_; }

private:
    void Data(const std::string& line)
    {
        auto next = [this](int list) -> int {
            int& at = positions_[static_cast<std::size_t>(list)];
            return at < kBatchStepValues ? at++ : -1;
        };
        int at = -1;
        switch (section_) {
        case Section::intCount: current_.intCount = std::clamp(ParseDecimal(line), 0, kBatchStepValues); break;
        case Section::realCount: current_.realCount = std::clamp(ParseDecimal(line), 0, kBatchStepValues); break;
        case Section::ints:
            if ((at = next(0)) >= 0)
                current_.ints[static_cast<std::size_t>(at)] = ParseDecimal(line);
            break;
        case Section::reals:
            if ((at = next(1)) >= 0)
                current_.reals[static_cast<std::size_t>(at)] = ParseDecimal(line) / 65536.0;
            break;
        case Section::intLabels:
            if ((at = next(2)) >= 0)
                current_.intLabels[static_cast<std::size_t>(at)] = line.substr(0, kBatchLabelLength);
            break;
        case Section::realLabels:
            if ((at = next(3)) >= 0)
                current_.realLabels[static_cast<std::size_t>(at)] = line.substr(0, kBatchLabelLength);
            break;
        default: break;
        }
    }

    const std::array<std::string, kBatchStepKinds>& names_;
    BatchChain chain_;
    BatchStep current_;
    bool inStep_ = false;
    bool firstStringLine_ = true;
    Section section_ = Section::none;
    std::array<int, 4> positions_{};
};

} // namespace

BatchFileResult WriteBatchFile(const std::string& path, const BatchChain& chain)
{
    Myofstream file;
    if (!file.OpenPerUser(path, false))
        return BatchFileResult::cannotOpen;
    bool written = file.WriteText(std::string(kHeader) + "\n");
    for (const BatchStep& step : chain)
        written = written && file.WriteText(StepBlock(step));
    written = written && file.WriteText(std::string(kTrailer) + "\n");
    if (!written) {
        file.Discard();
        return BatchFileResult::writeFailed;
    }
    return file.Commit() ? BatchFileResult::ok : BatchFileResult::writeFailed;
}

BatchFileResult ReadBatchFile(const std::string& path, BatchChain& chain,
                              const std::array<std::string, kBatchStepKinds>& names)
{
    Myifstream file;
    if (!file.OpenPerUser(path, false))
        return BatchFileResult::cannotOpen;
    std::string line;
    if (!file.ReadLine(line) || line != kHeader)
        return BatchFileResult::formatError;
    StepReader reader(names);
    while (!file.IsEOF() && file.ReadLine(line) && reader.Take(line)) {
    }
    chain = std::move(reader.Chain());
    return BatchFileResult::ok;
}
