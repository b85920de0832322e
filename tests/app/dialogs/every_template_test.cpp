// Every dialog template of the program, in each language it comes in, built
// headless: each control's text, in the font the control draws with, fits
// the room its rectangle leaves.
#include "ScriptedDialog.h"
#include "winui/ResourceList.h"

#include <sstream>
#include <vector>

namespace {

std::string ClassOf(CWnd& control)
{
    char name[64] = {};
    ::GetClassName(control.m_hWnd, name, sizeof name);
    return name;
}

// Statics and buttons that show a picture or draw themselves have no text to fit.
bool ShowsItsText(CWnd& control)
{
    const std::string kind = ClassOf(control);
    const DWORD style = static_cast<DWORD>(control.GetStyle());
    if (kind == "Static") {
        const DWORD type = style & SS_TYPEMASK;
        return type == SS_LEFT || type == SS_CENTER || type == SS_RIGHT || type == SS_SIMPLE ||
               type == SS_LEFTNOWORDWRAP;
    }
    if (kind == "Button")
        return (style & BS_TYPEMASK) != BS_OWNERDRAW;
    return false;
}

bool Wraps(CWnd& control)
{
    const DWORD style = static_cast<DWORD>(control.GetStyle());
    const DWORD type = style & SS_TYPEMASK;
    return ClassOf(control) == "Static" && type != SS_SIMPLE && type != SS_LEFTNOWORDWRAP &&
           (style & SS_CENTERIMAGE) == 0;
}

// The text as shown: "&x" underlines x, "&&" shows one '&'.
std::string StripMnemonics(const std::string& text)
{
    std::string shown;
    for (std::size_t i = 0; i < text.size(); ++i) {
        if (text[i] == '&' && ++i >= text.size())
            break;
        shown += text[i];
    }
    return shown;
}

std::vector<std::string> Words(const std::string& text)
{
    std::vector<std::string> words;
    std::string word;
    for (char c : text + ' ') {
        if (c == ' ' || c == '\n' || c == '\r') {
            if (!word.empty())
                words.push_back(word);
            word.clear();
        } else {
            word += c;
        }
    }
    return words;
}

// The cut texts of one built dialog, one line each; empty when all fit.
std::string CutTexts(CDialog& dialog)
{
    std::ostringstream cut;
    for (CWnd* child = dialog.GetWindow(GW_CHILD); child; child = child->GetWindow(GW_HWNDNEXT)) {
        if (!ShowsItsText(*child))
            continue;
        std::string text;
        child->GetWindowText(text);
        std::string shown = StripMnemonics(text);
        if (shown.empty())
            continue;
        CRect r;
        child->GetWindowRect(&r);
        CClientDC dc(child);
        CFont* font = child->GetFont();
        CFont* old = font ? dc.SelectObject(font) : nullptr;
        const int room = TextRoom(*child, r);
        int widest = 0, height = 0;
        if (Wraps(*child)) {
            // Wrapped at spaces: no word may be wider than the control, and
            // the lines must all fit its height.
            for (const std::string& word : Words(shown))
                widest = std::max(widest, static_cast<int>(dc.GetTextExtent(word).cx));
            RECT box{0, 0, r.Width(), 0};
            height = dc.DrawText(shown.c_str(), -1, &box, DT_CALCRECT | DT_WORDBREAK | DT_NOPREFIX);
        } else {
            if (ClassOf(*child) == "Button")
                std::replace(shown.begin(), shown.end(), '\n', ' ');
            for (std::size_t from = 0; from <= shown.size();) {
                const std::size_t to = std::min(shown.find('\n', from), shown.size());
                const CSize line = dc.GetTextExtent(shown.substr(from, to - from));
                widest = std::max(widest, static_cast<int>(line.cx));
                height += line.cy;
                from = to + 1;
            }
        }
        if (old)
            dc.SelectObject(old);
        if (widest > room || height > r.Height())
            cut << "  control " << child->GetDlgCtrlID() << " \"" << text << "\": needs " << widest << "x" << height
                << " px, has " << room << "x" << r.Height() << "\n";
    }
    return cut.str();
}

const char* LanguageName(LANGID language)
{
    return PRIMARYLANGID(language) == LANG_JAPANESE ? "Japanese" : "English";
}

class EveryDialogTemplate : public ::testing::TestWithParam<WORD> {
protected:
    void SetUp() override { previous_ = GetUserDefaultUILanguage(); }
    void TearDown() override { SetThreadUILanguage(previous_); }

private:
    LANGID previous_ = 0;
};

TEST_P(EveryDialogTemplate, EachTextFitsItsControlInTheFontItIsDrawnWith)
{
    // Pages and other child templates are built inside a plain window.
    static const winui::res::Dialog hostTemplate{WS_POPUP, 0, 0, 0, 600, 500, "", nullptr, 0, 0, 0, 0, nullptr,
                                                 nullptr, 0};
    CDialog host;
    ASSERT_TRUE(host.CreateIndirect(&hostTemplate));
    int checked = 0;
    for (const winui::res::Entry& entry : winui::res::ResourcesOfType(5)) {
        if (PRIMARYLANGID(entry.language) != GetParam())
            continue;
        SetThreadUILanguage(entry.language);
        const auto* tpl = static_cast<const winui::res::Dialog*>(entry.data);
        CDialog dialog;
        if (!dialog.CreateIndirect(tpl, (tpl->style & WS_CHILD) ? &host : nullptr)) {
            ADD_FAILURE() << "dialog " << entry.id << " (" << LanguageName(entry.language) << ") was not built";
            continue;
        }
        ++checked;
        const std::string cut = CutTexts(dialog);
        EXPECT_TRUE(cut.empty()) << "dialog " << entry.id << " (" << LanguageName(entry.language)
                                 << "), texts cut off:\n"
                                 << cut;
        dialog.DestroyWindow();
    }
    host.DestroyWindow();
    EXPECT_GT(checked, 0) << "no dialog template in " << LanguageName(MAKELANGID(GetParam(), 0));
}

INSTANTIATE_TEST_SUITE_P(Languages, EveryDialogTemplate,
                         ::testing::Values(WORD(LANG_ENGLISH), WORD(LANG_JAPANESE)),
                         [](const ::testing::TestParamInfo<WORD>& info) {
                             return std::string(info.param == LANG_JAPANESE ? "Japanese" : "English");
                         });

} // namespace
