// A stereo gain on the third maker's plug-in framework, built with its own
// VST 3 layer: one automatable parameter from 0 to 2, every sample scaled.
#include "DistrhoPlugin.hpp"

START_NAMESPACE_DISTRHO

class DpfGain : public Plugin {
public:
    DpfGain() : Plugin(1, 0, 0) {}

protected:
    const char* getLabel() const override { return "DpfGain"; }
    const char* getMaker() const override { return DISTRHO_PLUGIN_BRAND; }
    const char* getLicense() const override { return "ISC"; }
    uint32_t getVersion() const override { return d_version(1, 0, 0); }
    int64_t getUniqueId() const override { return d_cconst('Q', 'a', 'D', 'g'); }

    void initParameter(uint32_t, Parameter& parameter) override
    {
        parameter.hints = kParameterIsAutomatable;
        parameter.name = "Gain";
        parameter.symbol = "gain";
        parameter.ranges.min = 0.0f;
        parameter.ranges.max = 2.0f;
        parameter.ranges.def = 1.0f;
    }
    float getParameterValue(uint32_t) const override { return gain_; }
    void setParameterValue(uint32_t, float value) override { gain_ = value; }

    void run(const float** inputs, float** outputs, uint32_t frames) override
    {
        for (uint32_t c = 0; c < 2; ++c)
            for (uint32_t i = 0; i < frames; ++i)
                outputs[c][i] = inputs[c][i] * gain_;
    }

private:
    float gain_ = 1.0f;
};

Plugin* createPlugin()
{
    return new DpfGain();
}

END_NAMESPACE_DISTRHO
