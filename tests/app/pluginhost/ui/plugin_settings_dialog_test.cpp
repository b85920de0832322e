// The plug-in settings dialog: a row with its check box for every shown
// entry, sorting by a column, what OK changes and writes, the refresh after
// an output rate change, and the information dialog of an entry or instance.
#include "HostFixture.h"
#include "ScriptedDialog.h"

#include "pluginhost/PluginInstance.h"
#include "pluginhost/PluginListFiles.h"
#include "pluginhostui/PluginSettingsDialog.h"
#include "resource_pluginhost_ui.h"

#include "winui/WinMessages.h"
#include "winui/WinUserConst.h"

#include <filesystem>
#include <fstream>
#include <iterator>
#include <map>

namespace {

class Settings : public ScanSettings {
public:
    std::string ReadText(const std::string&, const std::string& fallback) override { return fallback; }
    int ReadInt(const std::string& key, int fallback) override
    {
        const auto it = ints.find(key);
        return it == ints.end() ? fallback : it->second;
    }
    void WriteInt(const std::string& key, int value) override { ints[key] = value; }
    std::map<std::string, int> ints;
};

class PluginSettingsTest : public HostTest {
protected:
    void SetUp() override
    {
        HostTest::SetUp();
        settings.ints["VSTInfoRate2"] = 44100;
        Entry("Gain", kGainModule, 0, 1).latency = 0;
        Entry("Synth", kInstrumentModule, 1, 0).vendor = "Maker B";
        PluginListEntry& vst3 = Entry("Three", "/x/three.vst3", 0, 1);
        vst3.isVst3 = 1;
        vst3.subCategories = "Fx|Delay";
        vst3.latency = 64;
        vst3.bridged32 = 1;
        Entry("Hidden", "/x/hidden.so", 0, 1).hidden = 1;
        Entry("Odd", "/x/odd.so", 7, 1).shellName = "Odd Shell";
    }
    PluginListEntry& Entry(const std::string& name, const std::string& path, int kind, int active)
    {
        PluginListEntry& e = AddEntry(name, path);
        e.kind = kind;
        e.active = active;
        e.seen = 1;
        e.vstVersion = "2400";
        e.group = "Group " + name;
        return e;
    }
    PluginSettingsServices Services()
    {
        PluginSettingsServices s;
        s.host = host.get();
        s.settings = &settings;
        s.listPath = dir.path() + "/VSTList.dat";
        s.monitoring = [this](bool resume) { monitoring.push_back(resume); };
        s.listChanged = [this] { ++listChanges; };
        s.effectsMenuChanged = [this] { ++menuRebuilds; };
        return s;
    }
    std::vector<PluginListEntry> Written()
    {
        std::ifstream in(dir.path() + "/VSTList.dat", std::ios::binary);
        const std::vector<uint8_t> bytes((std::istreambuf_iterator<char>(in)), std::istreambuf_iterator<char>());
        std::vector<PluginListEntry> entries;
        int32_t stale = 0;
        ParsePluginList(bytes.data(), bytes.size(), &entries, &stale);
        return entries;
    }
    static std::vector<std::string> Column(CListCtrl& list, int column)
    {
        std::vector<std::string> texts;
        for (int r = 0; r < list.GetItemCount(); ++r)
            texts.push_back(list.GetItemText(r, column));
        return texts;
    }
    // A click on the column's title, as the user makes it.
    static void ClickHeader(CListCtrl& list, int column)
    {
        int x = 0;
        for (int c = 0; c < column; ++c)
            x += list.GetColumnWidth(c);
        const POINT p{x + list.GetColumnWidth(column) / 2, list.GetHeaderHeight() / 2};
        winui::SimulateMouseInput(list.m_hWnd, WM_LBUTTONDOWN, MK_LBUTTON, p);
        winui::SimulateMouseInput(list.m_hWnd, WM_LBUTTONUP, 0, p);
    }
    static void ClickCheckBox(CListCtrl& list, int row)
    {
        CRect r;
        list.GetItemRect(row, &r, LVIR_BOUNDS);
        const POINT p{r.left + 8, r.top + r.Height() / 2};
        winui::SimulateMouseInput(list.m_hWnd, WM_LBUTTONDOWN, MK_LBUTTON, p);
        winui::SimulateMouseInput(list.m_hWnd, WM_LBUTTONUP, 0, p);
    }

    Settings settings;
    std::vector<bool> monitoring;
    int listChanges = 0;
    int menuRebuilds = 0;
};

TEST_F(PluginSettingsTest, EveryShownEntryHasARowWithItsTextsAndCheckBox)
{
    CQVTVSTSettingDialog dialog(nullptr, Services());
    RunScripted(dialog, [&](CDialog& d) {
        CListCtrl& list = dialog.List();
        ASSERT_EQ(list.GetItemCount(), 4);
        const std::vector<std::vector<std::string>> rows = {
            {"1", "Gain", "FX", kGainModule, "2400", "0", "", "64"},
            {"2", "Synth", "INST", kInstrumentModule, "2400", "No Info", "Maker B", "64"},
            {"3", "Three", "Fx|Delay", "/x/three.vst3", "2400", "64", "", "32"},
            {"4", "Odd Shell", "Unknown", "/x/odd.so", "2400", "No Info", "", "64"},
        };
        const DWORD_PTR entries[] = {0, 1, 2, 4};
        const BOOL checks[] = {TRUE, FALSE, TRUE, TRUE};
        for (int r = 0; r < 4; ++r) {
            for (int c = 0; c < kPluginListColumns; ++c)
                EXPECT_EQ(list.GetItemText(r, c), rows[r][c]) << r << "," << c;
            EXPECT_EQ(list.GetItemData(r), entries[r]);
            EXPECT_EQ(list.GetCheck(r), checks[r]) << r;
        }
        EXPECT_EQ(list.GetExtendedStyle() & LVS_EX_CHECKBOXES, static_cast<DWORD>(LVS_EX_CHECKBOXES));
        EXPECT_TRUE(d.IsDlgButtonChecked(IDC_VST_USE_CATEGORY));
        EXPECT_FALSE(d.GetDlgItem(IDC_VST_PROPERTY)->IsWindowEnabled());
        list.SetItemState(1, LVIS_SELECTED, LVIS_SELECTED);
        EXPECT_TRUE(d.GetDlgItem(IDC_VST_PROPERTY)->IsWindowEnabled());
        ExpectTextsFit(d, "settings");
    });
    EXPECT_TRUE(boxes.empty());  // same rate: nothing measured again
    EXPECT_EQ(monitoring, (std::vector<bool>{false, true}));
    EXPECT_FALSE(std::filesystem::exists(dir.path() + "/VSTList.dat"));
}

TEST_F(PluginSettingsTest, AHeaderClickSortsAndASecondClickReversesAndNumbersDown)
{
    CQVTVSTSettingDialog dialog(nullptr, Services());
    RunScripted(dialog, [&](CDialog&) {
        CListCtrl& list = dialog.List();
        list.SetCheck(1, TRUE);  // a check follows its row through the sort
        ClickHeader(list, 5);
        EXPECT_EQ(Column(list, 1), (std::vector<std::string>{"Gain", "Synth", "Odd Shell", "Three"}));
        EXPECT_EQ(Column(list, 0), (std::vector<std::string>{"1", "2", "3", "4"}));
        ClickHeader(list, 5);
        EXPECT_EQ(Column(list, 1), (std::vector<std::string>{"Three", "Gain", "Synth", "Odd Shell"}));
        EXPECT_EQ(Column(list, 0), (std::vector<std::string>{"4", "3", "2", "1"}));
        EXPECT_TRUE(list.GetCheck(2));
        ClickHeader(list, 1);  // another column: ascending again, text without case
        EXPECT_EQ(Column(list, 1), (std::vector<std::string>{"Gain", "Odd Shell", "Synth", "Three"}));
    });
}

TEST_F(PluginSettingsTest, OkStoresChangedChecksWritesTheListAndSetsTheGrouping)
{
    CQVTVSTSettingDialog dialog(nullptr, Services());
    const INT_PTR result = RunScripted(dialog, [&](CDialog& d) {
        CListCtrl& list = dialog.List();
        ClickCheckBox(list, 0);  // Gain off
        ClickCheckBox(list, 1);  // Synth on: loaded once and measured
        EXPECT_FALSE(list.GetCheck(0));
        EXPECT_TRUE(list.GetCheck(1));
        d.CheckRadioButton(IDC_VST_USE_CATEGORY, IDC_VST_USE_VENDOR, IDC_VST_USE_VENDOR);
        EXPECT_TRUE(PressOk(d));
    });
    EXPECT_EQ(result, IDOK);
    EXPECT_EQ(host->PluginList()[0].active, 0);
    EXPECT_EQ(host->PluginList()[1].active, 1);
    EXPECT_EQ(host->PluginList()[1].latency, 0);  // measured: no longer unknown
    const std::vector<PluginListEntry> written = Written();
    ASSERT_EQ(written.size(), 5u);
    EXPECT_EQ(written[0].active, 0);
    EXPECT_EQ(written[1].active, 1);
    EXPECT_EQ(listChanges, 1);
    EXPECT_EQ(menuRebuilds, 1);
    EXPECT_EQ(host->groupingMode, 1);
    EXPECT_EQ(settings.ints["VSTMeneType"], 1);
}

TEST_F(PluginSettingsTest, ARowUntickedAndTickedAgainChangesNothing)
{
    CQVTVSTSettingDialog dialog(nullptr, Services());
    RunScripted(dialog, [&](CDialog& d) {
        ClickCheckBox(dialog.List(), 0);
        ClickCheckBox(dialog.List(), 0);
        EXPECT_TRUE(PressOk(d));
    });
    EXPECT_FALSE(std::filesystem::exists(dir.path() + "/VSTList.dat"));
    EXPECT_EQ(listChanges, 0);
    EXPECT_EQ(menuRebuilds, 1);
    EXPECT_EQ(host->PluginList()[0].active, 1);
}

TEST_F(PluginSettingsTest, AnotherOutputRateWarnsMeasuresAgainAndWritesTheList)
{
    settings.ints["VSTInfoRate2"] = 48000;
    host->PluginList()[0].latency = 99;  // stale: the gain has none
    CQVTVSTSettingDialog dialog(nullptr, Services());
    RunScripted(dialog, [&](CDialog&) {});  // cancelled
    ASSERT_EQ(boxes.size(), 1u);
    EXPECT_EQ(boxes[0], "Quor len! need's to update VST plugin information.");
    EXPECT_EQ(settings.ints["VSTInfoRate2"], 44100);
    EXPECT_EQ(host->PluginList()[0].latency, 0);
    EXPECT_EQ(host->PluginList()[1].latency, -1);  // inactive: left alone
    EXPECT_EQ(Written().size(), 5u);  // written at opening, kept by Cancel
    EXPECT_EQ(menuRebuilds, 0);
}

TEST_F(PluginSettingsTest, PropertyShowsTheFirstSelectedEntry)
{
    CQVTVSTSettingDialog dialog(nullptr, Services());
    std::map<int, std::string> shown;
    RunScripted(dialog, [&](CDialog& d) {
        dialog.List().SetItemState(2, LVIS_SELECTED, LVIS_SELECTED);
        ScriptNextDialog([&](CDialog& info) {
            for (int id = IDC_VST_INFO_NAME; id <= IDC_VST_INFO_BIT; ++id)
                shown[id] = DialogText(info, id);
            ExpectTextsFit(info, "info");
        });
        d.SendMessage(WM_COMMAND, MAKEWPARAM(IDC_VST_PROPERTY, BN_CLICKED),
                      reinterpret_cast<LPARAM>(d.GetDlgItem(IDC_VST_PROPERTY)->m_hWnd));
    });
    EXPECT_EQ(shown[IDC_VST_INFO_NAME], "Three");
    EXPECT_EQ(shown[IDC_VST_INFO_PATH], "/x/three.vst3");
    EXPECT_EQ(shown[IDC_VST_INFO_CATEGORY], "Fx|Delay");
    EXPECT_EQ(shown[IDC_VST_INFO_MENU], "Group Three");
    EXPECT_EQ(shown[IDC_VST_INFO_VERSION], "2400");
    EXPECT_EQ(shown[IDC_VST_INFO_LATENCY], "64");
    EXPECT_EQ(shown[IDC_VST_INFO_BIT], "32");
}

TEST_F(PluginSettingsTest, TheInformationOfALoadedInstanceIsItsOwn)
{
    PluginInstance* gain = LoadRack(0, "Gain", kGainModule);
    ASSERT_NE(gain, nullptr);
    CQVTVSTInfoDlg info(nullptr, gain, nullptr);
    RunScripted(info, [&](CDialog& d) {
        EXPECT_EQ(DialogText(d, IDC_VST_INFO_NAME), "Gain");
        EXPECT_EQ(DialogText(d, IDC_VST_INFO_PATH), kGainModule);
        EXPECT_EQ(DialogText(d, IDC_VST_INFO_CATEGORY), "FX");
        EXPECT_EQ(DialogText(d, IDC_VST_INFO_MENU), "Group Gain");
        EXPECT_EQ(DialogText(d, IDC_VST_INFO_VERSION), std::to_string(gain->vstVersion()));
        EXPECT_EQ(DialogText(d, IDC_VST_INFO_LATENCY), "0");
        EXPECT_EQ(DialogText(d, IDC_VST_INFO_BIT), "64");
    });
}

TEST(PluginRows, NumbersAndLatenciesCompareAsIntegersAndTheRestAsTextWithoutCase)
{
    struct Case {
        const char* a;
        const char* b;
        int column;
        int order;
    } cases[] = {
        {"10", "9", 0, 1},  {"No Info", "0", 5, 0}, {"No Info", "1", 5, -1},
        {"abc", "ABD", 1, -1}, {"Vendor", "vendor", 6, 0}, {"10", "9", 4, -1},
    };
    for (const Case& c : cases) {
        PluginRowTexts a, b;
        a[static_cast<std::size_t>(c.column)] = c.a;
        b[static_cast<std::size_t>(c.column)] = c.b;
        EXPECT_EQ(ComparePluginRows(a, b, c.column), c.order) << c.a << " " << c.b;
    }
}

} // namespace
