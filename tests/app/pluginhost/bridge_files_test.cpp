// The bridge's own bank and program files against the host's: the same
// bytes but for the byte-size fields, each side reading the other's, and the
// bridge's readers on foreign, cut and lying files.
#include "HostFixture.h"

#include "bridgeui/BridgeTexts.h"
#include "bridgeui/FileCommands.h"
#include "bridgeui/PluginCalls.h"
#include "bridgeui/ProgramFiles.h"
#include "pluginhost/BankFiles.h"
#include "pluginhost/PluginInstance.h"

#include <fcntl.h>
#include <fstream>
#include <iterator>
#include <spawn.h>
#include <sys/wait.h>

namespace {

const std::string kFilterModule = QA_FILTER_MODULE;
const std::string kValuesModule = QA_VALUES_MODULE;
const std::string kBrokenChunkModule = QA_BROKEN_CHUNK_MODULE;
const std::string kFilter32Module = QA_FILTER32_MODULE;
const std::string kFilesTool32 = QA_FILES_TOOL32;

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
    return static_cast<int32_t>((uint32_t{b[at]} << 24) | (uint32_t{b[at + 1]} << 16) | (uint32_t{b[at + 2]} << 8) |
                                b[at + 3]);
}

void PutBe32(std::vector<uint8_t>& b, std::size_t at, int32_t value)
{
    for (int i = 0; i < 4; ++i)
        b[at + static_cast<std::size_t>(i)] = static_cast<uint8_t>(static_cast<uint32_t>(value) >> (24 - 8 * i));
}

// Where the byte-size fields lie: the file's, and each program record's in a
// bank of values.
std::vector<std::size_t> SizeFields(const std::vector<uint8_t>& file)
{
    std::vector<std::size_t> at{4};
    if (file.size() >= 156 && std::string(file.begin() + 8, file.begin() + 12) == "FxBk") {
        const std::size_t record = 56 + 4 * static_cast<std::size_t>(Be32(file, 156 + 24));
        for (std::size_t start = 156; start + record <= file.size(); start += record)
            at.push_back(start + 4);
    }
    return at;
}

std::vector<uint8_t> WithoutSizes(std::vector<uint8_t> file)
{
    for (std::size_t at : SizeFields(file))
        PutBe32(file, at, 0);
    return file;
}

// The 32-bit file tool's output line: run directly, or through the
// user-mode emulator on kernels that run no 32-bit programs.
std::string RunTool32(const std::string& outFile, std::vector<std::string> args)
{
    args.insert(args.begin(), kFilesTool32);
    for (const bool emulated : {false, true}) {
        std::vector<std::string> line = args;
        if (emulated)
            line.insert(line.begin(), "qemu-i386");
        std::vector<char*> argv;
        for (std::string& arg : line)
            argv.push_back(arg.data());
        argv.push_back(nullptr);
        posix_spawn_file_actions_t actions;
        posix_spawn_file_actions_init(&actions);
        posix_spawn_file_actions_addopen(&actions, 1, outFile.c_str(), O_WRONLY | O_CREAT | O_TRUNC, 0600);
        pid_t pid = 0;
        const int started = posix_spawnp(&pid, argv[0], &actions, nullptr, argv.data(), environ);
        posix_spawn_file_actions_destroy(&actions);
        int status = 0;
        if (started == 0 && waitpid(pid, &status, 0) == pid && WIFEXITED(status) && WEXITSTATUS(status) == 0) {
            std::ifstream in(outFile);
            std::string text;
            std::getline(in, text);
            return text;
        }
    }
    return "not run";
}

class BridgeFilesTest : public HostTest {
protected:
    std::string Path(const char* name) const { return dir.path() + "/" + name; }
    static float Get(PluginInstance& instance, int32_t index)
    {
        float value = -1;
        instance.GetParameter(index, &value);
        return value;
    }
    static std::string Name(PluginInstance& instance, int32_t program)
    {
        char name[50] = {};
        instance.GetProgramName(program, name);
        return name;
    }
};

TEST_F(BridgeFilesTest, FilesMatchTheHostsButForTheirByteSizesAndEachSideReadsTheOthers)
{
    struct Case {
        const char* what;
        std::string module;
        bool chunks;
    };
    for (const Case& c : {Case{"values", kValuesModule, false}, Case{"chunk (Filter)", kFilterModule, true}}) {
        SCOPED_TRACE(c.what);
        PluginInstance instance(host.get());
        ASSERT_EQ(instance.LoadForSlot(c.module, -1, 0), 0);
        AEffect* effect = instance.effect();
        ASSERT_EQ(instance.ProgramsAreChunks(), c.chunks);
        ASSERT_GE(effect->numPrograms, 2);
        instance.SelectProgram(1);
        instance.SetProgramName(1, "Second");
        instance.SetParameter(0, 0.25f);
        instance.SetParameter(1, 0.75f);

        ASSERT_EQ(SaveBankFile(&instance, Path("host.fxb")), 0);
        ASSERT_EQ(bridge::SaveBankFile(effect, Path("bridge.fxb")), 0);
        ASSERT_EQ(SaveProgramFile(&instance, Path("host.fxp")), 0);
        ASSERT_EQ(bridge::SaveProgramFile(effect, Path("bridge.fxp")), 0);
        EXPECT_EQ(instance.CurrentProgram(), 1) << "a bank save returns to the program it was on";

        for (const char* name : {"bridge.fxb", "bridge.fxp"}) {
            const std::vector<uint8_t> ours = ReadBytes(Path(name));
            const std::vector<uint8_t> theirs = ReadBytes(Path(name[9] == 'b' ? "host.fxb" : "host.fxp"));
            EXPECT_EQ(WithoutSizes(ours), theirs) << name;
            // Each byte size counts the bytes after its own field.
            const std::vector<std::size_t> fields = SizeFields(ours);
            EXPECT_EQ(Be32(ours, 4), static_cast<int32_t>(ours.size() - 8)) << name;
            for (std::size_t i = 1; i < fields.size(); ++i)
                EXPECT_EQ(Be32(ours, fields[i]), 48 + 4 * effect->numParams) << name;
            EXPECT_EQ(fields.size(), std::string(name) == "bridge.fxb" && !c.chunks
                                         ? 1u + static_cast<std::size_t>(effect->numPrograms)
                                         : 1u);
        }

        // The bridge's files load through the host, the host's through the bridge.
        instance.SetParameter(0, 0.5f);
        ASSERT_EQ(LoadBankFile(&instance, Path("bridge.fxb")), 0);
        EXPECT_EQ(Get(instance, 0), 0.25f);
        instance.SetParameter(1, 0.5f);
        ASSERT_EQ(bridge::LoadProgramFile(effect, Path("host.fxp")), 0);
        EXPECT_EQ(Get(instance, 1), 0.75f);
        instance.SetParameter(0, 0.5f);
        ASSERT_EQ(bridge::LoadBankFile(effect, Path("host.fxb")), 0);
        EXPECT_EQ(Get(instance, 0), 0.25f);
        EXPECT_EQ(Name(instance, 1), "Second");
        EXPECT_EQ(instance.CurrentProgram(), 1);
    }
}

TEST_F(BridgeFilesTest, LoadsApplyOnlyWhatThePluginHasAndRefuseForeignFiles)
{
    PluginInstance instance(host.get());
    ASSERT_EQ(instance.LoadForSlot(kValuesModule, -1, 0), 0);
    AEffect* effect = instance.effect();
    const int32_t params = effect->numParams;
    const int32_t programs = effect->numPrograms;
    ASSERT_GE(params, 2);
    instance.SelectProgram(0);
    for (int32_t i = 0; i < params; ++i)
        instance.SetParameter(i, 0.5f);
    ASSERT_EQ(bridge::SaveProgramFile(effect, Path("p.fxp")), 0);
    const std::vector<uint8_t> program = ReadBytes(Path("p.fxp"));

    // More values than parameters: only the plug-in's own are set.
    std::vector<uint8_t> more = program;
    PutBe32(more, 24, params + 3);
    for (int i = 0; i < 3; ++i)
        more.insert(more.end(), {0x3e, 0x80, 0, 0}); // 0.25
    for (std::size_t at = 56; at < more.size(); at += 4)
        PutBe32(more, at, 0x3e800000);
    WriteBytes(Path("more.fxp"), more);
    EXPECT_EQ(bridge::LoadProgramFile(effect, Path("more.fxp")), 0);
    EXPECT_EQ(Get(instance, params - 1), 0.25f);

    // Fewer values leave the rest as they were; a 27-character name arrives cut to 24.
    std::vector<uint8_t> fewer(program.begin(), program.begin() + 60);
    PutBe32(fewer, 24, 1);
    PutBe32(fewer, 56, 0x3f400000); // 0.75
    const std::string longName = "ABCDEFGHIJKLMNOPQRSTUVWXYZ0";
    std::copy(longName.begin(), longName.end(), fewer.begin() + 28);
    WriteBytes(Path("fewer.fxp"), fewer);
    EXPECT_EQ(bridge::LoadProgramFile(effect, Path("fewer.fxp")), 0);
    EXPECT_EQ(Get(instance, 0), 0.75f);
    EXPECT_EQ(Get(instance, 1), 0.25f);
    bridge::FileImage image;
    ASSERT_EQ(bridge::ParseProgramFile(fewer.data(), fewer.size(), effect->uniqueID, false, &image), 0);
    EXPECT_EQ(image.programs.at(0).name, longName.substr(0, 24));
    EXPECT_EQ(Name(instance, 0).substr(0, 20), longName.substr(0, 20));
    EXPECT_EQ(instance.CurrentProgram(), 0);

    // Refusals that change nothing.
    std::vector<uint8_t> other = program;
    PutBe32(other, 16, effect->uniqueID + 1);
    std::vector<uint8_t> opaque = program;
    std::copy_n("FPCh", 4, opaque.begin() + 8);
    std::vector<uint8_t> notFx = program;
    notFx[0] = 'X';
    const struct {
        const char* what;
        std::vector<uint8_t> bytes;
        int32_t result;
        int32_t asBank; // a program's magic is no bank's: nothing happens
    } refusals[] = {{"another plug-in's", other, -3, 0},
                    {"opaque for a plug-in of values", opaque, -2, 0},
                    {"not CcnK", notFx, -2, -2},
                    {"empty", {}, -2, -2}};
    for (const auto& r : refusals) {
        SCOPED_TRACE(r.what);
        WriteBytes(Path("r.fxp"), r.bytes);
        EXPECT_EQ(bridge::LoadProgramFile(effect, Path("r.fxp")), r.result);
        EXPECT_EQ(bridge::LoadBankFile(effect, Path("r.fxp")), r.asBank);
        EXPECT_EQ(Get(instance, 0), 0.75f);
    }
    EXPECT_EQ(bridge::LoadProgramFile(effect, Path("missing.fxp")), -1);
    EXPECT_EQ(bridge::LoadBankFile(effect, dir.path()), -1);

    // A bank of two programs changes only the first two; the current one stays.
    ASSERT_GT(programs, 2);
    for (int32_t p = 0; p < programs; ++p) {
        instance.SelectProgram(p);
        instance.SetParameter(0, 0.1f * static_cast<float>(p % 10));
    }
    ASSERT_EQ(bridge::SaveBankFile(effect, Path("all.fxb")), 0);
    std::vector<uint8_t> bank = ReadBytes(Path("all.fxb"));
    const std::size_t record = 56 + 4 * static_cast<std::size_t>(params);
    std::vector<uint8_t> two(bank.begin(), bank.begin() + static_cast<std::ptrdiff_t>(156 + 2 * record));
    PutBe32(two, 24, 2);
    PutBe32(two, 156 + 56, 0x3f800000); // program 0, parameter 0: 1.0
    PutBe32(two, 156 + record + 56, 0x3f800000);
    WriteBytes(Path("two.fxb"), two);
    instance.SelectProgram(2);
    ASSERT_EQ(bridge::LoadBankFile(effect, Path("two.fxb")), 0);
    EXPECT_EQ(instance.CurrentProgram(), 2);
    EXPECT_EQ(Get(instance, 0), 0.2f);
    instance.SelectProgram(1);
    EXPECT_EQ(Get(instance, 0), 1.0f);

    // Another plug-in's bank, refused in its header or in a later record.
    std::vector<uint8_t> foreign = bank;
    PutBe32(foreign, 16, effect->uniqueID + 1);
    WriteBytes(Path("foreign.fxb"), foreign);
    EXPECT_EQ(bridge::LoadBankFile(effect, Path("foreign.fxb")), -3);
    std::vector<uint8_t> laterForeign = bank;
    PutBe32(laterForeign, 156 + record + 16, effect->uniqueID + 1);
    PutBe32(laterForeign, 156 + 56, 0x3f000000); // program 0, parameter 0: 0.5
    WriteBytes(Path("later.fxb"), laterForeign);
    instance.SelectProgram(2);
    EXPECT_EQ(bridge::LoadBankFile(effect, Path("later.fxb")), -3);
    EXPECT_EQ(instance.CurrentProgram(), 0) << "what came before the refusal is applied";
    EXPECT_EQ(Get(instance, 0), 0.5f);

    // A bank with more programs than the plug-in applies as many as it has.
    std::vector<uint8_t> extra = bank;
    PutBe32(extra, 24, programs + 1);
    extra.insert(extra.end(), bank.begin() + 156, bank.begin() + static_cast<std::ptrdiff_t>(156 + record));
    WriteBytes(Path("extra.fxb"), extra);
    EXPECT_EQ(bridge::LoadBankFile(effect, Path("extra.fxb")), 0);
    instance.SelectProgram(1);
    EXPECT_EQ(Get(instance, 0), 0.1f);
}

TEST_F(BridgeFilesTest, CutAndLyingFilesAreRefusedWithoutReadingPastTheirEnd)
{
    PluginInstance filter(host.get());
    PluginInstance gain(host.get());
    ASSERT_EQ(filter.LoadForSlot(kValuesModule, -1, 0), 0);
    ASSERT_EQ(gain.LoadForSlot(kFilterModule, -1, 0), 0);
    std::vector<uint8_t> valuesBank, valuesProgram, chunkBank, chunkProgram;
    ASSERT_TRUE(bridge::MakeBankFile(filter.effect(), &valuesBank));
    ASSERT_TRUE(bridge::MakeProgramFile(filter.effect(), &valuesProgram));
    ASSERT_TRUE(bridge::MakeBankFile(gain.effect(), &chunkBank));
    ASSERT_TRUE(bridge::MakeProgramFile(gain.effect(), &chunkProgram));

    struct File {
        const char* what;
        const std::vector<uint8_t>& bytes;
        AEffect* effect;
        bool bank;
    };
    const File files[] = {{"values bank", valuesBank, filter.effect(), true},
                          {"values program", valuesProgram, filter.effect(), false},
                          {"chunk bank", chunkBank, gain.effect(), true},
                          {"chunk program", chunkProgram, gain.effect(), false}};
    auto parse = [](const File& f, const std::vector<uint8_t>& bytes) {
        bridge::FileImage image;
        return f.bank ? bridge::ParseBankFile(bytes.data(), bytes.size(), f.effect->uniqueID, bridge::HasChunks(f.effect),
                                              f.effect->numPrograms, &image)
                      : bridge::ParseProgramFile(bytes.data(), bytes.size(), f.effect->uniqueID,
                                                 bridge::HasChunks(f.effect), &image);
    };
    for (const File& f : files) {
        SCOPED_TRACE(f.what);
        EXPECT_EQ(parse(f, f.bytes), 0);
        // Cut anywhere: refused. Each cut copy is exactly as long as what it
        // holds, so a read past it shows under the address sanitizer.
        for (std::size_t size = 0; size < f.bytes.size(); ++size) {
            const std::vector<uint8_t> cut(f.bytes.begin(), f.bytes.begin() + static_cast<std::ptrdiff_t>(size));
            EXPECT_EQ(parse(f, cut), -2) << "cut at " << size;
        }
    }

    // Counts and sizes larger than the file, or negative.
    const std::size_t chunkSizeAt = 156;
    const std::size_t programChunkAt = 56;
    const struct {
        const char* what;
        const File& file;
        std::size_t at;
        int32_t value;
    } lies[] = {{"value count", files[1], 24, 0x7fffffff},
                {"negative value count", files[1], 24, -1},
                {"program count", files[0], 24, 0x7fffffff},
                {"negative program count", files[0], 24, -5},
                {"a record's value count", files[0], 156 + 24, 0x40000000},
                {"bank chunk size", files[2], chunkSizeAt, 0x7fffffff},
                {"negative bank chunk size", files[2], chunkSizeAt, -1},
                {"program chunk size", files[3], programChunkAt, static_cast<int32_t>(chunkProgram.size())},
                {"negative program chunk size", files[3], programChunkAt, INT32_MIN}};
    for (const auto& lie : lies) {
        SCOPED_TRACE(lie.what);
        std::vector<uint8_t> bytes = lie.file.bytes;
        PutBe32(bytes, lie.at, lie.value);
        EXPECT_EQ(parse(lie.file, bytes), -2);
    }
}

TEST_F(BridgeFilesTest, AFailedSaveLeavesTheFileThatWasThere)
{
    PluginInstance instance(host.get());
    ASSERT_EQ(instance.LoadForSlot(kValuesModule, -1, 0), 0);
    EXPECT_EQ(bridge::SaveBankFile(instance.effect(), Path("missing/bank.fxb")), -1);
    EXPECT_EQ(bridge::SaveProgramFile(instance.effect(), dir.path()), -1);
    // The save goes beside the file and replaces it whole.
    WriteBytes(Path("kept.fxp"), {1, 2, 3});
    ASSERT_EQ(bridge::SaveProgramFile(instance.effect(), Path("kept.fxp")), 0);
    EXPECT_EQ(ReadBytes(Path("kept.fxp")).size(), 56u + 4u * static_cast<std::size_t>(instance.effect()->numParams));

    // No bank chunk: refused, and the file there is kept; a negative
    // program chunk size is written as an empty chunk.
    PluginInstance broken(host.get());
    ASSERT_EQ(broken.LoadForSlot(kBrokenChunkModule, -1, 0), 0);
    WriteBytes(Path("kept.fxb"), {1, 2, 3});
    EXPECT_EQ(bridge::SaveBankFile(broken.effect(), Path("kept.fxb")), -1);
    EXPECT_EQ(ReadBytes(Path("kept.fxb")), (std::vector<uint8_t>{1, 2, 3}));
    ASSERT_EQ(bridge::SaveProgramFile(broken.effect(), Path("empty.fxp")), 0);
    const std::vector<uint8_t> empty = ReadBytes(Path("empty.fxp"));
    ASSERT_EQ(empty.size(), 60u);
    EXPECT_EQ(Be32(empty, 56), 0);
    EXPECT_EQ(Be32(empty, 4), 52);
}

TEST_F(BridgeFilesTest, The32BitBuildWritesAndReadsTheSameFiles)
{
    PluginInstance native(host.get());
    ASSERT_EQ(native.LoadForSlot(kFilterModule, -1, 0), 0);
    native.SetParameter(0, 0.375f);
    ASSERT_EQ(bridge::SaveBankFile(native.effect(), Path("native.fxb")), 0);
    ASSERT_EQ(bridge::SaveProgramFile(native.effect(), Path("native.fxp")), 0);
    const std::string out = Path("tool.txt");
    EXPECT_EQ(RunTool32(out, {kFilter32Module, "save-bank", Path("32.fxb"), "0.375"}), "0 0.375");
    EXPECT_EQ(RunTool32(out, {kFilter32Module, "save-program", Path("32.fxp"), "0.375"}), "0 0.375");
    EXPECT_EQ(ReadBytes(Path("32.fxb")), ReadBytes(Path("native.fxb")));
    EXPECT_EQ(ReadBytes(Path("32.fxp")), ReadBytes(Path("native.fxp")));
    EXPECT_EQ(RunTool32(out, {kFilter32Module, "load-program", Path("native.fxp"), "0.875"}), "0 0.375");
    EXPECT_EQ(RunTool32(out, {kFilter32Module, "load-bank", Path("native.fxb"), "0.875"}), "0 0.375");
    // Cut, the bank is refused by the 32-bit reader too.
    std::vector<uint8_t> cut = ReadBytes(Path("native.fxb"));
    cut.resize(cut.size() - 1);
    WriteBytes(Path("cut.fxb"), cut);
    EXPECT_EQ(RunTool32(out, {kFilter32Module, "load-bank", Path("cut.fxb"), "0.875"}), "-2 0.875");
}

TEST_F(BridgeFilesTest, FileButtonsTellEachFailureAndMoveTheRememberedFolder)
{
    PluginInstance instance(host.get());
    ASSERT_EQ(instance.LoadForSlot(kValuesModule, -1, 0), 0);
    AEffect* effect = instance.effect();
    ASSERT_EQ(bridge::SaveProgramFile(effect, Path("good.fxp")), 0);
    std::vector<uint8_t> other = ReadBytes(Path("good.fxp"));
    PutBe32(other, 16, effect->uniqueID + 1);
    WriteBytes(Path("other.fxp"), other);
    WriteBytes(Path("empty.fxb"), {});
    const struct {
        bridge::FileButton button;
        std::string path;
        int message;
    } cases[] = {{bridge::kLoadProgramButton, Path("good.fxp"), 0},
                 {bridge::kLoadProgramButton, Path("other.fxp"), 20011},
                 {bridge::kLoadBankButton, Path("empty.fxb"), 20010},
                 {bridge::kLoadBankButton, Path("none/missing.fxb"), 20009},
                 {bridge::kSaveBankButton, Path("none/bank.fxb"), 20012},
                 {bridge::kSaveProgramButton, Path("saved.fxp"), 0}};
    for (const auto& c : cases) {
        SCOPED_TRACE(c.path);
        bridge::RememberFolderOf("/elsewhere/plugin.so");
        EXPECT_EQ(bridge::RunFileCommand(effect, c.button, c.path), c.message);
        EXPECT_EQ(bridge::RememberedFolder(), c.path.substr(0, c.path.rfind('/') + 1));
    }
    EXPECT_EQ(bridge::BridgeText(20011, false), "This file is made made by another VST plugin");
    EXPECT_EQ(bridge::BridgeText(20010, true), "バージョンが違います。");
    EXPECT_TRUE(bridge::DialogFor(bridge::kLoadBankButton).open);
    EXPECT_STREQ(bridge::DialogFor(bridge::kSaveProgramButton).extension, "fxp");
}

} // namespace
