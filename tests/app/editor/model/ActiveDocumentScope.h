// Makes a document the active editor's, as input monitoring asks for it,
// until the scope ends.
#pragma once

#include "playback/ActiveDocument.h"

class ActiveDocumentScope {
public:
    explicit ActiveDocumentScope(WaveDocument* document)
    {
        Current() = document;
        SetActiveDocumentFunction(&Active);
    }
    ~ActiveDocumentScope()
    {
        SetActiveDocumentFunction(nullptr);
        Current() = nullptr;
    }
    ActiveDocumentScope(const ActiveDocumentScope&) = delete;
    ActiveDocumentScope& operator=(const ActiveDocumentScope&) = delete;

private:
    static WaveDocument*& Current()
    {
        static WaveDocument* document = nullptr;
        return document;
    }
    static WaveDocument* Active() { return Current(); }
};
