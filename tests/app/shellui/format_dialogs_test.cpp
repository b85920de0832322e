// The decode-format dialog of a DSD file and the raw-format dialog of a
// headerless file: what they open with, what OK gives back, and that the
// decode choice is kept for the next decode of the run.
#include "OptionsFixture.h"
#include "StepWindow.h"

#include "document/ImportPcmConverters.h"
#include "shellui/FormatDialogs.h"

#include "resource_format_dialogs.h"

#include <functional>
#include <initializer_list>
#include <string>
#include <vector>

namespace {

constexpr std::initializer_list<int> kDecodeBits = {IDC_DECODE_16BIT, IDC_DECODE_24BIT, IDC_DECODE_32BIT};
constexpr std::initializer_list<int> kRawButtons = {IDC_RAW_8BIT, IDC_RAW_16BIT,         IDC_RAW_24BIT,
                                                    IDC_RAW_MONO, IDC_RAW_STEREO,        IDC_RAW_LITTLE_ENDIAN,
                                                    IDC_RAW_BIG_ENDIAN};

struct Shown {
    std::vector<int> checked; // ids checked when the dialog showed
    std::vector<std::string> rates;
    std::string selectedRate;
};

Shown Read(CWnd& dialog, std::initializer_list<int> buttons, int combo)
{
    Shown shown;
    for (int id : buttons)
        if (dialog.IsDlgButtonChecked(id) == BST_CHECKED)
            shown.checked.push_back(id);
    auto* box = static_cast<CComboBox*>(dialog.GetDlgItem(combo));
    for (int i = 0; i < box->GetCount(); ++i) {
        std::string text;
        box->GetLBText(i, text);
        shown.rates.push_back(text);
    }
    if (box->GetCurSel() >= 0)
        box->GetLBText(box->GetCurSel(), shown.selectedRate);
    return shown;
}

void Choose(CWnd& dialog, int button, int combo, int rateIndex)
{
    dialog.GetDlgItem(button)->SendMessage(BM_CLICK);
    static_cast<CComboBox*>(dialog.GetDlgItem(combo))->SetCurSel(rateIndex);
}

class FormatDialogsTest : public OptionsFixture {
protected:
    void SetUp() override
    {
        OptionsFixture::SetUp();
        ASSERT_TRUE(driver.Make());
        ProcessDecodeFormat() = DecodeFormat{};
    }
    void TearDown() override
    {
        driver.DestroyWindow();
        ProcessDecodeFormat() = DecodeFormat{};
        OptionsFixture::TearDown();
    }
    // Runs script on the modal dialog open() shows, then presses result.
    template <typename Open>
    auto WithDialog(Open open, std::function<void(CWnd&)> script, UINT result)
    {
        driver.step = [script, result] {
            CWnd* dialog = CWnd::GetActiveWindow();
            ASSERT_NE(dialog, nullptr);
            script(*dialog);
            dialog->SendMessage(WM_COMMAND, result);
        };
        driver.Post();
        return open();
    }
    StepWindow driver;
};

TEST_F(FormatDialogsTest, TheDecodeChoiceIsKeptForTheNextDecodeOfTheRun)
{
    Shown first, second;
    CQVTDecordFormatDialog dialog;
    ASSERT_EQ(WithDialog([&] { return dialog.DoModal(); },
                         [&](CWnd& d) {
                             first = Read(d, kDecodeBits, IDC_DECODE_RATE);
                             Choose(d, IDC_DECODE_32BIT, IDC_DECODE_RATE, 3);
                         },
                         IDOK),
              IDOK);
    EXPECT_EQ(first.checked, std::vector<int>{IDC_DECODE_24BIT});
    EXPECT_EQ(first.selectedRate, "192000 Hz");
    ASSERT_EQ(first.rates.size(), 10u);
    EXPECT_EQ(first.rates.front(), " 44100 Hz");
    EXPECT_EQ(first.rates.back(), "768000 Hz");
    EXPECT_EQ(dialog.GetBits(), 32);
    EXPECT_EQ(dialog.GetRate(), 96000);

    CQVTDecordFormatDialog next;
    ASSERT_EQ(WithDialog([&] { return next.DoModal(); },
                         [&](CWnd& d) { second = Read(d, kDecodeBits, IDC_DECODE_RATE); },
                         IDCANCEL),
              IDCANCEL);
    EXPECT_EQ(second.checked, std::vector<int>{IDC_DECODE_32BIT});
    EXPECT_EQ(second.selectedRate, " 96000 Hz");
    EXPECT_EQ(ProcessDecodeFormat().rate, 96000) << "a cancel keeps the last choice";
}

TEST_F(FormatDialogsTest, ARateOutsideTheTableOpensAtTheFirstEntry)
{
    ProcessDecodeFormat() = {16, 50000};
    Shown shown;
    CQVTDecordFormatDialog dialog;
    WithDialog([&] { return dialog.DoModal(); },
               [&](CWnd& d) { shown = Read(d, kDecodeBits, IDC_DECODE_RATE); }, IDOK);
    EXPECT_EQ(shown.checked, std::vector<int>{IDC_DECODE_16BIT});
    EXPECT_EQ(shown.selectedRate, " 44100 Hz");
    EXPECT_EQ(dialog.GetRate(), 44100);
    EXPECT_EQ(dialog.GetBits(), 16);
}

TEST_F(FormatDialogsTest, TheRawDialogOpensAt44100Hz16BitStereoWithTheCallersByteOrderAndGivesBackTheChoice)
{
    Shown shown;
    RawFormatChoice choice;
    choice.byteOrder = 1;
    ASSERT_TRUE(WithDialog([&] { return RunAudioFormatDialog(nullptr, choice); },
                           [&](CWnd& d) {
                               shown = Read(d, kRawButtons, IDC_RAW_RATE);
                               d.GetDlgItem(IDC_RAW_24BIT)->SendMessage(BM_CLICK);
                               d.GetDlgItem(IDC_RAW_MONO)->SendMessage(BM_CLICK);
                               Choose(d, IDC_RAW_LITTLE_ENDIAN, IDC_RAW_RATE, 1);
                           },
                           IDOK));
    EXPECT_EQ(shown.checked, (std::vector<int>{IDC_RAW_16BIT, IDC_RAW_STEREO, IDC_RAW_BIG_ENDIAN}));
    EXPECT_EQ(shown.selectedRate, " 44100 Hz");
    ASSERT_EQ(shown.rates.size(), 17u);
    EXPECT_EQ(shown.rates.front(), "  4000 Hz");
    EXPECT_EQ(shown.rates.back(), "768000 Hz");
    EXPECT_EQ(choice.rateIndex, 1);
    EXPECT_EQ(RawFormatRate(choice.rateIndex), 8000);
    EXPECT_EQ(choice.bitsIndex, 2);
    EXPECT_EQ(choice.channelIndex, 0);
    EXPECT_EQ(choice.byteOrder, 0);

    RawFormatChoice untouched;
    EXPECT_FALSE(WithDialog([&] { return RunAudioFormatDialog(nullptr, untouched); },
                            [](CWnd& d) { d.GetDlgItem(IDC_RAW_8BIT)->SendMessage(BM_CLICK); }, IDCANCEL));
    EXPECT_EQ(untouched.bitsIndex, 1) << "a cancel changes nothing";
}

} // namespace
