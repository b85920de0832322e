// The XDG base and user folders, read from the environment at each call.
#pragma once

#include <string>

// $XDG_CONFIG_HOME when absolute, else $HOME/.config; empty without a home.
std::string XdgConfigHome();
// XDG_<name>_DIR of user-dirs.dirs in the config home, else $HOME/<fallback>.
std::string XdgUserFolder(const std::string& name, const std::string& fallback);
// XDG_DOCUMENTS_DIR of user-dirs.dirs in the config home, else $HOME/Documents.
std::string XdgDocumentsFolder();
// The first absolute entry of $XDG_CONFIG_DIRS, else /etc/xdg.
std::string XdgSystemConfigFolder();
// $HOME, else the home folder of the user's account.
std::string HomeFolder();
