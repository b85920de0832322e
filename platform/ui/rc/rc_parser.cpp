// The resource-script parser: statements over the lexer's tokens.
#include "RcCompiler.h"
#include "RcLexer.h"
#include "RcSymbols.h"

#include "winui/WinStyles.h"
#include "winui/WinUserConst.h"

#include <algorithm>
#include <cctype>
#include <filesystem>
#include <fstream>
#include <sstream>

namespace rc {
namespace {

bool SameWord(const std::string& a, const char* b)
{
    size_t i = 0;
    for (; i < a.size() && b[i]; ++i)
        if (std::toupper(static_cast<unsigned char>(a[i])) != b[i])
            return false;
    return i == a.size() && b[i] == '\0';
}

struct ControlKind {
    const char* keyword;
    const char* className;
    u32 defaultStyle;
    bool hasText;
};

const ControlKind kControls[] = {
    {"LTEXT", "Static", SS_LEFT | WS_GROUP, true},
    {"RTEXT", "Static", SS_RIGHT | WS_GROUP, true},
    {"CTEXT", "Static", SS_CENTER | WS_GROUP, true},
    {"PUSHBUTTON", "Button", BS_PUSHBUTTON | WS_TABSTOP, true},
    {"DEFPUSHBUTTON", "Button", BS_DEFPUSHBUTTON | WS_TABSTOP, true},
    {"CHECKBOX", "Button", BS_CHECKBOX | WS_TABSTOP, true},
    {"AUTOCHECKBOX", "Button", BS_AUTOCHECKBOX | WS_TABSTOP, true},
    {"RADIOBUTTON", "Button", BS_RADIOBUTTON, true},
    {"AUTORADIOBUTTON", "Button", BS_AUTORADIOBUTTON, true},
    {"STATE3", "Button", BS_3STATE | WS_TABSTOP, true},
    {"AUTO3STATE", "Button", BS_AUTO3STATE | WS_TABSTOP, true},
    {"GROUPBOX", "Button", BS_GROUPBOX, true},
    {"EDITTEXT", "Edit", ES_LEFT | WS_BORDER | WS_TABSTOP, false},
    {"COMBOBOX", "ComboBox", CBS_SIMPLE | WS_TABSTOP, false},
    {"LISTBOX", "ListBox", LBS_NOTIFY | WS_BORDER, false},
};

// Load and memory options of old scripts, accepted and ignored.
bool IsMemoryOption(const Token& t)
{
    static const char* const options[] = {"DISCARDABLE", "PRELOAD", "LOADONCALL", "MOVEABLE", "FIXED", "PURE", "IMPURE", "SHARED", "NONSHARED"};
    if (t.kind != Token::Ident)
        return false;
    for (const char* o : options)
        if (SameWord(t.text, o))
            return true;
    return false;
}

class Parser {
public:
    Parser(const std::vector<Token>& tokens, std::string directory, Script& script)
        : t_(tokens), directory_(std::move(directory)), script_(script)
    {
    }

    Result Parse()
    {
        while (Peek().kind != Token::End) {
            Result r = Statement();
            if (!r.ok)
                return r;
        }
        return {true, {}};
    }

private:
    const Token& Peek(size_t k = 0) const { return t_[std::min(pos_ + k, t_.size() - 1)]; }
    const Token& Next() { return t_[std::min(pos_++, t_.size() - 1)]; }
    bool IsWord(const char* w, size_t k = 0) const { return Peek(k).kind == Token::Ident && SameWord(Peek(k).text, w); }
    bool IsPunct(const char* p) const { return Peek().kind == Token::Punct && Peek().text == p; }
    bool Accept(const char* p)
    {
        if (!IsPunct(p))
            return false;
        ++pos_;
        return true;
    }

    Result Fail(const Token& at, const std::string& message) const { return {false, Where(at) + ": " + message}; }
    Result Expect(const char* p)
    {
        if (Accept(p))
            return {true, {}};
        return Fail(Peek(), std::string("expected '") + p + "'");
    }
    Result Ok() const { return {true, {}}; }

    Result Begin()
    {
        if (IsWord("BEGIN") || IsPunct("{"))
            return ++pos_, Ok();
        return Fail(Peek(), "expected BEGIN");
    }
    bool AtEnd() const { return IsWord("END") || IsPunct("}"); }

    Result Primary(long long& v)
    {
        const Token& tok = Peek();
        if (Accept("-")) {
            Result r = Primary(v);
            v = -v;
            return r;
        }
        if (Accept("~")) {
            Result r = Primary(v);
            v = ~v;
            return r;
        }
        if (Accept("(")) {
            Result r = Expression(v);
            return r.ok ? Expect(")") : r;
        }
        if (tok.kind == Token::Number)
            return v = Next().value, Ok();
        if (tok.kind == Token::Ident && BuiltinSymbol(tok.text, v))
            return ++pos_, Ok();
        if (tok.kind == Token::Ident)
            return Fail(tok, "unknown name '" + tok.text + "'");
        return Fail(tok, "expected a number");
    }

    Result Expression(long long& v)
    {
        Result r = Primary(v);
        while (r.ok && (IsPunct("|") || IsPunct("+") || IsPunct("-"))) {
            const char op = Next().text[0];
            long long rhs = 0;
            r = Primary(rhs);
            v = op == '|' ? (v | rhs) : op == '+' ? v + rhs : v - rhs;
        }
        return r;
    }

    Result Int(int& out)
    {
        long long v = 0;
        Result r = Expression(v);
        out = static_cast<int>(v);
        return r;
    }

    Result Id(u32& out)
    {
        const Token& at = Peek();
        long long v = 0;
        Result r = Expression(v);
        if (!r.ok)
            return r;
        if (v < 1 || v > 0xFFFF)
            return Fail(at, "resource id out of range 1..65535");
        out = static_cast<u32>(v);
        return Ok();
    }

    // "A | B | NOT C": sets A and B on the base and clears C.
    Result Style(u32 base, u32& out)
    {
        out = base;
        do {
            const bool clear = IsWord("NOT");
            if (clear)
                ++pos_;
            long long v = 0;
            Result r = Primary(v);
            if (!r.ok)
                return r;
            out = clear ? (out & ~static_cast<u32>(v)) : (out | static_cast<u32>(v));
        } while (Accept("|"));
        return Ok();
    }

    Result Text(std::string& out)
    {
        if (Peek().kind != Token::String)
            return Fail(Peek(), "expected a string");
        out = Next().text;
        return Ok();
    }

    void SkipMemoryOptions()
    {
        while (IsMemoryOption(Peek()))
            ++pos_;
    }

    Result Statement()
    {
        if (IsWord("LANGUAGE")) {
            ++pos_;
            int primary = 0, sub = 0;
            Result r = Int(primary);
            if (r.ok)
                r = Expect(",");
            if (r.ok)
                r = Int(sub);
            language_ = static_cast<std::uint16_t>((sub << 10) | primary);
            return r;
        }
        if (IsWord("STRINGTABLE"))
            return ++pos_, StringTableStatement();
        const Token& at = Peek();
        u32 id = 0;
        Result r = Id(id);
        if (!r.ok)
            return r;
        if (IsWord("MENU"))
            return ++pos_, MenuStatement(id, at);
        if (IsWord("ACCELERATORS"))
            return ++pos_, AcceleratorStatement(id, at);
        if (IsWord("DIALOG") || IsWord("DIALOGEX"))
            return ++pos_, DialogStatement(id, at);
        if (IsWord("BITMAP"))
            return ++pos_, ImageStatement(id, at, script_.bitmaps, "BITMAP");
        if (IsWord("ICON"))
            return ++pos_, ImageStatement(id, at, script_.icons, "ICON");
        return Fail(Peek(), "unknown resource type '" + Peek().text + "'");
    }

    template <typename List>
    Result Unique(const List& list, u32 id, const Token& at, const char* kind) const
    {
        for (const auto& e : list)
            if (e.id == id && e.language == language_)
                return Fail(at, std::string("duplicate ") + kind + " " + std::to_string(id));
        return Ok();
    }

    Result MenuItems(std::vector<MenuItem>& items)
    {
        Result r = Begin();
        while (r.ok && !AtEnd()) {
            MenuItem item;
            const Token& at = Peek();
            if (IsWord("MENUITEM")) {
                ++pos_;
                if (IsWord("SEPARATOR")) {
                    ++pos_;
                    item.flags = MF_SEPARATOR;
                } else {
                    r = Text(item.text);
                    if (r.ok)
                        r = Expect(",");
                    long long id = 0;
                    if (r.ok)
                        r = Expression(id);
                    item.id = static_cast<u32>(id);
                    if (r.ok)
                        r = MenuOptions(item.flags);
                }
            } else if (IsWord("POPUP")) {
                ++pos_;
                item.flags = MF_POPUP;
                r = Text(item.text);
                if (r.ok)
                    r = MenuOptions(item.flags);
                if (r.ok)
                    r = MenuItems(item.children);
                if (r.ok && item.children.empty())
                    r = Fail(at, "empty POPUP");
            } else {
                return Fail(at, "expected MENUITEM or POPUP");
            }
            items.push_back(std::move(item));
        }
        if (r.ok)
            ++pos_; // END
        return r;
    }

    Result MenuOptions(u32& flags)
    {
        for (;;) {
            Accept(",");
            if (IsWord("CHECKED"))
                flags |= MF_CHECKED;
            else if (IsWord("GRAYED"))
                flags |= MF_GRAYED;
            else if (IsWord("INACTIVE"))
                flags |= MF_DISABLED;
            else if (IsWord("MENUBARBREAK"))
                flags |= MF_MENUBARBREAK;
            else if (IsWord("MENUBREAK"))
                flags |= MF_MENUBREAK;
            else if (IsWord("HELP"))
                flags |= MF_HELP;
            else
                return Ok();
            ++pos_;
        }
    }

    Result MenuStatement(u32 id, const Token& at)
    {
        SkipMemoryOptions();
        Menu menu;
        menu.id = id;
        menu.language = language_;
        Result r = Unique(script_.menus, id, at, "MENU");
        if (r.ok)
            r = MenuItems(menu.items);
        if (r.ok && menu.items.empty())
            r = Fail(at, "empty MENU");
        if (r.ok)
            script_.menus.push_back(std::move(menu));
        return r;
    }

    Result AcceleratorStatement(u32 id, const Token& at)
    {
        SkipMemoryOptions();
        AcceleratorTable table;
        table.id = id;
        table.language = language_;
        Result r = Unique(script_.accelerators, id, at, "ACCELERATORS");
        if (r.ok)
            r = Begin();
        while (r.ok && !AtEnd()) {
            const Token& event = Peek();
            std::string text;
            long long code = 0;
            if (event.kind == Token::String) {
                text = Next().text;
                if (text.empty() || text.size() > 2 || (text.size() == 2 && text[0] != '^'))
                    return Fail(event, "an accelerator's key is one character or ^ and a letter");
            } else {
                r = Expression(code);
            }
            long long command = 0;
            if (r.ok)
                r = Expect(",");
            if (r.ok)
                r = Expression(command);
            bool virtKey = false, ascii = false;
            std::uint8_t flags = 0;
            while (r.ok && Accept(",")) {
                if (IsWord("VIRTKEY"))
                    virtKey = true;
                else if (IsWord("ASCII"))
                    ascii = true;
                else if (IsWord("NOINVERT"))
                    flags |= FNOINVERT;
                else if (IsWord("ALT"))
                    flags |= FALT;
                else if (IsWord("SHIFT"))
                    flags |= FSHIFT;
                else if (IsWord("CONTROL"))
                    flags |= FCONTROL;
                else
                    return Fail(Peek(), "unknown accelerator option '" + Peek().text + "'");
                ++pos_;
            }
            if (!r.ok)
                break;
            if (virtKey && ascii)
                return Fail(event, "VIRTKEY and ASCII together");
            if (!virtKey && (flags & (FSHIFT | FCONTROL)))
                return Fail(event, "SHIFT and CONTROL need VIRTKEY");
            Accelerator a;
            if (!text.empty()) {
                if (text[0] == '^') {
                    if (virtKey || !std::isalpha(static_cast<unsigned char>(text[1])))
                        return Fail(event, "^ takes a letter, without VIRTKEY");
                    code = std::toupper(static_cast<unsigned char>(text[1])) - '@';
                } else {
                    code = virtKey ? std::toupper(static_cast<unsigned char>(text[0])) : static_cast<unsigned char>(text[0]);
                }
            }
            a.flags = static_cast<std::uint8_t>(flags | (virtKey ? FVIRTKEY : 0));
            a.key = static_cast<std::uint16_t>(code);
            a.command = static_cast<std::uint16_t>(command);
            table.entries.push_back(a);
        }
        if (r.ok)
            ++pos_;
        if (r.ok)
            script_.accelerators.push_back(std::move(table));
        return r;
    }

    Result DialogStatement(u32 id, const Token& at)
    {
        SkipMemoryOptions();
        Dialog d;
        d.id = id;
        d.language = language_;
        Result r = Unique(script_.dialogs, id, at, "DIALOG");
        if (r.ok)
            r = Int(d.x);
        for (int* v : {&d.y, &d.cx, &d.cy})
            if (r.ok && (r = Expect(",")).ok)
                r = Int(*v);
        if (r.ok && Accept(",")) { // help id of DIALOGEX
            int help = 0;
            r = Int(help);
        }
        bool styled = false;
        u32 style = 0;
        while (r.ok && !(IsWord("BEGIN") || IsPunct("{"))) {
            if (IsWord("STYLE")) {
                ++pos_;
                r = Style(0, style);
                styled = true;
            } else if (IsWord("EXSTYLE")) {
                ++pos_;
                r = Style(0, d.exStyle);
            } else if (IsWord("CAPTION")) {
                ++pos_;
                r = Text(d.caption);
                d.hasCaption = true;
            } else if (IsWord("CLASS")) {
                ++pos_;
                r = Text(d.className);
            } else if (IsWord("MENU")) {
                ++pos_;
                r = Id(d.menu);
            } else if (IsWord("FONT")) {
                ++pos_;
                int size = 0;
                r = Int(size);
                d.pointSize = static_cast<std::uint16_t>(size);
                if (r.ok)
                    r = Expect(",");
                if (r.ok)
                    r = Text(d.face);
                int extra[3] = {0, 0, 0};
                for (int i = 0; r.ok && i < 3 && Accept(","); ++i)
                    r = Int(extra[i]);
                d.weight = static_cast<std::uint16_t>(extra[0]);
                d.italic = static_cast<std::uint8_t>(extra[1]);
            } else if (IsWord("CHARACTERISTICS") || IsWord("VERSION")) {
                ++pos_;
                int ignored = 0;
                r = Int(ignored);
            } else {
                return Fail(Peek(), "unknown dialog option '" + Peek().text + "'");
            }
        }
        if (!styled)
            style = WS_POPUP | WS_BORDER | WS_SYSMENU;
        if (d.hasCaption)
            style |= WS_CAPTION;
        if (!d.face.empty())
            style |= DS_SETFONT;
        d.style = style;
        if (r.ok)
            r = Begin();
        while (r.ok && !AtEnd())
            r = ControlStatement(d);
        if (r.ok)
            ++pos_;
        if (r.ok)
            script_.dialogs.push_back(std::move(d));
        return r;
    }

    Result Rectangle(Control& c)
    {
        Result r = Int(c.x);
        for (int* v : {&c.y, &c.cx, &c.cy})
            if (r.ok && (r = Expect(",")).ok)
                r = Int(*v);
        return r;
    }

    Result ControlStatement(Dialog& d)
    {
        Control c;
        const Token& at = Peek();
        constexpr u32 always = WS_CHILD | WS_VISIBLE;
        if (IsWord("CONTROL")) {
            ++pos_;
            Result r = Text(c.text);
            if (r.ok)
                r = Expect(",");
            if (r.ok)
                r = Int(c.id);
            if (r.ok)
                r = Expect(",");
            if (r.ok) {
                if (Peek().kind == Token::String || Peek().kind == Token::Ident)
                    c.className = Next().text;
                else
                    r = Fail(Peek(), "expected a class name");
            }
            if (r.ok)
                r = Expect(",");
            if (r.ok)
                r = Style(always, c.style);
            if (r.ok)
                r = Expect(",");
            if (r.ok)
                r = Rectangle(c);
            if (r.ok && Accept(","))
                r = Style(0, c.exStyle);
            if (r.ok && Accept(",")) {
                int help = 0;
                r = Int(help);
            }
            if (r.ok)
                d.controls.push_back(std::move(c));
            return r;
        }
        const ControlKind* kind = nullptr;
        for (const ControlKind& k : kControls)
            if (IsWord(k.keyword))
                kind = &k;
        if (!kind)
            return Fail(at, "unknown control '" + at.text + "'");
        ++pos_;
        c.className = kind->className;
        Result r = Ok();
        if (kind->hasText) {
            r = Text(c.text);
            if (r.ok)
                r = Expect(",");
        }
        if (r.ok)
            r = Int(c.id);
        if (r.ok)
            r = Expect(",");
        if (r.ok)
            r = Rectangle(c);
        const bool combo = std::string(kind->keyword) == "COMBOBOX";
        c.style = always | kind->defaultStyle;
        if (r.ok && Accept(","))
            // A combo box's own style replaces its default one.
            r = Style(combo ? always : c.style, c.style);
        if (r.ok && Accept(","))
            r = Style(0, c.exStyle);
        if (r.ok)
            d.controls.push_back(std::move(c));
        return r;
    }

    Result StringTableStatement()
    {
        SkipMemoryOptions();
        StringTable* table = nullptr;
        for (auto& t : script_.strings)
            if (t.language == language_)
                table = &t;
        if (!table) {
            script_.strings.push_back(StringTable{language_, {}});
            table = &script_.strings.back();
        }
        Result r = Begin();
        while (r.ok && !AtEnd()) {
            const Token& at = Peek();
            u32 id = 0;
            r = Id(id);
            Accept(",");
            std::string text;
            if (r.ok)
                r = Text(text);
            if (!r.ok)
                break;
            for (const auto& [existing, ignored] : table->strings)
                if (existing == id)
                    return Fail(at, "duplicate string " + std::to_string(id));
            table->strings.emplace_back(id, std::move(text));
        }
        if (r.ok)
            ++pos_;
        return r;
    }

    Result ImageStatement(u32 id, const Token& at, std::vector<Bitmap>& list, const char* kind)
    {
        SkipMemoryOptions();
        std::string file;
        Result r = Unique(list, id, at, kind);
        if (r.ok)
            r = Text(file);
        if (!r.ok)
            return r;
        const std::filesystem::path path = std::filesystem::path(directory_) / file;
        std::ifstream in(path, std::ios::binary);
        if (!in)
            return Fail(at, "cannot read " + path.string());
        Bitmap b;
        b.id = id;
        b.language = language_;
        b.bytes.assign(std::istreambuf_iterator<char>(in), std::istreambuf_iterator<char>());
        static const unsigned char png[] = {0x89, 'P', 'N', 'G', '\r', '\n', 0x1A, '\n'};
        if (b.bytes.size() < sizeof(png) || !std::equal(png, png + sizeof(png), b.bytes.begin()))
            return Fail(at, path.string() + " is not a PNG file");
        script_.dependencies.push_back(path.string());
        list.push_back(std::move(b));
        return Ok();
    }

    const std::vector<Token>& t_;
    size_t pos_ = 0;
    std::string directory_;
    Script& script_;
    std::uint16_t language_ = 0x0409;
};

} // namespace

Result ParseText(const std::string& text, const std::string& name, const std::string& directory, Script& out)
{
    std::vector<Token> tokens;
    Lexer lexer;
    Result r = lexer.Run(text, name, directory, tokens, out.dependencies);
    if (!r.ok)
        return r;
    return Parser(tokens, directory, out).Parse();
}

Result ParseFile(const std::string& path, Script& out)
{
    std::ifstream in(path, std::ios::binary);
    if (!in)
        return {false, path + ": cannot read"};
    std::ostringstream s;
    s << in.rdbuf();
    out.dependencies.push_back(path);
    return ParseText(s.str(), path, std::filesystem::path(path).parent_path().string(), out);
}

} // namespace rc
