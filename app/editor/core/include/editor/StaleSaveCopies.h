// The temporary copies of saves ("NAME.saving-PID") that a killed run left
// behind: each save notes its copy in a folder of records while it runs, so
// the next start finds the copies of runs that are gone, and a save looks
// beside its own target too.
#pragma once

#include <string>

// Notes one save's temporary copy in the records folder for its lifetime.
class SaveCopyRecord {
public:
    SaveCopyRecord(const std::string& recordsFolder, const std::string& temporary);
    ~SaveCopyRecord();
    SaveCopyRecord(const SaveCopyRecord&) = delete;
    SaveCopyRecord& operator=(const SaveCopyRecord&) = delete;

private:
    std::string record_;
};

// The records folder of this user's runs (in the settings folder).
std::string SaveCopyRecordsFolder();

// Deletes the copies (and records) of runs no longer alive; the count deleted.
int RemoveCopiesOfEndedRuns(const std::string& recordsFolder);
// Deletes "target.saving-PID" files beside target whose process is gone.
int RemoveStaleCopiesBeside(const std::string& target);
