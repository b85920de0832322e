// Where players are: the mount points that hold a player's song database.
#pragma once

#include <string>
#include <vector>

// In mount-table order, then the folders of QA_POD_MOUNTS; each once.
std::vector<std::string> FindPlayerMounts();
