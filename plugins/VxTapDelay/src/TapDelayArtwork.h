// The tap delay editor's bitmaps, written at build time.
#pragma once

#include "framework/gui/DibResource.h"

extern const framework::DibResourceModule kTapDelayArtwork;
