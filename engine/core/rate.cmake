# Sample-rate conversion: the built-in converter, the outside module's loader,
# sample-count conversion, and the 24-bit output switch the loader resets.
target_sources(VxWaveCore PRIVATE
  src/BuiltInRateConverter.cpp
  src/ConvertSamplingRate.cpp
  src/OutsideRateConverter.cpp
  src/RateConverterEntry.cpp
  src/RateDotFloat.cpp
  src/RateDotQ14.cpp
  src/RateFloatForm.cpp
  src/RateIntForm.cpp
  src/RateKernel.cpp
  src/RatePolyphase.cpp
  src/WaveOut24Bits.cpp
)
target_link_libraries(VxWaveCore PRIVATE ${CMAKE_DL_LIBS})
