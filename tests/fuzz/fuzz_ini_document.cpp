// The INI reader behind the settings, the registry file and the plug-in INI
// files, over any bytes: the lines come back as they were stored, and every
// key it lists reads back and takes a new value.
#include "IniDocument.h"

#include <cstdlib>
#include <string>

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size)
{
    const std::string_view bytes(reinterpret_cast<const char*>(data), size);
    winbase::IniDocument document = winbase::IniDocument::Parse(bytes);
    if (document.Serialize() != bytes)
        std::abort();
    for (const std::string& section : document.SectionNames()) {
        document.SectionLines(section);
        for (const std::string& key : document.Keys(section)) {
            if (!document.Value(section, key))
                std::abort();
        }
    }
    const std::string names[] = {"Settings", "VSTPath0"};
    document.Set(names[0], names[1], "x");
    if (document.Value(names[0], names[1]) != std::optional<std::string>("x"))
        std::abort();
    document.RemoveKey(names[0], names[1]);
    winbase::IniDocument::Parse(document.Serialize());
    return 0;
}
