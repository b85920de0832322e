// The graphic-equaliser page of the effect panel in the started program:
// the shared bitmaps at their sizes, every control reaching its engine
// parameter, the "modified" rules, the stored "GraphEQ" section, programs
// from the store, and the clip LED following the engine's clip flag.
#include "AppFixture.h"

#include "effectpanels/EffectPanel.h"
#include "playback/LibraryFilter.h"
#include "playback/WaveOperationController.h"
#include "pluginhostui/EffectProgramStore.h"
#include "shellui/EffectPanelBitmaps.h"
#include "VxWaveCore/FormatRecord.h"

#include "winui/Session.h"

#include <filesystem>
#include <fstream>

namespace {

namespace fs = std::filesystem;

constexpr char kPanelSettings[] = "PlaylistEffect.ini";

// The dialog a panel lives in, as far as the panel asks for it.
class PanelHost : public CWnd, public EffectPanelOwner {
public:
    explicit PanelHost(CWaveOperationController* controller) : controller_(controller)
    {
        CreateEx(0, nullptr, "host", WS_POPUP | WS_VISIBLE, 0, 0, 600, 400, nullptr, nullptr);
    }
    ~PanelHost() override { DestroyWindow(); }
    CWnd* PanelDialog() override { return this; }
    CWaveOperationController* PanelAudioController() override { return controller_; }
    void PanelClose() override { ++closes; }
    void PanelParameterChanged(int kind, int index, int value) override { reported.push_back({kind, index, value}); }

    int closes = 0;
    std::vector<std::array<int, 3>> reported;

private:
    CWaveOperationController* controller_;
};

class EffectPanelTest : public AppFixture {
protected:
    void SetUp() override
    {
        AppFixture::SetUp();
        std::remove(GetAppDataFilePath(kPanelSettings).c_str());
        ASSERT_TRUE(Start());
        controller = app_->GetAudioController();
        previousStore_ = TheEffectProgramStore();
    }
    void TearDown() override
    {
        panel.reset();
        host.reset();
        SetEffectProgramStore(previousStore_);
        store_.reset();
        AppFixture::TearDown();
    }
    void Open(int program = 0)
    {
        panel.reset();
        host = std::make_unique<PanelHost>(controller);
        panel = std::make_unique<CQVTEffectPanelBase>();
        ASSERT_TRUE(panel->CreatePanel(host.get(), CRect(0, 0, 10, 10), kGraphEqEffectIndex, program));
        page = panel->GraphEq();
        ASSERT_NE(page, nullptr);
    }
    void Close()
    {
        panel->DestroyWindow();
        panel.reset();
        page = nullptr;
    }
    int Engine(int index) const
    {
        int value = -1;
        controller->GetFilterParameter(-1, 0, 6, kGraphEqEngineKind, index, &value, 0);
        return value;
    }
    // Programs of the "GraphEQ" category: name and text each.
    void Programs(const std::vector<std::pair<std::string, std::string>>& programs)
    {
        const fs::path folder = fs::path(programs_.path()) / "EFX" / kGraphEqCategory;
        fs::remove_all(folder);
        fs::create_directories(folder);
        std::string list = "QVT5.0 EFFECT PROGRAM LIST\r\n" + std::to_string(programs.size()) + "\r\n";
        for (const auto& [name, text] : programs) {
            list += name + "\r\n";
            std::ofstream(folder / (name + ".PGM"), std::ios::binary) << "QVT5.0 EFFECT PRG FILE\r\n" << text << "\r\n";
        }
        std::ofstream(folder / "PROGRAM.LST", std::ios::binary) << list;
        store_ = std::make_unique<EffectProgramStore>(programs_.path() + "/", files_.path() + "/");
        SetEffectProgramStore(store_.get());
    }
    std::string Stored(const char* key) const
    {
        char text[64] = {};
        ReadStringSetting(kGraphEqSection, key, "(none)", text, sizeof text, kPanelSettings, TRUE);
        return text;
    }

    CWaveOperationController* controller = nullptr;
    std::unique_ptr<PanelHost> host;
    std::unique_ptr<CQVTEffectPanelBase> panel;
    CQVTGraphEQrCtrller* page = nullptr;

private:
    TempDir programs_;
    std::unique_ptr<EffectProgramStore> store_;
    EffectProgramStore* previousStore_ = nullptr;
};

TEST_F(EffectPanelTest, TheSharedSetHoldsEveryDrawnBitmapAtItsSize)
{
    EffectPanelBitmaps* set = app_->GetEffectPanelBitmaps();
    ASSERT_NE(set, nullptr);
    struct Case {
        int slot, width, height;
    } cases[] = {{0, 522, 179},  {18, 522, 179}, {19, 43, 36},  {20, 43, 36}, {28, 63, 40}, {29, 63, 20},
                 {32, 31, 31},   {33, 4, 4},     {34, 4, 4},    {35, 18, 36}, {38, 13, 87}, {39, 11, 21},
                 {40, 286, 79},  {42, 14, 28},   {43, 14, 28},  {44, 561, 332}, {45, 22, 44}, {47, 31, 31},
                 {48, 63, 40}};
    for (const Case& c : cases) {
        const CSize size = GetBitmapSize(*set->Get(c.slot));
        EXPECT_EQ(size, CSize(c.width, c.height)) << "slot " << c.slot;
    }
    int loaded = 0;
    for (int slot = 0; slot < EffectPanelBitmaps::kSlots; ++slot)
        loaded += set->Get(slot)->GetSafeHandle() != nullptr;
    EXPECT_EQ(loaded, 47);
    EXPECT_EQ(set->Get(30)->GetSafeHandle(), nullptr);
    EXPECT_EQ(set->Get(31)->GetSafeHandle(), nullptr);
}

TEST_F(EffectPanelTest, EveryControlReachesItsEngineParameter)
{
    Open();
    // The dialog takes the page's size.
    CRect r;
    host->GetWindowRect(&r);
    EXPECT_EQ(r.Size(), CSize(561, 332));
    page->SetPowerSwitch(5, 1);
    EXPECT_EQ(Engine(0), 1);
    for (int band = 0; band < CQVTGraphEQrCtrller::kBands; ++band) {
        const int gain = (band - 7) * 65536;
        page->Gain(band).SetPos(gain, 1);
        EXPECT_EQ(Engine(band + 4), gain) << "gain of band " << band + 1;
        const int width = 65536 + band * 65536;
        page->Width(band).SetPos(width, 1);
        EXPECT_EQ(Engine(band + 19), width) << "width of band " << band + 1;
    }
    // The levels go over as decibels: 200 % is 6 dB, 100 % 0 dB, 50 % -6 dB.
    struct Level {
        int percent, decibels;
    } levels[] = {{200, 393216}, {100, 0}, {50, -393216}};
    for (const Level& l : levels) {
        page->OutputLevel().SetPos(l.percent * 65536, 1);
        EXPECT_EQ(Engine(2), l.decibels) << "output " << l.percent << " %";
        page->InputLevel().SetPos(std::min(l.percent, 100) * 65536, 1);
        EXPECT_EQ(Engine(1), l.percent > 100 ? 0 : l.decibels) << "input " << l.percent << " %";
    }
    page->SetPowerSwitch(0, 1);
    EXPECT_EQ(Engine(0), 0);
    ASSERT_FALSE(host->reported.empty());
    EXPECT_EQ(host->reported.back(), (std::array<int, 3>{kGraphEqEngineKind, 0, 0}));
}

TEST_F(EffectPanelTest, OnlyAChangedBandMarksTheProgramModified)
{
    Open();
    page->Gain(3).SetPos(page->Gain(3).GetPos(), 1);
    EXPECT_EQ(page->modified, 0) << "the value the engine already holds";
    page->OutputLevel().SetPos(50 * 65536, 1);
    page->InputLevel().SetPos(20 * 65536, 1);
    page->SetPowerSwitch(1, 1);
    EXPECT_EQ(page->modified, 0) << "levels and power never mark it";
    page->Width(14).SetPos(10 * 65536, 1);
    EXPECT_EQ(page->modified, 1);
    page->SetProgramName("Bright");
    EXPECT_EQ(page->NameBoxText(), "*Bright");
    page->SetProgramName("no PROGRAM");
    EXPECT_EQ(page->NameBoxText(), "no PROGRAM");
}

TEST_F(EffectPanelTest, TheSectionIsStoredOnCloseAndComesBack)
{
    Open();
    page->SetPowerSwitch(1, 1);
    page->Gain(0).SetPos(-12 * 65536, 1);
    page->Gain(14).SetPos(99 * 65536, 1); // clamped to 12 dB
    page->Width(7).SetPos(655360, 1);
    page->OutputLevel().SetPos(150 * 65536, 1);
    page->InputLevel().SetPos(75 * 65536, 1);
    page->programIndex = 3;
    Close();
    EXPECT_EQ(Stored("PGM"), "3");
    EXPECT_EQ(Stored("Param0"), "1");
    EXPECT_EQ(Stored("Param1"), "-786432");
    EXPECT_EQ(Stored("Param15"), "786432");
    EXPECT_EQ(Stored("Param23"), "655360");
    EXPECT_EQ(Stored("Param16"), "327680");
    EXPECT_EQ(Stored("Param31"), "9830400");
    EXPECT_EQ(Stored("Param32"), "4915200");
    EXPECT_EQ(Stored("Modify"), "1");

    // A value that is no number becomes 0 and is clamped: a width of 1.0.
    WriteStringSetting(kGraphEqSection, "Param16", "wide", kPanelSettings, TRUE);
    Open();
    EXPECT_EQ(page->Power().GetCheck(), 1);
    EXPECT_EQ(page->Gain(0).GetPos(), -786432);
    EXPECT_EQ(page->Width(7).GetPos(), 655360);
    EXPECT_EQ(page->Width(0).GetPos(), 65536);
    EXPECT_EQ(page->OutputLevel().GetPos(), 150 * 65536);
    EXPECT_EQ(Engine(4), -786432) << "the stored values reach the engine";
    EXPECT_EQ(page->programIndex, 3);
    EXPECT_EQ(page->modified, 1) << "the stored mark shows at once";
    EXPECT_EQ(std::string(page->programName), "( Not Found )");
}

TEST_F(EffectPanelTest, AProgramSetsItsFieldsWithoutMarkingAndLeavesTheRest)
{
    // Sixteen fields: the gains only; " 9" and the empty field leave bands 2 and 3.
    std::string gains = "0";
    for (int k = 1; k <= 15; ++k)
        gains += "\t" + std::string(k == 2 ? " 9" : k == 3 ? "" : std::to_string(k * 65536) + (k == 4 ? "dB" : ""));
    Programs({{"Flat", "0"}, {"Rising", gains}});
    Open(1);
    EXPECT_EQ(panel->ProgramList().GetCount(), 2);
    EXPECT_EQ(std::string(page->programName), "Rising");
    page->Width(5).SetPos(7 * 65536, 1);
    page->Gain(1).SetPos(-65536, 1);
    ASSERT_EQ(page->modified, 1);
    ASSERT_EQ(panel->ApplyProgram(1, 1), 1);
    EXPECT_EQ(page->modified, 0);
    EXPECT_EQ(page->Gain(0).GetPos(), 65536);
    EXPECT_EQ(page->Gain(1).GetPos(), -65536);
    EXPECT_EQ(page->Gain(3).GetPos(), 4 * 65536);
    EXPECT_EQ(page->Gain(14).GetPos(), 786432);
    EXPECT_EQ(page->Width(5).GetPos(), 7 * 65536);
    EXPECT_EQ(Engine(4 + 14), 786432);
    // Picked from the list by name, ignoring case.
    panel->ProgramList().SetCurSel(0);
    panel->SendMessage(WM_COMMAND, MAKEWPARAM(kPanelProgramList, CBN_SELCHANGE),
                       reinterpret_cast<LPARAM>(panel->ProgramList().m_hWnd));
    EXPECT_EQ(std::string(page->programName), "Flat");
    EXPECT_EQ(page->programIndex, 0);

    Programs({});
    EXPECT_EQ(panel->ApplyProgram(0, 1), 0);
    EXPECT_EQ(std::string(page->programName), "No Program");
}

TEST_F(EffectPanelTest, TheClipLedFollowsTheEnginesClipFlag)
{
    Open();
    page->SetPowerSwitch(1, 1);
    CLibraryFilter* slot = nullptr;
    int kind = 0, access = 0;
    ASSERT_EQ(controller->LocateFilter(-1, 0, 6, &slot, &kind, &access), 0);
    ASSERT_EQ(kind, kGraphEqEngineKind);
    slot->Prepare(CQVTWAVEFORMATEX(2, 44100, 16, 0));
    auto run = [&](float level) {
        std::vector<float> left(512, level), right(512, -level);
        float* io[2] = {left.data(), right.data()};
        int produced = 0;
        slot->Process(1.0f, io, 512, io, &produced);
    };
    run(0.1f);
    panel->UpdateClipLed();
    EXPECT_EQ(page->clipLedState, 0);
    run(4.0f);
    panel->UpdateClipLed();
    EXPECT_EQ(page->clipLedState, 1);
    // Reading the flag cleared it: once the filters have rung out, the next
    // tick puts the LED out.
    for (int i = 0; i < 8; ++i)
        run(0.0f);
    panel->UpdateClipLed();
    run(0.0f);
    panel->UpdateClipLed();
    EXPECT_EQ(page->clipLedState, 0);
    fs::create_directories(QA_TEST_OUTPUT_DIR);
    EXPECT_TRUE(winui::SaveImageAsPng(winui::RenderWindow(panel->m_hWnd), std::string(QA_TEST_OUTPUT_DIR) +
                                                                              "/graph_eq_page.png"));
}

} // namespace
