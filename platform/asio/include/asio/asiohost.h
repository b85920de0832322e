// The host side of the low-latency driver interface: one driver loaded at a
// time by name, and the calls that go to it. Every call answers
// ASE_NotPresent while no driver is loaded.
#pragma once

#include "asio/asiotypes.h"

#define ASIO_DRIVER_NAME_CHARS 32

// Names of the drivers this machine offers, at most `capacity`; the count.
int AsioGetDriverNames(char (*names)[ASIO_DRIVER_NAME_CHARS], int capacity);
// Unloads the current driver first. False when no driver has that name.
bool AsioLoadDriver(const char* name);
void AsioRemoveCurrentDriver();
// The loaded driver's name, or an empty string.
const char* AsioGetCurrentDriverName();

ASIOError ASIOInit(ASIODriverInfo* info);
ASIOError ASIOExit();
ASIOError ASIOStart();
ASIOError ASIOStop();
ASIOError ASIOGetChannels(long* inputs, long* outputs);
ASIOError ASIOGetLatencies(long* input, long* output);
ASIOError ASIOGetBufferSize(long* minimum, long* maximum, long* preferred, long* granularity);
ASIOError ASIOCanSampleRate(ASIOSampleRate rate);
ASIOError ASIOGetSampleRate(ASIOSampleRate* rate);
ASIOError ASIOSetSampleRate(ASIOSampleRate rate);
// `count` holds the capacity on entry and the number of sources on return.
ASIOError ASIOGetClockSources(ASIOClockSource* sources, long* count);
ASIOError ASIOSetClockSource(long index);
ASIOError ASIOGetSamplePosition(ASIOSamples* position, ASIOTimeStamp* time);
ASIOError ASIOGetChannelInfo(ASIOChannelInfo* info);
ASIOError ASIOCreateBuffers(ASIOBufferInfo* infos, long count, long bufferSize, ASIOCallbacks* callbacks);
ASIOError ASIODisposeBuffers();
ASIOError ASIOControlPanel();
ASIOError ASIOFuture(long selector, void* parameters);
ASIOError ASIOOutputReady();
