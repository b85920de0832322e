// The one place where JUCE is configured. winui compiles JUCE with it and
// passes it on to every target that includes JUCE headers through winui, so
// the library and its users agree on every switch.
#pragma once

#define JUCE_GLOBAL_MODULE_SETTINGS_INCLUDED 1
// The program is no JUCEApplication: the layer's session starts JUCE.
#define JUCE_STANDALONE_APPLICATION 0

#define JUCE_MODULE_AVAILABLE_juce_core 1
#define JUCE_MODULE_AVAILABLE_juce_events 1
#define JUCE_MODULE_AVAILABLE_juce_data_structures 1
#define JUCE_MODULE_AVAILABLE_juce_graphics 1
#define JUCE_MODULE_AVAILABLE_juce_gui_basics 1
#define JUCE_MODULE_AVAILABLE_juce_gui_extra 1
#define JUCE_MODULE_AVAILABLE_juce_audio_basics 1
#define JUCE_MODULE_AVAILABLE_juce_audio_processors 1

// The built-in effects are JUCE audio processors; JUCE hosts no plug-in
// format here (the program's own host does).
#define JUCE_PLUGINHOST_VST 0
#define JUCE_PLUGINHOST_VST3 0
#define JUCE_PLUGINHOST_LADSPA 0
#define JUCE_PLUGINHOST_LV2 0
#define JUCE_PLUGINHOST_ARA 0

// No network, browser or desktop-toolkit integration: the program needs none.
#define JUCE_USE_CURL 0
#define JUCE_WEB_BROWSER 0
#define JUCE_USE_XRENDER 0

// JUCE's own modal calls stay available; the layer's dialogs and message
// boxes run loops of their own.
#define JUCE_MODAL_LOOPS_PERMITTED 1

// JUCE's debug mode stays off in every build type (nothing defines _DEBUG):
// its assertions stop the process with SIGTRAP, which would end a test run
// instead of failing it. Its leak checker goes with it.
#define JUCE_CHECK_MEMORY_LEAKS 0
