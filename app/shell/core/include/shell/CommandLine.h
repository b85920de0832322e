// Splitting the program's arguments into switches and file paths.
#pragma once

#include "win32/types.h"

#include <string>
#include <vector>

// '-' starts a switch. '/' does only when no further '/' follows ("/p",
// "/dde"), so that an absolute path such as "/home/u/a.wav" stays a path.
bool IsCommandLineSwitch(const char* argument);

// Every argument after the program name, in order, goes to the class
// library's parser (info.ParseParam(text, isSwitch, isLast), a switch
// without its first character); the others are also appended to paths.
template <class CommandLineInfo>
void ParseCommandLineArgs(int argc, const char* const* argv, CommandLineInfo& info, std::vector<std::string>& paths)
{
    for (int i = 1; i < argc; ++i) {
        const char* argument = argv[i];
        const BOOL isLast = i + 1 == argc;
        if (IsCommandLineSwitch(argument)) {
            info.ParseParam(argument + 1, TRUE, isLast);
        } else {
            info.ParseParam(argument, FALSE, isLast);
            paths.emplace_back(argument);
        }
    }
}
