// A work file in the folder of a target, with the target's permissions,
// that can replace the target in one rename; removed unless it did.
#pragma once

#include <string>

class WorkCopy {
public:
    explicit WorkCopy(const std::string& target) : target_(target) {}
    ~WorkCopy();
    WorkCopy(const WorkCopy&) = delete;
    WorkCopy& operator=(const WorkCopy&) = delete;

    // An empty work file.
    bool create();
    // A work file holding the bytes of source.
    bool copyFrom(const std::string& source);
    const std::string& path() const { return path_; }
    bool replace(const std::string& target);

private:
    std::string target_;
    std::string path_;
};
