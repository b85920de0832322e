#include "document/CodecMessages.h"

#include <atomic>

namespace {
std::atomic<CodecMessageHandler> g_handler{nullptr};
}

CodecMessageHandler SetCodecMessageHandler(CodecMessageHandler handler)
{
    return g_handler.exchange(handler);
}

bool AskCodecQuestion(unsigned textId)
{
    const CodecMessageHandler handler = g_handler.load();
    return handler != nullptr && handler(textId, true);
}

void ShowCodecNotice(unsigned textId)
{
    if (const CodecMessageHandler handler = g_handler.load())
        handler(textId, false);
}
