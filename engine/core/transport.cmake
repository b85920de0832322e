# Transport bases of the audio operations and their meter rings.
target_sources(VxWaveCore PRIVATE
  src/BaseFilterManager.cpp
  src/FloatMeter.cpp
  src/ImmBaseFilterManager.cpp
  src/MeterRing.cpp
)
