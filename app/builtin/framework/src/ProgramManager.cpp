#include "builtin/ProgramManager.h"

#include "builtin/PresetFormatLegacy.h"

namespace {

// A format that recognised the data as its own (or refused it for a reason
// of its own) ends the search: only "not mine" and "no data" pass it on, so
// an XML document of another effect never loads as a legacy block.
bool NextFormatMayTry(int result)
{
    return result == Soup::kPresetForeign || result == Soup::kPresetNoData;
}

} // namespace

GruelPresetFormatCreator::~GruelPresetFormatCreator()
{
    writeFormat_.reset();
    while (!readFormats_.empty())
        readFormats_.pop_back();
}

GruelProgramManager::GruelProgramManager(const Soup::IPresetOwner& owner, Soup::IDefs& defs, int programCount)
    : owner_(owner), defs_(defs)
{
    for (int k = 1; k <= programCount; ++k)
        programs_.emplace_back("Default " + std::to_string(k));
}

void GruelProgramManager::ApplyDefaultsToAllPrograms()
{
    for (GruelProgram& program : programs_)
        program.TakeValues(defaults_);
}

const std::vector<std::unique_ptr<Soup::IKavlenPresetFormat>>& GruelProgramManager::GetReadFormats()
{
    if (readFormats_.empty())
        for (auto& format : CreateReadFormats())
            readFormats_.push_back(std::move(format));
    return readFormats_;
}

std::vector<Soup::IKavlenPluginState*> GruelProgramManager::Bank()
{
    std::vector<Soup::IKavlenPluginState*> bank;
    for (GruelProgram& program : programs_)
        bank.push_back(&program);
    return bank;
}

void GruelProgramManager::SetBankState(const void* data, int size)
{
    std::vector<Soup::IKavlenPluginState*> bank = Bank();
    for (const auto& format : GetReadFormats()) {
        auto* banks = dynamic_cast<Soup::IKavlenPresetFormat_AdditionalVST*>(format.get());
        if (!banks)
            continue;
        int completed = 0;
        const int result = banks->ReadPrograms(data, size, bank.data(), static_cast<int>(bank.size()), &completed);
        if (result == Soup::kPresetLoaded || !NextFormatMayTry(result))
            return;
    }
}

void GruelProgramManager::SetCurrentProgramState(const void* data, int size)
{
    if (programs_.empty())
        return;
    for (const auto& format : GetReadFormats()) {
        const int result = format->ReadProgram(data, size, &CurrentProgram());
        if (result == Soup::kPresetLoaded || !NextFormatMayTry(result))
            return;
    }
}

Soup::IKavlenPresetFormat& GruelProgramManager::WriteFormat()
{
    if (!writeFormat_)
        writeFormat_.reset(CreateWriteFormat());
    return *writeFormat_;
}

void GruelProgramManager::GetBankState(juce::MemoryBlock& block)
{
    auto* banks = dynamic_cast<Soup::IKavlenPresetFormat_AdditionalVST*>(&WriteFormat());
    if (!banks || programs_.empty())
        return;
    std::vector<Soup::IKavlenPluginState*> bank = Bank();
    int size = 0;
    if (const void* bytes = banks->WritePrograms(bank.data(), static_cast<int>(bank.size()), &size))
        block.append(bytes, static_cast<std::size_t>(size));
}

void GruelProgramManager::GetCurrentProgramState(juce::MemoryBlock& block)
{
    if (programs_.empty())
        return;
    int size = 0;
    if (const void* bytes = WriteFormat().WriteProgram(CurrentProgram(), &size))
        block.append(bytes, static_cast<std::size_t>(size));
}

Soup::IKavlenPresetFormat* QVTProgramManager::CreateWriteFormat()
{
    return new Soup::QVTPresetFormat_XML(owner_);
}

std::vector<std::unique_ptr<Soup::IKavlenPresetFormat>> QVTProgramManager::CreateReadFormats()
{
    std::vector<std::unique_ptr<Soup::IKavlenPresetFormat>> formats;
    formats.push_back(std::make_unique<Soup::QVTPresetFormat_XML>(owner_));
    formats.push_back(std::make_unique<Soup::QVTPresetFormat_Legacy>(defs_));
    return formats;
}
