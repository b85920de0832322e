// Insert Silence and Change Audio Format worked by their controls.
#include "BoxRecordingTest.h"
#include "ScriptedDialog.h"
#include "dialogs/ChangeFormatDialog.h"
#include "dialogs/InsertSilenceDialog.h"
#include "resource_editing_dialogs.h"

#include <vector>

namespace {

class SmallDialogTest : public BoxRecordingTest {};

bool Enabled(CDialog& d, int id)
{
    return d.GetDlgItem(id)->IsWindowEnabled() != FALSE;
}

TEST_F(SmallDialogTest, InsertSilenceTurnsTheDurationIntoFramesAndOffersWhatTheDocumentHas)
{
    SilenceRequest request;
    CQVTWaveInsertEndBlunkDialog stereo(nullptr, &request, 44100, 2, false, true);
    EXPECT_EQ(RunScripted(stereo,
                          [&](CDialog& d) {
                              EXPECT_FALSE(Enabled(d, IDC_SILENCE_AT_DIVISIONS)) << "no division marker";
                              EXPECT_TRUE(Enabled(d, IDC_SILENCE_AT_MARKERS));
                              EXPECT_TRUE(Enabled(d, IDC_SILENCE_LEFT));
                              // Only at the cursor may one channel take the silence.
                              d.CheckRadioButton(IDC_SILENCE_AT_CURSOR, IDC_SILENCE_AT_MARKERS, IDC_SILENCE_AT_END);
                              d.SendMessage(WM_COMMAND, MAKEWPARAM(IDC_SILENCE_AT_END, BN_CLICKED), 0);
                              EXPECT_FALSE(Enabled(d, IDC_SILENCE_LEFT));
                              d.CheckRadioButton(IDC_SILENCE_AT_CURSOR, IDC_SILENCE_AT_MARKERS, IDC_SILENCE_AT_CURSOR);
                              d.SendMessage(WM_COMMAND, MAKEWPARAM(IDC_SILENCE_AT_CURSOR, BN_CLICKED), 0);
                              EXPECT_TRUE(Enabled(d, IDC_SILENCE_LEFT));
                              d.CheckRadioButton(IDC_SILENCE_BOTH, IDC_SILENCE_RIGHT, IDC_SILENCE_RIGHT);
                              d.SetDlgItemText(IDC_SILENCE_MIN, "1");
                              d.SetDlgItemText(IDC_SILENCE_SEC, "2");
                              d.SetDlgItemText(IDC_SILENCE_MS, "500");
                              EXPECT_TRUE(PressOk(d));
                          }),
              IDOK);
    EXPECT_EQ(request.frames, static_cast<std::int64_t>(62.5 * 44100));
    EXPECT_EQ(request.place, 0);
    EXPECT_EQ(request.channel, 1);

    // A mono document: no channel choice; the last duration comes back; 75 seconds become 59.
    SilenceRequest mono;
    CQVTWaveInsertEndBlunkDialog second(nullptr, &mono, 48000, 1, true, true);
    EXPECT_EQ(RunScripted(second,
                          [&](CDialog& d) {
                              EXPECT_FALSE(Enabled(d, IDC_SILENCE_BOTH));
                              EXPECT_TRUE(Enabled(d, IDC_SILENCE_AT_DIVISIONS));
                              EXPECT_EQ(DialogText(d, IDC_SILENCE_MIN), "1");
                              EXPECT_EQ(DialogText(d, IDC_SILENCE_MS), "500");
                              d.SetDlgItemText(IDC_SILENCE_SEC, "75");
                              EXPECT_EQ(DialogText(d, IDC_SILENCE_SEC), "59");
                              d.SetDlgItemText(IDC_SILENCE_MIN, "0");
                              d.SetDlgItemText(IDC_SILENCE_MS, "0");
                              d.CheckRadioButton(IDC_SILENCE_AT_CURSOR, IDC_SILENCE_AT_MARKERS,
                                                 IDC_SILENCE_AT_DIVISIONS);
                              EXPECT_TRUE(PressOk(d));
                          }),
              IDOK);
    EXPECT_EQ(mono.frames, 59 * 48000);
    EXPECT_EQ(mono.place, 2);
    EXPECT_EQ(mono.channel, 2);
    EXPECT_TRUE(boxes.empty());
}

TEST_F(SmallDialogTest, ChangeFormatShowsTheDocumentsFormatAndReturnsTheChosenOne)
{
    EXPECT_EQ(SampleRateAt(SampleRateListPosition(50000)), 44100u) << "an unlisted rate shows 44100";
    EXPECT_EQ(SampleRateAt(SampleRateListPosition(768000)), 768000u);
    CQVTWaveChangeFormattDialog dialog(nullptr);
    dialog.bitsPerSample = 16;
    dialog.channels = 1;
    dialog.sampleRate = 22050;
    EXPECT_EQ(RunScripted(dialog,
                          [](CDialog& d) {
                              EXPECT_TRUE(d.IsDlgButtonChecked(IDC_FORMAT_16BIT));
                              EXPECT_TRUE(d.IsDlgButtonChecked(IDC_FORMAT_MONO));
                              EXPECT_TRUE(Enabled(d, IDC_FORMAT_24BIT));
                              EXPECT_EQ(d.SendDlgItemMessage(IDC_FORMAT_RATE, CB_GETCURSEL), 4);
                              d.CheckRadioButton(IDC_FORMAT_8BIT, IDC_FORMAT_32BIT, IDC_FORMAT_24BIT);
                              d.CheckRadioButton(IDC_FORMAT_MONO, IDC_FORMAT_STEREO, IDC_FORMAT_STEREO);
                              d.SendDlgItemMessage(IDC_FORMAT_RATE, CB_SETCURSEL, 8);
                              EXPECT_TRUE(PressOk(d));
                          }),
              IDOK);
    EXPECT_EQ(dialog.bitsPerSample, 24);
    EXPECT_EQ(dialog.channels, 2);
    EXPECT_EQ(dialog.sampleRate, 48000u);
}

} // namespace
