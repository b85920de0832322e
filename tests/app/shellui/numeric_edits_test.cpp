// The numeric edits: what they show, what they answer, how typing and the
// keys change them and what the parent hears.
#include "ControlHost.h"

#include "shellui/NumericEdits.h"
#include "winui/Session.h"

#include <gtest/gtest.h>

namespace {

constexpr UINT kEditId = 1234;

class NumericEditTest : public ::testing::Test {
protected:
    void SetUp() override
    {
        host_ = new ControlHost; // deletes itself with its window
        ASSERT_TRUE(host_->Build());
    }
    void TearDown() override
    {
        host_->DestroyWindow();
        winui::PumpPendingMessages();
    }

    template <typename Edit>
    void Make(Edit& edit, BOOL negative = FALSE)
    {
        ASSERT_TRUE(edit.Create(WS_CHILD | WS_VISIBLE, CRect(10, 10, 110, 30), host_, kEditId, TRUE, negative));
        host_->notes.clear();
    }

    static ControlHost::Note Command() { return {WM_COMMAND, kEditId, 0}; }
    static ControlHost::Note Private(UINT message) { return {message, kEditId, 0}; }

    ControlHost* host_ = nullptr;
};

TEST_F(NumericEditTest, ADecimalEditShowsTenthsAndAnswersTheStoredInteger)
{
    CNormalFloatEdit edit;
    Make(edit);
    edit.SetWindowText("125");
    EXPECT_EQ(ShownOf(edit), "12.5");
    EXPECT_EQ(TextOf(edit), "125");

    CNormalFloatEdit empty;
    ASSERT_TRUE(empty.Create(WS_CHILD | WS_VISIBLE, CRect(10, 40, 110, 60), host_, kEditId, TRUE, FALSE));
    host_->notes.clear();
    TypeText(empty, "3.3");
    EXPECT_EQ(ShownOf(empty), "3.3");
    EXPECT_EQ(TextOf(empty), "33");
    EXPECT_EQ(host_->Count(WM_COMMAND), 3u); // one per typed character
    host_->notes.clear();
    empty.SendMessage(WM_KEYDOWN, VK_RETURN, 0);
    empty.SendMessage(WM_CHAR, '\r', 0); // the character after the key does nothing more
    EXPECT_EQ(host_->notes, std::vector<ControlHost::Note>{Private(UWM_EDIT_ENTER)});
    empty.SendMessage(WM_KEYDOWN, VK_ESCAPE, 0);
    EXPECT_EQ(host_->notes.back(), Private(UWM_EDIT_CANCEL));
}

TEST_F(NumericEditTest, UpAndDownStepAndStopAtTheRange)
{
    CNormalFloatEdit2 edit;
    Make(edit);
    edit.SetRange(0, 5);
    edit.SetWindowText("495");
    EXPECT_EQ(ShownOf(edit), "4.95");
    edit.SendMessage(WM_KEYDOWN, VK_UP, 0);
    EXPECT_EQ(ShownOf(edit), "5.00");
    EXPECT_EQ(TextOf(edit), "500");
    edit.SendMessage(WM_KEYDOWN, VK_UP, 0);
    EXPECT_EQ(ShownOf(edit), "5.00");
    edit.SendMessage(WM_KEYDOWN, VK_DOWN, 0);
    EXPECT_EQ(ShownOf(edit), "4.90");
    EXPECT_EQ(TextOf(edit), "490");
    EXPECT_EQ(host_->Count(WM_COMMAND), 3u);
}

TEST_F(NumericEditTest, ADecimalThatBinaryCannotHoldStoresItsOwnDigits)
{
    CNormalFloatEdit2 edit;
    Make(edit);
    TypeText(edit, "0.29");
    EXPECT_EQ(TextOf(edit), "29");
}

// Only digits, backspace, '.' and an allowed '-' get in; '%' and the
// apostrophe (the codes of the Left and Right keys) do not.
TEST_F(NumericEditTest, CharactersThatAreNoPartOfANumberAreRefused)
{
    struct Case {
        const char* typed;
        BOOL negative;
        const char* shown;
    };
    const Case cases[] = {
        {"12%", FALSE, "12.0"}, {"1'2", FALSE, "1.02"}, {"-3", FALSE, "0.03"}, // a refusal reformats
        {"-3", TRUE, "-3"},     {"4a", FALSE, "4.0"},   {"56\b7", FALSE, "57"},
    };
    for (const Case& c : cases) {
        CNormalFloatEdit edit;
        Make(edit, c.negative);
        TypeText(edit, c.typed);
        EXPECT_EQ(ShownOf(edit), c.shown) << c.typed;
        edit.DestroyWindow();
    }
}

TEST_F(NumericEditTest, KeysFromTheKeyboardTypeAsTheCharactersDo)
{
    auto press = [](CWnd& edit, char c) {
        winui::SimulateKeyInput(edit.m_hWnd, juce::KeyPress(c, juce::ModifierKeys(), static_cast<juce::juce_wchar>(c)));
    };
    // '%' has no key of its own; it and '\'' share their codes with the
    // Left and Right keys. Refusals reformat, as typed characters do.
    const std::pair<const char*, const char*> cases[] = {{"12%", "12.0"}, {"1'2", "1.02"}, {"3.3", "3.3"}};
    for (const auto& [typed, shown] : cases) {
        CNormalFloatEdit edit;
        Make(edit);
        edit.SetFocus();
        for (const char* c = typed; *c; ++c)
            press(edit, *c);
        EXPECT_EQ(ShownOf(edit), shown) << typed;
        edit.DestroyWindow();
    }

    CNormalFloatEdit edit;
    Make(edit);
    edit.SetFocus();
    for (const char c : std::string("12.5"))
        press(edit, c);
    EXPECT_EQ(TextOf(edit), "125");
    winui::SimulateKeyInput(edit.m_hWnd, juce::KeyPress(juce::KeyPress::upKey));
    EXPECT_EQ(ShownOf(edit), "12.6");
    host_->notes.clear();
    winui::SimulateKeyInput(edit.m_hWnd, juce::KeyPress(juce::KeyPress::returnKey));
    EXPECT_EQ(host_->notes, std::vector<ControlHost::Note>{Private(UWM_EDIT_ENTER)}) << "Enter reaches the parent once";
}

TEST_F(NumericEditTest, AQuietDecimalEditCommitsOnAnyOtherCharacterAndOnLosingTheFocus)
{
    CFloatEdit2 edit;
    Make(edit);
    edit.SetRange(0, 50);
    TypeText(edit, "72.25");
    EXPECT_EQ(TextOf(edit), "722");
    EXPECT_EQ(host_->Count(WM_COMMAND), 0u);
    TypeText(edit, "x"); // commits, clamped into the range
    EXPECT_EQ(ShownOf(edit), "50.0");
    EXPECT_EQ(TextOf(edit), "500");
    EXPECT_EQ(host_->Count(WM_COMMAND), 1u);

    CFloatEdit2 second;
    Make(second);
    TypeText(second, "1.55");
    second.SendMessage(WM_KILLFOCUS, 0, 0);
    EXPECT_EQ(ShownOf(second), "1.6"); // printf rounds what it shows
    EXPECT_EQ(TextOf(second), "15");
}

TEST_F(NumericEditTest, AFloatEditShowsItsTextAsSetAndPostsEnterForEachCharacter)
{
    CFloatEdit edit;
    Make(edit);
    edit.SetWindowText("7.25");
    EXPECT_EQ(ShownOf(edit), "7.25");
    TypeText(edit, "5");
    EXPECT_EQ(TextOf(edit), "7.3"); // 7.255 at one decimal
    winui::PumpPendingMessages();
    EXPECT_EQ(host_->Count(UWM_EDIT_ENTER), 1u);
}

TEST_F(NumericEditTest, RangesWithoutRoomAreIgnored)
{
    CNormalFloatEdit2 decimal;
    Make(decimal);
    decimal.SetRange(5, 5);
    decimal.SetWindowText("99900");
    decimal.SendMessage(WM_KEYDOWN, VK_UP, 0);
    EXPECT_EQ(ShownOf(decimal), "999.10");

    CNormalNumEdit integer;
    ASSERT_TRUE(integer.Create(WS_CHILD | WS_VISIBLE, CRect(10, 40, 110, 60), host_, kEditId + 1, TRUE, FALSE));
    integer.SetRange(7, 3);
    integer.SetValue(100);
    EXPECT_EQ(TextOf(integer), "100");
}

TEST_F(NumericEditTest, LimitDigitsLeavesRoomForPointDecimalAndSign)
{
    CNormalFloatEdit edit;
    Make(edit, TRUE);
    edit.SetLimitDigits(4);
    EXPECT_EQ(edit.SendMessage(EM_GETLIMITTEXT, 0, 0), 7);
}

TEST_F(NumericEditTest, AnIntegerEditDropsLettersYetTellsTheParent)
{
    CNormalNumEdit edit;
    Make(edit);
    edit.SetRange(1, 16);
    TypeText(edit, "1x2");
    EXPECT_EQ(TextOf(edit), "12");
    EXPECT_EQ(host_->Count(WM_COMMAND), 3u);
    host_->notes.clear();
    edit.SendMessage(WM_CHAR, '\r', 0);
    edit.SendMessage(WM_CHAR, 27, 0);
    EXPECT_TRUE(host_->notes.empty());
}

TEST_F(NumericEditTest, AnIntegerEditCommitsItsIntegerPartClampedOnEnter)
{
    CNormalNumEdit edit;
    Make(edit);
    edit.SetRange(1, 16);
    TypeText(edit, "7.9");
    EXPECT_EQ(TextOf(edit), "7.9");
    host_->notes.clear();
    edit.SendMessage(WM_KEYDOWN, VK_RETURN, 0);
    EXPECT_EQ(TextOf(edit), "7");
    EXPECT_EQ(host_->notes.back(), Private(UWM_EDIT_ENTER));
    EXPECT_EQ(host_->Count(WM_COMMAND), 1u);

    edit.SetWindowText("40");
    edit.SendMessage(WM_KILLFOCUS, 0, 0);
    EXPECT_EQ(TextOf(edit), "16");
    edit.SendMessage(WM_KEYDOWN, VK_UP, 0);
    EXPECT_EQ(TextOf(edit), "16");
    edit.SetValue(1);
    edit.SendMessage(WM_KEYDOWN, VK_DOWN, 0);
    EXPECT_EQ(TextOf(edit), "1");
}

TEST_F(NumericEditTest, TheSixtyFourBitEditStepsAcrossThirtyTwoBitsAndStopsAtItsEnds)
{
    CNormalLonglongNumEdit edit;
    Make(edit);
    edit.SetValue(4294967295LL);
    edit.SendMessage(WM_KEYDOWN, VK_UP, 0);
    EXPECT_EQ(TextOf(edit), "4294967296");
    edit.SetValue(INT64_MAX);
    edit.SendMessage(WM_KEYDOWN, VK_UP, 0);
    EXPECT_EQ(TextOf(edit), "9223372036854775807");
    edit.SetValue(-5);
    EXPECT_EQ(TextOf(edit), "0");
}

} // namespace
