// The preprocessor and tokenizer of resource scripts.
#include "RcLexer.h"
#include "RcSymbols.h"

#include <cctype>
#include <filesystem>
#include <fstream>
#include <sstream>

namespace rc {
namespace {

Result Fail(const std::string& file, int line, const std::string& message)
{
    return {false, file + ":" + std::to_string(line) + ": " + message};
}

bool IsIdentStart(char c)
{
    return std::isalpha(static_cast<unsigned char>(c)) || c == '_';
}

bool IsIdentChar(char c)
{
    return std::isalnum(static_cast<unsigned char>(c)) || c == '_';
}

// Headers of the system's resource tools, whose names the compiler knows itself.
bool IsSystemHeader(const std::string& name)
{
    static const char* const known[] = {"windows.h", "winres.h", "winresrc.h", "afxres.h", "commctrl.h", "winuser.h"};
    std::string lower;
    for (char c : name)
        lower += static_cast<char>(std::tolower(static_cast<unsigned char>(c)));
    for (const char* k : known)
        if (lower == k)
            return true;
    return false;
}

bool ReadFile(const std::string& path, std::string& out)
{
    std::ifstream in(path, std::ios::binary);
    if (!in)
        return false;
    std::ostringstream s;
    s << in.rdbuf();
    out = s.str();
    return true;
}

// Removes comments, keeping line breaks so line numbers stay right.
std::string StripComments(const std::string& text)
{
    std::string out;
    out.reserve(text.size());
    bool inString = false, inLine = false, inBlock = false;
    for (size_t i = 0; i < text.size(); ++i) {
        const char c = text[i];
        const char next = i + 1 < text.size() ? text[i + 1] : '\0';
        if (inLine) {
            if (c == '\n')
                inLine = false, out += c;
            continue;
        }
        if (inBlock) {
            if (c == '*' && next == '/')
                inBlock = false, ++i;
            else if (c == '\n')
                out += c;
            continue;
        }
        if (inString) {
            out += c;
            if (c == '\\' && next != '\0' && next != '\n')
                out += next, ++i;
            else if (c == '"' && next == '"')
                out += next, ++i;
            else if (c == '"' || c == '\n')
                inString = false;
            continue;
        }
        if (c == '"')
            inString = true;
        else if (c == '/' && next == '/') {
            inLine = true;
            ++i;
            continue;
        } else if (c == '/' && next == '*') {
            inBlock = true;
            ++i;
            continue;
        }
        out += c;
    }
    return out;
}

// A small evaluator for #if: numbers, macros, defined(), !, ==, !=, &&, ||, |, +, -.
class Condition {
public:
    Condition(const std::vector<Token>& tokens, const std::map<std::string, std::vector<Token>>& macros)
        : t_(tokens), macros_(macros)
    {
    }
    bool Evaluate(long long& value)
    {
        value = Or();
        return ok_ && pos_ == t_.size();
    }

private:
    bool Is(const char* p) const { return pos_ < t_.size() && t_[pos_].kind == Token::Punct && t_[pos_].text == p; }
    long long Or()
    {
        long long v = And();
        while (Is("||"))
            ++pos_, v = (And() != 0) || v;
        return v;
    }
    long long And()
    {
        long long v = Equality();
        while (Is("&&"))
            ++pos_, v = (Equality() != 0) && v;
        return v;
    }
    long long Equality()
    {
        long long v = Sum();
        while (Is("==") || Is("!=")) {
            const bool eq = Is("==");
            ++pos_;
            const long long r = Sum();
            v = eq ? v == r : v != r;
        }
        return v;
    }
    long long Sum()
    {
        long long v = Unary();
        while (Is("|") || Is("+") || Is("-")) {
            const char op = t_[pos_++].text[0];
            const long long r = Unary();
            v = op == '|' ? (v | r) : op == '+' ? v + r : v - r;
        }
        return v;
    }
    long long Unary()
    {
        if (Is("!"))
            return ++pos_, !Unary();
        if (Is("-"))
            return ++pos_, -Unary();
        if (Is("(")) {
            ++pos_;
            const long long v = Or();
            if (!Is(")"))
                ok_ = false;
            ++pos_;
            return v;
        }
        if (pos_ >= t_.size())
            return ok_ = false, 0;
        const Token& tok = t_[pos_++];
        if (tok.kind == Token::Number)
            return tok.value;
        if (tok.kind == Token::Ident && tok.text == "defined") {
            const bool paren = Is("(");
            if (paren)
                ++pos_;
            if (pos_ >= t_.size() || t_[pos_].kind != Token::Ident)
                return ok_ = false, 0;
            const bool known = macros_.count(t_[pos_++].text) > 0;
            if (paren) {
                if (!Is(")"))
                    ok_ = false;
                ++pos_;
            }
            return known;
        }
        if (tok.kind == Token::Ident) {
            // A macro of one number is that number; unknown names are 0, as the preprocessor has it.
            auto it = macros_.find(tok.text);
            if (it != macros_.end())
                return it->second.size() == 1 && it->second[0].kind == Token::Number ? it->second[0].value : 0;
            long long v = 0;
            return BuiltinSymbol(tok.text, v) ? v : 0;
        }
        ok_ = false;
        return 0;
    }

    const std::vector<Token>& t_;
    const std::map<std::string, std::vector<Token>>& macros_;
    size_t pos_ = 0;
    bool ok_ = true;
};

} // namespace

std::string Where(const Token& t)
{
    return t.file + ":" + std::to_string(t.line);
}

Result Lexer::Run(const std::string& text, const std::string& file, const std::string& directory,
                  std::vector<Token>& out, std::vector<std::string>& dependencies)
{
    Result r = Process(text, file, directory, false, out, dependencies, 0);
    Token end;
    end.kind = Token::End;
    end.file = file;
    end.line = out.empty() ? 1 : out.back().line;
    out.push_back(end);
    return r;
}

void Lexer::Expand(const Token& t, std::vector<Token>& out, int depth) const
{
    auto it = t.kind == Token::Ident ? macros_.find(t.text) : macros_.end();
    if (it == macros_.end() || depth > 32) {
        out.push_back(t);
        return;
    }
    for (Token m : it->second) {
        m.file = t.file;
        m.line = t.line;
        Expand(m, out, depth + 1);
    }
}

Result Lexer::Tokenize(const std::string& line, const std::string& file, int lineNo, std::vector<Token>& out,
                       bool expand)
{
    size_t i = 0;
    while (i < line.size()) {
        const char c = line[i];
        if (std::isspace(static_cast<unsigned char>(c))) {
            ++i;
            continue;
        }
        Token t;
        t.file = file;
        t.line = lineNo;
        if (IsIdentStart(c)) {
            size_t j = i;
            while (j < line.size() && IsIdentChar(line[j]))
                ++j;
            t.kind = Token::Ident;
            t.text = line.substr(i, j - i);
            i = j;
        } else if (std::isdigit(static_cast<unsigned char>(c))) {
            size_t j = i;
            const bool hex = c == '0' && i + 1 < line.size() && (line[i + 1] == 'x' || line[i + 1] == 'X');
            j += hex ? 2 : 0;
            while (j < line.size() && (hex ? std::isxdigit(static_cast<unsigned char>(line[j]))
                                           : std::isdigit(static_cast<unsigned char>(line[j]))))
                ++j;
            const std::string digits = line.substr(i, j - i);
            while (j < line.size() && (line[j] == 'L' || line[j] == 'l' || line[j] == 'U' || line[j] == 'u'))
                ++j;
            if (j < line.size() && IsIdentChar(line[j]))
                return Fail(file, lineNo, "bad number '" + line.substr(i, j + 1 - i) + "'");
            t.kind = Token::Number;
            t.value = static_cast<long long>(std::stoull(digits, nullptr, hex ? 16 : 10));
            t.text = digits;
            i = j;
        } else if (c == '"') {
            t.kind = Token::String;
            size_t j = i + 1;
            for (;;) {
                if (j >= line.size())
                    return Fail(file, lineNo, "unterminated string");
                const char s = line[j];
                if (s == '"') {
                    if (j + 1 < line.size() && line[j + 1] == '"') {
                        t.text += '"';
                        j += 2;
                        continue;
                    }
                    ++j;
                    break;
                }
                if (s == '\\' && j + 1 < line.size()) {
                    const char e = line[j + 1];
                    j += 2;
                    switch (e) {
                    case 'n': t.text += '\n'; break;
                    case 't': t.text += '\t'; break;
                    case 'r': t.text += '\r'; break;
                    case 'a': t.text += '\a'; break;
                    case '\\': t.text += '\\'; break;
                    case '"': t.text += '"'; break;
                    case 'x': {
                        size_t k = j;
                        while (k < line.size() && k < j + 2 && std::isxdigit(static_cast<unsigned char>(line[k])))
                            ++k;
                        if (k == j)
                            return Fail(file, lineNo, "bad \\x escape");
                        t.text += static_cast<char>(std::stoi(line.substr(j, k - j), nullptr, 16));
                        j = k;
                        break;
                    }
                    default:
                        if (e >= '0' && e <= '7') {
                            size_t k = j - 1;
                            while (k < line.size() && k < j + 2 && line[k] >= '0' && line[k] <= '7')
                                ++k;
                            const int v = std::stoi(line.substr(j - 1, k - (j - 1)), nullptr, 8);
                            if (v > 255)
                                return Fail(file, lineNo, "bad octal escape");
                            t.text += static_cast<char>(v);
                            j = k;
                        } else {
                            return Fail(file, lineNo, std::string("unknown escape \\") + e);
                        }
                    }
                    continue;
                }
                t.text += s;
                ++j;
            }
            i = j;
        } else {
            static const char* const pairs[] = {"||", "&&", "==", "!="};
            t.kind = Token::Punct;
            t.text = std::string(1, c);
            for (const char* p : pairs)
                if (line.compare(i, 2, p) == 0)
                    t.text = p;
            if (std::string("|,(){}+-!~").find(c) == std::string::npos && t.text.size() == 1)
                return Fail(file, lineNo, std::string("unexpected character '") + c + "'");
            i += t.text.size();
        }
        if (expand)
            Expand(t, out, 0);
        else
            out.push_back(t);
    }
    return {true, {}};
}

Result Lexer::Process(const std::string& source, const std::string& file, const std::string& directory,
                      bool header, std::vector<Token>& out, std::vector<std::string>& dependencies, int depth)
{
    if (depth > 16)
        return Fail(file, 1, "#include nested too deeply");
    const std::string text = StripComments(source);
    std::istringstream lines(text);
    std::string line;
    int lineNo = 0;
    // Each open conditional: whether its lines count, and whether a branch was taken.
    struct Branch {
        bool active;
        bool taken;
        bool parentActive;
    };
    std::vector<Branch> branches;
    auto active = [&] { return branches.empty() || branches.back().active; };
    while (std::getline(lines, line)) {
        ++lineNo;
        while (!line.empty() && line.back() == '\\') {
            std::string more;
            if (!std::getline(lines, more))
                break;
            ++lineNo;
            line.pop_back();
            line += more;
        }
        size_t start = line.find_first_not_of(" \t\r");
        if (start == std::string::npos)
            continue;
        if (line[start] != '#') {
            if (!active() || header)
                continue;
            Result r = Tokenize(line, file, lineNo, out);
            if (!r.ok)
                return r;
            continue;
        }
        std::istringstream d(line.substr(start + 1));
        std::string directive;
        d >> directive;
        std::string rest;
        std::getline(d, rest);
        const size_t first = rest.find_first_not_of(" \t");
        rest = first == std::string::npos ? std::string() : rest.substr(first);
        while (!rest.empty() && (rest.back() == ' ' || rest.back() == '\t' || rest.back() == '\r'))
            rest.pop_back();

        if (directive == "ifdef" || directive == "ifndef") {
            const bool defined = macros_.count(rest) > 0;
            const bool on = directive == "ifdef" ? defined : !defined;
            branches.push_back({active() && on, on, active()});
        } else if (directive == "if") {
            std::vector<Token> tokens;
            Result r = Tokenize(rest, file, lineNo, tokens, false);
            long long value = 0;
            if (!r.ok || !Condition(tokens, macros_).Evaluate(value))
                return Fail(file, lineNo, "cannot evaluate #if " + rest);
            branches.push_back({active() && value != 0, value != 0, active()});
        } else if (directive == "else") {
            if (branches.empty())
                return Fail(file, lineNo, "#else without #if");
            Branch& b = branches.back();
            b.active = b.parentActive && !b.taken;
            b.taken = true;
        } else if (directive == "endif") {
            if (branches.empty())
                return Fail(file, lineNo, "#endif without #if");
            branches.pop_back();
        } else if (!active()) {
            continue;
        } else if (directive == "define") {
            size_t n = 0;
            while (n < rest.size() && IsIdentChar(rest[n]))
                ++n;
            if (n == 0 || !IsIdentStart(rest[0]))
                return Fail(file, lineNo, "bad #define");
            if (n < rest.size() && rest[n] == '(')
                return Fail(file, lineNo, "macros with parameters are not supported");
            std::vector<Token> body;
            Result r = Tokenize(rest.substr(n), file, lineNo, body);
            if (!r.ok)
                return r;
            macros_[rest.substr(0, n)] = body;
        } else if (directive == "undef") {
            macros_.erase(rest);
        } else if (directive == "include") {
            if (rest.size() < 2 || !((rest.front() == '"' && rest.back() == '"') || (rest.front() == '<' && rest.back() == '>')))
                return Fail(file, lineNo, "bad #include");
            const std::string name = rest.substr(1, rest.size() - 2);
            if (IsSystemHeader(name))
                continue;
            const std::filesystem::path path = std::filesystem::path(directory) / name;
            std::string included;
            if (!ReadFile(path.string(), included))
                return Fail(file, lineNo, "cannot read " + path.string());
            dependencies.push_back(path.string());
            const std::string ext = path.extension().string();
            Result r = Process(included, path.string(), path.parent_path().string(), ext == ".h" || ext == ".hpp", out,
                               dependencies, depth + 1);
            if (!r.ok)
                return r;
        } else if (directive == "pragma") {
            continue;
        } else {
            return Fail(file, lineNo, "unsupported directive #" + directive);
        }
    }
    if (!branches.empty())
        return Fail(file, lineNo, "missing #endif");
    return {true, {}};
}

} // namespace rc
