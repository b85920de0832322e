// The headers nearly every source of a UI library parses through the UI
// layer's own headers, parsed once per library.
#pragma once

#ifdef JUCE_APP_CONFIG_HEADER
#include <juce_gui_basics/juce_gui_basics.h>
#endif
