// The resource compiler: a subset of the resource-script language.
//
//   #include "file.h"             #define NAME expr   (#ifdef/#ifndef/#if/#else/#endif)
//   LANGUAGE LANG_JAPANESE, SUBLANG_DEFAULT      (for the resources that follow)
//   id MENU BEGIN POPUP "&File" BEGIN MENUITEM "&Open...\tCtrl+O", ID MENUITEM SEPARATOR END END
//   id ACCELERATORS BEGIN "O", ID, VIRTKEY, CONTROL   VK_F1, ID, VIRTKEY   "^Z", ID END
//   id DIALOG[EX] x, y, cx, cy  STYLE ..  EXSTYLE ..  CAPTION ".."  FONT 9, "Segoe UI"  MENU id  CLASS ".."
//      BEGIN LTEXT/RTEXT/CTEXT/PUSHBUTTON/DEFPUSHBUTTON/CHECKBOX/AUTOCHECKBOX/RADIOBUTTON/
//            AUTORADIOBUTTON/STATE3/AUTO3STATE/GROUPBOX "text", id, x, y, cx, cy [, style [, exstyle]]
//            EDITTEXT/COMBOBOX/LISTBOX id, x, y, cx, cy [, style [, exstyle]]
//            CONTROL "text", id, "class", style, x, y, cx, cy [, exstyle]   END
//   STRINGTABLE BEGIN id "text" END     (text in UTF-8; \n \t \\ \" and "" escapes)
//   id BITMAP "file.png"     id ICON "file.png"
//
// Ids are numbers or #defined names; styles are "A | B | NOT C" over the
// usual style names. Texts are UTF-8 and stay so.
#pragma once

#include "RcModel.h"

#include <string>

namespace rc {

struct Result {
    bool ok = false;
    std::string error; // "file:line: message"
};

// Parses the script (with the files it includes) into `out`.
Result ParseFile(const std::string& path, Script& out);
// Parses script text; relative includes and bitmaps are found in `directory`.
Result ParseText(const std::string& text, const std::string& name, const std::string& directory, Script& out);

// C++ source that registers every resource of the script when the program starts.
std::string WriteCpp(const Script& script, const std::string& sourceName);

} // namespace rc
