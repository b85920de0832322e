// The ACID Property dialog: the time signatures it takes, the controls
// each type shows and the values it returns.
#include "BoxRecordingTest.h"
#include "ScriptedDialog.h"
#include "dialogs/AcidPropertyDialog.h"
#include "resource_acid_dialog.h"

namespace {

TEST(AcidBeat, TakesEveryTimeSignatureTheMeterByteHolds)
{
    struct Case {
        const char* text;
        bool taken;
        int numerator, denominator;
    } cases[] = {{"4/4", true, 4, 4},   {"6/8", true, 6, 8},    {"12/8", true, 12, 8}, {"10/8", true, 10, 8},
                 {"16/16", true, 16, 16}, {"17/8", false, 0, 0}, {"0/4", false, 0, 0},  {"4/", false, 0, 0},
                 {"/4", false, 0, 0},   {"4 /4", false, 0, 0},  {"4/4x", false, 0, 0}, {"-4/4", false, 0, 0},
                 {"4", false, 0, 0},    {"004/4", false, 0, 0}};
    for (const Case& c : cases) {
        int n = 0, d = 0;
        EXPECT_EQ(ParseAcidBeat(c.text, &n, &d), c.taken) << c.text;
        if (c.taken) {
            EXPECT_EQ(n, c.numerator) << c.text;
            EXPECT_EQ(d, c.denominator) << c.text;
        }
    }
}

class AcidDialogTest : public BoxRecordingTest {};

bool Shown(CDialog& d, int id)
{
    return d.GetDlgItem(id)->IsWindowVisible() != FALSE;
}

TEST_F(AcidDialogTest, EachTypeShowsItsControlsAndOkReturnsTheValues)
{
    CQVTACIDPropertyDialog dialog(nullptr);
    dialog.type = 2;
    dialog.rootNote = 72; // not in the list: "No transpose"
    dialog.tempo = 87.5;
    EXPECT_EQ(RunScripted(dialog,
                          [&](CDialog& d) {
                              EXPECT_EQ(DialogText(d, IDC_ACID_BEAT), "4/4");
                              EXPECT_EQ(DialogText(d, IDC_ACID_TEMPO), "87.500");
                              EXPECT_EQ(d.SendDlgItemMessage(IDC_ACID_ROOT, CB_GETCURSEL), 0);
                              EXPECT_TRUE(Shown(d, IDC_ACID_BEATS));
                              EXPECT_TRUE(Shown(d, IDC_ACID_ROOT));
                              EXPECT_FALSE(Shown(d, IDC_ACID_TEMPO));
                              EXPECT_FALSE(Shown(d, IDC_ACID_OFFSET));
                              d.SendDlgItemMessage(IDC_ACID_TYPE, CB_SETCURSEL, 0);
                              d.SendMessage(WM_COMMAND, MAKEWPARAM(IDC_ACID_TYPE, CBN_SELCHANGE),
                                            reinterpret_cast<LPARAM>(d.GetDlgItem(IDC_ACID_TYPE)->m_hWnd));
                              EXPECT_FALSE(Shown(d, IDC_ACID_ROOT)) << "a one-shot has no root";
                              EXPECT_FALSE(Shown(d, IDC_ACID_BEATS));
                              d.SendDlgItemMessage(IDC_ACID_TYPE, CB_SETCURSEL, 2);
                              d.SendMessage(WM_COMMAND, MAKEWPARAM(IDC_ACID_TYPE, CBN_SELCHANGE),
                                            reinterpret_cast<LPARAM>(d.GetDlgItem(IDC_ACID_TYPE)->m_hWnd));
                              EXPECT_TRUE(Shown(d, IDC_ACID_TEMPO));
                              EXPECT_TRUE(Shown(d, IDC_ACID_OFFSET));
                              EXPECT_FALSE(Shown(d, IDC_ACID_BEATS));
                              d.SetDlgItemText(IDC_ACID_BEAT, "4 /4");
                              EXPECT_FALSE(PressOk(d));
                              EXPECT_EQ(boxes, std::vector<std::string>{"Invaide number of beats."});
                              d.SetDlgItemText(IDC_ACID_BEAT, "10/8");
                              d.SendDlgItemMessage(IDC_ACID_ROOT, CB_SETCURSEL, 2); // C#
                              d.SetDlgItemText(IDC_ACID_TEMPO, "99.996");
                              d.SetDlgItemText(IDC_ACID_OFFSET, "22050");
                              EXPECT_TRUE(PressOk(d));
                          }),
              IDOK);
    EXPECT_EQ(dialog.type, 3);
    EXPECT_EQ(dialog.numerator, 10);
    EXPECT_EQ(dialog.denominator, 8);
    EXPECT_EQ(dialog.rootNote, 61);
    EXPECT_DOUBLE_EQ(dialog.tempo, 99.996);
    EXPECT_EQ(dialog.downBeatOffset, 22050);
}

} // namespace
