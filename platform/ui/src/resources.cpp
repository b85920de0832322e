// The registry of compiled resources and the language rules of lookups.
#include "Resources.h"

#include "winui/ResourceList.h"
#include "winui/WinUser.h"

#include <cstring>
#include <map>
#include <mutex>
#include <tuple>

namespace winui::res {
namespace {

using Key = std::tuple<UINT, UINT, LANGID>;

struct Registry {
    std::mutex mutex;
    std::map<Key, Entry> entries;
};

Registry& TheRegistry()
{
    static Registry registry;
    return registry;
}

const Entry* Exact(Registry& r, UINT type, UINT id, LANGID language)
{
    auto it = r.entries.find({type, id, language});
    return it == r.entries.end() ? nullptr : &it->second;
}

} // namespace

void RegisterResources(const Entry* entries, std::size_t count)
{
    Registry& r = TheRegistry();
    std::lock_guard lock(r.mutex);
    for (std::size_t i = 0; i < count; ++i) {
        const Entry& e = entries[i];
        if (e.type == 6 && e.id == 0) {
            // A string table: each string is a resource of its own.
            const auto* strings = static_cast<const StringEntry*>(e.data);
            for (std::size_t s = 0; s < e.count; ++s)
                r.entries[{e.type, strings[s].id, e.language}] = Entry{e.type, strings[s].id, e.language, &strings[s], 1};
        } else {
            r.entries[{e.type, e.id, e.language}] = e;
        }
    }
}

const Entry* FindResource(UINT type, UINT id, LANGID language)
{
    Registry& r = TheRegistry();
    std::lock_guard lock(r.mutex);
    if (const Entry* e = Exact(r, type, id, language))
        return e;
    // Another sub-language of the same language.
    for (auto it = r.entries.lower_bound({type, id, 0}); it != r.entries.end(); ++it) {
        if (std::get<0>(it->first) != type || std::get<1>(it->first) != id)
            break;
        if (PRIMARYLANGID(std::get<2>(it->first)) == PRIMARYLANGID(language))
            return &it->second;
    }
    for (LANGID fallback : {LANGID(0), LANGID(MAKELANGID(LANG_ENGLISH, SUBLANG_ENGLISH_US))})
        if (const Entry* e = Exact(r, type, id, fallback))
            return e;
    auto it = r.entries.lower_bound({type, id, 0});
    if (it != r.entries.end() && std::get<0>(it->first) == type && std::get<1>(it->first) == id)
        return &it->second;
    return nullptr;
}

std::vector<Entry> ResourcesOfType(UINT type)
{
    Registry& r = TheRegistry();
    std::lock_guard lock(r.mutex);
    std::vector<Entry> found;
    for (auto it = r.entries.lower_bound({type, 0, 0}); it != r.entries.end() && std::get<0>(it->first) == type; ++it)
        found.push_back(it->second);
    return found;
}

const Entry* FindResource(UINT type, UINT id)
{
    return FindResource(type, id, GetUserDefaultUILanguage());
}

} // namespace winui::res

namespace winui {

std::string LoadResourceString(UINT id)
{
    const res::Entry* e = res::FindResource(6, id);
    return e ? std::string(static_cast<const res::StringEntry*>(e->data)->text) : std::string();
}

} // namespace winui

namespace winui::detail {

UINT ResourceId(LPCSTR name)
{
    return IS_INTRESOURCE(name) ? static_cast<UINT>(reinterpret_cast<ULONG_PTR>(name)) : 0;
}

juce::Image LoadBitmapResource(LPCSTR name)
{
    const res::Entry* e = res::FindResource(2, ResourceId(name));
    if (!e)
        return {};
    return juce::ImageFileFormat::loadFrom(e->data, e->count);
}

} // namespace winui::detail

int LoadString(HINSTANCE, UINT uID, LPSTR lpBuffer, int cchBufferMax)
{
    if (!lpBuffer || cchBufferMax <= 0)
        return 0;
    const std::string text = winui::LoadResourceString(uID);
    // Cut at a character boundary, as the buffer allows.
    size_t n = std::min(text.size(), static_cast<size_t>(cchBufferMax - 1));
    while (n > 0 && n < text.size() && (static_cast<unsigned char>(text[n]) & 0xC0) == 0x80)
        --n;
    std::memcpy(lpBuffer, text.data(), n);
    lpBuffer[n] = '\0';
    return static_cast<int>(n);
}
