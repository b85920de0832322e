// Resource ids of the new-file dialogs: the format a new document gets and
// its editor.
#pragma once

// Create New Audio: the format, whether to ask again, and Change Format.
#define IDD_NEW_FILE_CHECK 271
#define IDC_NEWFILE_CHANGE 1707
#define IDC_NEWFILE_FORMAT_TEXT 1708
#define IDC_NEWFILE_SAME_FORMAT 1709
#define IDS_NEWFILE_SKIP_NOTE 21186
// The name of a new document, a number follows.
#define IDS_UNTITLED_FILE 20531

// Format Settings: PCM with bits, channels and rate, or DSD with its rate.
// The bit, channel and rate controls share the audio format dialog's ids.
#define IDD_NEW_FILE_FORMAT 162
#define IDC_NEWFILE_PCM 1826
#define IDC_NEWFILE_DSD 1827
#define IDC_NEWFILE_DSD_LABEL 1830
#define IDC_NEWFILE_DSD_RATE 1037
