// Image lists behind their handles: images cut from bitmaps with their mask
// colour made transparent, drawn onto device contexts.
#include "GdiObjects.h"
#include "Resources.h"

#include "winui/ImageList.h"

#include <map>
#include <memory>
#include <vector>

IMPLEMENT_DYNAMIC(CImageList, CObject)

namespace winui::detail {
namespace {

struct ImageListObject {
    int cx = 0, cy = 0;
    std::vector<juce::Image> images;
};

// Only on the user-interface thread, as every window call.
std::map<std::uintptr_t, std::unique_ptr<ImageListObject>>& Lists()
{
    static auto* lists = new std::map<std::uintptr_t, std::unique_ptr<ImageListObject>>();
    return *lists;
}

HIMAGELIST AddList(std::unique_ptr<ImageListObject> list)
{
    static std::uintptr_t next = 0x10;
    const std::uintptr_t value = next++;
    Lists().emplace(value, std::move(list));
    return reinterpret_cast<HIMAGELIST>(value);
}

ImageListObject* FindList(HIMAGELIST himl)
{
    auto it = Lists().find(reinterpret_cast<std::uintptr_t>(himl));
    return it == Lists().end() ? nullptr : it->second.get();
}

// Cuts the strip into images of the list's size; the mask colour becomes transparent.
int AddStrip(ImageListObject& list, const juce::Image& strip, COLORREF mask)
{
    if (!strip.isValid() || list.cx <= 0 || strip.getWidth() < list.cx)
        return -1;
    const int first = static_cast<int>(list.images.size());
    const juce::uint32 key = ToArgb(mask) & 0x00FFFFFFu;
    for (int x = 0; x + list.cx <= strip.getWidth(); x += list.cx) {
        juce::Image image(juce::Image::ARGB, list.cx, list.cy, true);
        for (int y = 0; y < std::min(list.cy, strip.getHeight()); ++y)
            for (int i = 0; i < list.cx; ++i) {
                const juce::Colour c = strip.getPixelAt(x + i, y);
                const bool transparent = mask != CLR_NONE && (c.getARGB() & 0x00FFFFFFu) == key;
                image.setPixelAt(i, y, transparent ? juce::Colours::transparentBlack : c);
            }
        list.images.push_back(image);
    }
    return first;
}

} // namespace
} // namespace winui::detail

using namespace winui::detail;

HIMAGELIST ImageList_Create(int cx, int cy, UINT, int, int)
{
    if (cx <= 0 || cy <= 0)
        return nullptr;
    auto list = std::make_unique<ImageListObject>();
    list->cx = cx, list->cy = cy;
    return AddList(std::move(list));
}

HIMAGELIST ImageList_LoadImage(HINSTANCE, LPCSTR lpbmp, int cx, int, COLORREF crMask, UINT uType, UINT)
{
    if (uType != IMAGE_BITMAP)
        return nullptr;
    const juce::Image strip = LoadBitmapResource(lpbmp);
    if (!strip.isValid() || cx <= 0 || strip.getWidth() < cx)
        return nullptr;
    auto list = std::make_unique<ImageListObject>();
    list->cx = cx, list->cy = strip.getHeight();
    AddStrip(*list, strip, crMask);
    return AddList(std::move(list));
}

HIMAGELIST ImageList_Duplicate(HIMAGELIST himl)
{
    const ImageListObject* list = FindList(himl);
    if (list == nullptr)
        return nullptr;
    auto copy = std::make_unique<ImageListObject>();
    copy->cx = list->cx, copy->cy = list->cy;
    for (const juce::Image& image : list->images)
        copy->images.push_back(image.createCopy());
    return AddList(std::move(copy));
}

BOOL ImageList_Destroy(HIMAGELIST himl)
{
    return Lists().erase(reinterpret_cast<std::uintptr_t>(himl)) > 0 ? TRUE : FALSE;
}

int ImageList_GetImageCount(HIMAGELIST himl)
{
    const ImageListObject* list = FindList(himl);
    return list ? static_cast<int>(list->images.size()) : 0;
}

BOOL ImageList_GetIconSize(HIMAGELIST himl, int* cx, int* cy)
{
    const ImageListObject* list = FindList(himl);
    if (list == nullptr || cx == nullptr || cy == nullptr)
        return FALSE;
    *cx = list->cx, *cy = list->cy;
    return TRUE;
}

int ImageList_AddMasked(HIMAGELIST himl, HBITMAP hbmImage, COLORREF crMask)
{
    ImageListObject* list = FindList(himl);
    auto bitmap = FindGdi<BitmapObject>(hbmImage, GdiKind::Bitmap);
    return list && bitmap ? AddStrip(*list, bitmap->image, crMask) : -1;
}

BOOL ImageList_Draw(HIMAGELIST himl, int i, HDC hdcDst, int x, int y, UINT)
{
    const ImageListObject* list = FindList(himl);
    DeviceContext* dc = FindDeviceContext(hdcDst);
    if (list == nullptr || dc == nullptr || i < 0 || i >= static_cast<int>(list->images.size()))
        return FALSE;
    if (auto g = OpenGraphics(*dc))
        g->drawImageAt(list->images[static_cast<size_t>(i)], x, y);
    return TRUE;
}

CImageList::~CImageList()
{
    DeleteImageList();
}

BOOL CImageList::Create(int cx, int cy, UINT nFlags, int nInitial, int nGrow)
{
    return m_hImageList == nullptr && Attach(ImageList_Create(cx, cy, nFlags, nInitial, nGrow));
}

BOOL CImageList::Create(UINT nBitmapID, int cx, int nGrow, COLORREF crMask)
{
    return m_hImageList == nullptr &&
           Attach(ImageList_LoadImage(nullptr, MAKEINTRESOURCE(nBitmapID), cx, nGrow, crMask, IMAGE_BITMAP,
                                      LR_CREATEDIBSECTION));
}

BOOL CImageList::Attach(HIMAGELIST hImageList)
{
    if (hImageList == nullptr || m_hImageList != nullptr)
        return FALSE;
    m_hImageList = hImageList;
    return TRUE;
}

HIMAGELIST CImageList::Detach()
{
    return std::exchange(m_hImageList, nullptr);
}

BOOL CImageList::DeleteImageList()
{
    const HIMAGELIST list = Detach();
    return list ? ImageList_Destroy(list) : FALSE;
}

int CImageList::Add(CBitmap* pbmImage, COLORREF crMask)
{
    return pbmImage ? ImageList_AddMasked(m_hImageList, static_cast<HBITMAP>(pbmImage->m_hObject), crMask) : -1;
}

int CImageList::GetImageCount() const
{
    return ImageList_GetImageCount(m_hImageList);
}

BOOL CImageList::Draw(CDC* pDC, int nImage, POINT pt, UINT nStyle)
{
    return pDC ? ImageList_Draw(m_hImageList, nImage, pDC->m_hDC, pt.x, pt.y, nStyle) : FALSE;
}
