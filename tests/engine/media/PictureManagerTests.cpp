// The picture display manager: pictures of each kind made by ImageMagick,
// decoded to their sizes and pixels, and drawn stretched, centred and masked.
#include "MediaTools.h"
#include "TempDir.h"

#include "VxWaveCore/ImageAndMovieManager.h"
#include "winui/Session.h"

#include <gtest/gtest.h>

#include <cstdlib>
#include <fstream>

namespace {

constexpr COLORREF kWhite = RGB(255, 255, 255);
constexpr COLORREF kGreen = RGB(0, 255, 0);

// A colour bitmap in a memory context, filled with one colour.
class Canvas {
public:
    Canvas(int w, int h, COLORREF fill) : dc_(CreateCompatibleDC(nullptr)), bitmap_(CreateBitmap(w, h, 1, 32, nullptr))
    {
        old_ = SelectObject(dc_, bitmap_);
        HBRUSH brush = CreateSolidBrush(fill);
        RECT all{0, 0, w, h};
        FillRect(dc_, &all, brush);
        DeleteObject(brush);
    }
    ~Canvas()
    {
        SelectObject(dc_, old_);
        DeleteObject(bitmap_);
        DeleteDC(dc_);
    }
    HDC dc() const { return dc_; }
    COLORREF At(int x, int y) const { return GetPixel(dc_, x, y); }

private:
    HDC dc_;
    HBITMAP bitmap_;
    HGDIOBJ old_;
};

bool Near(COLORREF a, COLORREF b, int tolerance)
{
    return std::abs(GetRValue(a) - GetRValue(b)) <= tolerance && std::abs(GetGValue(a) - GetGValue(b)) <= tolerance &&
           std::abs(GetBValue(a) - GetBValue(b)) <= tolerance;
}

class PictureManagerTest : public ::testing::Test {
protected:
    // Device contexts draw through the UI layer, which runs in a session.
    static void SetUpTestSuite() { session = new winui::UiSession(winui::DisplayMode::Headless); }
    static void TearDownTestSuite()
    {
        delete session;
        session = nullptr;
    }
    static winui::UiSession* session;

    // 100 x 50 of one colour with a 10 x 10 block of another at the top-left.
    std::string Picture(const std::string& name, const std::string& extra = "")
    {
        const std::string path = dir.file(name);
        EXPECT_TRUE(RunTool("convert -size 100x50 'xc:rgb(10,20,200)' -fill 'rgb(250,130,40)' -draw "
                            "'rectangle 0,0 9,9' -alpha off " + extra + " '" + path + "'"))
            << name;
        return path;
    }
    TempDir dir;
};

winui::UiSession* PictureManagerTest::session = nullptr;

TEST(ImageFileKindTest, TheLastLettersDecide)
{
    const struct {
        const char* name;
        ImageFileKind kind;
    } cases[] = {{"a.JPEG", IMAGEFILE_JPEG}, {"b.Tiff", IMAGEFILE_TIFF}, {"c.jpe", IMAGEFILE_NONE},
                 {"d.bmp", IMAGEFILE_BMP},   {"e.jpg", IMAGEFILE_JPEG},  {"f.PNG", IMAGEFILE_PNG},
                 {"g.gif", IMAGEFILE_GIF},   {"h.tif", IMAGEFILE_TIFF},  {"png", IMAGEFILE_NONE},
                 {".gif", IMAGEFILE_GIF},    {"x.tiffs", IMAGEFILE_NONE}, {"", IMAGEFILE_NONE}};
    for (const auto& c : cases)
        EXPECT_EQ(GetImageFileKind(c.name), c.kind) << c.name;
}

TEST_F(PictureManagerTest, EachKindDecodesToItsSizeAndPixels)
{
    const struct {
        const char* name;
        const char* extra;
        int tolerance;
    } cases[] = {{"p.bmp", "", 0},
                 {"p.png", "", 0},
                 {"p.gif", "", 0},
                 {"p.tif", "-compress lzw", 0},
                 {"p.jpg", "-quality 95", 12},
                 {"p8.bmp", "-type Palette", 0}};
    for (const auto& c : cases) {
        const std::string path = Picture(c.name, c.extra);
        CQVTImageAndMovieManager manager;
        ASSERT_EQ(manager.Open(path.c_str()), 1) << c.name;
        SIZE size{};
        ASSERT_EQ(manager.GetImageSize(&size), 1);
        EXPECT_EQ(size.cx, 100) << c.name;
        EXPECT_EQ(size.cy, 50) << c.name;
        RECT rect{};
        manager.GetPaintRect(&rect);
        EXPECT_EQ(rect.right, 100);
        EXPECT_EQ(rect.bottom, 50);
        EXPECT_EQ(manager.IsTransparentAtDrawing(), 0) << c.name;
        Canvas canvas(100, 50, kWhite);
        EXPECT_EQ(manager.Paint(canvas.dc(), 0), 1);
        EXPECT_TRUE(Near(canvas.At(2, 2), RGB(250, 130, 40), c.tolerance)) << c.name;
        EXPECT_TRUE(Near(canvas.At(60, 30), RGB(10, 20, 200), c.tolerance)) << c.name;
        EXPECT_TRUE(Near(canvas.At(99, 49), RGB(10, 20, 200), c.tolerance)) << c.name;
    }
}

TEST_F(PictureManagerTest, CentredAndStretchedDrawing)
{
    const std::string path = Picture("c.png");
    CQVTImageAndMovieManager manager;
    ASSERT_EQ(manager.Open(path.c_str()), 1);
    {
        Canvas canvas(400, 200, kWhite);
        manager.Paint(canvas.dc(), 10, 20, 300, 100, 1);
        EXPECT_EQ(canvas.At(110, 45), RGB(250, 130, 40));
        EXPECT_EQ(canvas.At(109, 45), kWhite);
        EXPECT_EQ(canvas.At(110, 44), kWhite);
        EXPECT_EQ(canvas.At(209, 94), RGB(10, 20, 200));
        EXPECT_EQ(canvas.At(210, 94), kWhite);
    }
    {
        // Into a smaller rectangle: at its corner, at full size.
        Canvas canvas(400, 200, kWhite);
        manager.Paint(canvas.dc(), 10, 20, 50, 50, 1);
        EXPECT_EQ(canvas.At(10, 20), RGB(250, 130, 40));
        EXPECT_EQ(canvas.At(109, 69), RGB(10, 20, 200));
        EXPECT_EQ(canvas.At(110, 69), kWhite);
    }
    {
        Canvas canvas(400, 200, kWhite);
        manager.Paint(canvas.dc(), 0, 0, 200, 100, 0);
        EXPECT_EQ(canvas.At(19, 19), RGB(250, 130, 40));
        EXPECT_EQ(canvas.At(20, 20), RGB(10, 20, 200));
        EXPECT_EQ(canvas.At(199, 99), RGB(10, 20, 200));
        EXPECT_EQ(canvas.At(200, 100), kWhite);
    }
}

TEST_F(PictureManagerTest, TransparentPicturesDrawMasked)
{
    // The block is see-through in both.
    for (const char* name : {"t.gif", "t.png"}) {
        const std::string path = Picture(name, "-transparent 'rgb(250,130,40)'");
        CQVTImageAndMovieManager manager;
        ASSERT_EQ(manager.Open(path.c_str()), 1) << name;
        EXPECT_EQ(manager.IsTransparentAtDrawing(), 1) << name;
        EXPECT_EQ(manager.IsTransparent(), 1);
        for (int pass = 0; pass < 2; ++pass) {
            Canvas canvas(300, 150, kGreen);
            manager.Paint(canvas.dc(), 0, 0, 200, 100, 0);
            EXPECT_EQ(canvas.At(5, 5), kGreen) << name;
            EXPECT_EQ(canvas.At(19, 19), kGreen) << name;
            EXPECT_EQ(canvas.At(25, 25), RGB(10, 20, 200)) << name;
            EXPECT_EQ(canvas.At(250, 120), kGreen) << name;
        }
    }
    const std::string gif = Picture("i.gif", "-transparent 'rgb(250,130,40)'");
    CQVTImageAndMovieManager manager;
    ASSERT_EQ(manager.Open(gif.c_str()), 1);
    long index = -1;
    RGBQUAD colour{};
    ASSERT_EQ(manager.GetTransIndex(&index), 1);
    EXPECT_GE(index, 0);
    ASSERT_EQ(manager.GetTransColor(&colour), 1);
    unsigned char nearest = 0;
    ASSERT_EQ(manager.GetNearestPaletteIndex(RGBQUAD{200, 20, 10, 0}, &nearest), 1);
    EXPECT_NE(static_cast<long>(nearest), index);
    EXPECT_EQ(manager.GetDIB()->bmiColors[nearest].rgbBlue, 200);
}

TEST_F(PictureManagerTest, AnotherPictureOfTheSameSizeShowsAfterClose)
{
    const std::string first = Picture("a.gif", "-transparent 'rgb(250,130,40)'");
    const std::string second = dir.file("b.gif");
    ASSERT_TRUE(RunTool("convert -size 100x50 'xc:rgb(0,0,255)' -fill 'rgb(255,0,0)' -draw 'rectangle 50,0 99,49' "
                        "-transparent 'rgb(0,0,255)' '" + second + "'"));
    CQVTImageAndMovieManager manager;
    ASSERT_EQ(manager.Open(first.c_str()), 1);
    Canvas canvas(100, 50, kGreen);
    manager.Paint(canvas.dc(), 0, 0, 100, 50, 0);
    EXPECT_EQ(canvas.At(60, 10), RGB(10, 20, 200));
    EXPECT_EQ(manager.Close(), 1);
    EXPECT_EQ(manager.Close(), 0);
    ASSERT_EQ(manager.Open(second.c_str()), 1);
    Canvas again(100, 50, kGreen);
    manager.Paint(again.dc(), 0, 0, 100, 50, 0);
    EXPECT_EQ(again.At(10, 10), kGreen);
    EXPECT_EQ(again.At(60, 10), RGB(255, 0, 0));
}

TEST_F(PictureManagerTest, OpeningRulesAndTheEmptyState)
{
    const std::string path = Picture("m.png");
    const std::vector<std::uint8_t> bytes = FileBytes(path);
    CQVTImageAndMovieManager manager;
    Canvas canvas(50, 50, kWhite);
    manager.SetPaintRect(5, 5, 10, 10);
    EXPECT_EQ(manager.Paint(canvas.dc(), 0), 0);
    EXPECT_EQ(canvas.At(5, 5), RGB(0, 0, 0));
    EXPECT_EQ(canvas.At(15, 15), kWhite);
    SIZE size{7, 7};
    EXPECT_EQ(manager.GetImageSize(&size), 0);
    EXPECT_EQ(size.cx, 7);

    // From memory the rectangle stays; the kind comes from the name when given.
    std::vector<char> data(bytes.begin(), bytes.end());
    ASSERT_EQ(manager.OpenImageFromMemory("cover.png", data.data(), static_cast<long>(data.size())), 1);
    RECT rect{};
    manager.GetPaintRect(&rect);
    EXPECT_EQ(rect.left, 5);
    EXPECT_EQ(rect.right, 15);
    EXPECT_EQ(manager.GetImageFileKind(), IMAGEFILE_PNG);
    EXPECT_STREQ(manager.GetRawPathPtr(), "cover.png");
    EXPECT_EQ(manager.Open(path.c_str()), 0);
    EXPECT_EQ(manager.OpenAudio(path.c_str(), nullptr, 0, -1), 0);
    EXPECT_EQ(manager.Close(), 1);

    // A wrong kind for the bytes, a name of no kind, and a damaged file fail and leave it empty.
    EXPECT_EQ(manager.OpenImageFromMemory(IMAGEFILE_JPEG, data.data(), static_cast<long>(data.size())), 0);
    EXPECT_EQ(manager.OpenImageFromMemory("cover.xyz", data.data(), static_cast<long>(data.size())), 0);
    const std::string broken = dir.file("broken.png");
    std::ofstream(broken, std::ios::binary).write(data.data(), static_cast<std::streamsize>(data.size() / 2));
    EXPECT_EQ(manager.Open(broken.c_str()), 0);
    EXPECT_EQ(manager.IsOpened(), 0);
    EXPECT_EQ(manager.GetBitsPtr(), nullptr);
}

TEST_F(PictureManagerTest, MovieAudioThroughTheManager)
{
    const std::string movie = dir.file("tone.mkv");
    ASSERT_TRUE(RunTool("ffmpeg -v error -y -f lavfi -i sine=sample_rate=44100:duration=0.5 -c:a pcm_s16le '" + movie +
                        "'"));
    CQVTImageAndMovieManager manager;
    ASSERT_EQ(manager.OpenAudio(movie.c_str(), nullptr, 0, -1), 1);
    EXPECT_EQ(manager.IsOpened(), 1);
    EXPECT_EQ(manager.GetImageFileKind(), IMAGEFILE_NONE);
    std::vector<char> block(32768);
    int length = 0;
    long total = 0;
    while (manager.GetAudioBuffer(block.data(), &length))
        total += length;
    EXPECT_EQ(total, 22050 * 2);
    EXPECT_EQ(manager.Close(), 1);
}

}  // namespace
