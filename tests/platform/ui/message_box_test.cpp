// Message boxes: a scripted answer stands in for the user; without one and
// without a display the box fails with 0 rather than block. An observer sees
// the real box: its layout, and the keys a user presses into it.
#include "UiTest.h"
#include "sample_ids.h"

#include "winui/Dc.h"

namespace {

using MessageBoxTest = UiTest;

TEST_F(MessageBoxTest, TheResponderSeesTheBoxAndItsAnswerIsTheResult)
{
    std::vector<winui::MessageBoxRequest> seen;
    winui::SetMessageBoxResponder([&](const winui::MessageBoxRequest& r) {
        seen.push_back(r);
        return (r.type & MB_TYPEMASK) == MB_YESNOCANCEL ? IDNO : IDOK;
    });
    EXPECT_EQ(MessageBox(nullptr, "Save changes?", "Title", MB_YESNOCANCEL | MB_ICONQUESTION), IDNO);
    EXPECT_EQ(AfxMessageBox("Done."), IDOK);
    ASSERT_EQ(seen.size(), 2u);
    EXPECT_EQ(seen[0].text, "Save changes?");
    EXPECT_EQ(seen[0].caption, "Title");
    EXPECT_EQ(seen[0].type, static_cast<UINT>(MB_YESNOCANCEL | MB_ICONQUESTION));
    EXPECT_EQ(seen[1].type, static_cast<UINT>(MB_OK));
}

TEST_F(MessageBoxTest, AfxMessageBoxByIdShowsTheStringWithTheApplicationsTitle)
{
    CWinApp app("Sample App");
    std::string text, caption;
    winui::SetMessageBoxResponder([&](const winui::MessageBoxRequest& r) {
        text = r.text;
        caption = r.caption;
        return IDYES;
    });
    EXPECT_EQ(AfxMessageBox(IDS_TITLE, MB_YESNO), IDYES);
    EXPECT_EQ(text, "Sample Title");
    EXPECT_EQ(caption, "Sample App");
}

TEST_F(MessageBoxTest, WithoutADisplayOrAnAnswerTheBoxFails)
{
    if (!winui::IsHeadless())
        GTEST_SKIP() << "runs without a display only";
    EXPECT_EQ(MessageBox(nullptr, "nobody reads this", "t", MB_OKCANCEL), 0);
}

struct BoxKind {
    UINT type;
    std::vector<int> buttons;
    int escape; // the answer to Escape; 0 when the box ignores it
};

const BoxKind kBoxKinds[] = {
    {MB_OK, {IDOK}, IDOK},
    {MB_OKCANCEL, {IDOK, IDCANCEL}, IDCANCEL},
    {MB_ABORTRETRYIGNORE, {IDABORT, IDRETRY, IDIGNORE}, 0},
    {MB_YESNOCANCEL, {IDYES, IDNO, IDCANCEL}, IDCANCEL},
    {MB_YESNO, {IDYES, IDNO}, IDNO},
    {MB_RETRYCANCEL, {IDRETRY, IDCANCEL}, IDCANCEL},
};

std::string Label(CWnd& button)
{
    std::string text, shown;
    button.GetWindowText(text);
    for (char c : text)
        if (c != '&')
            shown += c;
    return shown;
}

class MessageBoxLayoutTest : public UiTest {
protected:
    void TearDown() override
    {
        winui::SetMessageBoxObserver(nullptr);
        SetThreadUILanguage(0);
        UiTest::TearDown();
    }
};

TEST_F(MessageBoxLayoutTest, EveryButtonLiesInsideTheBoxWithItsLabelFittingInEnglishAndJapanese)
{
    const std::string text = "The audio device could not be opened.\nThe Null Audio Device plays instead; choose "
                             "another one in Audio Device Settings.";
    for (LANGID language : {MAKELANGID(LANG_ENGLISH, SUBLANG_ENGLISH_US), MAKELANGID(LANG_JAPANESE, SUBLANG_DEFAULT)}) {
        SetThreadUILanguage(language);
        for (const BoxKind& kind : kBoxKinds) {
            SCOPED_TRACE(testing::Message() << "type " << kind.type << ", language " << language);
            int seen = 0;
            winui::SetMessageBoxObserver([&](HWND box) {
                CWnd* window = CWnd::FromHandle(box);
                CRect client;
                window->GetClientRect(&client);
                window->ClientToScreen(&client);
                for (int id : kind.buttons) {
                    CWnd* button = window->GetDlgItem(id);
                    ASSERT_NE(button, nullptr) << id;
                    CRect rect;
                    button->GetWindowRect(&rect);
                    EXPECT_TRUE(rect.left >= client.left && rect.right <= client.right && rect.top >= client.top &&
                                rect.bottom <= client.bottom)
                        << Label(*button) << " lies outside the box";
                    CClientDC dc(button);
                    CFont* old = dc.SelectObject(button->GetFont());
                    const CSize extent = dc.GetTextExtent(Label(*button));
                    dc.SelectObject(old);
                    EXPECT_LE(extent.cx + 8, rect.Width()) << Label(*button);
                    EXPECT_LE(extent.cy + 4, rect.Height()) << Label(*button);
                    ++seen;
                }
                window->SendMessage(WM_COMMAND, MAKEWPARAM(kind.buttons.back(), BN_CLICKED), 0);
            });
            EXPECT_EQ(MessageBox(nullptr, text.c_str(), "Quorlen", kind.type), kind.buttons.back());
            EXPECT_EQ(seen, static_cast<int>(kind.buttons.size()));
        }
    }
}

TEST_F(MessageBoxLayoutTest, EscapeAnswersCancelOrNoAndEnterTheDefaultButton)
{
    for (const BoxKind& kind : kBoxKinds) {
        SCOPED_TRACE(testing::Message() << "type " << kind.type);
        winui::SetMessageBoxObserver([&kind](HWND box) {
            MSG escape{box, WM_KEYDOWN, VK_ESCAPE, 0, 0, {}};
            CWnd::FromHandle(box)->PreTranslateMessage(&escape);
            // A box that rightly ignores Escape is ended by its first button.
            if (kind.escape == 0)
                ::SendMessage(box, WM_COMMAND, MAKEWPARAM(kind.buttons[0], BN_CLICKED), 0);
        });
        EXPECT_EQ(MessageBox(nullptr, "Escape?", "Quorlen", kind.type), kind.escape ? kind.escape : kind.buttons[0]);

        // Enter presses the button MB_DEFBUTTON2 names: the second.
        winui::SetMessageBoxObserver([](HWND box) {
            MSG enter{GetFocus(), WM_KEYDOWN, VK_RETURN, 0, 0, {}};
            CWnd::FromHandle(box)->PreTranslateMessage(&enter);
        });
        const int expected = kind.buttons.size() > 1 ? kind.buttons[1] : kind.buttons[0];
        EXPECT_EQ(MessageBox(nullptr, "Enter?", "Quorlen", kind.type | MB_DEFBUTTON2), expected);
    }
}

// A long text wraps inside the box, Japanese between its characters, English
// at its spaces and a long path where the box ends: the box is as wide in
// each and as tall as the lines need.
TEST_F(MessageBoxLayoutTest, ALongTextWrapsInsideTheBoxInEnglishAndJapanese)
{
    struct Case {
        LANGID language;
        const char* text;
    } cases[] = {
        {MAKELANGID(LANG_ENGLISH, SUBLANG_ENGLISH_US),
         "The file could not be saved. The disk may be full, the folder may be read-only, or another program may "
         "hold the file open. Choose another folder with Save As, or close the other program and try again."},
        {MAKELANGID(LANG_JAPANESE, SUBLANG_DEFAULT),
         "ファイルを保存できませんでした。ディスクがいっぱいか、フォルダーが読み取り専用か、ほかのプログラムがファイルを"
         "開いたままにしています。「名前を付けて保存」でほかのフォルダーを選ぶか、ほかのプログラムを閉じてからやり直して"
         "ください。"},
        // A path takes no spaces either.
        {MAKELANGID(LANG_ENGLISH, SUBLANG_ENGLISH_US),
         "Cannot open the file because its path is longer than 259 bytes.\n[/home/user/recordings/"
         "a-folder-with-a-rather-long-name-for-the-takes-of-the-narration/another-folder-for-the-second-draft-of-it/"
         "and-one-more-folder-whose-name-is-long/narration-take-three.wav]"},
    };
    std::vector<int> widths;
    for (const Case& c : cases) {
        SetThreadUILanguage(c.language);
        SCOPED_TRACE(testing::Message() << "language " << c.language);
        bool seen = false;
        winui::SetMessageBoxObserver([&](HWND box) {
            CWnd* window = CWnd::FromHandle(box);
            CRect client;
            window->GetClientRect(&client);
            widths.push_back(client.Width());
            CWnd* label = window->GetDlgItem(0xffff);
            ASSERT_NE(label, nullptr);
            CRect rect;
            label->GetWindowRect(&rect);
            window->ScreenToClient(&rect);
            EXPECT_TRUE(rect.left >= 0 && rect.right <= client.right && rect.top >= 0 && rect.bottom <= client.bottom);
            CClientDC dc(label);
            CFont* old = dc.SelectObject(label->GetFont());
            const CSize oneLine = dc.GetTextExtent(c.text);
            CRect wrapped(0, 0, rect.Width(), 0);
            dc.DrawText(c.text, &wrapped, DT_CALCRECT | DT_WORDBREAK | DT_EDITCONTROL | DT_NOPREFIX);
            dc.SelectObject(old);
            // On one line the text would be more than twice the label's width: the label holds its lines.
            ASSERT_GT(oneLine.cx, 2 * rect.Width());
            EXPECT_GE(rect.Height(), 3 * oneLine.cy);
            EXPECT_EQ(rect.Height(), wrapped.Height());
            seen = true;
            window->SendMessage(WM_COMMAND, MAKEWPARAM(IDOK, BN_CLICKED), 0);
        });
        EXPECT_EQ(MessageBox(nullptr, c.text, "Quorlen", MB_OK | MB_ICONWARNING), IDOK);
        EXPECT_TRUE(seen);
    }
    ASSERT_EQ(widths.size(), 3u);
    EXPECT_EQ(widths[0], widths[1]);
    EXPECT_EQ(widths[0], widths[2]);
}

} // namespace
