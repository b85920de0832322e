// 32-bit plug-ins through the bridge library and a PlugHost32 process,
// against the same plug-ins' 64-bit builds in process.
#include "ChildProcesses.h"
#include "HostFixture.h"

#include "bridge/Blocks.h"

#include "pluginhost/BankFiles.h"
#include "pluginhost/BridgeLibrary.h"
#include "pluginhost/HostCallbacks.h"
#include "pluginhost/PluginInstance.h"
#include "pluginhost/StateBlock.h"

#include <algorithm>
#include <atomic>
#include <chrono>
#include <cmath>
#include <csignal>
#include <cstdlib>
#include <cstring>
#include <fstream>
#include <thread>
#include <unistd.h>

namespace {

const std::string kGain32Module = QA_GAIN32_MODULE;
const std::string kFilterModule = QA_FILTER_MODULE;
const std::string kFilter32Module = QA_FILTER32_MODULE;
const std::string kChorusModule = QA_CHORUS_MODULE;
const std::string kChorus32Module = QA_CHORUS32_MODULE;

struct ModulePair {
    const char* name;
    std::string native;
    std::string bridged;
};

std::vector<ModulePair> Pairs()
{
    return {{"gain", kGainModule, kGain32Module},
            {"Filter", kFilterModule, kFilter32Module},
            {"Chorus", kChorusModule, kChorus32Module},
            {"VxMultiVivaDA", QA_SIX_BAND_MODULE, QA_SIX_BAND32_MODULE},
            {"CompressorB", QA_COMPRESSOR_MODULE, QA_COMPRESSOR32_MODULE},
            {"SibilanceCut", QA_DE_ESSER_MODULE, QA_DE_ESSER32_MODULE},
            {"Reverb", QA_REVERB_MODULE, QA_REVERB32_MODULE}};
}

std::string Text(PluginInstance& instance, int32_t opcode, int32_t index = 0)
{
    char text[256] = {};
    instance.Dispatch(opcode, index, 0, text);
    return text;
}

std::vector<uint8_t> Chunk(PluginInstance& instance, int32_t isProgram)
{
    void* data = nullptr;
    const intptr_t size = instance.Dispatch(effGetChunk, isProgram, 0, &data);
    if (size <= 0 || !data)
        return {};
    const auto* bytes = static_cast<const uint8_t*>(data);
    return std::vector<uint8_t>(bytes, bytes + size);
}

std::vector<uint8_t> FileBytes(const std::string& path)
{
    std::ifstream in(path, std::ios::binary);
    return std::vector<uint8_t>((std::istreambuf_iterator<char>(in)), std::istreambuf_iterator<char>());
}

// Our PlugHost32 children (run directly or under the emulator).
std::vector<pid_t> BridgeChildren()
{
    std::vector<pid_t> found;
    for (const ChildProcess& child : ChildProcesses())
        if (child.command.find("PlugHost32") != std::string::npos)
            found.push_back(child.pid);
    return found;
}

// A block of a sweep and a little deterministic noise per channel.
void FillInput(std::vector<float>& left, std::vector<float>& right, int block, int n)
{
    uint32_t seed = 12345u + static_cast<uint32_t>(block);
    for (int i = 0; i < n; ++i) {
        seed = seed * 1664525u + 1013904223u;
        const double t = (block * n + i) / 44100.0;
        left[static_cast<std::size_t>(i)] = static_cast<float>(0.5 * std::sin(2 * M_PI * (200 + 3000 * t) * t));
        right[static_cast<std::size_t>(i)] = static_cast<float>((seed >> 8) / 16777216.0 - 0.5);
    }
}

class BridgeTest : public HostTest {
protected:
    void SetUp() override
    {
        HostTest::SetUp();
        SetBridgeLibraryPath(QA_BRIDGE_LIBRARY);
    }
    void TearDown() override
    {
        SetBridgeStartWaitHook(nullptr);
        SetBridgeLibraryPath("");
        HostTest::TearDown();
    }
};

TEST_F(BridgeTest, ABridgedModuleAnswersAsItsNativeBuildInProcess)
{
    for (const ModulePair& pair : Pairs()) {
        SCOPED_TRACE(pair.name);
        PluginInstance native(host.get());
        PluginInstance bridged(host.get());
        ASSERT_EQ(native.LoadForSlot(pair.native, -1, 0), 0);
        ASSERT_EQ(bridged.LoadForSlot(pair.bridged, -1, 0), 0);
        EXPECT_FALSE(native.bridged());
        EXPECT_TRUE(bridged.bridged());
        const AEffect* a = native.effect();
        const AEffect* b = bridged.effect();
        EXPECT_EQ(a->numParams, b->numParams);
        EXPECT_EQ(a->numPrograms, b->numPrograms);
        EXPECT_EQ(a->numInputs, b->numInputs);
        EXPECT_EQ(a->numOutputs, b->numOutputs);
        // The 32-bit module is built without its editor.
        EXPECT_EQ(a->flags & ~effFlagsHasEditor, b->flags & ~effFlagsHasEditor);
        EXPECT_EQ(a->uniqueID, b->uniqueID);
        EXPECT_EQ(a->version, b->version);
        EXPECT_EQ(native.uniqueId(), bridged.uniqueId());
        EXPECT_EQ(native.vendor(), bridged.vendor());
        EXPECT_EQ(native.vendorVersion(), bridged.vendorVersion());
        EXPECT_EQ(native.vstVersion(), bridged.vstVersion());
        EXPECT_EQ(Text(native, effGetEffectName), Text(bridged, effGetEffectName));
        EXPECT_EQ(Text(native, effGetProductString), Text(bridged, effGetProductString));
        EXPECT_EQ(native.Dispatch(effGetPlugCategory), bridged.Dispatch(effGetPlugCategory));
        EXPECT_EQ(native.Dispatch(effCanDo, 0, 0, const_cast<char*>("receiveVstMidiEvent")),
                  bridged.Dispatch(effCanDo, 0, 0, const_cast<char*>("receiveVstMidiEvent")));
        VstPinProperties pinA{}, pinB{};
        EXPECT_EQ(native.Dispatch(effGetOutputProperties, 0, 0, &pinA), bridged.Dispatch(effGetOutputProperties, 0, 0, &pinB));
        EXPECT_EQ(0, std::memcmp(&pinA, &pinB, sizeof pinA));

        for (int32_t p = 0; p < a->numParams; ++p) {
            SCOPED_TRACE(p);
            for (float value : {0.0f, 0.37f, 1.0f}) {
                native.SetParameter(p, value);
                bridged.SetParameter(p, value);
                float va = -1, vb = -2;
                ASSERT_TRUE(native.GetParameter(p, &va));
                ASSERT_TRUE(bridged.GetParameter(p, &vb));
                EXPECT_EQ(va, vb);
                EXPECT_EQ(Text(native, effGetParamDisplay, p), Text(bridged, effGetParamDisplay, p));
            }
            EXPECT_EQ(Text(native, effGetParamName, p), Text(bridged, effGetParamName, p));
            EXPECT_EQ(Text(native, effGetParamLabel, p), Text(bridged, effGetParamLabel, p));
        }
        for (int32_t program = 0; program < a->numPrograms; ++program) {
            EXPECT_EQ(Text(native, effGetProgramNameIndexed, program), Text(bridged, effGetProgramNameIndexed, program));
            native.SelectProgram(program);
            bridged.SelectProgram(program);
            EXPECT_EQ(native.CurrentProgram(), bridged.CurrentProgram());
            char nameA[32] = {}, nameB[32] = {};
            native.GetProgramName(program, nameA);
            bridged.GetProgramName(program, nameB);
            EXPECT_STREQ(nameA, nameB);
        }
        native.SetProgramName(0, "Renamed here");
        bridged.SetProgramName(0, "Renamed here");
        native.SelectProgram(0);
        bridged.SelectProgram(0);
        EXPECT_EQ(Text(native, effGetProgramName), Text(bridged, effGetProgramName));

        // Chunks both ways: the native build's state loads into the bridged one.
        for (int32_t isProgram : {0, 1}) {
            SCOPED_TRACE(isProgram);
            native.SetParameter(a->numParams - 1, 0.25f);
            std::vector<uint8_t> state = Chunk(native, isProgram);
            bridged.SetParameter(a->numParams - 1, 0.75f);
            if (state.empty()) {
                EXPECT_TRUE(Chunk(bridged, isProgram).empty());
                continue;
            }
            bridged.Dispatch(effSetChunk, isProgram, static_cast<intptr_t>(state.size()), state.data());
            EXPECT_EQ(Chunk(bridged, isProgram), state);
            float value = 0;
            ASSERT_TRUE(bridged.GetParameter(a->numParams - 1, &value));
            EXPECT_EQ(value, 0.25f);
        }
        const int32_t number = bridged.bridgeNumber() * 65536 + 65535;
        native.Unload();
        bridged.Unload();
        // A bridge that ends normally leaves no log.
        EXPECT_TRUE(FileBytes(std::string(std::getenv("XDG_CONFIG_HOME")) + "/Brannox/PARVANEPro/PlugHost32" +
                              std::to_string(number) + ".log")
                        .empty());
    }
    EXPECT_TRUE(BridgeChildren().empty());
}

TEST_F(BridgeTest, ABridgedModuleProcessesTheSameAudioBitForBit)
{
    constexpr int kFrames = 512;
    for (const ModulePair& pair : Pairs()) {
        SCOPED_TRACE(pair.name);
        PluginInstance native(host.get());
        PluginInstance bridged(host.get());
        ASSERT_EQ(native.LoadForSlot(pair.native, -1, 0), 0);
        ASSERT_EQ(bridged.LoadForSlot(pair.bridged, -1, 0), 0);
        for (PluginInstance* instance : {&native, &bridged}) {
            instance->SetRateAndBlock(44100, kFrames);
            for (int32_t p = 0; p < instance->ParameterCount(); ++p)
                instance->SetParameter(p, 0.3f + 0.1f * static_cast<float>(p % 5));
        }
        std::vector<float> inL(kFrames), inR(kFrames);
        std::vector<float> outA[2] = {std::vector<float>(kFrames), std::vector<float>(kFrames)};
        std::vector<float> outB[2] = {std::vector<float>(kFrames), std::vector<float>(kFrames)};
        float* in[2] = {inL.data(), inR.data()};
        float* a[2] = {outA[0].data(), outA[1].data()};
        float* b[2] = {outB[0].data(), outB[1].data()};
        bool anySignal = false;
        for (int block = 0; block < 16; ++block) {
            FillInput(inL, inR, block, kFrames);
            native.effect()->processReplacing(native.effect(), in, a, kFrames);
            bridged.effect()->processReplacing(bridged.effect(), in, b, kFrames);
            for (int c = 0; c < 2; ++c) {
                ASSERT_EQ(0, std::memcmp(outA[c].data(), outB[c].data(), kFrames * sizeof(float)))
                    << "block " << block << " channel " << c;
                for (float v : outA[c])
                    anySignal = anySignal || v != 0.0f;
            }
        }
        EXPECT_TRUE(anySignal);
    }
}

TEST_F(BridgeTest, BankAndProgramFilesOfABridgedModuleMatchTheNativeOnes)
{
    PluginInstance native(host.get());
    PluginInstance bridged(host.get());
    ASSERT_EQ(native.LoadForSlot(kFilterModule, -1, 0), 0);
    ASSERT_EQ(bridged.LoadForSlot(kFilter32Module, -1, 0), 0);
    for (PluginInstance* instance : {&native, &bridged})
        instance->SetParameter(0, 0.6f);
    const std::string dirPath = dir.path();
    ASSERT_EQ(SaveBankFile(&native, dirPath + "/native.fxb"), 0);
    ASSERT_EQ(SaveBankFile(&bridged, dirPath + "/bridged.fxb"), 0);
    ASSERT_EQ(SaveProgramFile(&native, dirPath + "/native.fxp"), 0);
    ASSERT_EQ(SaveProgramFile(&bridged, dirPath + "/bridged.fxp"), 0);
    EXPECT_FALSE(FileBytes(dirPath + "/native.fxb").empty());
    EXPECT_EQ(FileBytes(dirPath + "/native.fxb"), FileBytes(dirPath + "/bridged.fxb"));
    EXPECT_EQ(FileBytes(dirPath + "/native.fxp"), FileBytes(dirPath + "/bridged.fxp"));

    // A bank saved in process loads into the bridged plug-in.
    native.SetParameter(0, 0.1f);
    ASSERT_EQ(SaveBankFile(&native, dirPath + "/other.fxb"), 0);
    ASSERT_EQ(LoadBankFile(&bridged, dirPath + "/other.fxb"), 0);
    float value = 0;
    ASSERT_TRUE(bridged.GetParameter(0, &value));
    EXPECT_EQ(value, 0.1f);
}

TEST_F(BridgeTest, BridgedLoadsAreNumberedAndRefusedWithTheirCodes)
{
    const int32_t first = BridgeInstanceNumber;
    const std::string notAModule = dir.path() + "/text.so";
    std::ofstream(notAModule) << "not a module";
    {
        PluginInstance instance(host.get());
        EXPECT_EQ(instance.LoadForSlot(notAModule, -1, 0), -3);
        EXPECT_FALSE(instance.loaded());
    }
    {
        PluginInstance instance(host.get());
        ASSERT_EQ(instance.LoadForSlot(kGain32Module, -1, 0), 0);
        EXPECT_EQ(instance.bridgeNumber(), first + 1);
    }
    EXPECT_EQ(BridgeInstanceNumber, first + 2);
    SetBridgeLibraryPath(dir.path() + "/missing/PlugBridge64.so");
    PluginInstance instance(host.get());
    EXPECT_EQ(instance.LoadForSlot(kGain32Module, -1, 0), -1);
    EXPECT_EQ(BridgeInstanceNumber, first + 2);
    EXPECT_TRUE(BridgeChildren().empty());
}

TEST_F(BridgeTest, AKilledBridgeLeavesItsSlotSilentWithoutHanging)
{
    constexpr int kFrames = 512;
    PluginInstance bridged(host.get());
    ASSERT_EQ(bridged.LoadForSlot(kGain32Module, -1, 0), 0);
    bridged.SetRateAndBlock(44100, kFrames);
    std::vector<float> inL(kFrames, 0.5f), inR(kFrames, 0.5f), outL(kFrames), outR(kFrames);
    float* in[2] = {inL.data(), inR.data()};
    float* out[2] = {outL.data(), outR.data()};
    bridged.effect()->processReplacing(bridged.effect(), in, out, kFrames);
    EXPECT_NE(outL[0], 0.0f);

    const std::vector<pid_t> children = BridgeChildren();
    ASSERT_EQ(children.size(), 1u);
    kill(children[0], SIGKILL);
    const auto start = std::chrono::steady_clock::now();
    for (int block = 0; block < 3; ++block) {
        bridged.effect()->processReplacing(bridged.effect(), in, out, kFrames);
        EXPECT_EQ(outL[0], 0.0f);
        EXPECT_EQ(outR[kFrames - 1], 0.0f);
    }
    float value = 1;
    bridged.GetParameter(0, &value);
    EXPECT_EQ(value, 0.0f);
    EXPECT_EQ(Text(bridged, effGetEffectName), "");
    bridged.Unload();
    EXPECT_LT(std::chrono::steady_clock::now() - start, std::chrono::seconds(2));
    EXPECT_TRUE(BridgeChildren().empty());

    // The bridge's log stays behind and names the module that was running.
    const std::string log = std::string(std::getenv("XDG_CONFIG_HOME")) + "/Brannox/PARVANEPro/PlugHost32" +
                            std::to_string(bridged.bridgeNumber() * 65536 + 65535) + ".log";
    EXPECT_EQ(FileBytes(log), std::vector<uint8_t>(kGain32Module.c_str(), kGain32Module.c_str() + kGain32Module.size() + 1));
    std::remove(log.c_str());
}

// A bridge that stops answering (stopped, as a plug-in hanging in its
// process call would leave it) holds the audio caller for a few periods of
// the block, not for the reply limit of ten seconds, and is then lost.
TEST_F(BridgeTest, ABridgeThatStopsAnsweringHoldsABlockForAFewPeriodsOnly)
{
    constexpr int kFrames = 512;
    PluginInstance bridged(host.get());
    ASSERT_EQ(bridged.LoadForSlot(kGain32Module, -1, 0), 0);
    bridged.SetRateAndBlock(44100, kFrames);
    std::vector<float> inL(kFrames, 0.5f), inR(kFrames, 0.5f), outL(kFrames), outR(kFrames);
    float* in[2] = {inL.data(), inR.data()};
    float* out[2] = {outL.data(), outR.data()};
    bridged.effect()->processReplacing(bridged.effect(), in, out, kFrames);
    EXPECT_NE(outL[0], 0.0f);
    EXPECT_FALSE(bridged.BridgeLost());

    const std::vector<pid_t> children = BridgeChildren();
    ASSERT_EQ(children.size(), 1u);
    TakeLostPlugins(); // what earlier tests lost
    testing::internal::CaptureStderr();
    kill(children[0], SIGSTOP);
    // Stopped before the block is sent: the state field of its stat line says so.
    for (int i = 0; i < 200; ++i) {
        const std::string stat = ProcFileText("/proc/" + std::to_string(children[0]) + "/stat");
        const std::size_t close = stat.rfind(')');
        if (close != std::string::npos && close + 2 < stat.size() && stat[close + 2] == 'T')
            break;
        std::this_thread::sleep_for(std::chrono::milliseconds(5));
    }
    const auto start = std::chrono::steady_clock::now();
    bridged.effect()->processReplacing(bridged.effect(), in, out, kFrames);
    const auto held = std::chrono::steady_clock::now() - start;
    testing::internal::GetCapturedStderr();
    EXPECT_LT(held, std::chrono::milliseconds(1000));
    EXPECT_EQ(outL[0], 0.0f);
    EXPECT_TRUE(bridged.BridgeLost());
    EXPECT_EQ(TakeLostPlugins().size(), 1u) << "told once";
    kill(children[0], SIGCONT);
    bridged.Unload();
}

TEST_F(BridgeTest, ABridgeKilledDuringRackPlaybackSilencesItsSlotAndSaysSo)
{
    constexpr int kFrames = 512;
    AddEntry("Gain32", kGain32Module);
    PluginInstance* bridged = LoadRack(0, "Gain32", kGain32Module);
    ASSERT_NE(bridged, nullptr);
    Prepare(kFrames);
    std::vector<float> inL(kFrames, 0.25f), inR(kFrames, -0.25f), outL(kFrames), outR(kFrames);
    float* in[2] = {inL.data(), inR.data()};
    float* out[2] = {outL.data(), outR.data()};
    int produced = 0;
    ASSERT_EQ(host->ProcessRack(in, out, &produced, kFrames), 1);
    EXPECT_NE(outL[0], 0.0f);

    // The blocks go on from the playback side while the bridge dies.
    std::atomic<bool> stop{false};
    std::atomic<int> blocks{0};
    std::atomic<bool> silent{false};
    testing::internal::CaptureStderr();
    std::thread playback([&] {
        std::vector<float> l(kFrames), r(kFrames);
        float* o[2] = {l.data(), r.data()};
        while (!stop) {
            int n = 0;
            host->ProcessRack(in, o, &n, kFrames);
            silent = l[0] == 0.0f && r[kFrames - 1] == 0.0f;
            ++blocks;
        }
    });
    while (blocks < 5)
        std::this_thread::sleep_for(std::chrono::milliseconds(1));
    const std::vector<pid_t> children = BridgeChildren();
    ASSERT_EQ(children.size(), 1u);
    kill(children[0], SIGKILL);
    const auto killed = std::chrono::steady_clock::now();
    const int before = blocks;
    while (blocks < before + 5 && std::chrono::steady_clock::now() - killed < std::chrono::seconds(5))
        std::this_thread::sleep_for(std::chrono::milliseconds(5));
    stop = true;
    playback.join();
    const std::string said = testing::internal::GetCapturedStderr();
    EXPECT_LT(std::chrono::steady_clock::now() - killed, std::chrono::seconds(3)) << "playback went on";
    EXPECT_TRUE(silent);
    EXPECT_NE(said.find("ended; its slot goes silent"), std::string::npos) << said;
    host->GetSlot(0).Unload();
    EXPECT_TRUE(BridgeChildren().empty());
}

// A chunk the bridge can carry comes over whole; one it cannot, past its
// limit or past what the bridge's process can map beside the plug-in, is
// refused with a message naming the plug-in, not stood in for by the
// program form, and the plug-in goes on answering.
TEST_F(BridgeTest, ABridgedStateIsKeptWholeOrRefusedWithAMessage)
{
    struct Case {
        const char* what;
        std::size_t bytes;
        std::size_t leave; // the address space the bridge's process keeps free
        bool kept;
    };
    const Case cases[] = {{"carried", 4u << 20, 0, true},
                          {"past the limit", std::size_t{bridge::kLargestBridgedChunk} + 1, 0, false},
                          {"past the bridge's memory", 64u << 20, 16u << 20, false}};
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        boxes.clear();
        setenv("QA_TEST_CHUNK_BYTES", std::to_string(c.bytes).c_str(), 1);
        if (c.leave > 0)
            setenv("QA_TEST_LEAVE_BYTES", std::to_string(c.leave).c_str(), 1);
        PluginInstance bridged(host.get());
        ASSERT_EQ(bridged.LoadForSlot(QA_LARGE_CHUNK32_MODULE, -1, 0), 0);
        unsetenv("QA_TEST_CHUNK_BYTES");
        unsetenv("QA_TEST_LEAVE_BYTES");
        ASSERT_TRUE(bridged.bridged());
        const std::string name = Text(bridged, effGetEffectName);
        std::vector<uint8_t> state{1, 2, 3};
        EXPECT_EQ(TakePluginState(&bridged, &state), c.kept);
        if (c.kept) {
            EXPECT_TRUE(boxes.empty());
            ASSERT_EQ(state.size(), 19 + c.bytes);
            EXPECT_EQ(std::memcmp(state.data(), "VSTBANKDATA", 11), 0);
            EXPECT_EQ(std::count(state.begin() + 19, state.end(), 0), static_cast<std::ptrdiff_t>(c.bytes));
        } else {
            EXPECT_TRUE(state.empty());
            ASSERT_EQ(boxes.size(), 1u);
            EXPECT_NE(boxes[0].find(bridged.moduleName()), std::string::npos) << boxes[0];
        }
        EXPECT_FALSE(bridged.BridgeLost());
        EXPECT_FALSE(name.empty());
        EXPECT_EQ(Text(bridged, effGetEffectName), name);
        float value = -1;
        bridged.SetParameter(1, 0.25f);
        ASSERT_TRUE(bridged.GetParameter(1, &value));
        EXPECT_EQ(value, 0.25f);
        bridged.Unload();
    }
    EXPECT_TRUE(BridgeChildren().empty());
}

// While a bridged plug-in's process starts, the loading thread hears of the
// wait every few milliseconds (so the program can keep its windows painted)
// and once when it is over; another thread's load does not call it.
TEST_F(BridgeTest, ABridgedStartsWaitIsToldToTheThreadThatAskedForIt)
{
    struct Told {
        int waits = 0;
        int longest = 0;
        int overs = 0;
        bool overLast = false;
    } told;
    SetBridgeStartWaitHook([&told](bool over, int waitedMs) {
        if (over) {
            ++told.overs;
        } else {
            ++told.waits;
            told.longest = std::max(told.longest, waitedMs);
        }
        told.overLast = over;
    });
    setenv("QA_TEST_OPEN_DELAY_MS", "600", 1);
    {
        PluginInstance bridged(host.get());
        ASSERT_EQ(bridged.LoadForSlot(QA_SLOW_OPEN32_MODULE, -1, 0), 0);
        EXPECT_GE(told.waits, 10);
        EXPECT_GE(told.longest, 500);
        EXPECT_EQ(told.overs, 1);
        EXPECT_TRUE(told.overLast);
    }
    told = {};
    std::thread([this] {
        PluginInstance bridged(host.get());
        EXPECT_EQ(bridged.LoadForSlot(QA_SLOW_OPEN32_MODULE, -1, 0), 0);
    }).join();
    unsetenv("QA_TEST_OPEN_DELAY_MS");
    EXPECT_EQ(told.waits + told.overs, 0);
}

} // namespace
