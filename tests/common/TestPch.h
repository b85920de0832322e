// The headers every test file of a binary shares, parsed once per binary.
#pragma once

#include <gtest/gtest.h>

// Only binaries that link the UI layer see its JUCE configuration.
#ifdef JUCE_APP_CONFIG_HEADER
#include <juce_gui_basics/juce_gui_basics.h>
#endif
