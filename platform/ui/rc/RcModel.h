// What a resource script holds once parsed: menus, accelerator tables,
// dialog templates, string tables and bitmaps, each under a numeric id and
// a language.
#pragma once

#include <cstdint>
#include <string>
#include <vector>

namespace rc {

using u32 = std::uint32_t;

struct MenuItem {
    u32 flags = 0; // MF_ bits, without MF_END (the writer adds it)
    u32 id = 0;
    std::string text;
    std::vector<MenuItem> children; // for MF_POPUP items
};

struct Menu {
    u32 id = 0;
    std::uint16_t language = 0;
    std::vector<MenuItem> items;
};

struct Accelerator {
    std::uint8_t flags = 0; // FVIRTKEY, FSHIFT, FCONTROL, FALT, FNOINVERT
    std::uint16_t key = 0;
    std::uint16_t command = 0;
};

struct AcceleratorTable {
    u32 id = 0;
    std::uint16_t language = 0;
    std::vector<Accelerator> entries;
};

struct Control {
    std::string className;
    std::string text;
    int id = 0;
    u32 style = 0;
    u32 exStyle = 0;
    int x = 0, y = 0, cx = 0, cy = 0;
};

struct Dialog {
    u32 id = 0;
    std::uint16_t language = 0;
    u32 style = 0;
    u32 exStyle = 0;
    int x = 0, y = 0, cx = 0, cy = 0;
    bool hasCaption = false;
    std::string caption;
    std::string className;
    u32 menu = 0;
    std::uint16_t pointSize = 0;
    std::uint16_t weight = 0;
    std::uint8_t italic = 0;
    std::string face;
    std::vector<Control> controls;
};

struct StringTable {
    std::uint16_t language = 0;
    std::vector<std::pair<u32, std::string>> strings;
};

// A BITMAP or an ICON: one PNG file.
struct Bitmap {
    u32 id = 0;
    std::uint16_t language = 0;
    std::vector<unsigned char> bytes; // a PNG file
};

struct Script {
    std::vector<Menu> menus;
    std::vector<AcceleratorTable> accelerators;
    std::vector<Dialog> dialogs;
    std::vector<StringTable> strings;
    std::vector<Bitmap> bitmaps;
    std::vector<Bitmap> icons;
    std::vector<std::string> dependencies; // every file read, the script included
};

} // namespace rc
