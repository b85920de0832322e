// The loaders' messages, from the string table, in the application's box.
#pragma once

#include <string>

void ShowRateLimitMessage(unsigned id, int limit);
void ShowLoadFailedMessage(const std::string& what);
