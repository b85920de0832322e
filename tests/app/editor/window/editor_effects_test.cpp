// The editor's effect commands: an Effects menu item loads its plug-in into
// the preview slot at the document's rate through the transport panel's
// selector; the scratch-noise filter tells why it cannot run.
#include "EditorFrameFixture.h"

#include "pluginhost/PluginHost.h"
#include "resource_mainframe.h"
#include "shellui/TransportPanel.h"

#include <memory>

namespace {

class EditorEffectsTest : public EditorFrameTest {
protected:
    void SetUp() override
    {
        EditorFrameTest::SetUp();
        host = std::make_unique<PluginHost>();
        SetPluginHost(host.get());
        for (const char* name : {"Gain", "Broken"}) {
            PluginListEntry entry;
            entry.name = name;
            entry.path = QA_GAIN_MODULE;
            entry.kind = 0;
            host->PluginList().push_back(entry);
        }
        host->PluginList()[1].loadFailed = 1;
    }
    void TearDown() override
    {
        EditorFrameTest::TearDown();
        SetPluginHost(nullptr);
        host.reset();
    }
    int Selected() { return frame->GetTransportPanel()->GetSelectedEffect(); }

    std::unique_ptr<PluginHost> host;
};

} // namespace

TEST_F(EditorEffectsTest, AnEffectsMenuItemPutsItsPluginInThePreviewSlotAtTheDocumentsRate)
{
    const std::string path = files_.file("fast.wav");
    ASSERT_EQ(std::system(("sox -n -r 96000 -c 2 -b 16 '" + path + "' synth 0.2 sine 440 2>/dev/null").c_str()), 0);
    CQVTWaveEditFrame* editor = Open(path);
    ASSERT_NE(editor, nullptr);
    Command(editor, 38000);
    const PluginSlot& preview = host->GetSlot(kPreviewSlot);
    ASSERT_NE(preview.instance, nullptr);
    EXPECT_EQ(preview.instance->listName, "Gain");
    EXPECT_EQ(preview.instance->sampleRate(), 96000u);
    EXPECT_EQ(Selected(), 0);
    // A failed entry, and one past the list, leave "No Effect".
    Command(editor, 38001);
    EXPECT_EQ(Selected(), -1);
    Command(editor, 38000);
    Command(editor, 42999);
    EXPECT_EQ(Selected(), -1);
    EXPECT_TRUE(boxes.empty());

    // The scratch-noise filter runs only at 44100 or 48000 Hz.
    Command(editor, IDM_PROCESS_REMOVE_SCRATCH_NOISE);
    EXPECT_EQ(boxes,
              std::vector<std::string>{"You can remove scratch noise from data with the sample rate of 44100Hz/48000Hz."});
}
