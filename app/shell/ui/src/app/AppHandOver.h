// A second start of the program: its paths go to the running instance.
#pragma once

#include <string>
#include <vector>

// Tells the user when no running instance answers, and names each path too
// long to be opened.
void HandOverToRunningInstance(const std::vector<std::string>& paths);
