# FFT engines, their windows and the processor feature queries.
target_sources(VxWaveCore PRIVATE
  src/AnalysisWindows.cpp
  src/CpuCaps.cpp
  src/FFTEngine.cpp
  src/FFTEngineV2.cpp
  src/FFTWrapper.cpp
  src/ProcessorFeatures.cpp
)
# The editor's searches and analyses run whole files through the transforms
# in the tests: optimised even in Debug.
set_source_files_properties(src/FFTEngine.cpp src/FFTEngineV2.cpp src/FFTWrapper.cpp src/AnalysisWindows.cpp
                            TARGET_DIRECTORY VxWaveCore PROPERTIES COMPILE_OPTIONS $<$<CONFIG:Debug>:-O2>)

# Phase-vocoder pitch shifter on the FFT wrapper.
target_sources(VxWaveCore PRIVATE
  src/SmoothPitchShift.cpp
  src/SmoothPitchShiftUnit.cpp
)

# DSD files: reading for playback, the recording writer and its tag.
target_sources(VxWaveCore PRIVATE
  src/DSDRendererOpen.cpp
  src/DSDRendererRead.cpp
  src/DSFWriter.cpp
  src/Id3v2Frames.cpp
  src/Id3v2TagWrite.cpp
  src/DsdConversionHeaders.cpp
  src/DsdConversions.cpp
  src/DsdSaveProgress.cpp
)
