// A second start of the program: its paths go to the running instance.
#pragma once

#include <string>
#include <vector>

// Tells the user when no running instance answers.
void HandOverToRunningInstance(const std::vector<std::string>& paths);
