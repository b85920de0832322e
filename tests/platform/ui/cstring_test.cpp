// CString: the operations the program's code relies on, with the library's
// clamping at the edges.
#include "UiTest.h"
#include "sample_ids.h"

namespace {

TEST(CStringTest, FormatLoadsAndGrowsPastAnyFixedBuffer)
{
    CString s;
    s.Format("%s has %d bytes", "take.wav", 1024);
    EXPECT_EQ(s, "take.wav has 1024 bytes");
    EXPECT_EQ(s.GetLength(), 23);
    const std::string big(5000, 'x');
    s.Format("[%s]", big.c_str());
    EXPECT_EQ(s.GetLength(), 5002);
    s.AppendFormat(" %02d", 7);
    EXPECT_EQ(s.Right(3), " 07");

    SetThreadUILanguage(MAKELANGID(LANG_ENGLISH, SUBLANG_ENGLISH_US));
    CString title;
    EXPECT_TRUE(title.LoadString(IDS_TITLE));
    EXPECT_EQ(title, "Sample Title");
    EXPECT_FALSE(title.LoadString(4242));
    EXPECT_TRUE(title.IsEmpty());
    SetThreadUILanguage(MAKELANGID(LANG_JAPANESE, SUBLANG_DEFAULT));
    title.LoadString(IDS_TITLE);
    EXPECT_EQ(title, "サンプルの題名");
    EXPECT_EQ(title.GetLength(), 21); // bytes of UTF-8
    SetThreadUILanguage(0);
}

TEST(CStringTest, SubstringsAndSearchesClampTheirPositions)
{
    const CString s = "/music/take.wav";
    struct Case {
        CString got;
        const char* want;
    } cases[] = {{s.Left(6), "/music"},  {s.Left(-1), ""},       {s.Left(99), "/music/take.wav"},
                 {s.Right(3), "wav"},    {s.Right(99), "/music/take.wav"}, {s.Mid(7), "take.wav"},
                 {s.Mid(7, 4), "take"},  {s.Mid(-3, 2), "/m"},   {s.Mid(20), ""},
                 {s.Mid(12, 99), "wav"}, {s.SpanExcluding("."), "/music/take"}};
    for (const Case& c : cases)
        EXPECT_EQ(c.got, c.want);
    EXPECT_EQ(s.Find('/'), 0);
    EXPECT_EQ(s.Find('/', 1), 6);
    EXPECT_EQ(s.Find("take"), 7);
    EXPECT_EQ(s.Find("none"), -1);
    EXPECT_EQ(s.Find('x', 99), -1);
    EXPECT_EQ(s.ReverseFind('/'), 6);
    EXPECT_EQ(s.FindOneOf(".k"), 9);
    EXPECT_EQ(s.GetAt(99), '\0');
}

TEST(CStringTest, BufferAccessEndsAtTheNulOrTheGivenLength)
{
    CString s = "abc";
    char* p = s.GetBuffer(260);
    std::snprintf(p, 260, "%s", "/tmp/long/path");
    s.ReleaseBuffer();
    EXPECT_EQ(s, "/tmp/long/path");
    EXPECT_EQ(s.GetLength(), 14);
    p = s.GetBuffer(0);
    p[4] = 'X';
    s.ReleaseBuffer(5);
    EXPECT_EQ(s, "/tmpX");
    s.GetBufferSetLength(2);
    s.ReleaseBuffer();
    EXPECT_EQ(s, "/t");
}

TEST(CStringTest, ComparisonsConcatenationAndEdits)
{
    CString a = "Take";
    EXPECT_TRUE(a == "Take");
    EXPECT_TRUE("Take" == a);
    EXPECT_TRUE(a != "take");
    EXPECT_EQ(a.CompareNoCase("tAKE"), 0);
    EXPECT_LT(a.Compare("Tale"), 0);
    EXPECT_TRUE(CString("a") < CString("b"));
    const CString joined = "[" + a + ']' + CString(" ") + "1";
    EXPECT_EQ(joined, "[Take] 1");
    EXPECT_STREQ(static_cast<LPCSTR>(joined), "[Take] 1");

    CString e = "  a&b&c  ";
    e.Trim();
    EXPECT_EQ(e, "a&b&c");
    EXPECT_EQ(e.Replace("&", "&&"), 2);
    EXPECT_EQ(e, "a&&b&&c");
    EXPECT_EQ(e.Remove('&'), 4);
    e.Insert(1, "-");
    e.Delete(0, 1);
    EXPECT_EQ(e, "-bc");
    e.MakeUpper();
    EXPECT_EQ(e, "-BC");
    CString path = "a\\b\\c";
    EXPECT_EQ(path.Replace('\\', '/'), 2);
    EXPECT_EQ(path, "a/b/c");

    const CString list = ";one;;two";
    std::vector<std::string> tokens;
    int at = 0;
    for (CString t = list.Tokenize(";", at); at >= 0; t = list.Tokenize(";", at))
        tokens.push_back(t.GetString());
    EXPECT_EQ(tokens, (std::vector<std::string>{"one", "two"}));
}

} // namespace
