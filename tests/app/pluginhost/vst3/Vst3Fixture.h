// A handle on the SDK test plug-in with the host callback's reports kept,
// and the module held open so its entry and exit counters stay readable.
#pragma once

#include "TempDir.h"
#include "plugin/TestGain3Ids.h"

#include "vst3host/VSTHandle.h"

#include "winui/Session.h"

#include <gtest/gtest.h>

#include <dlfcn.h>
#include <memory>
#include <string>
#include <vector>

inline const std::string kGain3Bundle = QA_GAIN3_BUNDLE;

struct HostReport {
    int32_t opcode;
    int32_t index;
    intptr_t value;
    void* ptr;
    float opt;
};

inline std::vector<HostReport>& HostReports()
{
    static std::vector<HostReport> reports;
    return reports;
}

inline intptr_t RecordingHost(AEffect*, int32_t opcode, int32_t index, intptr_t value, void* ptr, float opt)
{
    HostReports().push_back({opcode, index, value, ptr, opt});
    return 0;
}

inline int CountReports(int32_t opcode)
{
    int n = 0;
    for (const HostReport& r : HostReports())
        n += r.opcode == opcode ? 1 : 0;
    return n;
}

// The module's own counters, read through a load of our own.
class Gain3Module {
public:
    Gain3Module() : library_(::dlopen(Vst3BinaryPath(kGain3Bundle).c_str(), RTLD_NOW | RTLD_LOCAL)) {}
    ~Gain3Module()
    {
        if (library_)
            ::dlclose(library_);
    }
    int Read(const char* name) const
    {
        auto fn = reinterpret_cast<int (*)()>(::dlsym(library_, name));
        return fn ? fn() : -1;
    }
    int entries() const { return Read("QaTestGain3Entries"); }
    int exits() const { return Read("QaTestGain3Exits"); }
    int timerTicks() const { return Read("QaTestGain3TimerTicks"); }
    int descriptorCalls() const { return Read("QaTestGain3DescriptorCalls"); }

private:
    void* library_;
};

class Vst3Test : public ::testing::Test {
protected:
    void SetUp() override
    {
        HostReports().clear();
        ::setenv("HOME", home.path().c_str(), 1);
    }
    std::unique_ptr<VSTHandle, void (*)(VSTHandle*)> Open(const std::string& path = kGain3Bundle,
                                                           const std::string& name = testgain3::kClassName)
    {
        std::unique_ptr<VSTHandle, void (*)(VSTHandle*)> handle(new VSTHandle(path), [](VSTHandle* h) {
            h->Close();
            h->release();
        });
        opened = OpenVst3Class(handle.get(), name, 0, 44100, &RecordingHost);
        return handle;
    }
    // Runs the UI thread's timers for a while.
    static void Pump(int ms)
    {
        winui::PumpUntil([] { return false; }, ms);
    }

    TempDir home;
    Gain3Module module;
    int opened = -1;
};
