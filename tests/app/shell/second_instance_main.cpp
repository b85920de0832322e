// Exit codes: 0 paths handed over, 10 it became the first instance itself,
// 11 no first instance answers, 12 the paths were dropped.
#include "shell/CommandLine.h"
#include "shell/HandOver.h"
#include "shell/SingleInstance.h"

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
    switch (HandOverToFirstInstance(paths)) {
    case HandOverResult::HandedOver:
        return 0;
    case HandOverResult::NoFirstInstance:
        return 11;
    case HandOverResult::PathsDropped:
        return 12;
    }
    return 1;
}
