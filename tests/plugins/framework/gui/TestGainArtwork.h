// The test gain plug-in's editor bitmaps, written at build time.
#pragma once

#include "framework/gui/DibResource.h"

extern const framework::DibResourceModule kTestGainArtwork;
