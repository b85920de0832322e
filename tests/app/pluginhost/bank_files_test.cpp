// Bank and program files byte for byte, read back by us and by the
// framework's own bank reader; refusals of damaged and foreign files; a
// failed save leaves the user's file as it was.
#include "HostFixture.h"

#include "pluginhost/BankFiles.h"

#include "FileSizeLimit.h"
#include "framework/BankFile.h"

#include <cstring>
#include <fstream>
#include <iterator>
#include <filesystem>

namespace {

std::vector<uint8_t> ReadBytes(const std::string& path)
{
    std::ifstream file(path, std::ios::binary);
    return std::vector<uint8_t>(std::istreambuf_iterator<char>(file), {});
}

void WriteBytes(const std::string& path, const std::vector<uint8_t>& bytes)
{
    std::ofstream(path, std::ios::binary)
        .write(reinterpret_cast<const char*>(bytes.data()), static_cast<std::streamsize>(bytes.size()));
}

int32_t Be32(const std::vector<uint8_t>& b, std::size_t at)
{
    return static_cast<int32_t>((static_cast<uint32_t>(b[at]) << 24) | (b[at + 1] << 16) | (b[at + 2] << 8) |
                                b[at + 3]);
}

void PutBe32(std::vector<uint8_t>& b, std::size_t at, int32_t value)
{
    for (int i = 0; i < 4; ++i)
        b[at + static_cast<std::size_t>(i)] = static_cast<uint8_t>(static_cast<uint32_t>(value) >> (24 - 8 * i));
}

std::string Text(const std::vector<uint8_t>& b, std::size_t at, std::size_t n)
{
    return std::string(b.begin() + static_cast<std::ptrdiff_t>(at), b.begin() + static_cast<std::ptrdiff_t>(at + n));
}

} // namespace

TEST_F(HostTest, AnOpaqueBankIsTheChunkAt160AndTheFrameworkReadsItBack)
{
    AddEntry("Gain", kGainModule);
    PluginInstance* instance = LoadRack(0, "Gain", kGainModule);
    ASSERT_NE(instance, nullptr);
    instance->SetParameter(1, GainParameter(-7.5));
    const std::string path = dir.path() + "/gain.fxb";
    ASSERT_EQ(SaveBankFile(instance, path), 0);
    const std::vector<uint8_t> bytes = ReadBytes(path);
    void* data = nullptr;
    const auto size = static_cast<int32_t>(instance->Dispatch(effGetChunk, 0, 0, &data));
    ASSERT_EQ(bytes.size(), 160u + static_cast<std::size_t>(size));
    EXPECT_EQ(Text(bytes, 0, 4), "CcnK");
    EXPECT_EQ(Be32(bytes, 4), 0);
    EXPECT_EQ(Text(bytes, 8, 4), "FBCh");
    EXPECT_EQ(Be32(bytes, 12), 1);
    EXPECT_EQ(Be32(bytes, 16), instance->uniqueId());
    EXPECT_EQ(Be32(bytes, 20), 1);
    EXPECT_EQ(Be32(bytes, 24), instance->ProgramCount());
    EXPECT_EQ(std::vector<uint8_t>(bytes.begin() + 28, bytes.begin() + 156), std::vector<uint8_t>(128, 0));
    EXPECT_EQ(Be32(bytes, 156), size);
    EXPECT_EQ(std::memcmp(bytes.data() + 160, data, static_cast<std::size_t>(size)), 0);

    std::vector<uint8_t> chunk;
    EXPECT_EQ(framework::ReadBankFile(path.c_str(), instance->uniqueId(), size, &chunk), framework::BankRead::kLoaded);

    instance->SetParameter(1, GainParameter(0.0));
    EXPECT_EQ(LoadBankFile(instance, path), 0);
    float value = 0.0f;
    ASSERT_TRUE(instance->GetParameter(1, &value));
    EXPECT_FLOAT_EQ(value, GainParameter(-7.5));
}

TEST_F(HostTest, AnOpaqueProgramCarriesTheCurrentNameAndTheProgramChunk)
{
    AddEntry("Gain", kGainModule);
    PluginInstance* instance = LoadRack(0, "Gain", kGainModule);
    ASSERT_NE(instance, nullptr);
    instance->SelectProgram(2);
    instance->SetProgramName(2, "A program name longer than the field");
    instance->SetParameter(1, GainParameter(4.5));
    const std::string path = dir.path() + "/gain.fxp";
    ASSERT_EQ(SaveProgramFile(instance, path), 0);
    const std::vector<uint8_t> bytes = ReadBytes(path);
    void* data = nullptr;
    const auto size = static_cast<int32_t>(instance->Dispatch(effGetChunk, 1, 0, &data));
    ASSERT_EQ(bytes.size(), 60u + static_cast<std::size_t>(size));
    EXPECT_EQ(Text(bytes, 8, 4), "FPCh");
    EXPECT_EQ(Be32(bytes, 24), instance->ParameterCount());
    char name[50] = {};
    instance->GetProgramName(2, name);
    EXPECT_EQ(std::memcmp(bytes.data() + 28, name, 28), 0);
    EXPECT_EQ(Be32(bytes, 56), size);

    // The same file as "FxCh" loads as well.
    std::vector<uint8_t> old = bytes;
    std::memcpy(old.data() + 8, "FxCh", 4);
    WriteBytes(path, old);
    instance->SetParameter(1, GainParameter(0.0));
    EXPECT_EQ(LoadProgramFile(instance, path), 0);
    float value = 0.0f;
    ASSERT_TRUE(instance->GetParameter(1, &value));
    EXPECT_FLOAT_EQ(value, GainParameter(4.5));
}

TEST_F(HostTest, ARegularBankHasARecordPerProgramAt156)
{
    AddEntry("3 Band EQ", kDpfEqModule);
    PluginInstance* instance = LoadRack(0, "3 Band EQ", kDpfEqModule);
    ASSERT_NE(instance, nullptr);
    instance->SetParameter(2, 0.125f);
    const std::string path = dir.path() + "/eq.fxb";
    ASSERT_EQ(SaveBankFile(instance, path), 0);
    const std::vector<uint8_t> bytes = ReadBytes(path);
    const int32_t p = instance->ParameterCount();
    const int32_t n = instance->ProgramCount();
    ASSERT_EQ(bytes.size(), static_cast<std::size_t>(156 + n * (56 + 4 * p)));
    EXPECT_EQ(Text(bytes, 8, 4), "FxBk");
    EXPECT_EQ(Be32(bytes, 24), n);
    EXPECT_EQ(Text(bytes, 156, 4), "CcnK");
    EXPECT_EQ(Text(bytes, 164, 4), "FxCk");
    EXPECT_EQ(Be32(bytes, 172), instance->uniqueId());
    EXPECT_EQ(Be32(bytes, 180), p);
    float third = 0.0f;
    const uint32_t bits = static_cast<uint32_t>(Be32(bytes, 156 + 56 + 8));
    std::memcpy(&third, &bits, 4);
    EXPECT_NEAR(third, 0.125f, 1e-6);

    instance->SetParameter(2, 0.5f);
    EXPECT_EQ(LoadBankFile(instance, path), 0);
    float value = 0.0f;
    ASSERT_TRUE(instance->GetParameter(2, &value));
    EXPECT_NEAR(value, 0.125f, 1e-6);

    // The program file of the same plug-in: one record of 56 + 4P bytes.
    ASSERT_EQ(SaveProgramFile(instance, dir.path() + "/eq.fxp"), 0);
    EXPECT_EQ(ReadBytes(dir.path() + "/eq.fxp").size(), static_cast<std::size_t>(56 + 4 * p));
}

TEST_F(HostTest, DamagedAndForeignFilesAreRefusedWithTheirCodes)
{
    AddEntry("3 Band EQ", kDpfEqModule);
    PluginInstance* eq = LoadRack(0, "3 Band EQ", kDpfEqModule);
    AddEntry("Gain", kGainModule);
    PluginInstance* gain = LoadRack(1, "Gain", kGainModule);
    ASSERT_NE(eq, nullptr);
    ASSERT_NE(gain, nullptr);
    const std::string regular = dir.path() + "/eq.fxb";
    const std::string opaque = dir.path() + "/gain.fxb";
    ASSERT_EQ(SaveBankFile(eq, regular), 0);
    ASSERT_EQ(SaveBankFile(gain, opaque), 0);
    const std::vector<uint8_t> eqBank = ReadBytes(regular);
    const std::vector<uint8_t> gainBank = ReadBytes(opaque);
    const auto edited = [](std::vector<uint8_t> bytes, std::size_t at, int32_t value, std::size_t keep) {
        PutBe32(bytes, at, value);
        bytes.resize(std::min(keep, bytes.size()));
        return bytes;
    };
    const struct {
        const char* what;
        PluginInstance* instance;
        std::vector<uint8_t> bytes;
        int result;
    } cases[] = {
        {"not CcnK", eq, edited(eqBank, 0, 0x58585858, eqBank.size()), -2},
        {"another plug-in's bank", eq, edited(eqBank, 16, 0x12345678, eqBank.size()), -3},
        {"another plug-in's record", eq, edited(eqBank, 172, 0x12345678, eqBank.size()), -3},
        {"parameters past the end", eq, edited(eqBank, 180, 1 << 29, eqBank.size()), -2},
        {"negative parameter count", eq, edited(eqBank, 180, -1, eqBank.size()), -2},
        {"programs past the end", eq, edited(eqBank, 24, 100000, eqBank.size()), -2},
        {"cut in the header", eq, edited(eqBank, 0, 0x43636E4B, 20), -2},
        {"chunk past the end", gain, edited(gainBank, 156, 1 << 30, gainBank.size()), -2},
        {"negative chunk size", gain, edited(gainBank, 156, -8, gainBank.size()), -2},
        {"an opaque bank for a plug-in without chunks", eq, edited(gainBank, 16, eq->uniqueId(), gainBank.size()), -2},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.what);
        const std::string path = dir.path() + "/case.fxb";
        WriteBytes(path, c.bytes);
        EXPECT_EQ(LoadBankFile(c.instance, path), c.result);
    }
    EXPECT_EQ(LoadBankFile(eq, dir.path() + "/none.fxb"), -1);
}

TEST_F(HostTest, AFailedSaveLeavesTheUsersFileAsItWas)
{
    AddEntry("Gain", kGainModule);
    PluginInstance* instance = LoadRack(0, "Gain", kGainModule);
    ASSERT_NE(instance, nullptr);
    const std::string path = dir.path() + "/kept.fxb";
    ASSERT_EQ(SaveBankFile(instance, path), 0);
    const std::vector<uint8_t> before = ReadBytes(path);
    // A full disk midway through the bank: the old bank stays whole, and
    // nothing is left beside it.
    instance->SetParameter(1, GainParameter(2.0));
    {
        FileSizeLimit limit(100);
        EXPECT_EQ(SaveBankFile(instance, path), -1);
    }
    EXPECT_EQ(ReadBytes(path), before);
    int files = 0;
    for (const auto& entry : std::filesystem::directory_iterator(dir.path()))
        files += entry.is_regular_file() ? 1 : 0;
    EXPECT_EQ(files, 1);
    // A save over an existing file replaces it whole.
    ASSERT_EQ(SaveBankFile(instance, path), 0);
    EXPECT_EQ(ReadBytes(path).size(), before.size());
    EXPECT_NE(ReadBytes(path), before);
}
