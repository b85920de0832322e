#include "shell/CommandLine.h"

#include <cstring>

bool IsCommandLineSwitch(const char* argument)
{
    if (argument[0] == '-')
        return true;
    return argument[0] == '/' && std::strchr(argument + 1, '/') == nullptr;
}
