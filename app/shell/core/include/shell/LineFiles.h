// The program's small text files: read line by line, written whole. A file
// of the program's folder can be redirected to the same place under the
// user's settings folder, since the program's own folder is not the user's
// to write.
#pragma once

#include <cstdio>
#include <string>

// TRUE when the path lies in the folder: its text starts with the folder's
// (case-insensitively) and goes on with a separator or ends there.
bool PathStartsWith(const std::string& path, const std::string& folder);
// The path moved from the old folder to the new one, when it lies in the old.
bool ReplacePathPrefix(std::string& path, const std::string& oldFolder, const std::string& newFolder);
// The user's place for a path of the program folder; a path already in the
// settings folder stays. False for a path in neither.
bool GetPerUserFilePath(const std::string& path, std::string* out, const std::string& programFolder,
                        const std::string& settingsFolder);
bool GetPerUserFilePath(const std::string& path, std::string* out);

class Myifstream {
public:
    Myifstream() = default;
    ~Myifstream();
    Myifstream(const Myifstream&) = delete;
    Myifstream& operator=(const Myifstream&) = delete;

    // With perUser the user's copy is read when there is one, else the
    // program's; any other failure to open the user's copy is a failure.
    bool OpenPerUser(const std::string& path, bool perUser);
    // One line without its delimiter (and a CR before an LF delimiter); the
    // last line may lack the delimiter. False at a read error.
    bool ReadLine(std::string& line, char delimiter = '\n');
    // -1 at the end or at a read error.
    int ReadByte();
    bool IsEOF();
    void Close();

private:
    std::FILE* file_ = nullptr;
};

// Writes into a file beside the target and puts it in the target's place
// only when every write succeeded, so a failure never costs the old file.
class Myofstream {
public:
    Myofstream() = default;
    ~Myofstream();
    Myofstream(const Myofstream&) = delete;
    Myofstream& operator=(const Myofstream&) = delete;

    // Creates the missing folders of the (redirected) target.
    bool OpenPerUser(const std::string& path, bool perUser);
    bool WriteBlock(const void* data, std::size_t length);
    bool WriteText(const std::string& text) { return WriteBlock(text.data(), text.size()); }
    // Replaces the target; false (and nothing replaced) when a write or the
    // close failed.
    bool Commit();
    // Drops what was written; the target stays as it was.
    void Discard();
    const std::string& Target() const { return target_; }

private:
    std::FILE* file_ = nullptr;
    std::string target_, temporary_;
    bool failed_ = false;
};
