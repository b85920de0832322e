// Ids of the spectrum analyser's dialog and controls.
#pragma once

#define IDD_SPECTRUM_ANALYSER 176
#define IDC_FFT_WINDOW_KIND_LABEL 1170
#define IDC_FFT_WINDOW_KIND 1171
#define IDC_FFT_SIZE 1172
#define IDC_FFT_LINEAR 1173
#define IDC_FFT_USE_PEAK_HOLD 1174
#define IDC_FFT_PEAK_HOLD_LABEL 1175
#define IDC_FFT_PEAK_HOLD 1176
#define IDC_FFT_SOURCE_WAVE 1177
