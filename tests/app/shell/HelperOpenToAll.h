// A helper program placed where another user can start it. The tree may lie
// in a private folder (a clone inside a 0700 folder), which that user cannot
// enter: the helper and the build's libraries it loads are linked, or copied,
// into a fresh folder under /tmp open to all, and the child's library path
// names that folder.
#pragma once

#include <link.h>
#include <sys/stat.h>

#include <cstdlib>
#include <filesystem>
#include <string>
#include <system_error>
#include <vector>

class HelperOpenToAll {
public:
    // `program` the helper; the libraries taken along are those of this
    // process that lie under `buildTree` (the helper links the same).
    HelperOpenToAll(const std::string& program, const std::string& buildTree)
    {
        char pattern[] = "/tmp/qa-helper-XXXXXX";
        if (::mkdtemp(pattern) == nullptr)
            return;
        folder_ = pattern;
        if (::chmod(folder_.c_str(), 0755) != 0)
            return;
        Found found{buildTree, {program}};
        ::dl_iterate_phdr(&CollectLibrary, &found);
        for (const std::string& file : found.files)
            if (!Place(file))
                return;
        program_ = folder_ + "/" + std::filesystem::path(program).filename().string();
    }
    ~HelperOpenToAll()
    {
        std::error_code ignored;
        if (!folder_.empty())
            std::filesystem::remove_all(folder_, ignored);
    }
    HelperOpenToAll(const HelperOpenToAll&) = delete;
    HelperOpenToAll& operator=(const HelperOpenToAll&) = delete;

    // Empty when the helper could not be placed.
    const std::string& program() const { return program_; }
    const std::string& folder() const { return folder_; }

private:
    struct Found {
        std::string buildTree;
        std::vector<std::string> files;
    };

    static int CollectLibrary(dl_phdr_info* info, size_t, void* data)
    {
        Found& found = *static_cast<Found*>(data);
        const std::string name = info->dlpi_name ? info->dlpi_name : "";
        if (name.compare(0, found.buildTree.size(), found.buildTree) == 0)
            found.files.push_back(name);
        return 0;
    }

    // A hard link when the file is readable and runnable by all and on the
    // same file system, a copy open to all otherwise.
    bool Place(const std::string& file) const
    {
        const std::string placed = folder_ + "/" + std::filesystem::path(file).filename().string();
        struct stat info{};
        std::error_code error;
        if (::stat(file.c_str(), &info) == 0 && (info.st_mode & 0005) == 0005) {
            std::filesystem::create_hard_link(file, placed, error);
            if (!error)
                return true;
        }
        if (!std::filesystem::copy_file(file, placed, error))
            return false;
        return ::chmod(placed.c_str(), 0755) == 0;
    }

    std::string folder_;
    std::string program_;
};
