// The facade and its controller: settings, drives, tray, CD-Text, messages.
#include "EmulatedDrive.h"
#include "MessageTable.h"
#include "TempDir.h"
#include "WaveFiles.h"
#include "vxcdr/VxCDR.h"

#include "win32/profile.h"

#include <gtest/gtest.h>

#include <filesystem>
#include <fstream>
#include <sstream>

namespace {

using cdtest::EmulatedDrives;

std::string FileText(const std::string& path) {
    std::ifstream in(path);
    std::stringstream text;
    text << in.rdbuf();
    return text.str();
}

TEST(Facade, WithoutAControllerGettersGiveTheirMissingValues) {
    CVxCDR cdr;
    EXPECT_EQ(cdr.GetGeneralSetting_DriveNo(), -1);
    EXPECT_EQ(cdr.GetWriteSetting_Speed(), -1);
    EXPECT_EQ(cdr.GetReadSetting_Speed(), -1);
    EXPECT_EQ(cdr.GetWriteSetting_BurnProof(), 0);
    EXPECT_EQ(cdr.GetCdrDriveCount(), 0);
    EXPECT_EQ(cdr.GetCurrentCdrDrive(), -1);
    EXPECT_EQ(cdr.GetCDWriterErrorMessage(), nullptr);
    EXPECT_EQ(cdr.StartBurn(nullptr), 0);
    EXPECT_EQ(cdr.SelectReadTrack(0, 1), 0);
    cdr.SetWriteSetting_Speed(8); // no effect, no crash
    EXPECT_EQ(cdr.TrackList().AddItem("a.wav", 0), 0);
}

TEST(Facade, DefaultsWithoutAPathAndNothingWrittenBack) {
    EmulatedDrives drives;
    TempDir dir;
    {
        CVxCDR cdr;
        ASSERT_EQ(cdr.Initialize(), 1);
        EXPECT_EQ(cdr.GetWriteSetting_Speed(), 255);
        EXPECT_EQ(cdr.GetReadSetting_Speed(), 255);
        EXPECT_EQ(cdr.GetWriteSetting_BurnProof(), 1);
        EXPECT_EQ(cdr.GetWriteSetting_EjectTrayAfterBurn(), 1);
        EXPECT_EQ(cdr.GetWriteSetting_SimulationMode(), 0);
        EXPECT_EQ(cdr.GetGeneralSetting_DriveNo(), 0);
        cdr.SetWriteSetting_Speed(4);
    }
    EXPECT_TRUE(std::filesystem::is_empty(dir.path()));
}

TEST(Facade, SettingsAreReadFromTheSectionAndSixAreWrittenBack) {
    EmulatedDrives drives;
    TempDir dir;
    const std::string ini = dir.path() + "/main.ini";
    std::ofstream(ini) << "[Other]\nWriteSpeed=3\n[CDRSettings]\nWriteSpeed=16\nReadSpeed=8\nDefaultBURNProof=0\n"
                          "WriteBufferSize=20\nEjectTrayAfterBurn=0\nBurnCD_EngineMode=1\n";
    {
        CVxCDR cdr(ini.c_str());
        ASSERT_EQ(cdr.Initialize(), 1);
        EXPECT_EQ(cdr.GetWriteSetting_Speed(), 16);
        EXPECT_EQ(cdr.GetReadSetting_Speed(), 8);
        EXPECT_EQ(cdr.GetWriteSetting_BurnProof(), 0);
        EXPECT_EQ(cdr.GetWriteSetting_EjectTrayAfterBurn(), 0);
        cdr.SetWriteSetting_Speed(48);
        cdr.SetGeneralSetting_DriveNo(2);
        cdr.SetWriteSetting_SimulationMode(1);
    }
    EXPECT_EQ(GetPrivateProfileIntA("CDRSettings", "WriteSpeed", 0, ini.c_str()), 48u);
    EXPECT_EQ(GetPrivateProfileIntA("CDRSettings", "DefaultDriveNo", 0, ini.c_str()), 2u);
    EXPECT_EQ(GetPrivateProfileIntA("CDRSettings", "WriteSimulationMode", 0, ini.c_str()), 1u);
    EXPECT_EQ(GetPrivateProfileIntA("CDRSettings", "ReadSpeed", 0, ini.c_str()), 8u);
    EXPECT_EQ(GetPrivateProfileIntA("Other", "WriteSpeed", 0, ini.c_str()), 3u);
    EXPECT_EQ(GetPrivateProfileIntA("CDRSettings", "BurnCD_EngineMode", 0, ini.c_str()), 1u); // the program's key
    const std::string text = FileText(ini);
    EXPECT_EQ(text.find("WriteCommandMode"), std::string::npos);
    EXPECT_NE(text.find("WriteBufferSize=20"), std::string::npos); // read, never written

    // A reload takes the settings again.
    std::ofstream(dir.path() + "/second.ini") << "[CDRSettings]\nWriteSpeed=24\n";
    CVxCDR cdr(ini.c_str());
    ASSERT_EQ(cdr.Initialize(), 1);
    cdr.SetPrivateProfile_FilePath((dir.path() + "/second.ini").c_str(), 1);
    EXPECT_EQ(cdr.GetWriteSetting_Speed(), 24);
}

TEST(Facade, DrivesAreNamedByInquiryAndSelectedWithinTheList) {
    scsiemu::RecorderOptions second;
    second.vendor = "VENDOR2";
    second.product = "WRITER";
    second.revision = "2.10";
    EmulatedDrives drives({std::make_shared<scsiemu::EmulatedRecorder>(),
                           std::make_shared<scsiemu::EmulatedRecorder>(second)});
    CVxCDR cdr;
    ASSERT_EQ(cdr.Initialize(), 1);
    EXPECT_EQ(cdr.GetCdrDriveCount(), 2);
    char name[128];
    ASSERT_EQ(cdr.GetCdrDriveName(1, name, sizeof name), 1);
    EXPECT_STREQ(name, "(/dev/emu1) VENDOR2 WRITER 2.10");
    EXPECT_EQ(cdr.GetCurrentCdrDrive(), 0); // the selection came back
    ASSERT_EQ(cdr.GetCdrDriveName(-1, name, sizeof name), 1);
    EXPECT_STREQ(name, "(/dev/emu0) EMULATED MMC RECORDER 1.00");
    EXPECT_EQ(cdr.GetCdrDriveName(2, name, sizeof name), 0);
    cdr.SetCdrDrive(9);
    EXPECT_EQ(cdr.GetCurrentCdrDrive(), 1);
}

TEST(Facade, TheTrayToggleFollowsTheRememberedState) {
    EmulatedDrives drives;
    CVxCDR cdr;
    ASSERT_EQ(cdr.Initialize(), 1);
    cdr.SetCurrentTrayState(0);
    EXPECT_EQ(cdr.EjectTray_Toggle(), 1);
    EXPECT_TRUE(drives.Drive().TrayOpen());
    EXPECT_EQ(cdr.EjectTray_Toggle(), 1);
    EXPECT_FALSE(drives.Drive().TrayOpen());
    EXPECT_STREQ(cdr.GetCDWriterErrorMessage(), "Failed to open or close the CD tray.");
    cdr.SetCurrentTrayState(1);
    EXPECT_EQ(cdr.EjectTray_Toggle(), 1);
    EXPECT_FALSE(drives.Drive().TrayOpen()); // it was open: the toggle loads
}

TEST(Facade, DiscReadinessAndCdTextSizes) {
    EmulatedDrives drives;
    CVxCDR cdr;
    ASSERT_EQ(cdr.Initialize(), 1);
    EXPECT_EQ(cdr.IsDiscReady(), 1);
    std::vector<std::uint8_t> packs(5 * 18, 0x42);
    drives.Drive().LoadAudioDisc({std::vector<std::uint8_t>(2352 * 10)}, packs);
    EXPECT_EQ(cdr.IsDiscReady(), 0);
    EXPECT_STREQ(cdr.GetCDWriterErrorMessage(), "No blunk disk is inserted.");
    EXPECT_EQ(cdr.GetCDText(nullptr, 0), 90);
    unsigned char small[50];
    EXPECT_EQ(cdr.GetCDText(small, sizeof small), 90);
    std::vector<unsigned char> buffer(5000, 0);
    EXPECT_EQ(cdr.GetCDText(buffer.data(), 5000), 90);
    EXPECT_TRUE(std::equal(packs.begin(), packs.end(), buffer.begin()));
    drives.Drive().RemoveDisc();
    EXPECT_EQ(cdr.IsDiscReady(), 0);
    EXPECT_STREQ(cdr.GetCDWriterErrorMessage(), "No disk in the drive.");
    EXPECT_EQ(cdr.GetCDText(buffer.data(), 5000), 0);
}

TEST(Messages, TheTableHoldsBothLanguages) {
    struct Case {
        int id;
        const char* english;
        const char* japanese;
    } cases[] = {
        {20217, "Cue-Sheet Error : %s", "Cue-Sheetエラー : %s"},
        {20233, "Error!. It was canceled the process. ", "エラー発生により処理を中止しました。"},
        {20272, "コマンドを検知しました：RAW+96", "コマンドを検知しました：RAW+96"},
        {20318, "Redaing track %d...%s", "トラック%dを読み込み中...%s"},
        {20352, "CD burning", "ＣＤ書き込み"},
    };
    for (const Case& c : cases) {
        vxcdr::LoadMessageTable(false);
        EXPECT_STREQ(vxcdr::MessageText(c.id), c.english);
        vxcdr::LoadMessageTable(true);
        EXPECT_STREQ(vxcdr::MessageText(c.id), c.japanese);
    }
    EXPECT_STREQ(vxcdr::MessageText(20001), "");
    EXPECT_STREQ(vxcdr::MessageText(30000), "");
    EXPECT_EQ(vxcdr::FormatMessage(20249, 2048), "ドライブのバッファサイズ:2048KB");
    vxcdr::LoadMessageTable(false);
}

TEST(Messages, AJapaneseBurnReportsInJapanese) {
    EmulatedDrives drives;
    drives.Drive().RemoveDisc();
    TempDir dir;
    const std::string wav = dir.path() + "/a.wav";
    cdtest::WriteFile(wav, cdtest::WaveBytes(cdtest::TrackSamples(0, 2352)));
    vxcdr::LoadMessageTable(true);
    CVxCDR cdr;
    ASSERT_EQ(cdr.Initialize(), 1);
    cdr.TrackList().AddItem(wav.c_str(), 2000);
    EXPECT_EQ(cdr.StartBurn(nullptr), 0);
    EXPECT_STREQ(cdr.GetLastErrorLog(), "エラー発生により処理を中止しました。");
    EXPECT_STREQ(cdr.GetCDWriterErrorMessage(), "ドライブにディスクが入っていません。");
    vxcdr::LoadMessageTable(false);
}

} // namespace
