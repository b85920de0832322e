# Recording buffer, file conversion and merging.
target_sources(VxWaveCore PRIVATE
  src/DsdServices.cpp
  src/RecordingBuffer.cpp
  src/RecordingBufferRead.cpp
  src/RecordingBufferFiles.cpp
  src/ConversionProgress.cpp
  src/ConversionJob.cpp
  src/ConversionOutput.cpp
  src/FileConvert.cpp
  src/FileMerge.cpp
  src/InternalFilterKind.cpp
)
