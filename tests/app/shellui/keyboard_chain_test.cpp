// The effect panels' keyboard slider: its arrow steps growing while a key is
// held, the press that takes the focus, the focus frame, and the focus chain
// that Tab walks through sliders and knobs alike.
#include "ControlHostTest.h"
#include "SkinBitmaps.h"

#include "shellui/BitmapKnob.h"
#include "shellui/BitmapSlider.h"
#include "winui/WinKeys.h"

#include <gtest/gtest.h>

#include <functional>
#include <set>

namespace {

constexpr UINT kId = 71;
using Note = ControlHost::Note;

class KeyboardSliderTest : public ControlHostTest {
protected:
    void SetUp() override
    {
        ControlHostTest::SetUp();
        MakeStrip(background_, 120, 20, {RGB(10, 10, 10)});
        MakeStrip(thumb_, 7, 10, {RGB(250, 0, 0)});
        MakeStrip(face_, 41, 41, {RGB(90, 90, 90)});
    }
    void Make(CQVTBitmapSlider2KB& slider, int minimum, int maximum, UINT id = kId)
    {
        ASSERT_TRUE(slider.Create(CRect(0, 0, 120, 20), host_, &background_, &thumb_, minimum, maximum, {10, 2},
                                  {110, 2}, id, FALSE, CRect(), FALSE));
        host_->notes.clear();
    }
    void Make(CQVTBitmapTumamiKB& knob, UINT id)
    {
        ASSERT_TRUE(knob.Create(CRect(0, 30, 41, 71), host_, &face_, 0, 100, 10, id, CRect(), 50, 330, FALSE,
                                CQVTBitmapTumami::Look{}));
    }
    // Holds the key from where the slider is until it passes limit (or
    // stops moving); the steps taken, the first press first.
    static std::vector<int> Hold(CWnd& slider, const std::function<int()>& pos, UINT key, int limit)
    {
        std::vector<int> steps;
        int before = pos();
        slider.SendMessage(WM_KEYDOWN, key, 1);
        steps.push_back(pos() - before);
        while ((key == VK_UP || key == VK_RIGHT) ? pos() < limit : pos() > limit) {
            before = pos();
            slider.SendMessage(WM_KEYDOWN, key, 0x40000001);
            if (pos() == before)
                break;
            steps.push_back(pos() - before);
        }
        slider.SendMessage(WM_KEYUP, key, 0);
        return steps;
    }

    CQVTBitmap background_, thumb_, face_;
};

TEST_F(KeyboardSliderTest, HeldArrowsStepATenthThenGrowWithTheDistanceTravelled)
{
    CQVTBitmapSlider2KB slider;
    Make(slider, -2000 * 65536, 2000 * 65536);
    const auto pos = [&] { return slider.GetPos(); };
    struct Case {
        UINT key;
        int sign;
    } cases[] = {{VK_UP, 1}, {VK_RIGHT, 1}, {VK_DOWN, -1}, {VK_LEFT, -1}};
    for (const Case& c : cases) {
        slider.SetPos(0, 0);
        const std::vector<int> steps = Hold(slider, pos, c.key, c.sign * 1100 * 65536);
        int travelled = 0;
        for (size_t i = 0; i < steps.size(); ++i) {
            // The first press and the first repeat step a tenth: 6553, not 6554.
            const int expected = i < 2                        ? 6553
                                 : travelled > 1000 * 65536  ? 7281049
                                 : travelled > 100 * 65536   ? 727449
                                 : travelled > 5 * 65536     ? 72089
                                                             : 6553;
            ASSERT_EQ(c.sign * steps[i], expected) << "key " << c.key << " after " << travelled / 65536.0;
            if (i >= 1)
                travelled += c.sign * steps[i];
        }
        EXPECT_EQ(std::set<int>(steps.begin(), steps.end()).size(), 4u) << "key " << c.key;
    }
    // Every step told the parent; a fresh press after the release is a tenth again.
    host_->notes.clear();
    slider.SetPos(0, 0);
    slider.SendMessage(WM_KEYDOWN, VK_UP, 1);
    EXPECT_EQ(host_->notes.back(), (Note{UWM_SLIDER_POS, kId, 6553}));
}

TEST_F(KeyboardSliderTest, StepsStopAtTheEnds)
{
    CQVTBitmapSlider2KB slider;
    Make(slider, 0, 65536);
    slider.SetPos(60000, 0);
    slider.SendMessage(WM_KEYDOWN, VK_UP, 1);
    EXPECT_EQ(slider.GetPos(), 65536);
    slider.SetPos(3000, 0);
    slider.SendMessage(WM_KEYDOWN, VK_DOWN, 1);
    EXPECT_EQ(slider.GetPos(), 0);
}

TEST_F(KeyboardSliderTest, APressTellsTheParentMovesTheThumbAndTakesTheFocusWithItsFrame)
{
    CQVTBitmapSlider2KB slider;
    Make(slider, 0, 100 * 65536);
    slider.SetPos(0, 0);
    host_->SetFocus();
    slider.SendMessage(WM_LBUTTONDOWN, MK_LBUTTON, MAKELPARAM(60, 5));
    EXPECT_EQ(host_->notes, (std::vector<Note>{{UWM_SLIDER_PRESS, kId, 0}})) << "no position before the drag";
    EXPECT_EQ(slider.GetPos(), 50 * 65536);
    EXPECT_EQ(CWnd::GetFocus(), &slider);
    Canvas focused(120, 20);
    slider.Draw(focused.dc());
    EXPECT_EQ(focused.At(0, 10), RGB(0, 192, 0)) << "the focus frame";
    slider.SendMessage(WM_LBUTTONUP, 0, MAKELPARAM(60, 5));

    host_->SetFocus();
    Canvas unfocused(120, 20);
    slider.Draw(unfocused.dc());
    EXPECT_EQ(unfocused.At(0, 10), RGB(10, 10, 10));
    slider.SendMessage(WM_MBUTTONDOWN, MK_MBUTTON, MAKELPARAM(5, 5));
    EXPECT_EQ(CWnd::GetFocus(), &slider) << "the middle button takes the focus too";
}

// A panel's chain: slider -> knob -> slider; Tab goes along it, Shift+Tab
// back, the end keeps the focus and Escape gives it to the panel.
TEST_F(KeyboardSliderTest, TabWalksAChainOfSlidersAndKnobsBothWays)
{
    CQVTBitmapSlider2KB first, last;
    CQVTBitmapTumamiKB knob;
    Make(first, 0, 65536, kId);
    Make(knob, kId + 1);
    Make(last, 0, 65536, kId + 2);
    first.SetNextControl(&knob);
    knob.SetNextControl(&last);

    first.SetFocus();
    first.SendMessage(WM_KEYDOWN, VK_TAB, 1);
    EXPECT_EQ(CWnd::GetFocus(), &knob);
    knob.SendMessage(WM_KEYDOWN, VK_TAB, 1);
    EXPECT_EQ(CWnd::GetFocus(), &last);
    last.SendMessage(WM_KEYDOWN, VK_TAB, 1);
    EXPECT_EQ(CWnd::GetFocus(), &last) << "no next control keeps the focus";
    winui::SetSimulatedKeyState(VK_SHIFT, true);
    last.SendMessage(WM_KEYDOWN, VK_TAB, 1);
    EXPECT_EQ(CWnd::GetFocus(), &knob) << "the knob links back to the slider before it";
    knob.SendMessage(WM_KEYDOWN, VK_TAB, 1);
    EXPECT_EQ(CWnd::GetFocus(), &first);
    first.SendMessage(WM_KEYDOWN, VK_TAB, 1);
    winui::ClearSimulatedKeyStates();
    EXPECT_EQ(CWnd::GetFocus(), &first) << "no previous control keeps the focus";
    first.SendMessage(WM_KEYUP, VK_ESCAPE, 1);
    EXPECT_EQ(CWnd::GetFocus(), host_);
}

// Tab and the arrows reach the slider itself before any dialog navigation;
// other keys take their usual way.
TEST_F(KeyboardSliderTest, TabAndTheArrowsGoStraightToTheSlider)
{
    CQVTBitmapSlider2KB slider;
    Make(slider, 0, 10 * 65536);
    slider.SetPos(0, 0);
    struct Case {
        UINT message;
        WPARAM key;
        BOOL taken;
    } cases[] = {
        {WM_KEYDOWN, VK_RIGHT, TRUE}, {WM_KEYUP, VK_RIGHT, TRUE}, {WM_KEYDOWN, VK_TAB, TRUE},
        {WM_CHAR, VK_TAB, TRUE},      {WM_KEYDOWN, VK_RETURN, FALSE}, {WM_KEYDOWN, 'A', FALSE},
    };
    for (const Case& c : cases) {
        MSG message{slider.m_hWnd, c.message, c.key, 1, 0, {0, 0}};
        EXPECT_EQ(slider.PreTranslateMessage(&message), c.taken) << c.message << " " << c.key;
    }
    EXPECT_EQ(slider.GetPos(), 6553) << "the arrow's key-down went to the slider";
}

} // namespace
