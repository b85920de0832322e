# Format record, locks, faders, level meter and sample conversion.
target_sources(VxWaveCore PRIVATE
  src/AsioConversion.cpp
  src/AveDetector.cpp
  src/BitConvertor.cpp
  src/BitSizeAndChannels.cpp
  src/Dither.cpp
  src/FaderPan.cpp
  src/FormatRecord.cpp
  src/Locks.cpp
  src/MixerVU.cpp
  src/ProcessSignals.cpp
  src/SampleMixCopy.cpp
)
