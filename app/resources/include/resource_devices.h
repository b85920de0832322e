// String ids of the audio device settings and the low-latency engine.
#pragma once

#define IDS_NO_DEVICE 20569
#define IDS_NO_AUDIO_OUTPUT 21103
#define IDS_OUTPUT_DEVICE_MISSING 21104
#define IDS_ASIO_INIT_SUCCEEDED 21113
#define IDS_ASIO_LOAD_FAILED 21517

// The audio device settings dialog.
#define IDD_WAVE_PORT_SETTING 190
#define IDC_PORT_OUTPUT 1300
#define IDC_PORT_INPUT 1301
#define IDC_PORT_ADVANCED 1534
