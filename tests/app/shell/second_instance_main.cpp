// Exit codes: 0 paths handed over, 10 it became the first instance itself,
// 11 no first instance answers, 12 the paths were dropped, 13 the first
// instance did not answer in time. Each path refused as too long is written
// to the standard output, one a line.
#include "shell/CommandLine.h"
#include "shell/HandOver.h"
#include "shell/SingleInstance.h"

#include <cstdio>

namespace {

struct IgnoredSwitches {
    void ParseParam(const char*, BOOL, BOOL) {}
};

} // namespace

int main(int argc, char** argv)
{
    IgnoredSwitches info;
    std::vector<std::string> paths;
    ParseCommandLineArgs(argc, argv, info, paths);
    SingleInstanceMutex mutex;
    if (!AcquireSingleInstanceMutex(mutex, kInstanceMutexName))
        return 10;
    std::vector<std::string> refused;
    const HandOverResult result = HandOverToFirstInstance(paths, &refused);
    for (const std::string& path : refused)
        std::printf("%s\n", path.c_str());
    switch (result) {
    case HandOverResult::HandedOver:
        return 0;
    case HandOverResult::NoFirstInstance:
        return 11;
    case HandOverResult::PathsDropped:
        return 12;
    case HandOverResult::NotAnswering:
        return 13;
    }
    return 1;
}
