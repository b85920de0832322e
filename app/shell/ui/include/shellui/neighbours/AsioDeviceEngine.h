// The program's one ASIO device object. Stands in until the playback and
// recording engine exists: there is no ASIO driver to open.
#pragma once

class CAsioDeviceEngine {};

// Creates the process-wide object when there is none.
void CreateAsioDeviceEngine();
void DestroyAsioDeviceEngine();
// Null before creation and after destruction.
CAsioDeviceEngine* GetAsioDeviceEngine();
