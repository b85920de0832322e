// Marks what the UI layer exports to the program and the plug-ins.
#pragma once

#define WINUI_API __attribute__((visibility("default")))
