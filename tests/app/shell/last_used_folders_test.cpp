// The last-used folders: their defaults while the keys are missing, an empty
// stored value kept as empty, and what is set read back.
#include "shell/AppFolders.h"
#include "shell/LastUsedFolders.h"
#include "shell/SettingsStore.h"

#include <gtest/gtest.h>

#include <cstdio>
#include <functional>

namespace {

TEST(LastUsedFolders, DefaultsApplyOnlyWhileAKeyIsMissing)
{
    InitAppFolders();
    std::remove(GetAppDataFilePath(kSettingsFileName).c_str());
    const std::string documents = DocumentsFolder();
    const std::string rip = MusicFolder().empty() ? documents : MusicFolder();
    EXPECT_EQ(GetSongFileFolder(), documents);
    EXPECT_EQ(GetWaveFileFolder(), documents);
    EXPECT_EQ(GetBatchFileFolder(), documents);
    EXPECT_EQ(GetBatchFolder(), documents);
    EXPECT_EQ(GetBatchConvertedFolder(), documents.empty() ? "BatchWrite" : documents + "/BatchWrite");
    EXPECT_EQ(GetCDTrackListFolder(), rip);
    EXPECT_EQ(GetFileTreePath(), rip);

    const struct {
        BOOL (*set)(const std::string&);
        std::string (*get)();
    } pairs[] = {{SetSongFileFolder, GetSongFileFolder},       {SetWaveFileFolder, GetWaveFileFolder},
                 {SetBatchFileFolder, GetBatchFileFolder},     {SetBatchFolder, GetBatchFolder},
                 {SetBatchConvertedFolder, GetBatchConvertedFolder}, {SetCDTrackListFolder, GetCDTrackListFolder},
                 {SetFileTreePath, GetFileTreePath}};
    for (const auto& pair : pairs) {
        EXPECT_TRUE(pair.set("/srv/audio/set"));
        EXPECT_EQ(pair.get(), "/srv/audio/set");
        EXPECT_TRUE(pair.set(""));
        EXPECT_EQ(pair.get(), "") << "an empty value is not the default";
    }
    std::remove(GetAppDataFilePath(kSettingsFileName).c_str());
}

} // namespace
