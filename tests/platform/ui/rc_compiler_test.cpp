// The resource compiler's parser: the script language's defaults and rules,
// and the errors it reports with their place.
#include "RcCompiler.h"

#include "TempDir.h"
#include "winui/WinStyles.h"
#include "winui/WinUserConst.h"

#include <gtest/gtest.h>

namespace {

rc::Script Parse(const std::string& text, const std::string& directory = ".")
{
    rc::Script script;
    const rc::Result r = rc::ParseText(text, "t.rc", directory, script);
    EXPECT_TRUE(r.ok) << r.error;
    return script;
}

TEST(RcCompiler, DefinesExpressionsAndConditionsGiveTheIds)
{
    const rc::Script s = Parse(R"(
#define BASE 1000
#define NEXT (BASE + 5)
#ifdef BASE
#define CHOSEN 1
#else
#define CHOSEN 2
#endif
#if CHOSEN == 1 && !defined(MISSING)
STRINGTABLE BEGIN NEXT "five" END
#endif
)");
    ASSERT_EQ(s.strings.size(), 1u);
    ASSERT_EQ(s.strings[0].strings.size(), 1u);
    EXPECT_EQ(s.strings[0].strings[0].first, 1005u);
}

TEST(RcCompiler, ControlsGetTheirStatementsDefaultStyles)
{
    const rc::Script s = Parse(R"(
1 DIALOGEX 0, 0, 100, 50
STYLE WS_POPUP
FONT 9, "Segoe UI"
BEGIN
    EDITTEXT 10, 1, 2, 3, 4, ES_AUTOHSCROLL | NOT WS_TABSTOP
    COMBOBOX 11, 1, 2, 3, 4, CBS_DROPDOWN
    COMBOBOX 12, 1, 2, 3, 4
    LTEXT "x", -1, 1, 2, 3, 4
    CONTROL "c", 13, "msctls_trackbar32", TBS_VERT | NOT WS_VISIBLE, 1, 2, 3, 4, WS_EX_CLIENTEDGE
END
)");
    ASSERT_EQ(s.dialogs.size(), 1u);
    const rc::Dialog& d = s.dialogs[0];
    EXPECT_EQ(d.style, static_cast<rc::u32>(WS_POPUP | DS_SETFONT));
    ASSERT_EQ(d.controls.size(), 5u);
    EXPECT_EQ(d.controls[0].style, static_cast<rc::u32>(WS_CHILD | WS_VISIBLE | ES_LEFT | WS_BORDER | ES_AUTOHSCROLL));
    EXPECT_EQ(d.controls[1].style, static_cast<rc::u32>(WS_CHILD | WS_VISIBLE | CBS_DROPDOWN)); // its own replaces the default
    EXPECT_EQ(d.controls[2].style, static_cast<rc::u32>(WS_CHILD | WS_VISIBLE | CBS_SIMPLE | WS_TABSTOP));
    EXPECT_EQ(d.controls[3].id, -1);
    EXPECT_EQ(d.controls[3].style, static_cast<rc::u32>(WS_CHILD | WS_VISIBLE | SS_LEFT | WS_GROUP));
    EXPECT_EQ(d.controls[4].className, "msctls_trackbar32");
    EXPECT_EQ(d.controls[4].style, static_cast<rc::u32>(WS_CHILD | TBS_VERT));
    EXPECT_EQ(d.controls[4].exStyle, static_cast<rc::u32>(WS_EX_CLIENTEDGE));
}

TEST(RcCompiler, AcceleratorKeysAndFlags)
{
    const rc::Script s = Parse(R"(
1 ACCELERATORS
BEGIN
    "n", 100, VIRTKEY, CONTROL, SHIFT
    "^A", 101
    "a", 102, ASCII, ALT
    VK_DELETE, 103, VIRTKEY, NOINVERT
    65, 104
END
)");
    ASSERT_EQ(s.accelerators.size(), 1u);
    const auto& e = s.accelerators[0].entries;
    ASSERT_EQ(e.size(), 5u);
    struct Expected {
        std::uint8_t flags;
        std::uint16_t key, command;
    } expected[] = {{FVIRTKEY | FCONTROL | FSHIFT, 'N', 100}, {0, 1, 101}, {FALT, 'a', 102},
                    {FVIRTKEY | FNOINVERT, 0x2E, 103}, {0, 65, 104}};
    for (size_t i = 0; i < e.size(); ++i) {
        EXPECT_EQ(e[i].flags, expected[i].flags) << i;
        EXPECT_EQ(e[i].key, expected[i].key) << i;
        EXPECT_EQ(e[i].command, expected[i].command) << i;
    }
}

TEST(RcCompiler, MenusNestAndLanguagesSeparateTables)
{
    const rc::Script s = Parse(R"(
LANGUAGE LANG_ENGLISH, SUBLANG_ENGLISH_US
5 MENU DISCARDABLE
{
    POPUP "&A" { MENUITEM "&B", 1, CHECKED  MENUITEM SEPARATOR  POPUP "C" { MENUITEM "D", 2, GRAYED } }
}
STRINGTABLE { 7, "seven" }
LANGUAGE LANG_JAPANESE, SUBLANG_DEFAULT
5 MENU { MENUITEM "日本", 3 }
STRINGTABLE { 7 "七" }
)");
    ASSERT_EQ(s.menus.size(), 2u);
    EXPECT_EQ(s.menus[0].language, 0x0409);
    EXPECT_EQ(s.menus[1].language, 0x0411);
    const auto& a = s.menus[0].items.at(0);
    EXPECT_EQ(a.flags, static_cast<rc::u32>(MF_POPUP));
    ASSERT_EQ(a.children.size(), 3u);
    EXPECT_EQ(a.children[0].flags, static_cast<rc::u32>(MF_CHECKED));
    EXPECT_EQ(a.children[1].flags, static_cast<rc::u32>(MF_SEPARATOR));
    EXPECT_EQ(a.children[2].children.at(0).flags, static_cast<rc::u32>(MF_GRAYED));
    EXPECT_EQ(s.menus[1].items.at(0).text, "日本");
    ASSERT_EQ(s.strings.size(), 2u);
    EXPECT_EQ(s.strings[1].strings.at(0).second, "七");
}

TEST(RcCompiler, HeadersGiveOnlyTheirDefinesAndBitmapsMustBePng)
{
    TempDir dir;
    WriteAllBytes(dir.file("ids.h"), std::vector<unsigned char>(
                                         {'#', 'd', 'e', 'f', 'i', 'n', 'e', ' ', 'I', 'D', ' ', '4', '2', '\n',
                                          'i', 'n', 't', ' ', 'f', '(', ')', ';', '\n'}));
    WriteAllBytes(dir.file("fake.png"), {'G', 'I', 'F', '8'});
    rc::Script s;
    const rc::Result ok = rc::ParseText("#include \"ids.h\"\nSTRINGTABLE BEGIN ID \"x\" END\n", "t.rc", dir.path(), s);
    ASSERT_TRUE(ok.ok) << ok.error;
    EXPECT_EQ(s.strings.at(0).strings.at(0).first, 42u);
    EXPECT_EQ(s.dependencies.size(), 1u);
    for (const char* kind : {"BITMAP", "ICON"}) {
        rc::Script b;
        const rc::Result bad = rc::ParseText(std::string("1 ") + kind + " \"fake.png\"\n", "t.rc", dir.path(), b);
        EXPECT_FALSE(bad.ok) << kind;
        EXPECT_NE(bad.error.find("not a PNG"), std::string::npos) << bad.error;
    }
}

TEST(RcCompiler, ErrorsNameTheLineAndTheProblem)
{
    struct Case {
        const char* text;
        const char* expected;
    } cases[] = {
        {"STRINGTABLE BEGIN\n1 \"a\"\n1 \"b\"\nEND", "t.rc:3: duplicate string 1"},
        {"1 MENU BEGIN\n MENUITEM \"x\" 2\nEND", "t.rc:2: expected ','"},
        {"\n\nSTRINGTABLE BEGIN UNKNOWN_ID \"x\" END", "t.rc:3: unknown name 'UNKNOWN_ID'"},
        {"1 MENU BEGIN POPUP \"p\" BEGIN END END", "t.rc:1: empty POPUP"},
        {"70000 MENU BEGIN MENUITEM \"x\", 1 END", "resource id out of range"},
        {"1 CURSOR \"x.cur\"", "unknown resource type 'CURSOR'"},
        {"STRINGTABLE BEGIN 1 \"open", "unterminated string"},
        {"1 ACCELERATORS BEGIN \"ab\", 1 END", "one character"},
        {"1 ACCELERATORS BEGIN \"a\", 1, SHIFT END", "SHIFT and CONTROL need VIRTKEY"},
        {"#ifdef X\n1 MENU", "missing #endif"},
        {"#define F(x) x", "macros with parameters"},
        {"#include \"nowhere.h\"", "cannot read"},
        {"1 DIALOG 0, 0, 10, 10\nBEGIN\n  SCROLLBAR 1, 0, 0, 1, 1\nEND", "t.rc:3: unknown control 'SCROLLBAR'"},
        {"1 MENU BEGIN MENUITEM \"a\", 1 END\n1 MENU BEGIN MENUITEM \"b\", 2 END", "t.rc:2: duplicate MENU 1"},
    };
    for (const Case& c : cases) {
        rc::Script s;
        const rc::Result r = rc::ParseText(c.text, "t.rc", ".", s);
        EXPECT_FALSE(r.ok) << c.text;
        EXPECT_NE(r.error.find(c.expected), std::string::npos) << c.text << " -> " << r.error;
    }
}

} // namespace
