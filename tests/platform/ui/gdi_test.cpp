// Device contexts on memory bitmaps: GDI's pixel rules (end points left out,
// inside edges), the raster operations JUCE lacks, and the conversions
// between colour and monochrome bitmaps.
#include "UiTest.h"

#include "GdiObjects.h"

namespace {

// A colour bitmap selected into a memory context, for the test's duration.
class Canvas {
public:
    Canvas(int w, int h, bool mono = false)
    {
        dc.CreateCompatibleDC(nullptr);
        if (mono)
            bitmap.CreateBitmap(w, h, 1, 1, nullptr);
        else
            bitmap.CreateBitmap(w, h, 1, 32, nullptr);
        old = dc.SelectObject(&bitmap);
    }
    ~Canvas() { dc.SelectObject(old); }
    COLORREF At(int x, int y) { return dc.GetPixel(x, y); }
    int Count(COLORREF c, int w, int h)
    {
        int n = 0;
        for (int y = 0; y < h; ++y)
            for (int x = 0; x < w; ++x)
                n += At(x, y) == c;
        return n;
    }
    CDC dc;
    CBitmap bitmap;
    CBitmap* old = nullptr;
};

constexpr COLORREF kWhite = RGB(255, 255, 255), kBlack = RGB(0, 0, 0), kRed = RGB(255, 0, 0);

TEST(Gdi, NewBitmapsAreBlackAndFillsCoverTheirRectangleWithoutItsEdges)
{
    Canvas c(10, 10);
    EXPECT_EQ(c.Count(kBlack, 10, 10), 100);
    c.dc.FillSolidRect(2, 3, 4, 5, kRed);
    EXPECT_EQ(c.Count(kRed, 10, 10), 20);
    EXPECT_EQ(c.At(2, 3), kRed);
    EXPECT_EQ(c.At(5, 7), kRed);
    EXPECT_EQ(c.At(6, 7), kBlack);
    EXPECT_EQ(c.At(5, 8), kBlack);
    EXPECT_EQ(c.dc.GetBkColor(), kRed); // FillSolidRect leaves its colour as the background
}

TEST(Gdi, LinesLeaveOutTheirEndPointAndRectanglesOutlineInside)
{
    Canvas c(12, 12);
    CPen white(PS_SOLID, 1, kWhite);
    CPen* oldPen = c.dc.SelectObject(&white);
    c.dc.MoveTo(1, 1);
    c.dc.LineTo(6, 1);
    EXPECT_EQ(c.Count(kWhite, 12, 12), 5);
    EXPECT_EQ(c.At(6, 1), kBlack);
    c.dc.MoveTo(0, 3);
    c.dc.LineTo(5, 8); // a diagonal: one pixel per step
    EXPECT_EQ(c.At(2, 5), kWhite);
    EXPECT_EQ(c.At(5, 8), kBlack);

    Canvas r(10, 10);
    r.dc.SelectObject(&white);
    CBrush red(kRed);
    r.dc.SelectObject(&red);
    r.dc.Rectangle(1, 1, 6, 5);
    EXPECT_EQ(r.Count(kWhite, 10, 10), 14); // the 5 x 4 outline
    EXPECT_EQ(r.Count(kRed, 10, 10), 6);    // its 3 x 2 inside
    EXPECT_EQ(r.At(6, 1), kBlack);
    c.dc.SelectObject(oldPen);
}

TEST(Gdi, XorLinesAndInvertedRectanglesUndoThemselves)
{
    Canvas c(16, 16);
    c.dc.FillSolidRect(0, 0, 16, 16, RGB(10, 200, 30));
    CPen pen(PS_SOLID, 1, RGB(255, 255, 255));
    c.dc.SelectObject(&pen);
    c.dc.SetROP2(R2_XORPEN);
    for (int pass = 0; pass < 2; ++pass) {
        c.dc.MoveTo(0, 8);
        c.dc.LineTo(16, 8);
        EXPECT_EQ(c.At(4, 8), pass == 0 ? RGB(245, 55, 225) : RGB(10, 200, 30));
    }
    CRect box(2, 2, 9, 9);
    c.dc.InvertRect(&box);
    EXPECT_EQ(c.At(3, 3), RGB(245, 55, 225));
    c.dc.InvertRect(&box);
    c.dc.DrawFocusRect(&box);
    c.dc.DrawFocusRect(&box);
    EXPECT_EQ(c.Count(RGB(10, 200, 30), 16, 16), 256);
}

TEST(Gdi, RasterOperationsCombineSourcePatternAndDestination)
{
    struct Case {
        DWORD rop;
        COLORREF src, dst, brush, expected;
    } cases[] = {
        {SRCCOPY, RGB(1, 2, 3), RGB(200, 200, 200), 0, RGB(1, 2, 3)},
        {SRCAND, RGB(0xF0, 0x0F, 0xFF), RGB(0x3C, 0x3C, 0x3C), 0, RGB(0x30, 0x0C, 0x3C)},
        {SRCPAINT, RGB(0xF0, 0x0F, 0x00), RGB(0x0C, 0x30, 0x01), 0, RGB(0xFC, 0x3F, 0x01)},
        {SRCINVERT, RGB(0xFF, 0x00, 0xAA), RGB(0x0F, 0x0F, 0xFF), 0, RGB(0xF0, 0x0F, 0x55)},
        {NOTSRCCOPY, RGB(0x00, 0xFF, 0x0F), RGB(9, 9, 9), 0, RGB(0xFF, 0x00, 0xF0)},
        {PATCOPY, RGB(1, 1, 1), RGB(2, 2, 2), RGB(7, 8, 9), RGB(7, 8, 9)},
        {PATINVERT, RGB(1, 1, 1), RGB(0xFF, 0x00, 0x0F), RGB(0x0F, 0x0F, 0x0F), RGB(0xF0, 0x0F, 0x00)},
        {DSTINVERT, RGB(1, 1, 1), RGB(0x00, 0x80, 0xFF), 0, RGB(0xFF, 0x7F, 0x00)},
        {BLACKNESS, RGB(1, 1, 1), RGB(9, 9, 9), 0, RGB(0, 0, 0)},
        {WHITENESS, RGB(1, 1, 1), RGB(9, 9, 9), 0, RGB(255, 255, 255)},
        {MERGECOPY, RGB(0xF0, 0xF0, 0xF0), RGB(9, 9, 9), RGB(0x3C, 0x3C, 0x3C), RGB(0x30, 0x30, 0x30)},
    };
    for (const Case& k : cases) {
        Canvas src(2, 2), dst(2, 2);
        src.dc.FillSolidRect(0, 0, 2, 2, k.src);
        dst.dc.FillSolidRect(0, 0, 2, 2, k.dst);
        CBrush brush(k.brush);
        dst.dc.SelectObject(&brush);
        EXPECT_TRUE(dst.dc.BitBlt(0, 0, 2, 2, &src.dc, 0, 0, k.rop));
        EXPECT_EQ(dst.At(1, 1), k.expected) << std::hex << k.rop;
    }
}

TEST(Gdi, AMaskAndItsImageMakeTheTransparentBlitOfOldCode)
{
    // The sprite: red where the mask is black; the mask white where transparent.
    Canvas sprite(4, 1), mask(4, 1, true), scene(4, 1);
    sprite.dc.FillSolidRect(0, 0, 4, 1, kBlack);
    sprite.dc.FillSolidRect(1, 0, 2, 1, kRed);
    mask.dc.FillSolidRect(0, 0, 4, 1, kWhite);
    mask.dc.FillSolidRect(1, 0, 2, 1, kBlack);
    scene.dc.FillSolidRect(0, 0, 4, 1, RGB(0, 0, 255));
    scene.dc.SetBkColor(kWhite);
    scene.dc.SetTextColor(kBlack);
    scene.dc.BitBlt(0, 0, 4, 1, &mask.dc, 0, 0, SRCAND);
    scene.dc.BitBlt(0, 0, 4, 1, &sprite.dc, 0, 0, SRCPAINT);
    EXPECT_EQ(scene.At(0, 0), RGB(0, 0, 255));
    EXPECT_EQ(scene.At(1, 0), kRed);
    EXPECT_EQ(scene.At(2, 0), kRed);
    EXPECT_EQ(scene.At(3, 0), RGB(0, 0, 255));
}

TEST(Gdi, ColourToMonochromeMarksTheBackgroundColourWhite)
{
    Canvas colour(3, 1), mono(3, 1, true);
    colour.dc.FillSolidRect(0, 0, 3, 1, RGB(0, 255, 0));
    colour.dc.SetPixel(1, 0, RGB(255, 0, 255));
    colour.dc.SetBkColor(RGB(255, 0, 255));
    mono.dc.BitBlt(0, 0, 3, 1, &colour.dc, 0, 0, SRCCOPY);
    EXPECT_EQ(mono.At(0, 0), kBlack);
    EXPECT_EQ(mono.At(1, 0), kWhite);
    // And back: black becomes the text colour, white the background colour.
    Canvas out(3, 1);
    out.dc.SetTextColor(RGB(1, 2, 3));
    out.dc.SetBkColor(RGB(4, 5, 6));
    out.dc.BitBlt(0, 0, 3, 1, &mono.dc, 0, 0, SRCCOPY);
    EXPECT_EQ(out.At(0, 0), RGB(1, 2, 3));
    EXPECT_EQ(out.At(1, 0), RGB(4, 5, 6));
}

TEST(Gdi, StretchAndTransparentBlits)
{
    Canvas src(2, 1), dst(4, 2);
    src.dc.SetPixel(0, 0, kRed);
    src.dc.SetPixel(1, 0, RGB(255, 0, 255));
    dst.dc.StretchBlt(0, 0, 4, 2, &src.dc, 0, 0, 2, 1, SRCCOPY);
    EXPECT_EQ(dst.Count(kRed, 4, 2), 4);
    EXPECT_EQ(dst.At(3, 1), RGB(255, 0, 255));
    dst.dc.StretchBlt(4, 0, -4, 1, &src.dc, 0, 0, 2, 1, SRCCOPY); // mirrored
    EXPECT_EQ(dst.At(0, 0), RGB(255, 0, 255));
    EXPECT_EQ(dst.At(3, 0), kRed);
    Canvas keyed(4, 1);
    keyed.dc.FillSolidRect(0, 0, 4, 1, kWhite);
    keyed.dc.TransparentBlt(0, 0, 4, 1, &dst.dc, 0, 1, 4, 1, RGB(255, 0, 255));
    EXPECT_EQ(keyed.At(0, 0), kRed);
    EXPECT_EQ(keyed.At(3, 0), kWhite);
}

TEST(Gdi, ClippingAndTheViewportOriginShiftWhatIsDrawn)
{
    Canvas c(10, 10);
    c.dc.IntersectClipRect(0, 0, 5, 5);
    c.dc.FillSolidRect(0, 0, 10, 10, kRed);
    EXPECT_EQ(c.Count(kRed, 10, 10), 25);
    CRect box;
    EXPECT_EQ(c.dc.GetClipBox(&box), SIMPLEREGION);
    EXPECT_EQ(box, CRect(0, 0, 5, 5));
    SelectClipRgn(c.dc, nullptr);
    c.dc.SetViewportOrg(6, 6);
    c.dc.FillSolidRect(0, 0, 2, 2, kWhite);
    c.dc.SetViewportOrg(0, 0);
    EXPECT_EQ(c.At(6, 6), kWhite);
    EXPECT_EQ(c.At(7, 7), kWhite);
    EXPECT_EQ(c.Count(kWhite, 10, 10), 4);
}

TEST(Gdi, SolidFillsKeepToEveryShapeOfClipping)
{
    struct Case {
        const char* what;
        RECT fill;
        void (*clip)(CDC&);
        bool (*inClip)(int x, int y);
    } const cases[] = {
        {"no clip, a column", {3, 1, 4, 9}, [](CDC&) {}, [](int, int) { return true; }},
        {"rectangle, a column", {3, 0, 4, 10}, [](CDC& dc) { dc.IntersectClipRect(0, 2, 10, 7); },
         [](int, int y) { return y >= 2 && y < 7; }},
        {"hole, a column", {4, 0, 5, 10}, [](CDC& dc) { dc.ExcludeClipRect(3, 3, 6, 6); },
         [](int x, int y) { return !(x >= 3 && x < 6 && y >= 3 && y < 6); }},
        {"hole, a block", {1, 1, 9, 9}, [](CDC& dc) { dc.ExcludeClipRect(3, 3, 6, 6); },
         [](int x, int y) { return !(x >= 3 && x < 6 && y >= 3 && y < 6); }},
        {"nothing left", {0, 0, 10, 10}, [](CDC& dc) { dc.IntersectClipRect(20, 20, 30, 30); },
         [](int, int) { return false; }},
    };
    for (const Case& k : cases) {
        Canvas c(10, 10);
        k.clip(c.dc);
        c.dc.FillSolidRect(&k.fill, kRed);
        SelectClipRgn(c.dc, nullptr);
        for (int y = 0; y < 10; ++y)
            for (int x = 0; x < 10; ++x) {
                const bool inFill = x >= k.fill.left && x < k.fill.right && y >= k.fill.top && y < k.fill.bottom;
                ASSERT_EQ(c.At(x, y), inFill && k.inClip(x, y) ? kRed : kBlack) << k.what << " at " << x << "," << y;
            }
    }
}

TEST(Gdi, DrawTextMeasuresBreaksAlignsAndShortens)
{
    Canvas c(200, 100);
    CFont font;
    font.CreatePointFont(90, "Segoe UI");
    c.dc.SelectObject(&font);
    TEXTMETRIC tm{};
    c.dc.GetTextMetrics(&tm);
    const CSize word = c.dc.GetTextExtent("word");
    EXPECT_GT(word.cx, 10);
    EXPECT_EQ(word.cy, tm.tmHeight);

    CRect measured(0, 0, 200, 0);
    EXPECT_EQ(c.dc.DrawText("one\ntwo\nthree", &measured, DT_CALCRECT), 3 * tm.tmHeight);
    EXPECT_EQ(measured.Height(), 3 * tm.tmHeight);
    EXPECT_EQ(measured.Width(), c.dc.GetTextExtent("three").cx);

    CRect narrow(0, 0, word.cx * 2, 0);
    c.dc.DrawText("word word word word", &narrow, DT_CALCRECT | DT_WORDBREAK);
    EXPECT_EQ(narrow.Height(), 4 * tm.tmHeight);
    EXPECT_EQ(narrow.Width(), word.cx * 2); // the width stays with DT_WORDBREAK

    CRect prefixed(0, 0, 200, 0), plain(0, 0, 200, 0);
    c.dc.DrawText("&File", &prefixed, DT_CALCRECT | DT_SINGLELINE);
    c.dc.DrawText("File", &plain, DT_CALCRECT | DT_SINGLELINE);
    EXPECT_EQ(prefixed, plain);

    // Right-aligned and centred vertically: the ink sits at the box's right end, mid-height.
    c.dc.FillSolidRect(0, 0, 200, 100, RGB(255, 255, 255));
    c.dc.SetTextColor(RGB(0, 0, 0));
    CRect box(0, 0, 200, 100);
    c.dc.SetBkMode(TRANSPARENT);
    c.dc.DrawText("word", &box, DT_SINGLELINE | DT_RIGHT | DT_VCENTER);
    int left = 200, top = 100, bottom = 0;
    for (int y = 0; y < 100; ++y)
        for (int x = 0; x < 200; ++x)
            if (c.At(x, y) != RGB(255, 255, 255))
                left = std::min(left, x), top = std::min(top, y), bottom = std::max(bottom, y);
    EXPECT_GE(left, 200 - word.cx - 1);
    EXPECT_GT(top, 40);
    EXPECT_LT(bottom, 60);

    CRect shortened(0, 0, word.cx * 2, 20);
    c.dc.FillSolidRect(0, 0, 200, 100, RGB(255, 255, 255));
    c.dc.DrawText("wordwordwordword", &shortened, DT_SINGLELINE | DT_END_ELLIPSIS);
    for (int y = 0; y < 100; ++y)
        for (int x = word.cx * 2; x < 200; ++x)
            ASSERT_EQ(c.At(x, y), RGB(255, 255, 255)) << "drawn past the box at " << x;
}

// A long line redrawn under a narrow clip (one field of a status line) gives
// inside the clip exactly the pixels of the whole line drawn, and nothing outside.
TEST(Gdi, ALineDrawnUnderANarrowClipMatchesTheWholeLineInsideIt)
{
    const std::string text = "[ 16bit 44100Hz STEREO ] [ 2m00s000.00ms ] : [ > 1m39s590.39ms ] [ Select : ]";
    constexpr int w = 520, h = 24;
    constexpr COLORREF paper = RGB(255, 255, 255), marked = RGB(0, 200, 0);
    const auto draw = [&](Canvas& c, POINT origin, const RECT* clip) {
        c.dc.FillSolidRect(0, 0, w, h, clip ? marked : paper);
        if (clip) {
            c.dc.FillSolidRect(clip, paper);
            c.dc.IntersectClipRect(clip);
        }
        c.dc.SetViewportOrg(origin.x, origin.y);
        c.dc.SetTextColor(RGB(20, 20, 20));
        c.dc.SetBkMode(TRANSPARENT);
        c.dc.SelectStockObject(DEFAULT_GUI_FONT);
        c.dc.TextOut(6, 4, text);
        c.dc.SetViewportOrg(0, 0);
        SelectClipRgn(c.dc, nullptr);
    };
    const struct {
        const char* what;
        POINT origin;
        RECT clip;
    } cases[] = {
        {"the middle", {0, 0}, {200, 0, 260, h}},
        {"the start", {0, 0}, {0, 0, 40, h}},
        {"the end", {0, 0}, {430, 0, w, h}},
        {"a few pixels", {0, 0}, {301, 0, 309, h}},
        {"a shifted origin", {-3, 2}, {150, 0, 190, h}},
    };
    for (const auto& k : cases) {
        Canvas whole(w, h), part(w, h);
        draw(whole, k.origin, nullptr);
        draw(part, k.origin, &k.clip);
        int ink = 0;
        for (int y = 0; y < h; ++y)
            for (int x = 0; x < w; ++x) {
                const bool inside = x >= k.clip.left && x < k.clip.right;
                ASSERT_EQ(part.At(x, y), inside ? whole.At(x, y) : marked) << k.what << " at " << x << "," << y;
                ink += inside && whole.At(x, y) != paper ? 1 : 0;
            }
        EXPECT_GT(ink, 0) << k.what << ": the clip holds some of the text";
    }
}

// The layer's own renders (owner-drawn menu items, windows read back) hand a
// device context their image; one in three-byte RGB is drawn over its whole
// width as one in ARGB is, and no byte outside it is touched.
TEST(Gdi, ADeviceContextOnAnRgbImageDrawsAsOnAnArgbOne)
{
    constexpr int w = 17, h = 5; // an odd width pads the RGB rows
    for (const auto format : {juce::Image::RGB, juce::Image::ARGB}) {
        juce::Image image(format, w, h, false, juce::SoftwareImageType());
        image.clear(image.getBounds(), juce::Colours::white);
        const HDC dc = winui::detail::CreateSurfaceDC(nullptr, image, nullptr);
        CDC* cdc = CDC::FromHandle(dc);
        cdc->FillSolidRect(1, 1, w - 2, 2, kRed);
        CPen pen(PS_SOLID, 1, kBlack);
        CPen* old = cdc->SelectObject(&pen);
        cdc->MoveTo(0, 4);
        cdc->LineTo(w, 4);
        cdc->SelectObject(old);
        cdc->SetPixel(w - 1, 0, RGB(0, 0, 255));
        EXPECT_EQ(cdc->GetPixel(3, 1), kRed) << format;
        DeleteDC(dc);
        for (int y = 0; y < h; ++y)
            for (int x = 0; x < w; ++x) {
                juce::Colour want = juce::Colours::white;
                if (y == 4)
                    want = juce::Colours::black;
                else if (x == w - 1 && y == 0)
                    want = juce::Colour(0, 0, 255);
                else if (x >= 1 && x < w - 1 && (y == 1 || y == 2))
                    want = juce::Colour(255, 0, 0);
                ASSERT_EQ(image.getPixelAt(x, y).getARGB(), want.getARGB()) << format << " at " << x << "," << y;
            }
    }
}

TEST(Gdi, BitmapBitsRoundTripInTheSystemsLayout)
{
    const unsigned char rows[] = {0xA0, 0x00, 0x40, 0x00}; // 3 x 2, rows padded to 16 bits
    CBitmap bitmap;
    ASSERT_TRUE(bitmap.CreateBitmap(3, 2, 1, 1, rows));
    BITMAP info{};
    bitmap.GetBitmap(&info);
    EXPECT_EQ(info.bmWidth, 3);
    EXPECT_EQ(info.bmBitsPixel, 1);
    EXPECT_EQ(info.bmWidthBytes, 2);
    unsigned char back[4] = {0xFF, 0xFF, 0xFF, 0xFF};
    EXPECT_EQ(GetBitmapBits(bitmap, sizeof back, back), 4);
    EXPECT_EQ(std::vector<unsigned char>(back, back + 4), std::vector<unsigned char>(rows, rows + 4));
}

TEST(Gdi, StockObjectsSurviveDeleteObject)
{
    const HGDIOBJ brush = GetStockObject(WHITE_BRUSH);
    EXPECT_FALSE(DeleteObject(brush));
    LOGBRUSH lb{};
    EXPECT_EQ(GetObject(brush, sizeof lb, &lb), static_cast<int>(sizeof lb));
    EXPECT_EQ(lb.lbColor, RGB(255, 255, 255));
    CBrush own(kRed);
    const HGDIOBJ handle = own.m_hObject;
    own.DeleteObject();
    EXPECT_EQ(GetObject(handle, sizeof lb, &lb), 0);
}

} // namespace
