// One outside converter library, loaded from the library's own folder for
// the length of a call and unloaded when the object goes.
#pragma once

#include <string>

class ConverterLibrary {
public:
    ConverterLibrary(const std::string& fileName, const char* entryName);
    ~ConverterLibrary();
    ConverterLibrary(const ConverterLibrary&) = delete;
    ConverterLibrary& operator=(const ConverterLibrary&) = delete;

    // Null when the library or its entry cannot be found.
    template <typename Entry>
    Entry entry() const
    {
        return reinterpret_cast<Entry>(entry_);
    }
    // The loader's text for why it failed; empty after a load.
    const std::string& error() const { return error_; }

private:
    void* module_ = nullptr;
    void* entry_ = nullptr;
    std::string error_;
};
