// Every processing dialog in English and Japanese: each text fits its
// control, and a picture of each goes to the test's output folder.
#include "ScriptedDialog.h"
#include "dialogs/AcidPropertyDialog.h"
#include "dialogs/ChangeFormatDialog.h"
#include "dialogs/FadeDialog.h"
#include "dialogs/GainDialogs.h"
#include "dialogs/InsertSilenceDialog.h"
#include "dialogs/MergePasteDialog.h"
#include "dialogs/NewFileDialogs.h"
#include "dialogs/SearchBlankDialog.h"
#include "dialogs/ScrubSettingsDialog.h"
#include "dialogs/SetRangeDialog.h"
#include "document/EditClipboard.h"
#include "document/WaveDocument.h"
#include "resource_editing_dialogs.h"
#include "shellui/TimerRecWait.h"

#include <filesystem>
#include <memory>

namespace {

struct Language {
    const char* name;
    LANGID id;
};

class DialogLayoutTest : public ::testing::TestWithParam<Language> {
protected:
    void SetUp() override
    {
        previous_ = GetUserDefaultUILanguage();
        SetThreadUILanguage(GetParam().id);
    }
    void TearDown() override { SetThreadUILanguage(previous_); }

    template <class Dialog>
    void Check(Dialog& dialog, const std::string& name)
    {
        RunScripted(dialog, [&](CDialog& d) {
            ExpectTextsFit(d, name);
            std::filesystem::create_directories(QA_TEST_OUTPUT_DIR);
            EXPECT_TRUE(winui::SaveImageAsPng(winui::RenderWindow(d.m_hWnd), std::string(QA_TEST_OUTPUT_DIR) + "/" +
                                                                                 name + "_" + GetParam().name +
                                                                                 ".png"));
        });
    }

private:
    LANGID previous_ = 0;
};

TEST_P(DialogLayoutTest, EveryTextFits)
{
    double gain = 0, target = 0, curve = 0;
    CQVTChangeGainDialog gainDialog(&gain, PeakScanRange{}, nullptr);
    Check(gainDialog, "change_gain");
    CQVTNormalizeDialog normalize(nullptr, &target);
    Check(normalize, "normalize");
    CQVTFadeInOutDialog fadeIn(nullptr, &curve, FADE_IN, false);
    Check(fadeIn, "fade_in");
    CQVTFadeInOutDialog fadeOut(nullptr, &curve, FADE_OUT, false);
    Check(fadeOut, "fade_out");
    SilenceRequest request;
    CQVTWaveInsertEndBlunkDialog silence(nullptr, &request, 44100, 2, true, true);
    Check(silence, "insert_silence");
    CQVTWaveChangeFormattDialog format(nullptr);
    Check(format, "change_format");
    WaveDocument document(nullptr, 44100, 44100, 16, 2);
    MarkInfoAry markers;
    std::int64_t start = 0, end = 100;
    CQVTWaveSetRangeDialog range(nullptr, &start, &end, markers, 0, &document, true, 0);
    Check(range, "select_range");
    EditClipboard clip;
    int left = 0, right = 0;
    CQVTMergePasteDialog merge(nullptr, &left, &right, 0, &document, clip, 3);
    Check(merge, "merge");
    int scrub = 2000;
    CQVTScrabPlaySettingDialog scrubDialog(nullptr, &scrub);
    Check(scrubDialog, "scrub_settings");
    NewFileFormat newFile;
    CQVTWaveNewWaveCheckDialog newCheck(nullptr, &newFile);
    Check(newCheck, "create_new_audio");
    CQVTWaveNewWaveDialog newFormat(nullptr, &newFile);
    Check(newFormat, "format_settings");
    CQVTSearchBlankDlg searchBlank(nullptr);
    Check(searchBlank, "detecting_silence");
    CTimerRecWait timerWait(nullptr);
    timerWait.startTime = 4102444800; // far ahead: the wait stays up
    Check(timerWait, "timer_recording_wait");
    CQVTACIDPropertyDialog acid(nullptr);
    acid.type = 3;
    Check(acid, "acid_property");
}

INSTANTIATE_TEST_SUITE_P(Languages, DialogLayoutTest,
                         ::testing::Values(Language{"English", MAKELANGID(LANG_ENGLISH, SUBLANG_ENGLISH_US)},
                                           Language{"Japanese", MAKELANGID(LANG_JAPANESE, SUBLANG_DEFAULT)}),
                         [](const ::testing::TestParamInfo<Language>& info) { return std::string(info.param.name); });

} // namespace
