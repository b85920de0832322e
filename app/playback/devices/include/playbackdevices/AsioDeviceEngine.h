// The program's one connection to low-latency drivers: one driver loaded at a
// time, its channel tables, one stereo output and one stereo input pair, and
// the buffer switch that feeds the driver one prepared block ahead.
#pragma once

#include "asio/asiotypes.h"
#include "win32/mmeapi.h"

#include <cstdint>

class CAsioDeviceEngine;

// Frames delivered into the block (interleaved floats; planar one-bit bytes
// in DSD mode); fewer than the buffer size ends the data. kAsioOutputIdle:
// nothing plays now, the block is left alone (monitoring may pass the input).
using AsioOutputClient = int (*)(float* block, void* context);
inline constexpr int kAsioOutputIdle = -1;
// The input pair's buffers of this switch (or the dummy buffer for both);
// nonzero when an input side took them.
using AsioInputClient = int (*)(void* left, void* right, void* context, CAsioDeviceEngine* engine);

void CreateAsioDeviceEngine();
void DestroyAsioDeviceEngine();
// Null before creation and after destruction.
CAsioDeviceEngine* GetAsioDeviceEngine();

int GetAsioDriverNames(char (*names)[32], int capacity);
int LoadAsioDriver(const char* name, int dsd);
int StartAsioDriverByName(const char* name);
BOOL SetAsioSampleRate(double rate);
BOOL CanAsioSampleRate(double rate);
void CloseAsioDriver();
BOOL IsAsioDriverFailed();
// TRUE while a stream runs on the named driver: loading or closing it again
// would pull it from under the stream.
BOOL IsAsioStreamRunningOn(const char* driverName);

// The chosen output device as the device list names it ("<driver> [ASIO]").
void SetAsioOutputDeviceName(const char* name);
// 1 open, 0 failed, -2 the driver's buffers could not be created. The stream
// format's rate may be changed to the one the driver runs at; `deviceFormat`
// receives one channel of the driver's sample type.
int OpenAsioStream(WAVEFORMATEX* streamFormat, AsioOutputClient output, void* outputContext,
                   WAVEFORMATEX* deviceFormat, AsioInputClient input, void* inputContext, int dsd);
BOOL StartAsioEngine();
BOOL StopAsioEngine();
int GetAsioPosition(std::int64_t* position, DWORD* milliseconds);

BOOL GetAsioBufferSize(long* frames);
long GetAsioOutputLatency();
long GetAsioInputLatency();
long GetAsioCreatedOutputLatency();
long GetAsioCreatedBufferSize();
long GetAsioOutputChannelCount();
long GetAsioInputChannelCount();
void GetAsioOutputChannelInfo(int index, long* channel, char* name, ASIOBool* active);
void GetAsioInputChannelInfo(int index, long* channel, char* name, ASIOBool* active);
void SetAsioOutputPair(int pair);
void SetAsioInputPair(int pair);
long GetAsioClockSourceCount();
void GetAsioClockSourceName(long value, char* name);
void SetAsioClockSource(long index);
BOOL HasAsioInputChannels();
void SetAsioDirectMonitor(int state);
int GetAsioDirectMonitor();
ASIOSampleType GetAsioOutputSampleType();
ASIOSampleType GetAsioInputSampleType();
int GetDeviceDelayMs();
// The opened stream's one-bit mode: DSD at all, carried over PCM, and its bit rate.
BOOL IsAsioDsdMode();
BOOL IsAsioDopMode();
double GetAsioDsdBitRate();

// A driver asked for a reset or announced another buffer size: its buffers
// no longer fit. The UI thread rebuilds them (stop, dispose, create again).
BOOL IsAsioResetPending();
BOOL ServiceAsioResetRequest();
