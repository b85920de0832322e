// Texts of frame positions and lengths: minutes, seconds and milliseconds for
// the information line, the ruler labels, positions and beat lengths.
#pragma once

#include <cstdint>
#include <string>

// Splits a position into its minutes ("%d", empty below a minute), seconds
// ("%02d", empty below a second) and milliseconds ("%04.2f", padded to six
// characters once a minutes or seconds text is shown). A rest that would
// round up to 1000.00 ms is carried into the seconds.
void SplitMinSecMs(std::int64_t frames, int rate, std::string& minutes, std::string& seconds,
                   std::string& milliseconds);

// "1m00s480.00ms", "01s500.00ms", "500.00ms".
void FormatMinSecMs(std::int64_t frames, int rate, std::string& text);

// The length of a selection, taken part by part from the two texts
// SplitMinSecMs gives, so that it equals their difference as shown.
void FormatMinSecMsLength(std::int64_t start, std::int64_t end, int rate, std::string& text);

// "2.03.120", "03.120", "120".
void FormatBeatLength(int bars, int beats, int ticks, std::string& text);

// Time-ruler label of a position in seconds: "1m1s250ms", "12.50ms", "0".
void FormatRulerTime(double seconds, std::string& text);

// Position text: the frame number in sample mode (times the DSD factor for a
// DSD document, 0 or 1 for PCM), else "%ldm%lds%4.2fms" and its shorter forms.
void FormatPositionText(std::int64_t frame, int rate, bool samples, std::uint32_t dsdFactor, std::string& text);

// Zoom of the information line: "x 1 : 4096" at 4096 frames per pixel,
// "x 8 : 1" at 1/8.
void FormatZoomText(double framesPerPixel, std::string& text);

// Bounded formatting of a ruler label into 30 characters; the length written.
int FormatRulerLabel(char (&buffer)[30], const char* format, ...) __attribute__((format(printf, 2, 3)));
