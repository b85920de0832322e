// The folder where work files and peak files go, chosen by the user
// ("Settings"/"WaveTempFilePath", empty meaning the temp folder), and every
// folder used for them in this run, so the exit clean-up reaches them all.
#pragma once

#include "win32/types.h"

#include <mutex>
#include <string>
#include <utility>
#include <vector>

// Each run holds a shared lock on every work folder it uses (on the folder
// itself, so that nothing is left in it), and one run's exit leaves the work
// files of another running instance alone.
class WorkFolder {
public:
    WorkFolder() = default;
    WorkFolder(const WorkFolder&) = delete;
    WorkFolder& operator=(const WorkFolder&) = delete;
    ~WorkFolder();

    // The folder with its trailing '/', cut to the buffer size.
    void Get(LPSTR buffer, DWORD size) const;
    std::string Path() const;

    // path: a buffer of MAX_PATH bytes, read and rewritten with the folder in
    // use. Returns 0, or the system error of a folder that cannot be written;
    // then the temp folder is used for this run (and recorded), while the
    // setting keeps the user's choice. A move to another file system sets up
    // the disk margin again.
    DWORD Set(LPSTR path);

    // Every folder set in this run, in order, repeats included.
    std::vector<std::string> History() const;

    // True when this run is the only one holding the folder (one of History's),
    // or could not lock it; the folder then stays this run's alone until exit.
    bool HeldByThisRunAlone(const std::string& folder);

private:
    void Store(const std::string& folder);

    mutable std::mutex mutex_; // the peak worker asks for the folder too
    std::string folder_;
    std::vector<std::string> history_;
    std::vector<std::pair<std::string, int>> locks_; // folder with '/', descriptor
};

// The program's one work folder.
WorkFolder& AppWorkFolder();

// Creates the folder with its parents and a file "Test0000.tst" in it, then
// deletes that file. FALSE with the system error when either fails.
BOOL TestWorkFolderWritable(LPCSTR folder, DWORD* error);
// The temp folder with its trailing '/'; its length, or 0 when it does not fit.
DWORD GetLongTempPath(DWORD size, LPSTR buffer);
// The temp folder into a buffer of MAX_PATH bytes; unchanged when it does not fit.
void GetDefaultWorkFolder(LPSTR buffer);
