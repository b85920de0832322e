// Questions and notices of the wave readers and converters. They go through
// one handler so that the readers need no window library; the program
// installs the message-box handler (InstallCodecMessageBoxes) at start-up.
#pragma once

// true for OK. With no handler every question is answered Cancel and every
// notice is dropped.
using CodecMessageHandler = bool (*)(unsigned textId, bool question);

CodecMessageHandler SetCodecMessageHandler(CodecMessageHandler handler);
// An OK/Cancel question; true for OK.
bool AskCodecQuestion(unsigned textId);
// A notice with an OK button.
void ShowCodecNotice(unsigned textId);

// Message boxes of the string table through the window layer.
void InstallCodecMessageBoxes();
