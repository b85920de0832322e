// A host with a scan environment of its own: plug-in folders in a temporary
// tree, the settings in a map, the probe program beside the test, and the
// exclusion question answered from a script.
#pragma once

#include "HostFixture.h"

#include "pluginhost/PluginScan.h"

#include <deque>
#include <filesystem>
#include <map>

inline const std::string kProbeProgram = QA_PROBE_PROGRAM;
inline const std::string kCrashModule = QA_CRASH_MODULE;
inline const std::string kHangModule = QA_HANG_MODULE;
inline const std::string kExitModule = QA_EXIT_MODULE;
inline const std::string kShellModule = QA_SHELL_MODULE;
inline const std::string kShellCrashModule = QA_SHELL_CRASH_MODULE;
inline const std::string kTailModule = QA_TAIL_MODULE;
// The library inside the SDK test plug-in's bundle.
inline const std::string kGain3Library = QA_GAIN3_LIBRARY;

class MapSettings : public ScanSettings {
public:
    std::string ReadText(const std::string& key, const std::string& fallback) override
    {
        const auto it = texts.find(key);
        return it == texts.end() ? fallback : it->second;
    }
    int ReadInt(const std::string& key, int fallback) override
    {
        const auto it = ints.find(key);
        return it == ints.end() ? fallback : it->second;
    }
    void WriteInt(const std::string& key, int value) override { ints[key] = value; }

    std::map<std::string, std::string> texts;
    std::map<std::string, int> ints;
};

class ScanTest : public HostTest {
protected:
    void SetUp() override
    {
        HostTest::SetUp();
        winui::SetMessageBoxResponder([this](const winui::MessageBoxRequest& box) {
            boxes.push_back(box.text);
            if (answers.empty())
                return IDNO;
            const int answer = answers.front();
            answers.pop_front();
            return answer;
        });
        root = dir.path() + "/";
        std::filesystem::create_directories(root + "settings");
        std::filesystem::create_directories(root + "program");
        environment.programFolder = root + "program/";
        environment.settingsFolder = root + "settings/";
        environment.probe.program = kProbeProgram;
        environment.probe.workingFolder = environment.programFolder;
        environment.probe.timeoutMs = 20000;
        environment.settings = &settings;
    }

    // A copy of module at folder/name under the tree, its folders made.
    std::string Place(const std::string& module, const std::string& folder, const std::string& name)
    {
        std::filesystem::create_directories(root + folder);
        const std::string path = root + folder + "/" + name;
        std::filesystem::copy_file(module, path, std::filesystem::copy_options::overwrite_existing);
        return path;
    }
    // A bundle folder/name.vst3 around a copy of the VST 3 test plug-in.
    std::string PlaceBundle(const std::string& folder, const std::string& name)
    {
        Place(kGain3Library, folder + "/" + name + ".vst3/Contents/x86_64-linux", name + ".so");
        return root + folder + "/" + name + ".vst3";
    }
    void UseFolder(int key, const std::string& folder) { settings.texts[PluginFolderKey(key)] = root + folder; }
    void Scan(int useCache = 1) { ScanPlugins(*host, environment, useCache); }

    const PluginListEntry* Find(const std::string& name) const
    {
        for (const PluginListEntry& entry : host->PluginList())
            if (entry.name == name)
                return &entry;
        return nullptr;
    }
    std::vector<std::string> Names(bool withBuiltins = false) const
    {
        std::vector<std::string> names;
        for (const PluginListEntry& entry : host->PluginList())
            if (withBuiltins || entry.vendor != "Kavlen")
                names.push_back(entry.name);
        return names;
    }

    std::string root;
    MapSettings settings;
    ScanEnvironment environment;
    std::deque<int> answers;
};
