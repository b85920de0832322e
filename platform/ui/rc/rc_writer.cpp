// C++ source of a parsed script: constant tables of the layer's resource
// records and one registration that runs when the program starts.
#include "RcCompiler.h"

#include "winui/WinUserConst.h"

#include <cstdio>
#include <sstream>
#include <tuple>

namespace rc {
namespace {

// A C++ string literal of the bytes; anything but plain ASCII as octal escapes.
std::string Literal(const std::string& s)
{
    std::string out = "\"";
    for (unsigned char c : s) {
        if (c == '"' || c == '\\') {
            out += '\\';
            out += static_cast<char>(c);
        } else if (c >= 0x20 && c < 0x7F && c != '?') {
            out += static_cast<char>(c);
        } else {
            char buf[8];
            std::snprintf(buf, sizeof buf, "\\%03o", c);
            out += buf;
        }
    }
    return out + "\"";
}

std::string Hex(u32 v)
{
    char buf[16];
    std::snprintf(buf, sizeof buf, "0x%08Xu", v);
    return buf;
}

std::string Name(const char* kind, u32 id, std::uint16_t language)
{
    return std::string(kind) + "_" + std::to_string(id) + "_" + std::to_string(language);
}

void Flatten(const std::vector<MenuItem>& items, std::ostringstream& out)
{
    for (size_t i = 0; i < items.size(); ++i) {
        const MenuItem& item = items[i];
        const u32 flags = item.flags | (i + 1 == items.size() ? static_cast<u32>(MF_END) : 0u);
        out << "    {" << Hex(flags) << ", " << item.id << "u, " << Literal(item.text) << "},\n";
        Flatten(item.children, out);
    }
}

size_t CountItems(const std::vector<MenuItem>& items)
{
    size_t n = items.size();
    for (const MenuItem& i : items)
        n += CountItems(i.children);
    return n;
}

short Unit(int v)
{
    return static_cast<short>(v);
}

} // namespace

std::string WriteCpp(const Script& script, const std::string& sourceName)
{
    std::ostringstream out;
    std::ostringstream entries;
    out << "// Made by winui_rc from " << sourceName << "; edit the script, not this file.\n";
    out << "#include \"winui/Resources.h\"\n\nnamespace {\n\n";

    for (const Menu& m : script.menus) {
        const std::string name = Name("menu", m.id, m.language);
        out << "const winui::res::MenuItem " << name << "[] = {\n";
        Flatten(m.items, out);
        out << "};\n\n";
        entries << "    {4u, " << m.id << "u, " << m.language << ", " << name << ", " << CountItems(m.items) << "},\n";
    }
    for (const AcceleratorTable& a : script.accelerators) {
        const std::string name = Name("accelerators", a.id, a.language);
        out << "const ACCEL " << name << "[] = {\n";
        for (const Accelerator& e : a.entries)
            out << "    {" << static_cast<unsigned>(e.flags) << ", " << e.key << ", " << e.command << "},\n";
        if (a.entries.empty())
            out << "    {0, 0, 0},\n";
        out << "};\n\n";
        entries << "    {9u, " << a.id << "u, " << a.language << ", " << name << ", " << a.entries.size() << "},\n";
    }
    for (const Dialog& d : script.dialogs) {
        const std::string name = Name("dialog", d.id, d.language);
        out << "const winui::res::DialogItem " << name << "_items[] = {\n";
        for (const Control& c : d.controls)
            out << "    {" << Literal(c.className) << ", " << Literal(c.text) << ", " << c.id << ", " << Hex(c.style)
                << ", " << Hex(c.exStyle) << ", " << Unit(c.x) << ", " << Unit(c.y) << ", " << Unit(c.cx) << ", "
                << Unit(c.cy) << "},\n";
        if (d.controls.empty())
            out << "    {\"\", \"\", 0, 0u, 0u, 0, 0, 0, 0},\n";
        out << "};\n\n";
        out << "const winui::res::Dialog " << name << " = {" << Hex(d.style) << ", " << Hex(d.exStyle) << ", "
            << Unit(d.x) << ", " << Unit(d.y) << ", " << Unit(d.cx) << ", " << Unit(d.cy) << ", "
            << (d.hasCaption ? Literal(d.caption) : "nullptr") << ", "
            << (d.className.empty() ? "nullptr" : Literal(d.className)) << ", " << d.menu << "u, " << d.pointSize
            << ", " << d.weight << ", " << static_cast<unsigned>(d.italic) << ", "
            << (d.face.empty() ? "nullptr" : Literal(d.face)) << ", " << name << "_items, " << d.controls.size()
            << "u};\n\n";
        entries << "    {5u, " << d.id << "u, " << d.language << ", &" << name << ", 1},\n";
    }
    for (const StringTable& t : script.strings) {
        const std::string name = "strings_" + std::to_string(t.language);
        out << "const winui::res::StringEntry " << name << "[] = {\n";
        for (const auto& [id, text] : t.strings)
            out << "    {" << id << "u, " << Literal(text) << "},\n";
        if (t.strings.empty())
            out << "    {0u, \"\"},\n";
        out << "};\n\n";
        entries << "    {6u, 0u, " << t.language << ", " << name << ", " << t.strings.size() << "},\n";
    }
    // Bitmaps are of type 2, icons of type 14 (a group icon).
    for (const auto& [images, type, prefix] : {std::tuple{&script.bitmaps, 2, "bitmap"}, std::tuple{&script.icons, 14, "icon"}})
        for (const Bitmap& b : *images) {
            const std::string name = Name(prefix, b.id, b.language);
            out << "const unsigned char " << name << "[] = {";
            for (size_t i = 0; i < b.bytes.size(); ++i)
                out << (i % 16 == 0 ? "\n    " : " ") << static_cast<unsigned>(b.bytes[i]) << ",";
            out << "\n};\n\n";
            entries << "    {" << type << "u, " << b.id << "u, " << b.language << ", " << name << ", sizeof " << name
                    << "},\n";
        }

    const std::string list = entries.str();
    out << "const winui::res::Entry entries[] = {\n" << (list.empty() ? "    {0u, 0u, 0, nullptr, 0},\n" : list)
        << "};\n\n";
    out << "struct Registration {\n"
        << "    Registration() { winui::res::RegisterResources(entries, " << (list.empty() ? "0" : "sizeof entries / sizeof entries[0]")
        << "); }\n"
        << "} registration;\n\n";
    out << "} // namespace\n";
    return out.str();
}

} // namespace rc
