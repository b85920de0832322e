// Marks what the engine library exports; everything else stays inside it.
#pragma once

#define VXWAVECORE_API __attribute__((visibility("default")))
