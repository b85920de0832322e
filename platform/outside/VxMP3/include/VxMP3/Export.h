#pragma once

#define VXMP3_API __attribute__((visibility("default")))
