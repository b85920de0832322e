// What the plug-in client of the peer framework reads at build time.
#pragma once
#define JucePlugin_Build_VST 0
#define JucePlugin_Build_VST3 1
#define JucePlugin_Build_AU 0
#define JucePlugin_Build_AUv3 0
#define JucePlugin_Build_AAX 0
#define JucePlugin_Build_Standalone 0
#define JucePlugin_Build_Unity 0
#define JucePlugin_Build_LV2 0
#define JucePlugin_Enable_IAA 0
#define JucePlugin_Enable_ARA 0
#define JucePlugin_Name "QA JuceGain3"
#define JucePlugin_Desc "QA JuceGain3"
#define JucePlugin_Manufacturer "QA Peer Makers"
#define JucePlugin_ManufacturerWebsite ""
#define JucePlugin_ManufacturerEmail ""
#define JucePlugin_ManufacturerCode 0x51617065
#define JucePlugin_PluginCode 0x516a6733
#define JucePlugin_IsSynth 0
#define JucePlugin_WantsMidiInput 0
#define JucePlugin_ProducesMidiOutput 0
#define JucePlugin_IsMidiEffect 0
#define JucePlugin_EditorRequiresKeyboardFocus 0
#define JucePlugin_Version 1.0.0
#define JucePlugin_VersionCode 0x10000
#define JucePlugin_VersionString "1.0.0"
#define JucePlugin_VSTUniqueID JucePlugin_PluginCode
#define JucePlugin_VSTCategory kPlugCategEffect
#define JucePlugin_Vst3Category "Fx"
#define JucePlugin_AUMainType 'aufx'
#define JucePlugin_AUSubType JucePlugin_PluginCode
#define JucePlugin_AUExportPrefix QaJuceGain3AU
#define JucePlugin_AUExportPrefixQuoted "QaJuceGain3AU"
#define JucePlugin_AUManufacturerCode JucePlugin_ManufacturerCode
#define JucePlugin_CFBundleIdentifier qa.juce.gain3
#define JucePlugin_AAXIdentifier qa.juce.gain3
#define JucePlugin_AAXManufacturerCode JucePlugin_ManufacturerCode
#define JucePlugin_AAXProductId JucePlugin_PluginCode
#define JucePlugin_AAXCategory 0
#define JucePlugin_AAXDisableBypass 0
#define JucePlugin_AAXDisableMultiMono 0
#define JucePlugin_VSTNumMidiInputs 16
#define JucePlugin_VSTNumMidiOutputs 16
#define JucePlugin_ARAFactoryID "qa.juce.gain3.factory"
#define JucePlugin_ARADocumentArchiveID "qa.juce.gain3.archive"
#define JucePlugin_ARACompatibleArchiveIDs ""
#define JucePlugin_ARAContentTypes 0
#define JucePlugin_ARATransformationFlags 0
#define JucePlugin_IAAType 0x61757278
#define JucePlugin_IAASubType JucePlugin_PluginCode
#define JucePlugin_IAAName "QA JuceGain3"
#define JucePlugin_Vst3ComponentFlags 0
