// The programs of the built-in effect categories: "PROGRAM.LST" and one
// ".PGM" file per program under the program folder's "EFX/<category>",
// read once at start-up, looked up by category name and index.
#pragma once

#include <array>
#include <cstdint>
#include <memory>
#include <string>
#include <vector>

// One program record as the controllers read it.
struct EffectProgram {
    std::array<char, 256> text{}; // the first `length` bytes are valid
    uint8_t length = 0;
    std::string name;     // display name, at most 20 characters
    std::string fileName; // the list-file line, the base name of the file
};

class EffectProgramCategory {
public:
    static constexpr int kMaxPrograms = 256;
    static constexpr std::size_t kMaxName = 20;
    static constexpr std::size_t kMaxFileName = 15;

    explicit EffectProgramCategory(std::string name) : name_(std::move(name)) {}
    const std::string& Name() const { return name_; }
    int GetCount() const { return static_cast<int>(programs_.size()); }
    // Null outside 0-255 or where no record was stored.
    const EffectProgram* GetRecord(int index) const;
    // Appends a record; false once the table is full.
    bool Append(EffectProgram program);

private:
    std::string name_;
    std::vector<EffectProgram> programs_;
};

class EffectProgramStore {
public:
    // The twenty categories in table order, read from `programFolder` (with
    // a trailing '/') and, where a file exists there, from the same relative
    // path under `perUserFolder`.
    EffectProgramStore(std::string programFolder, std::string perUserFolder);
    // The program folder and the settings folder of this run.
    EffectProgramStore();
    ~EffectProgramStore();
    EffectProgramStore(const EffectProgramStore&) = delete;
    EffectProgramStore& operator=(const EffectProgramStore&) = delete;

    static const char* const kCategoryNames[20];

    int GetProgramCount(const std::string& category) const;
    // Empty when the category or the program does not exist.
    std::string GetProgramName(const std::string& category, int index) const;
    // The index used (past the end: the last program), or -1 when there is
    // no program to give; name and text are then left as they were.
    int GetProgram(const std::string& category, int index, std::string* name, std::string* text);

    int GetCategoryCount() const { return static_cast<int>(categories_.size()); }
    std::string GetCategoryName(int n) const;
    const EffectProgramCategory* FindCategory(const std::string& name) const;
    // Makes the category current, appending an empty one first when unknown.
    int SelectCategory(const std::string& name);

    // 1 when the list was read (the category may still hold no programs).
    int ReadCategory(const std::string& folder, const std::string& category);
    // 0 when the file does not open, else 1 (a file without its header adds nothing).
    int ReadEffectProgram(const std::string& path, const std::string& baseName);

private:
    void ReadAllCategories();
    EffectProgramCategory* FindMutable(const std::string& name) const;

    std::string programFolder_;
    std::string perUserFolder_;
    std::vector<std::unique_ptr<EffectProgramCategory>> categories_;
    EffectProgramCategory* current_ = nullptr;
};

// The store the main frame made; null before and after.
EffectProgramStore* TheEffectProgramStore();
void SetEffectProgramStore(EffectProgramStore* store);
