#include "pluginhostui/EffectProgramStore.h"

#include "shell/AppFolders.h"

#include <algorithm>
#include <cctype>
#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <strings.h>

namespace {

namespace fs = std::filesystem;

constexpr char kListHeader[] = "QVT5.0 EFFECT PROGRAM LIST";
constexpr char kProgramHeader[] = "QVT5.0 EFFECT PRG FILE";
constexpr std::size_t kHeaderLine = 80;
constexpr std::size_t kTextLine = 500;

EffectProgramStore* Store = nullptr;

bool SameNoCase(const std::string& a, const std::string& b)
{
    return a.size() == b.size() && strcasecmp(a.c_str(), b.c_str()) == 0;
}

// One line of at most `limit` characters; the rest of a longer one is the
// next line. A CR before the LF is dropped. False at the end of the file.
bool ReadLine(std::istream& in, std::size_t limit, std::string* line)
{
    line->clear();
    int c = in.get();
    if (c == EOF)
        return false;
    while (c != EOF && c != '\n') {
        line->push_back(static_cast<char>(c));
        if (line->size() == limit)
            break;
        c = in.get();
    }
    if (!line->empty() && line->back() == '\r')
        line->pop_back();
    return true;
}

bool StartsWith(const std::string& line, const char* header)
{
    return line.compare(0, std::char_traits<char>::length(header), header) == 0;
}

// The files of a folder whose extension is ".PGM" in any case, in the order
// the folder lists them.
void CollectPrograms(const std::string& folder, std::vector<fs::path>* files)
{
    std::error_code error;
    for (fs::directory_iterator it(folder, error), end; !error && it != end; it.increment(error)) {
        const fs::path& p = it->path();
        if (SameNoCase(p.extension().string(), ".PGM") && it->is_regular_file(error))
            files->push_back(p);
    }
}

} // namespace

const char* const EffectProgramStore::kCategoryNames[20] = {
    "Reverb", "Chorus",   "Delay",     "Comp",     "NoiseG",   "Dist",       "EQ",
    "AutoPan", "Enhancer", "GraphEQ",  "Dimension", "NoiseRed", "TimeComp",  "PitchSht",
    "PitchShtHQ", "TimeCompHQ", "Transposer", "CenterCanceler", "LPF", "HPF"};

const EffectProgram* EffectProgramCategory::GetRecord(int index) const
{
    if (index < 0 || index >= GetCount())
        return nullptr;
    return &programs_[static_cast<std::size_t>(index)];
}

bool EffectProgramCategory::Append(EffectProgram program)
{
    if (GetCount() >= kMaxPrograms)
        return false;
    if (program.name.size() > kMaxName)
        program.name.resize(kMaxName);
    if (program.fileName.size() > kMaxFileName)
        program.fileName.resize(kMaxFileName);
    programs_.push_back(std::move(program));
    return true;
}

EffectProgramStore::EffectProgramStore(std::string programFolder, std::string perUserFolder)
    : programFolder_(std::move(programFolder)), perUserFolder_(std::move(perUserFolder))
{
    for (const char* name : kCategoryNames)
        categories_.push_back(std::make_unique<EffectProgramCategory>(name));
    ReadAllCategories();
}

EffectProgramStore::EffectProgramStore()
    : EffectProgramStore(GetProgramFolderFilePath(""), UserSettingsFolder().empty() ? std::string()
                                                                                     : UserSettingsFolder() + "/")
{
}

EffectProgramStore::~EffectProgramStore()
{
    if (Store == this)
        Store = nullptr;
}

void EffectProgramStore::ReadAllCategories()
{
    for (std::size_t i = 0; i < categories_.size(); ++i) {
        const std::string name = categories_[i]->Name();
        ReadCategory("EFX/" + name, name);
    }
}

EffectProgramCategory* EffectProgramStore::FindMutable(const std::string& name) const
{
    for (const auto& category : categories_)
        if (SameNoCase(category->Name(), name))
            return category.get();
    return nullptr;
}

const EffectProgramCategory* EffectProgramStore::FindCategory(const std::string& name) const
{
    return FindMutable(name);
}

std::string EffectProgramStore::GetCategoryName(int n) const
{
    if (n < 0 || n >= GetCategoryCount())
        return {};
    return categories_[static_cast<std::size_t>(n)]->Name();
}

int EffectProgramStore::SelectCategory(const std::string& name)
{
    current_ = FindMutable(name);
    if (current_ == nullptr) {
        categories_.push_back(std::make_unique<EffectProgramCategory>(name));
        current_ = categories_.back().get();
    }
    return 1;
}

int EffectProgramStore::GetProgramCount(const std::string& category) const
{
    const EffectProgramCategory* c = FindCategory(category);
    return c ? c->GetCount() : 0;
}

std::string EffectProgramStore::GetProgramName(const std::string& category, int index) const
{
    const EffectProgramCategory* c = FindCategory(category);
    const EffectProgram* p = c ? c->GetRecord(index) : nullptr;
    return p ? p->name : std::string();
}

int EffectProgramStore::GetProgram(const std::string& category, int index, std::string* name, std::string* text)
{
    SelectCategory(category);
    const int count = current_->GetCount();
    if (index >= count)
        index = count - 1;
    if (index < 0)
        return -1;
    const EffectProgram* p = current_->GetRecord(index);
    if (name)
        *name = p->name;
    if (text)
        text->assign(p->text.data(), p->length);
    return index;
}

int EffectProgramStore::ReadCategory(const std::string& folder, const std::string& category)
{
    std::vector<fs::path> files;
    CollectPrograms(programFolder_ + folder, &files);
    if (!perUserFolder_.empty() && perUserFolder_ != programFolder_)
        CollectPrograms(perUserFolder_ + folder, &files);

    const std::string listName = folder + "/PROGRAM.LST";
    std::ifstream list;
    if (!perUserFolder_.empty())
        list.open(perUserFolder_ + listName, std::ios::binary);
    if (!list.is_open())
        list.open(programFolder_ + listName, std::ios::binary);
    if (!list.is_open())
        return 0;

    SelectCategory(category);
    std::string line;
    if (!ReadLine(list, kHeaderLine, &line) || !StartsWith(line, kListHeader))
        return 0;
    ReadLine(list, kHeaderLine, &line);
    const long n = std::atol(line.c_str());
    for (long i = 0; i < n && ReadLine(list, kHeaderLine, &line); ++i) {
        const std::string wanted = line + ".PGM";
        const auto found = std::find_if(files.begin(), files.end(),
                                        [&](const fs::path& p) { return SameNoCase(p.filename().string(), wanted); });
        if (found == files.end())
            continue;
        ReadEffectProgram(found->string(), line);
        files.erase(found);
    }
    for (const fs::path& p : files)
        ReadEffectProgram(p.string(), p.stem().string());
    return 1;
}

int EffectProgramStore::ReadEffectProgram(const std::string& path, const std::string& baseName)
{
    std::ifstream in(path, std::ios::binary);
    if (!in.is_open())
        return 0;
    std::string line;
    if (!ReadLine(in, kHeaderLine, &line) || !StartsWith(line, kProgramHeader))
        return 1;
    EffectProgram program;
    const std::size_t dot = baseName.rfind('.');
    program.name = dot == std::string::npos ? baseName : baseName.substr(0, dot);
    program.fileName = baseName;
    ReadLine(in, kTextLine, &line);
    // The record holds 255 text bytes; a longer line keeps its first 255.
    program.length = static_cast<uint8_t>(std::min<std::size_t>(line.size(), 255));
    std::copy_n(line.begin(), program.length, program.text.begin());
    if (current_)
        current_->Append(std::move(program));
    return 1;
}

EffectProgramStore* TheEffectProgramStore()
{
    return Store;
}

void SetEffectProgramStore(EffectProgramStore* store)
{
    Store = store;
}
