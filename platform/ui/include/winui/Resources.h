// Resources of the program: menus, accelerator tables, dialog templates,
// string tables and bitmaps, by numeric id and language. The resource
// compiler (winui_rc) turns resource scripts into C++ tables of these records
// that register themselves when the program starts.
#pragma once

#include "winui/Export.h"
#include "winui/WinTypes.h"

#include <cstddef>
#include <string>

namespace winui::res {

// A menu in order: an MF_POPUP item's own items follow it; the last item of
// each level carries MF_END.
struct MenuItem {
    UINT flags;
    UINT id;
    const char* text;
};

struct DialogItem {
    const char* className;
    const char* text;
    int id;
    DWORD style;
    DWORD exStyle;
    short x, y, cx, cy; // dialog units
};

struct Dialog {
    DWORD style;
    DWORD exStyle;
    short x, y, cx, cy; // dialog units
    const char* caption;
    const char* className; // null for the standard dialog class
    UINT menu;             // 0 for none
    WORD pointSize;        // 0 when the template names no font
    WORD weight;
    BYTE italic;
    const char* face;
    const DialogItem* items;
    UINT itemCount;
};

struct StringEntry {
    UINT id;
    const char* text;
};

// type is a RT_ number. data points at MenuItem, ACCEL, Dialog, StringEntry
// or the bytes of a PNG bitmap; count is the number of those records (bytes
// for a bitmap). A string table's entry has id 0 and lists its strings.
struct Entry {
    UINT type;
    UINT id;
    LANGID language;
    const void* data;
    std::size_t count;
};

// Called by the compiled tables; later registrations of the same type, id and
// language replace earlier ones.
WINUI_API void RegisterResources(const Entry* entries, std::size_t count);

// The resource in the user-interface language, else the neutral one, else
// English, else any; null when none has that id.
WINUI_API const Entry* FindResource(UINT type, UINT id);
WINUI_API const Entry* FindResource(UINT type, UINT id, LANGID language);

} // namespace winui::res

namespace winui {

// The string in the user-interface language; empty when there is none.
WINUI_API std::string LoadResourceString(UINT id);

} // namespace winui
