#include "shellui/TouchInput.h"

#include "shell/SettingsStore.h"

#include <cstdio>
#include <cstdlib>

int TouchInputEnabled = 0;

namespace {

constexpr char kSection[] = "TouchSettings";

float g_zoomRatioX = 3.0f;
float g_zoomRatioY = 2.0f;
float g_deceleration = 0.5f;
int g_zoomTimesAtTap = 2;
std::unique_ptr<CTouchPointMap> g_pointMap;

float ReadNumber(const char* key, const char* defaultText)
{
    char text[32] = {};
    ReadStringSetting(kSection, key, defaultText, text, sizeof text, kSettingsFileName, TRUE);
    return static_cast<float>(std::atof(text));
}

void WriteNumber(const char* key, const char* format, float value)
{
    char text[32];
    std::snprintf(text, sizeof text, format, value);
    WriteStringSetting(kSection, key, text, kSettingsFileName, TRUE);
}

} // namespace

void GetTouchZoomRatios(float* x, float* y)
{
    *x = g_zoomRatioX;
    *y = g_zoomRatioY;
}

void SetTouchZoomRatios(float x, float y)
{
    g_zoomRatioX = x;
    g_zoomRatioY = y;
}

float GetTouchDeceleration()
{
    return g_deceleration;
}

void SetTouchDeceleration(float deceleration)
{
    g_deceleration = deceleration;
}

int GetTouchZoomTimesAtTap()
{
    return g_zoomTimesAtTap;
}

void SetTouchZoomTimesAtTap(int times)
{
    g_zoomTimesAtTap = times;
}

void LoadTouchZoomRatios()
{
    g_zoomRatioX = ReadNumber("ScaleXZoomRatio", "3.0");
    g_zoomRatioY = ReadNumber("ScaleYZoomRatio", "2.0");
}

void LoadTouchDeceleration()
{
    g_deceleration = ReadNumber("DesiredDeceleration", "0.5");
}

void LoadTouchZoomTimesAtTap()
{
    g_zoomTimesAtTap = ReadIntSetting(kSection, "ScaleZoomTimesAtTap", 2, kSettingsFileName, TRUE);
}

void SaveTouchZoomRatios(float x, float y)
{
    WriteNumber("ScaleXZoomRatio", "%.2f", x);
    WriteNumber("ScaleYZoomRatio", "%.2f", y);
}

void SaveTouchDeceleration(float deceleration)
{
    WriteNumber("DesiredDeceleration", "%.3f", deceleration);
}

void SaveTouchZoomTimesAtTap(int times)
{
    WriteIntSetting(kSection, "ScaleZoomTimesAtTap", times, kSettingsFileName, TRUE);
}

std::string DescribeDigitizer(int digitizer, int maximumTouches)
{
    if (!(digitizer & (NID_READY | NID_MULTI_INPUT)))
        return "No touch input is currently available.";
    char text[128];
    std::snprintf(text, sizeof text, "Touch input available with %d touch points.", maximumTouches & 0xFF);
    std::string description = std::string(text) + "  Digitizer is ";
    const struct {
        int bit;
        const char* name;
    } kinds[] = {{0x01, "Integrated, "}, {0x02, "External, "}, {0x04, "IntegratedPen, "},
                 {0x08, "ExternalPen, "}, {NID_MULTI_INPUT, "MultiInput"}};
    for (const auto& kind : kinds)
        if (digitizer & kind.bit)
            description += kind.name;
    return description;
}

// This system is of the generation that has touch input, so the version
// test always passes; the layer's digitizer answer decides.
void ProbeTouchInput()
{
    const int digitizer = GetSystemMetrics(SM_DIGITIZER);
    const int touches = GetSystemMetrics(SM_MAXIMUMTOUCHES);
    if (digitizer & (NID_READY | NID_MULTI_INPUT))
        TouchInputEnabled = ReadIntSetting(kSection, "DeviceEnable", 1, kSettingsFileName, TRUE);
    WriteStringSetting(kSection, "DigitizerInfo", DescribeDigitizer(digitizer, touches).c_str(), kSettingsFileName,
                       TRUE);
    if (TouchInputEnabled) {
        g_pointMap = std::make_unique<CTouchPointMap>();
        if (!g_pointMap->CreateManipulations())
            g_pointMap.reset();
    }
    LoadTouchZoomRatios();
    LoadTouchDeceleration();
    LoadTouchZoomTimesAtTap();
}

void SaveTouchSettings()
{
    SaveTouchZoomRatios(g_zoomRatioX, g_zoomRatioY);
    SaveTouchDeceleration(g_deceleration);
    SaveTouchZoomTimesAtTap(g_zoomTimesAtTap);
    g_pointMap.reset();
}

CTouchPointMap* GetTouchPointMap()
{
    return g_pointMap.get();
}

void DispatchTouchInputs(UINT count, const TOUCHINPUT* inputs)
{
    if (!inputs || count == 0)
        return;
    for (UINT i = 0; i < count && g_pointMap; ++i)
        g_pointMap->ProcessTouchInput(inputs[i]);
}
