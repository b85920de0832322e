// The resource compiler's preprocessor and tokenizer.
#pragma once

#include "RcCompiler.h"

#include <map>
#include <string>
#include <vector>

namespace rc {

struct Token {
    enum Kind { Ident, Number, String, Punct, End } kind = End;
    std::string text;    // the identifier, the string's bytes, or the punctuation
    long long value = 0; // numbers
    std::string file;
    int line = 0;
};

std::string Where(const Token& t);

// Splits script text into tokens, running the directives on the way:
// #include (headers contribute only their #defines), #define (object-like
// macros, replaced where they are used), #undef, #ifdef, #ifndef, #if,
// #else, #endif; #pragma is ignored.
class Lexer {
public:
    Result Run(const std::string& text, const std::string& file, const std::string& directory,
               std::vector<Token>& out, std::vector<std::string>& dependencies);

private:
    Result Process(const std::string& text, const std::string& file, const std::string& directory, bool header,
                   std::vector<Token>& out, std::vector<std::string>& dependencies, int depth);
    Result Tokenize(const std::string& line, const std::string& file, int lineNo, std::vector<Token>& out,
                    bool expand = true);
    void Expand(const Token& t, std::vector<Token>& out, int depth) const;

    std::map<std::string, std::vector<Token>> macros_;
};

} // namespace rc
