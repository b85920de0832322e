// The beat settings bar: what SetBeat shows, what Apply hands the editor,
// the tapped tempo and the limits of its edits.
#include "BarsFixture.h"
#include "ControlHost.h"
#include "DocumentBarEditor.h"

#include "shellui/BeatSetBar.h"

#include <gtest/gtest.h>

#include <string>
#include <vector>

namespace {

class TestBeatBar : public CQVTBeatSetBar {
public:
    DocumentBarEditor* editor = nullptr;
    double tapped = 0.0;

protected:
    CQVTEditorBarLink* GetTargetEditor() const override { return editor; }
    BOOL AskTappedTempo(double* tempo) override
    {
        *tempo = tapped;
        return tapped > 0.0;
    }
};

class BeatSetBarTest : public BarsTest {
protected:
    void SetUp() override
    {
        BarsTest::SetUp();
        bar_ = frame_->AddBar<TestBeatBar>();
        ASSERT_NE(bar_, nullptr);
        frame_->ShowControlBar(bar_, TRUE, FALSE);
        Pump();
    }
    CWnd& Item(UINT id) { return *bar_->GetDlgItem(static_cast<int>(id)); }
    void Command(UINT id) { bar_->SendMessage(WM_COMMAND, MAKEWPARAM(id, BN_CLICKED), 0); }

    TestBeatBar* bar_ = nullptr;
};

TEST_F(BeatSetBarTest, TheBeatByteTempoAndStartShowAsNumbers)
{
    EXPECT_EQ(PackBeatByte(4, 4), 0x33);
    EXPECT_EQ(PackBeatByte(6, 8), 0x57);
    bar_->SetBeat(0x57, 9000, 44100);
    EXPECT_EQ(TextOf(Item(CQVTBeatSetBar::kNumeratorEdit)), "6");
    EXPECT_EQ(TextOf(Item(CQVTBeatSetBar::kDenominatorList)), "8");
    EXPECT_EQ(ShownOf(Item(CQVTBeatSetBar::kTempoEdit)), "90.00");
    EXPECT_EQ(TextOf(Item(CQVTBeatSetBar::kTempoEdit)), "9000");
    EXPECT_EQ(TextOf(Item(CQVTBeatSetBar::kStartEdit)), "44100");

    // A denominator of 3 has no entry: the list keeps 8.
    bar_->SetBeat(0x32, 12000, 0);
    EXPECT_EQ(TextOf(Item(CQVTBeatSetBar::kDenominatorList)), "8");
    EXPECT_EQ(TextOf(Item(CQVTBeatSetBar::kNumeratorEdit)), "4");
}

TEST_F(BeatSetBarTest, ApplyHandsTheShownValuesToTheActiveEditor)
{
    Command(CQVTBeatSetBar::kApply); // no editor: nothing happens
    DocumentBarEditor editor;
    bar_->editor = &editor;
    bar_->SetBeat(PackBeatByte(3, 16), 10000, 88200);
    EXPECT_EQ(ShownOf(Item(CQVTBeatSetBar::kTempoEdit)), "100.00");
    Command(CQVTBeatSetBar::kApply);
    ASSERT_EQ(editor.applied.size(), 1u);
    EXPECT_EQ(editor.applied[0], (DocumentBarEditor::Beat{0x2F, 10000, 88200}));
}

TEST_F(BeatSetBarTest, TheButtonsNeedAnActiveEditor)
{
    frame_->SendMessageToDescendants(WM_IDLEUPDATECMDUI, TRUE, 0, TRUE, TRUE);
    EXPECT_FALSE(Item(CQVTBeatSetBar::kApply).IsWindowEnabled());
    EXPECT_FALSE(Item(CQVTBeatSetBar::kTapTempo).IsWindowEnabled());
    DocumentBarEditor editor;
    bar_->editor = &editor;
    frame_->SendMessageToDescendants(WM_IDLEUPDATECMDUI, TRUE, 0, TRUE, TRUE);
    EXPECT_TRUE(Item(CQVTBeatSetBar::kApply).IsWindowEnabled());
    EXPECT_TRUE(Item(CQVTBeatSetBar::kTapTempo).IsWindowEnabled());
}

TEST_F(BeatSetBarTest, ATappedTempoGoesIntoTheEditCutToHundredths)
{
    DocumentBarEditor editor;
    bar_->editor = &editor;
    bar_->tapped = 128.456;
    Command(CQVTBeatSetBar::kTapTempo);
    EXPECT_EQ(TextOf(Item(CQVTBeatSetBar::kTempoEdit)), "12845");
    EXPECT_EQ(ShownOf(Item(CQVTBeatSetBar::kTempoEdit)), "128.45");
    EXPECT_TRUE(editor.applied.empty()); // nothing applies until Apply
}

TEST_F(BeatSetBarTest, TheSpinsStopAtTheirEnds)
{
    auto& tempoSpin = static_cast<CSpinButtonCtrl&>(Item(CQVTBeatSetBar::kTempoSpin));
    auto& numeratorSpin = static_cast<CSpinButtonCtrl&>(Item(CQVTBeatSetBar::kNumeratorSpin));
    struct Case {
        CSpinButtonCtrl* spin;
        int set;
        int expected;
    };
    const Case cases[] = {{&tempoSpin, 60000, 50000}, {&tempoSpin, 100, 2000},
                          {&numeratorSpin, 17, 16},   {&numeratorSpin, 0, 1}};
    for (const Case& c : cases) {
        c.spin->SetPos32(c.set);
        EXPECT_EQ(c.spin->GetPos32(), c.expected) << c.set;
    }
    bar_->SetBeat(0x33, 50000, 0);
    Item(CQVTBeatSetBar::kTempoEdit).SendMessage(WM_KEYDOWN, VK_UP, 0);
    EXPECT_EQ(TextOf(Item(CQVTBeatSetBar::kTempoEdit)), "50000");
}

// Every label and button caption fits inside its control, in both languages:
// a button keeps a margin on either side of its text for its rounded edge.
class BeatSetBarCaptionTest : public BarsTest, public ::testing::WithParamInterface<LANGID> {};

TEST_P(BeatSetBarCaptionTest, EveryCaptionFitsItsControl)
{
    SetThreadUILanguage(GetParam());
    CQVTBeatSetBar* bar = frame_->AddBar<TestBeatBar>();
    ASSERT_NE(bar, nullptr);
    frame_->ShowControlBar(bar, TRUE, FALSE);
    Pump();
    constexpr int kButtonMargin = 6;
    CRect barClient;
    bar->GetClientRect(&barClient);
    auto rectInBar = [&](HWND wnd) {
        CRect r;
        ::GetWindowRect(wnd, &r);
        bar->ScreenToClient(&r);
        return r;
    };
    std::vector<std::string> captions;
    for (HWND child = ::GetWindow(bar->m_hWnd, GW_CHILD); child; child = ::GetWindow(child, GW_HWNDNEXT)) {
        char kind[32] = "";
        ::GetClassName(child, kind, sizeof kind);
        const bool button = std::string(kind) == "Button";
        if (!button && std::string(kind) != "Static")
            continue;
        CWnd* control = CWnd::FromHandle(child);
        std::string text;
        control->GetWindowText(text);
        CClientDC dc(control);
        dc.SelectObject(control->GetFont());
        const CSize extent = dc.GetTextExtent(text);
        CRect client;
        control->GetClientRect(&client);
        const int room = client.Width() - (button ? 2 * kButtonMargin : 0);
        EXPECT_LE(extent.cx, room) << text;
        EXPECT_LE(extent.cy, client.Height()) << text;
        // The bar holds the control, and no other control covers it (the
        // denominator list's window reaches down over its drop-down list).
        const CRect inBar = rectInBar(child);
        EXPECT_LE(inBar.right, barClient.right) << text;
        for (HWND other = ::GetWindow(bar->m_hWnd, GW_CHILD); other; other = ::GetWindow(other, GW_HWNDNEXT)) {
            CRect both;
            if (other != child && ::IsWindowVisible(other) && ::GetDlgCtrlID(other) != CQVTBeatSetBar::kDenominatorList) {
                const CRect otherRect = rectInBar(other);
                EXPECT_FALSE(both.IntersectRect(inBar, otherRect)) << text;
            }
        }
        captions.push_back(text);
    }
    EXPECT_EQ(captions.size(), 6u); // three labels and the "/", two buttons
}

INSTANTIATE_TEST_SUITE_P(Languages, BeatSetBarCaptionTest,
                         ::testing::Values(MAKELANGID(LANG_ENGLISH, SUBLANG_ENGLISH_US),
                                           MAKELANGID(LANG_JAPANESE, SUBLANG_DEFAULT)),
                         [](const ::testing::TestParamInfo<LANGID>& info) {
                             return PRIMARYLANGID(info.param) == LANG_JAPANESE ? std::string("Japanese")
                                                                               : std::string("English");
                         });

} // namespace
