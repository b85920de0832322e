// Preset files: the layout written, reading the SDK's own files and being
// read by its reader, listing under the preset roots, and failed saves.
#include "Vst3Fixture.h"

#include "vst3host/Vst3PresetFile.h"

#include "public.sdk/source/vst/vstpresetfile.h"

#include <filesystem>
#include <fstream>

using namespace Steinberg;
namespace fs = std::filesystem;

namespace {

std::vector<uint8_t> Bytes(const std::string& path)
{
    std::vector<uint8_t> bytes;
    ReadVst3PresetBytes(path, &bytes);
    return bytes;
}

int64_t Little(const std::vector<uint8_t>& bytes, size_t at, int width)
{
    int64_t value = 0;
    std::memcpy(&value, bytes.data() + at, static_cast<size_t>(width));
    return value;
}

void SetGain(VSTHandle& handle, float gain)
{
    handle.SetParameter(0, gain);
    float in[2][8] = {}, out[2][8] = {};
    float* inputs[4] = {in[0], in[1], in[0], in[1]}; // main and side-chain pairs
    float* outputs[2] = {out[0], out[1]};
    handle.Vst3Process(inputs, outputs, 8);
    handle.onTimer();
}

std::string PresetFolder(const std::string& home)
{
    return home + "/.vst3/presets/" + testgain3::kVendor + "/" + testgain3::kClassName + "/";
}

} // namespace

TEST_F(Vst3Test, ASavedPresetHasTheLayoutAndTheSdkReadsIt)
{
    auto handle = Open();
    SetGain(*handle, 0.3f);
    const std::string path = home.path() + "/one.vstpreset";
    ASSERT_TRUE(handle->SavePresetFile(path));
    const std::vector<uint8_t> bytes = Bytes(path);
    ASSERT_GE(bytes.size(), 48u);
    EXPECT_EQ(std::string(bytes.begin(), bytes.begin() + 4), "VST3");
    EXPECT_EQ(Little(bytes, 4, 4), 1);
    EXPECT_EQ(std::string(bytes.begin() + 8, bytes.begin() + 40), handle->ClassIdText());
    const int64_t list = Little(bytes, 40, 8);
    const size_t component = sizeof(testgain3::ComponentState);
    EXPECT_EQ(list, static_cast<int64_t>(48 + component + 8));
    EXPECT_EQ(std::string(bytes.begin() + list, bytes.begin() + list + 4), "List");
    EXPECT_EQ(Little(bytes, static_cast<size_t>(list) + 4, 4), 2);
    EXPECT_EQ(std::string(bytes.begin() + list + 8, bytes.begin() + list + 12), "Comp");
    EXPECT_EQ(Little(bytes, static_cast<size_t>(list) + 12, 8), 48);
    EXPECT_EQ(Little(bytes, static_cast<size_t>(list) + 20, 8), static_cast<int64_t>(component));
    EXPECT_EQ(std::string(bytes.begin() + list + 28, bytes.begin() + list + 32), "Cont");
    EXPECT_EQ(bytes.size(), static_cast<size_t>(list) + 8 + 2 * 20);
    EXPECT_FALSE(fs::exists(path + ".part"));

    // The SDK's reader takes our file into a second instance.
    auto other = Open();
    IBStream* stream = Vst::FileStream::open(path.c_str(), "rb");
    ASSERT_NE(stream, nullptr);
    EXPECT_TRUE(Vst::PresetFile::loadPreset(stream, FUID(handle->classInfo().cid), other->component(),
                                            other->controller()));
    stream->release();
    other->onTimer();
    EXPECT_DOUBLE_EQ(other->controller()->getParamNormalized(testgain3::kGain), handle->controller()->getParamNormalized(testgain3::kGain));
}

TEST_F(Vst3Test, APresetTheSdkWroteLoadsAndRestoresTheState)
{
    auto writer = Open();
    SetGain(*writer, 0.8f);
    const std::string path = home.path() + "/sdk.vstpreset";
    IBStream* stream = Vst::FileStream::open(path.c_str(), "wb");
    ASSERT_NE(stream, nullptr);
    ASSERT_TRUE(Vst::PresetFile::savePreset(stream, FUID(writer->classInfo().cid), writer->component(),
                                            writer->controller()));
    stream->release();

    auto handle = Open();
    EXPECT_FLOAT_EQ(handle->GetParameter(0), 0.5f);
    HostReports().clear();
    ASSERT_TRUE(handle->LoadPresetFile(path));
    EXPECT_FLOAT_EQ(handle->GetParameter(0), 0.8f);
    ASSERT_EQ(CountReports(audioMasterUpdateDisplay), 1);
    EXPECT_EQ(HostReports().back().index, 1);
}

TEST_F(Vst3Test, PresetsOfTheClassAreListedBreadthFirstAndLinkLoopsEnd)
{
    const std::string folder = PresetFolder(home.path());
    fs::create_directories(folder + "a/deeper");
    fs::create_directories(folder + "b");
    {
        auto writer = Open();
        ASSERT_TRUE(writer->SavePresetFile(folder + "top.vstpreset"));
        ASSERT_TRUE(writer->SavePresetFile(folder + "a/deeper/two-down.vstpreset"));
        ASSERT_TRUE(writer->SavePresetFile(folder + "b/one-down.vstpreset"));
    }
    // A preset of another class of the same maker, and a damaged file.
    std::vector<uint8_t> foreign = Bytes(folder + "top.vstpreset");
    foreign[8] = foreign[8] == 'A' ? 'B' : 'A';
    std::ofstream(folder + "foreign.vstpreset", std::ios::binary).write(reinterpret_cast<const char*>(foreign.data()),
                                                                          static_cast<std::streamsize>(foreign.size()));
    std::ofstream(folder + "damaged.vstpreset") << "VST3 not really";
    fs::create_directory_symlink(folder, folder + "a/loop");

    auto handle = Open();
    const std::vector<std::string>& list = handle->presetList();
    ASSERT_EQ(list.size(), 3u);
    EXPECT_EQ(list[0], folder + "top.vstpreset");
    EXPECT_EQ(list[2], folder + "a/deeper/two-down.vstpreset");
    std::string path;
    handle->GetPresetPath(&path, 3);
    EXPECT_EQ(path, "");
    EXPECT_TRUE(handle->SelectPreset(2));
    EXPECT_EQ(handle->currentPreset(), 2);
    EXPECT_FALSE(handle->SelectPreset(3));
    EXPECT_EQ(handle->currentPreset(), 2);
    EXPECT_FALSE(handle->LoadPresetFile(folder + "foreign.vstpreset"));

    // Saving under a listed path in another letter case adds no second entry.
    ASSERT_TRUE(handle->SavePresetFile(folder + "TOP.vstpreset"));
    EXPECT_EQ(handle->presetList().size(), 3u);
    ASSERT_TRUE(handle->SavePresetFile(folder + "new.vstpreset"));
    EXPECT_EQ(handle->presetList().size(), 4u);
}

TEST_F(Vst3Test, AFailedSaveLeavesNoPartialFile)
{
    auto handle = Open();
    const std::string missing = home.path() + "/no/such/folder/x.vstpreset";
    EXPECT_FALSE(handle->SavePresetFile(missing));
    EXPECT_FALSE(fs::exists(missing));
    // A target that cannot be replaced: the earlier file stays as it was.
    const std::string taken = home.path() + "/taken.vstpreset";
    fs::create_directories(taken + "/inside");
    EXPECT_FALSE(handle->SavePresetFile(taken));
    EXPECT_TRUE(fs::is_directory(taken + "/inside"));
    EXPECT_FALSE(fs::exists(taken + ".part"));
    EXPECT_TRUE(handle->presetList().empty());
}

TEST(Vst3PresetReader, RefusesEntriesOutsideTheFile)
{
    const std::vector<uint8_t> good = BuildVst3Preset(std::string(32, 'A'), std::vector<uint8_t>(5, 1), nullptr);
    ASSERT_TRUE(ReadVst3Preset(good.data(), good.size()));
    const auto withByte = [&good](size_t at, uint8_t value) {
        std::vector<uint8_t> bad = good;
        bad[at] = value;
        return bad;
    };
    const size_t list = 48 + 5;
    const std::vector<uint8_t> cases[] = {
        withByte(0, 'X'),             // not "VST3"
        withByte(40, 0xFF),           // list offset past the end
        withByte(list, 'l'),          // not "List"
        withByte(list + 4, 2),        // two entries where one is
        withByte(list + 7, 0x80),     // a negative count
        withByte(list + 8 + 4, 0xF0), // chunk offset past the end
        withByte(list + 8 + 19, 0x7F),// chunk size past the end
        std::vector<uint8_t>(good.begin(), good.end() - 1),
    };
    for (const auto& bad : cases)
        EXPECT_FALSE(ReadVst3Preset(bad.data(), bad.size()));
}
