// String ids of the audio device settings and the low-latency engine.
#pragma once

#define IDS_NO_DEVICE 20569
#define IDS_NO_AUDIO_OUTPUT 21103
#define IDS_OUTPUT_DEVICE_MISSING 21104
// A saved device that has gone, and the one the start chose in its place.
#define IDS_DEVICE_REPLACED 21105
#define IDS_ASIO_INIT_SUCCEEDED 21113
#define IDS_ASIO_LOAD_FAILED 21517

// The audio device settings dialog.
#define IDD_WAVE_PORT_SETTING 190
#define IDC_PORT_OUTPUT 1300
#define IDC_PORT_INPUT 1301
#define IDC_PORT_ADVANCED 1534

// The device capability dialog.
#define IDD_WAVE_PORT_CAPS 172
#define IDC_CAPS_DEVICE 1130
#define IDC_CAPS_FORMATS 1131
#define IDC_CAPS_PLAYBACK 1132
#define IDC_CAPS_RECORD 1133
#define IDS_DEVICE_OPEN_FAILED 21538

// The low-latency driver's settings dialog.
#define IDD_ASIO_SETTINGS 173
#define IDC_ASIO_OUTPUT 1140
#define IDC_ASIO_INPUT 1141
#define IDC_ASIO_CLOCK 1142
#define IDC_ASIO_FORMAT 1143
#define IDC_ASIO_DIRECT_MONITOR 1144
#define IDC_ASIO_PANEL 1145
#define IDC_ASIO_MAX_RATE 1831
#define IDS_ASIO_RATE_AUTO 21700
