// The tag record of a DSD file: texts and pictures.
#pragma once

#include <cstdint>

struct DSD_PICTURE {
    char mimeType[32];
    std::int32_t pictureType;
    char description[512];
    std::int32_t dataSize;
    unsigned char* data;
};

// Texts are NUL-terminated and hold at most 513 bytes. The pictures are owned
// by the record and freed by Clear (and the destructor); a caller that adds
// pictures gets them through AddPicture, never by its own allocation.
class DSD_TAG {
public:
    enum { TextSize = 514 };

    DSD_TAG();
    ~DSD_TAG();
    // The record owns its pictures: a copy would free them twice.
    DSD_TAG(const DSD_TAG&) = delete;
    DSD_TAG& operator=(const DSD_TAG&) = delete;

    void Clear();
    // The index of the entry that holds a zeroed block of dataSize bytes: the
    // entry of the same picture type when there is one, else a new entry.
    int AddPicture(int dataSize, int pictureType, bool atFront);
    DSD_PICTURE* GetPicture(int index) const;
    char* GetPictureDescription(int index) const;
    unsigned char* GetPictureData(int index) const;

    std::int32_t fileType;
    char title[TextSize];
    char artist[TextSize];
    char album[TextSize];
    std::uint32_t year;
    char comment[TextSize];
    char track[TextSize];
    char genre[TextSize];
    char composer[TextSize];
    char copyright[TextSize];
    std::int32_t pictureCount;
    DSD_PICTURE** pictures;
};
