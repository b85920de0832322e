// The module's four log texts that every burn and rip writes, and the
// plumbing that copies a text into a log, the callback record and the callback.
#pragma once

#include "vxcdr/CallbackRecord.h"

#include <string>

namespace vxcdr {

enum class Log { Status, Warning, Error, Info };

class CLogWindow {
public:
    static CLogWindow& Instance();
    // Replaces the text; an empty text leaves the log as it was.
    void Write(Log log, const std::string& text);
    // Adds "\n" and the text to the error log.
    void AppendError(const std::string& text);
    const char* Text(Log log) const { return texts_[static_cast<int>(log)]; }

private:
    char texts_[4][1024] = {};
};

// One burn's or rip's way out to the caller.
class ProgressReporter {
public:
    ProgressReporter(VxCDR_ProgressFunc callback, VxCDR_CBFuncParam* record) : callback_(callback), record_(record) {}

    // Copies a non-empty text into the record and calls back with percent
    // (above 100 sent as -1); a 0 answer sets the stop flag.
    void Notify(int percent, const std::string& text = std::string());
    void Log(vxcdr::Log log, const std::string& text) { CLogWindow::Instance().Write(log, text); }
    void LogAndNotify(vxcdr::Log log, const std::string& text);

    bool Stopped() const { return stopped_; }
    VxCDR_CBFuncParam* Record() const { return record_; }

private:
    VxCDR_ProgressFunc callback_;
    VxCDR_CBFuncParam* record_;
    bool stopped_ = false;
};

} // namespace vxcdr
