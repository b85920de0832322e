// The shell's tests run with a work folder of their own, removed at the end,
// so that no peak or work file lands in the build folder or the temp folder.
#include "TempDir.h"
#include "shell/WorkFolder.h"

#include <gtest/gtest.h>

#include <cstdio>
#include <memory>

namespace {

class WorkFolderEnvironment : public ::testing::Environment {
public:
    void SetUp() override
    {
        folder_ = std::make_unique<TempDir>();
        char path[MAX_PATH];
        std::snprintf(path, sizeof path, "%s", folder_->path().c_str());
        AppWorkFolder().Set(path);
    }
    void TearDown() override { folder_.reset(); }

private:
    std::unique_ptr<TempDir> folder_;
};

::testing::Environment* const environment = ::testing::AddGlobalTestEnvironment(new WorkFolderEnvironment);

} // namespace
