// The song open dialog: its rate buttons under the file dialog's controls,
// the caller's choice shown, and a click kept even when the open is cancelled.
#include "ScriptedDialog.h"
#include "shellui/MidiOpenDialog.h"
#include "resource_editing_dialogs.h"

#include <filesystem>

namespace {

int CheckedRate(CDialog& d)
{
    for (int id = IDC_MIDI_RATE_11K; id <= IDC_MIDI_RATE_44K; ++id)
        if (d.IsDlgButtonChecked(id))
            return id - IDC_MIDI_RATE_11K;
    return -1;
}

TEST(MidiOpenDialog, ShowsTheCallersRateAndKeepsAClickEvenWhenCancelled)
{
    int choice = 2;
    CQVTMidiOpenDialog dialog("mid", nullptr, 0, "Song File(*.mid)|*.mid||", nullptr);
    dialog.rateChoice = &choice;
    int shown = -1;
    bool below = false;
    const auto previous = winui::SetFileDialogResponder([&](const winui::FileDialogRequest& request) {
        shown = CheckedRate(dialog);
        // The rate buttons lie under the file dialog's own controls, inside it.
        CRect name, rate, client;
        ::GetWindowRect(::GetDlgItem(request.dialog, IDC_FILEDLG_NAME), &name);
        dialog.GetDlgItem(IDC_MIDI_RATE_22K)->GetWindowRect(&rate);
        ::GetClientRect(request.dialog, &client);
        ::ClientToScreen(request.dialog, reinterpret_cast<POINT*>(&client.left));
        ::ClientToScreen(request.dialog, reinterpret_cast<POINT*>(&client.right));
        below = rate.top > name.bottom && rate.bottom <= client.bottom && rate.right <= client.right;
        dialog.SendDlgItemMessage(IDC_MIDI_RATE_22K, BM_CLICK);
        return winui::FileDialogAnswer{};
    });
    EXPECT_EQ(dialog.DoModal(), IDCANCEL);
    winui::SetFileDialogResponder(previous);
    EXPECT_EQ(shown, 2);
    EXPECT_TRUE(below);
    EXPECT_EQ(choice, 1);
}

TEST(MidiOpenDialog, EveryTextFitsInBothLanguages)
{
    const LANGID previous = GetUserDefaultUILanguage();
    for (LANGID language : {MAKELANGID(LANG_ENGLISH, SUBLANG_ENGLISH_US), MAKELANGID(LANG_JAPANESE, SUBLANG_DEFAULT)}) {
        SetThreadUILanguage(language);
        int choice = 0;
        CQVTMidiOpenDialog dialog("mid", nullptr, 0, "Song File(*.mid)|*.mid||", nullptr);
        dialog.rateChoice = &choice;
        const std::string name = language == MAKELANGID(LANG_JAPANESE, SUBLANG_DEFAULT) ? "midi_open_Japanese"
                                                                                         : "midi_open_English";
        const auto old = winui::SetFileDialogResponder([&](const winui::FileDialogRequest& request) {
            ExpectTextsFit(dialog, name);
            std::filesystem::create_directories(QA_TEST_OUTPUT_DIR);
            EXPECT_TRUE(winui::SaveImageAsPng(winui::RenderWindow(request.dialog),
                                              std::string(QA_TEST_OUTPUT_DIR) + "/" + name + ".png"));
            return winui::FileDialogAnswer{};
        });
        dialog.DoModal();
        winui::SetFileDialogResponder(old);
    }
    SetThreadUILanguage(previous);
}

} // namespace
