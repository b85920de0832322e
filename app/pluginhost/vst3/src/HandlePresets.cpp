// The handle's preset files: the list of its class's presets under the
// preset roots, loading by index or path, and saving.
#include "vst3host/VSTHandle.h"

#include "vst3host/Vst3PresetFile.h"

#include "public.sdk/source/common/memorystream.h"

#include <cstdlib>
#include <deque>
#include <dirent.h>
#include <set>
#include <strings.h>
#include <sys/stat.h>

using namespace Steinberg;

namespace {

constexpr char kPresetSuffix[] = ".vstpreset";

std::string WithSlash(std::string folder)
{
    if (folder.empty() || folder.back() != '/')
        folder += '/';
    return folder;
}

bool EndsWithNoCase(const std::string& text, const char* suffix)
{
    const size_t n = std::char_traits<char>::length(suffix);
    return text.size() >= n && strcasecmp(text.c_str() + text.size() - n, suffix) == 0;
}

std::vector<uint8_t> StateBytes(MemoryStream& stream)
{
    const auto* data = reinterpret_cast<const uint8_t*>(stream.getData());
    return std::vector<uint8_t>(data, data + stream.getSize());
}

} // namespace

std::vector<std::string> Vst3PresetRoots()
{
    const char* home = std::getenv("HOME");
    std::vector<std::string> roots;
    if (home && *home)
        roots.push_back(WithSlash(home) + ".vst3/presets/");
    roots.push_back("/usr/local/share/vst3/presets/");
    roots.push_back("/usr/share/vst3/presets/");
    return roots;
}

void VSTHandle::ListPresetFolders()
{
    presets_.clear();
    const std::string vendor = GetFactoryVendor();
    for (const std::string& root : Vst3PresetRoots()) {
        std::string folder = root;
        if (!vendor.empty())
            folder = WithSlash(folder + vendor);
        folder = WithSlash(folder + classInfo_.name);
        ListVst3Presets(this, folder);
    }
}

void VSTHandle::AddMatchingPresets(const std::string& folder)
{
    DIR* dir = ::opendir(folder.c_str());
    if (!dir)
        return;
    const std::string classId = ClassIdText();
    while (dirent* entry = ::readdir(dir)) {
        const std::string name = entry->d_name;
        if (!EndsWithNoCase(name, kPresetSuffix))
            continue;
        std::vector<uint8_t> bytes;
        if (!ReadVst3PresetBytes(folder + name, &bytes))
            continue;
        const auto contents = ReadVst3Preset(bytes.data(), bytes.size());
        if (contents && contents->classId == classId)
            presets_.push_back(folder + name);
    }
    ::closedir(dir);
}

void ListVst3Presets(VSTHandle* handle, const std::string& folder)
{
    std::deque<std::string> queue{WithSlash(folder)};
    // Folders already walked, by device and inode: a link back up the tree
    // would otherwise queue the same folders for ever.
    std::set<std::pair<dev_t, ino_t>> visited;
    while (!queue.empty()) {
        const std::string current = queue.front();
        queue.pop_front();
        struct stat info {};
        if (::stat(current.c_str(), &info) != 0 || !S_ISDIR(info.st_mode) ||
            !visited.insert({info.st_dev, info.st_ino}).second)
            continue;
        handle->AddMatchingPresets(current);
        DIR* dir = ::opendir(current.c_str());
        if (!dir)
            continue;
        while (dirent* entry = ::readdir(dir)) {
            const std::string name = entry->d_name;
            if (name == "." || name == "..")
                continue;
            struct stat child {};
            if (::stat((current + name).c_str(), &child) == 0 && S_ISDIR(child.st_mode))
                queue.push_back(current + name + "/");
        }
        ::closedir(dir);
    }
}

bool VSTHandle::LoadPresetFile(const std::string& path)
{
    std::vector<uint8_t> bytes;
    if (!component_ || !ReadVst3PresetBytes(path, &bytes))
        return false;
    const auto contents = ReadVst3Preset(bytes.data(), bytes.size());
    if (!contents || contents->classId != ClassIdText())
        return false;
    const auto stream = [&bytes](const Vst3PresetChunk& chunk) {
        return owned(new MemoryStream(bytes.data() + chunk.offset, static_cast<TSize>(chunk.size)));
    };
    if (const Vst3PresetChunk* comp = contents->Find("Comp")) {
        component_->setState(stream(*comp));
        if (controller_)
            controller_->setComponentState(stream(*comp));
    }
    if (const Vst3PresetChunk* cont = contents->Find("Cont"); cont && controller_)
        controller_->setState(stream(*cont));
    Notify(audioMasterUpdateDisplay, 1);
    return true;
}

bool VSTHandle::LoadPresetByIndex(int32_t index)
{
    if (index < 0 || index >= static_cast<int32_t>(presets_.size()))
        return false;
    return LoadPresetFile(presets_[static_cast<size_t>(index)]);
}

bool VSTHandle::SelectPreset(int32_t index)
{
    const bool loaded = LoadPresetByIndex(index);
    if (loaded)
        currentPreset_ = index;
    return loaded;
}

void VSTHandle::GetPresetPath(std::string* text, int32_t index) const
{
    *text = index >= 0 && index < static_cast<int32_t>(presets_.size()) ? presets_[static_cast<size_t>(index)] : "";
}

bool VSTHandle::SavePresetFile(const std::string& path)
{
    if (!component_)
        return false;
    const auto usable = [](tresult answer) { return answer == kResultOk || answer == kNotImplemented; };
    MemoryStream componentState;
    if (!usable(component_->getState(&componentState)))
        return false;
    std::vector<uint8_t> controllerBytes;
    if (controller_) {
        MemoryStream controllerState;
        if (!usable(controller_->getState(&controllerState)))
            return false;
        controllerBytes = StateBytes(controllerState);
    }
    const std::vector<uint8_t> file =
        BuildVst3Preset(ClassIdText(), StateBytes(componentState), controller_ ? &controllerBytes : nullptr);
    if (!WriteVst3PresetBytes(path, file))
        return false;
    AddPresetPath(path);
    return true;
}

void VSTHandle::AddPresetPath(const std::string& path)
{
    for (const std::string& known : presets_)
        if (strcasecmp(known.c_str(), path.c_str()) == 0)
            return;
    presets_.push_back(path);
}
