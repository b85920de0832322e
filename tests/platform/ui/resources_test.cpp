// The compiled sample resources, looked up by id in the user-interface
// language: Japanese when the locale is Japanese, English where Japanese has
// no entry.
#include "UiTest.h"
#include "sample_ids.h"

#include "winui/CursorImage.h"

#include <cstdlib>
#include <optional>

namespace {

// Sets an environment variable for one test and puts the old value back.
class ScopedEnv {
public:
    ScopedEnv(const char* name, const char* value) : name_(name)
    {
        if (const char* old = std::getenv(name))
            old_ = old;
        if (value)
            setenv(name, value, 1);
        else
            unsetenv(name);
    }
    ~ScopedEnv()
    {
        if (old_)
            setenv(name_, old_->c_str(), 1);
        else
            unsetenv(name_);
    }

private:
    const char* name_;
    std::optional<std::string> old_;
};

std::string Load(UINT id)
{
    char buffer[256];
    const int n = LoadString(nullptr, id, buffer, sizeof buffer);
    return std::string(buffer, static_cast<size_t>(n));
}

using ResourcesTest = UiTest;

TEST_F(ResourcesTest, StringsComeInTheUserInterfaceLanguage)
{
    SetThreadUILanguage(MAKELANGID(LANG_ENGLISH, SUBLANG_ENGLISH_US));
    EXPECT_EQ(Load(IDS_TITLE), "Sample Title");
    SetThreadUILanguage(MAKELANGID(LANG_JAPANESE, SUBLANG_DEFAULT));
    EXPECT_EQ(Load(IDS_TITLE), "サンプルの題名");
    EXPECT_EQ(Load(IDS_ONLY_ENGLISH), "Only in English");
    EXPECT_EQ(Load(9999), "");
    EXPECT_EQ(Load(IDS_ESCAPES), "Line one\nTab\there, a \"quote\" and \\ back");
}

TEST_F(ResourcesTest, LoadStringCutsAtACharacterBoundary)
{
    SetThreadUILanguage(MAKELANGID(LANG_JAPANESE, SUBLANG_DEFAULT));
    char buffer[8];
    EXPECT_EQ(LoadString(nullptr, IDS_TITLE, buffer, sizeof buffer), 6);
    EXPECT_STREQ(buffer, "サン");
    EXPECT_EQ(LoadString(nullptr, IDS_TITLE, buffer, 0), 0);
}

TEST_F(ResourcesTest, TheLocaleChoosesJapanese)
{
    const ScopedEnv all("LC_ALL", nullptr), messages("LC_MESSAGES", nullptr);
    struct Case {
        const char* lang;
        LANGID expected;
    } cases[] = {{"ja_JP.UTF-8", 0x0411}, {"ja", 0x0411}, {"en_US.UTF-8", 0x0409}, {"jam_JM", 0x0409}, {"", 0x0409}};
    for (const Case& c : cases) {
        const ScopedEnv lang("LANG", c.lang);
        EXPECT_EQ(GetUserDefaultUILanguage(), c.expected) << c.lang;
    }
    const ScopedEnv lang("LANG", "en_US.UTF-8");
    const ScopedEnv japaneseMessages("LC_MESSAGES", "ja_JP.UTF-8");
    EXPECT_EQ(GetUserDefaultUILanguage(), 0x0411);
    const ScopedEnv englishAll("LC_ALL", "C");
    EXPECT_EQ(GetUserDefaultUILanguage(), 0x0409);
}

TEST_F(ResourcesTest, BitmapsLoadFromTheirPngData)
{
    CBitmap bitmap;
    ASSERT_TRUE(bitmap.LoadBitmap(IDB_SAMPLE));
    EXPECT_EQ(bitmap.GetBitmapDimension(), CSize(4, 2));
    CDC dc;
    dc.CreateCompatibleDC(nullptr);
    CBitmap* old = dc.SelectObject(&bitmap);
    EXPECT_EQ(dc.GetPixel(0, 1), RGB(255, 0, 0));
    EXPECT_EQ(dc.GetPixel(3, 0), RGB(0, 0, 255));
    dc.SelectObject(old);
    CBitmap missing;
    EXPECT_FALSE(missing.LoadBitmap(301));
}

TEST_F(ResourcesTest, IconsLoadFromTheirPngDataOnceAndStay)
{
    const HICON icon = ::LoadIcon(nullptr, MAKEINTRESOURCE(IDR_SAMPLE));
    ASSERT_NE(icon, nullptr);
    EXPECT_EQ(::LoadIcon(nullptr, MAKEINTRESOURCE(IDR_SAMPLE)), icon) << "one shared handle per id";
    EXPECT_NE(::LoadIcon(nullptr, MAKEINTRESOURCE(IDB_SAMPLE)), icon);
    const juce::Image image = winui::IconImage(icon);
    ASSERT_EQ(image.getWidth(), 4);
    ASSERT_EQ(image.getHeight(), 2);
    EXPECT_EQ(image.getPixelAt(0, 1), juce::Colour(255, 0, 0));
    EXPECT_EQ(image.getPixelAt(3, 0), juce::Colour(0, 0, 255));
    ICONINFO info{};
    ASSERT_TRUE(GetIconInfo(icon, &info));
    EXPECT_TRUE(info.fIcon);
    // A shared icon outlives DestroyIcon and DestroyCursor.
    EXPECT_TRUE(DestroyIcon(icon));
    DestroyCursor(icon);
    EXPECT_TRUE(winui::IconImage(icon).isValid());
    for (LPCSTR missing : {MAKEINTRESOURCE(301), MAKEINTRESOURCE(IDD_SAMPLE), static_cast<LPCSTR>("sample")})
        EXPECT_EQ(::LoadIcon(nullptr, missing), nullptr);
    EXPECT_FALSE(winui::IconImage(::LoadCursor(nullptr, IDC_ARROW)).isValid());
}

TEST_F(ResourcesTest, DialogTemplatesKeepTheirItemsInOrder)
{
    const winui::res::Entry* e = winui::res::FindResource(5, IDD_SAMPLE);
    ASSERT_NE(e, nullptr);
    const auto* dialog = static_cast<const winui::res::Dialog*>(e->data);
    EXPECT_STREQ(dialog->caption, "Sample");
    EXPECT_STREQ(dialog->face, "Segoe UI");
    EXPECT_EQ(dialog->pointSize, 9);
    ASSERT_EQ(dialog->itemCount, 11u);
    EXPECT_EQ(dialog->items[0].id, IDC_STATIC);
    EXPECT_EQ(dialog->items[9].id, IDOK);
    EXPECT_EQ(dialog->items[9].style & BS_TYPEMASK, static_cast<DWORD>(BS_DEFPUSHBUTTON));
    const auto* empty = static_cast<const winui::res::Dialog*>(winui::res::FindResource(5, IDD_EMPTY)->data);
    EXPECT_EQ(empty->itemCount, 0u);
    EXPECT_EQ(empty->style, static_cast<DWORD>(WS_POPUP | WS_BORDER | WS_SYSMENU | WS_CAPTION));
}

} // namespace
