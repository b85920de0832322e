#include "LogWindow.h"

#include "TextCopy.h"

#include <cstring>

namespace vxcdr {

CLogWindow& CLogWindow::Instance() {
    static CLogWindow logs;
    return logs;
}

void CLogWindow::Write(Log log, const std::string& text) {
    if (!text.empty())
        CopyText(texts_[static_cast<int>(log)], sizeof texts_[0], text.c_str());
}

void CLogWindow::AppendError(const std::string& text) {
    char* errors = texts_[static_cast<int>(Log::Error)];
    std::string joined = std::string(errors) + "\n" + text;
    CopyText(errors, sizeof texts_[0], joined.c_str());
}

void ProgressReporter::Notify(int percent, const std::string& text) {
    if (callback_ == nullptr)
        return;
    if (record_ != nullptr && !text.empty())
        CopyText(record_->message, sizeof record_->message, text.c_str());
    if (callback_(percent > 100 ? -1 : percent, record_) == 0)
        stopped_ = true;
}

void ProgressReporter::LogAndNotify(vxcdr::Log log, const std::string& text) {
    Log(log, text);
    Notify(-1, text);
}

} // namespace vxcdr
