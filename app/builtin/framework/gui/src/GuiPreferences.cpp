#include "builtin/gui/GuiPreferences.h"

#include <memory>
#include <mutex>

namespace {

// Torn down with JUCE's other shut-down objects, before the message manager.
class SharedPreferences : public juce::DeletedAtShutdown {
public:
    SharedPreferences();
    ~SharedPreferences() override;
    juce::PropertiesFile file;

private:
    static juce::PropertiesFile::Options Options()
    {
        juce::PropertiesFile::Options options;
        options.storageFormat = juce::PropertiesFile::storeAsXML;
        options.millisecondsBeforeSaving = 1;
        options.filenameSuffix = "xml";
        options.ignoreCaseOfKeyNames = false;
        options.commonToAllUsers = false;
        options.doNotSave = false;
        options.processLock = &Lock();
        return options;
    }
    static juce::InterProcessLock& Lock()
    {
        static juce::InterProcessLock lock("Kavlen Properties Lock");
        return lock;
    }
};

juce::File MakeFolder(const juce::File& file)
{
    file.getParentDirectory().createDirectory();
    return file;
}

std::mutex gCreation;
SharedPreferences* gPreferences = nullptr;

// The file is given whole, not named by folder and application.
// Without its folder the file could never be saved, so the folder is made here.
SharedPreferences::SharedPreferences() : file(MakeFolder(Soup::KavlenPaths::GetPath(3)), Options()) {}

SharedPreferences::~SharedPreferences()
{
    const std::lock_guard<std::mutex> lock(gCreation);
    if (gPreferences == this)
        gPreferences = nullptr;
}

SharedPreferences& Shared()
{
    const std::lock_guard<std::mutex> lock(gCreation);
    if (!gPreferences)
        gPreferences = new SharedPreferences();
    return *gPreferences;
}

} // namespace

juce::File Soup::KavlenPaths::GetPath(int kind)
{
    if (kind != 3)
        return {};
    return juce::File::getSpecialLocation(juce::File::userDocumentsDirectory)
        .getChildFile("Kavlen")
        .getChildFile("Preferences")
        .getChildFile(juce::String("KavlenPlugins") + ".xml");
}

juce::PropertiesFile& GetSharedGuiPreferences()
{
    return Shared().file;
}

bool GetGuiPreferenceBool(const juce::String& key)
{
    return GetSharedGuiPreferences().getBoolValue(key, false);
}

double GetGuiPreferenceDouble(const juce::String& key, double defaultValue)
{
    return GetSharedGuiPreferences().getDoubleValue(key, defaultValue);
}

int GetGuiPreferenceInt(const juce::String& key, int defaultValue)
{
    return GetSharedGuiPreferences().getIntValue(key, defaultValue);
}

void SetGuiPreference(const juce::String& key, const juce::var& value)
{
    if (key.isNotEmpty())
        GetSharedGuiPreferences().setValue(key, value);
}

void AddGuiPreferencesListener(juce::ChangeListener* listener)
{
    auto& file = GetSharedGuiPreferences();
    file.removeChangeListener(listener);
    file.addChangeListener(listener);
}

void RemoveGuiPreferencesListener(juce::ChangeListener* listener)
{
    const std::lock_guard<std::mutex> lock(gCreation);
    if (gPreferences)
        gPreferences->file.removeChangeListener(listener);
}
