# Format negotiator, wave source and destination.
target_sources(VxWaveCore PRIVATE
  src/FormatNegotiator.cpp
  src/NegotiatorBlock.cpp
  src/NegotiatorReshape.cpp
  src/TrailingChunks.cpp
  src/WaveDestination.cpp
  src/WaveSource.cpp
)
