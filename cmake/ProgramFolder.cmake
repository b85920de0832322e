# The program folder as a user gets it: the program, its libraries, the probe,
# the bridge and its process, and "VSTPlugins" with our plug-ins, which the
# first start's scan finds without any setting. The 32-bit builds of the
# plug-ins lie in "VSTPlugins32", outside the scan: the 64-bit builds are
# offered in process, and the 32-bit ones stay at hand for the bridge, under
# the file names of their 64-bit builds, so that a scan of both folders lists
# each plug-in once (the 32-bit one hidden as the twin).
# The target `deliverables` builds the whole folder.

set(QA_PROGRAM_DIR ${CMAKE_BINARY_DIR}/app/shell/program)
set(QA_PLUGIN_DIR ${QA_PROGRAM_DIR}/VSTPlugins)
set(QA_PLUGIN32_DIR ${QA_PROGRAM_DIR}/VSTPlugins32)

add_custom_target(deliverables)

# Places the targets in `dir` and makes them part of `deliverables`.
function(qa_deliver dir)
  foreach(target IN LISTS ARGN)
    set_target_properties(${target} PROPERTIES LIBRARY_OUTPUT_DIRECTORY ${dir} RUNTIME_OUTPUT_DIRECTORY ${dir})
    add_dependencies(deliverables ${target})
  endforeach()
endfunction()

# Once every target exists.
function(qa_lay_out_program_folder)
  qa_deliver(${QA_PROGRAM_DIR}
    QuorlenAce PlugProbe PlugBridge64 PlugHost32
    VxWaveCore VxDSD VxCDR MediaDecode
    # what they link: the platform layers and the outside codec layers
    winbase winmme winacm winui scsi VxMP3 VxOggVorbis VxFLAC PodAccess qvtExtractAudioFile
    # what they load by name from their own folder
    VxFormatConv5 MobileConv MobileStream Mp4Conv)
  qa_deliver(${QA_PLUGIN_DIR}
    VxSynth_M
    VxLinearPhaseEQ MidSideGainEQ TwoVivaDA GraphEQ VxMultiVivaDA Filter
    MultiDyn CompressorB SibilanceCut Enhancer BitReducer
    ImpulseReverb ReverbB Reverb
    VxModDelay DualDelay VxTapDelay Chorus)
  foreach(plugin VxMultiVivaDA Filter CompressorB SibilanceCut Reverb Chorus)
    get_target_property(name ${plugin} OUTPUT_NAME)
    if(NOT name)
      set(name ${plugin})
    endif()
    set_target_properties(${plugin}32 PROPERTIES OUTPUT_NAME ${name})
    qa_deliver(${QA_PLUGIN32_DIR} ${plugin}32)
  endforeach()
endfunction()
