// The threads of this process, as /proc lists them.
#pragma once

#include <chrono>
#include <filesystem>
#include <iterator>
#include <thread>

namespace test_threads {

inline int ThreadCount()
{
    return static_cast<int>(std::distance(std::filesystem::directory_iterator("/proc/self/task"),
                                          std::filesystem::directory_iterator()));
}

// A joined thread can stay listed for a moment after the join returns (the
// kernel wakes the joiner before it has reaped the task), so a count that
// should have fallen is read again until it has, for up to 2 s.
inline int SettledThreadCount(int expected)
{
    int count = ThreadCount();
    for (int i = 0; i < 200 && count != expected; ++i) {
        std::this_thread::sleep_for(std::chrono::milliseconds(10));
        count = ThreadCount();
    }
    return count;
}

} // namespace test_threads
