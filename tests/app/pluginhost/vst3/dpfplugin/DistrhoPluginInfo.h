// What the framework needs to know of the third maker's test gain at build time.
#pragma once

#define DISTRHO_PLUGIN_BRAND "QA Third Makers"
#define DISTRHO_PLUGIN_NAME "QA DpfGain"
#define DISTRHO_PLUGIN_URI "urn:qa:dpfgain"
#define DISTRHO_PLUGIN_HAS_UI 0
#define DISTRHO_PLUGIN_IS_RT_SAFE 1
#define DISTRHO_PLUGIN_NUM_INPUTS 2
#define DISTRHO_PLUGIN_NUM_OUTPUTS 2
#define DISTRHO_PLUGIN_VST3_CATEGORIES "Fx|Dynamics"
