#include "Artwork.h"

#include "bridgeui/BridgeTexts.h"

#include <algorithm>
#include <map>
#include <utility>

namespace bridge {

namespace {

struct Picture {
    Pixmap pixmap;
    Size size;
};

std::map<std::pair<Display*, int>, Picture>& Cache()
{
    static auto* cache = new std::map<std::pair<Display*, int>, Picture>;
    return *cache;
}

// The pictures' printed labels are smaller than the windows' texts.
XftFont* LabelFont(Display* display)
{
    static std::map<Display*, XftFont*>* fonts = new std::map<Display*, XftFont*>;
    XftFont*& font = (*fonts)[display];
    if (!font)
        font = XftFontOpenName(display, DefaultScreen(display), "sans-serif:pixelsize=9");
    if (!font)
        font = UiFont(display);
    return font;
}

void DrawWith(XftFont* font, Display* display, Drawable target, int x, int baseline, const std::string& text,
              unsigned long colour, const Rect& clip)
{
    const int screen = DefaultScreen(display);
    XftDraw* draw = XftDrawCreate(display, target, DefaultVisual(display, screen), DefaultColormap(display, screen));
    if (!draw)
        return;
    XColor rgb{};
    rgb.pixel = colour;
    XQueryColor(display, DefaultColormap(display, screen), &rgb);
    const XRenderColor wanted{rgb.red, rgb.green, rgb.blue, 0xFFFF};
    XftColor ink{};
    XftColorAllocValue(display, DefaultVisual(display, screen), DefaultColormap(display, screen), &wanted, &ink);
    if (clip.right > clip.left) {
        XRectangle r{static_cast<short>(clip.left), static_cast<short>(clip.top),
                     static_cast<unsigned short>(clip.right - clip.left), static_cast<unsigned short>(clip.bottom - clip.top)};
        XftDrawSetClipRectangles(draw, 0, 0, &r, 1);
    }
    XftDrawStringUtf8(draw, &ink, font, x, baseline, reinterpret_cast<const FcChar8*>(text.data()),
                      static_cast<int>(text.size()));
    XftColorFree(display, DefaultVisual(display, screen), DefaultColormap(display, screen), &ink);
    XftDrawDestroy(draw);
}

class Brush {
public:
    Brush(Display* display, Drawable target) : display_(display), target_(target), gc_(XCreateGC(display, target, 0, nullptr))
    {
    }
    ~Brush() { XFreeGC(display_, gc_); }
    Brush(const Brush&) = delete;
    Brush& operator=(const Brush&) = delete;

    void Fill(int x, int y, int w, int h, int r, int g, int b)
    {
        XSetForeground(display_, gc_, Colour(display_, r, g, b));
        XFillRectangle(display_, target_, gc_, x, y, static_cast<unsigned>(w), static_cast<unsigned>(h));
    }
    void Frame(int x, int y, int w, int h, int r, int g, int b)
    {
        XSetForeground(display_, gc_, Colour(display_, r, g, b));
        XDrawRectangle(display_, target_, gc_, x, y, static_cast<unsigned>(w - 1), static_cast<unsigned>(h - 1));
    }
    void Disc(int x, int y, int d, int r, int g, int b)
    {
        XSetForeground(display_, gc_, Colour(display_, r, g, b));
        XFillArc(display_, target_, gc_, x, y, static_cast<unsigned>(d), static_cast<unsigned>(d), 0, 360 * 64);
    }
    void Text(int x, int y, const std::string& text, int r, int g, int b)
    {
        XftFont* font = LabelFont(display_);
        DrawWith(font, display_, target_, x, y + font->ascent, text, Colour(display_, r, g, b), {0, 0, 0, 0});
    }
    // A text centred in a box.
    void Label(int x, int y, int w, int h, const std::string& text, int r, int g, int b)
    {
        XftFont* font = LabelFont(display_);
        XGlyphInfo extents{};
        XftTextExtentsUtf8(display_, font, reinterpret_cast<const FcChar8*>(text.data()), static_cast<int>(text.size()),
                           &extents);
        Text(x + (w - extents.xOff) / 2, y + (h - font->ascent - font->descent) / 2, text, r, g, b);
    }

private:
    Display* display_;
    Drawable target_;
    GC gc_;
};

constexpr int kBar[3] = {64, 72, 82};

void ToolBar(Brush& b, int width, const Rect& name, const char* const* labels, const int* labelX, int labelY)
{
    b.Fill(0, 0, width, 32, kBar[0], kBar[1], kBar[2]);
    b.Fill(0, 0, width, 1, 120, 128, 138);
    b.Fill(0, 31, width, 1, 30, 34, 40);
    b.Fill(name.left, name.top, name.right - name.left, name.bottom - name.top, 222, 226, 214);
    b.Frame(name.left, name.top, name.right - name.left, name.bottom - name.top, 20, 20, 20);
    for (int i = 0; labels[i]; ++i)
        b.Text(labelX[i], labelY, labels[i], 200, 208, 216);
}

// Two images stacked: normal above, pressed below.
void Square(Brush& b, int w, int h, int r, int g, int bl)
{
    b.Fill(0, 0, w, h / 2, r, g, bl);
    b.Frame(0, 0, w, h / 2, 16, 16, 16);
    b.Fill(0, h / 2, w, h / 2, r / 2, g / 2, bl / 2);
    b.Frame(0, h / 2, w, h / 2, 16, 16, 16);
}

void Button(Brush& b, int w, int h, const char* text, int r, int g, int bl)
{
    Square(b, w, h, r, g, bl);
    b.Label(0, 0, w, h / 2, text, 240, 240, 240);
    b.Label(1, h / 2 + 1, w, h / 2, text, 200, 200, 200);
}

Size SizeOf(int id)
{
    switch (id) {
    case 1000: return {344, 32};
    case 1001: case 1002: case 1011: case 1012: return {11, 22};
    case 1003: case 1004: return {14, 30};
    case 1005: return {467, 73};
    case 1006: return {4, 4};
    case 1008: return {28, 28};
    case 1009: return {114, 15};
    case 1010: case 1018: return {467, 32};
    case 1013: case 1015: case 1016: case 1017: return {39, 32};
    case 1014: return {39, 16};
    default: return {0, 0};
    }
}

void Paint(Brush& b, int id, Size size)
{
    static const char* const instrument[] = {"BANK", "INST", nullptr};
    static const int instrumentX[] = {214, 280};
    static const char* const effect[] = {"BANK", "INST", "PG", "Para", nullptr};
    static const int effectX[] = {202, 235, 281, 314};
    static const char* const modal[] = {"BANK", "INST", nullptr};
    static const int modalX[] = {372, 431};
    switch (id) {
    case 1000: ToolBar(b, size.width, LayoutOf(FrameKind::kInstrument).nameField, instrument, instrumentX, 10); break;
    case 1010: ToolBar(b, size.width, LayoutOf(FrameKind::kEffect).nameField, effect, effectX, 1); break;
    case 1018:
        ToolBar(b, size.width, LayoutOf(FrameKind::kModalEffect).nameField, modal, modalX, 0);
        b.Fill(8, 7, 15, 15, 40, 44, 50);
        break;
    case 1001: Square(b, size.width, size.height, 210, 40, 40); break;
    case 1002: Square(b, size.width, size.height, 50, 90, 220); break;
    case 1011: Square(b, size.width, size.height, 60, 230, 80); break;
    case 1012: Square(b, size.width, size.height, 30, 80, 40); break;
    case 1003: Button(b, size.width, size.height, ">", 96, 104, 116); break;
    case 1004: Button(b, size.width, size.height, "<", 96, 104, 116); break;
    case 1013: Button(b, size.width, size.height, "PLAY", 60, 120, 70); break;
    case 1015: Button(b, size.width, size.height, "STOP", 150, 60, 50); break;
    case 1016: Button(b, size.width, size.height, "OK", 90, 98, 110); break;
    case 1017: Button(b, size.width, size.height, "CLOSE", 90, 98, 110); break;
    case 1014:
        b.Fill(0, 0, size.width, size.height, 80, 84, 90);
        b.Label(0, 0, size.width, size.height, "PLAY", 130, 134, 140);
        break;
    case 1009:
        b.Fill(0, 0, size.width, size.height, 222, 226, 214);
        b.Frame(0, 0, size.width, size.height, 20, 20, 20);
        break;
    case 1005:
        b.Fill(0, 0, size.width, size.height, 44, 50, 58);
        b.Text(21, 16, "PARAMETER", 150, 170, 170);
        b.Text(296, 16, "VALUE", 150, 170, 170);
        b.Fill(21, 32, 129, 19, 16, 20, 26);
        b.Fill(296, 32, 125, 19, 16, 20, 26);
        b.Disc(239, 25, 32, 24, 28, 34);
        break;
    case 1008:
        b.Fill(0, 0, size.width, size.height, 44, 50, 58);
        b.Disc(0, 0, 28, 150, 156, 166);
        b.Disc(3, 3, 22, 110, 116, 126);
        break;
    case 1006: b.Fill(0, 0, size.width, size.height, 250, 200, 40); break;
    default: break;
    }
}

} // namespace

unsigned long Colour(Display* display, int red, int green, int blue)
{
    XColor colour{};
    colour.red = static_cast<unsigned short>(red * 257);
    colour.green = static_cast<unsigned short>(green * 257);
    colour.blue = static_cast<unsigned short>(blue * 257);
    colour.flags = DoRed | DoGreen | DoBlue;
    if (!XAllocColor(display, DefaultColormap(display, DefaultScreen(display)), &colour))
        return BlackPixel(display, DefaultScreen(display));
    return colour.pixel;
}

Pixmap Artwork(Display* display, int id, Size* size)
{
    const auto key = std::make_pair(display, id);
    auto found = Cache().find(key);
    if (found == Cache().end()) {
        const Size wanted = SizeOf(id);
        if (wanted.width == 0) {
            *size = wanted;
            return 0;
        }
        const int screen = DefaultScreen(display);
        const Pixmap pixmap = XCreatePixmap(display, RootWindow(display, screen), static_cast<unsigned>(wanted.width),
                                            static_cast<unsigned>(wanted.height),
                                            static_cast<unsigned>(DefaultDepth(display, screen)));
        {
            Brush brush(display, pixmap);
            Paint(brush, id, wanted);
        }
        found = Cache().emplace(key, Picture{pixmap, wanted}).first;
    }
    *size = found->second.size;
    return found->second.pixmap;
}

void FreeArtwork(Display* display)
{
    for (auto it = Cache().begin(); it != Cache().end();) {
        if (it->first.first == display) {
            XFreePixmap(display, it->second.pixmap);
            it = Cache().erase(it);
        } else {
            ++it;
        }
    }
}

void SetWindowTitle(Display* display, Window window, const std::string& title)
{
    XStoreName(display, window, title.c_str());
    XChangeProperty(display, window, XInternAtom(display, "_NET_WM_NAME", False), XInternAtom(display, "UTF8_STRING", False),
                    8, PropModeReplace, reinterpret_cast<const unsigned char*>(title.data()), static_cast<int>(title.size()));
}

XftFont* UiFont(Display* display)
{
    static std::map<Display*, XftFont*>* fonts = new std::map<Display*, XftFont*>;
    XftFont*& font = (*fonts)[display];
    if (!font) {
        const bool japanese = JapaneseLocale();
        const std::string name = BridgeText(20002, japanese) + (japanese ? ":lang=ja" : "") + ":pixelsize=12";
        font = XftFontOpenName(display, DefaultScreen(display), name.c_str());
        if (!font)
            font = XftFontOpenName(display, DefaultScreen(display), "sans-serif:pixelsize=12");
    }
    return font;
}

int TextWidth(Display* display, const std::string& text)
{
    XGlyphInfo extents{};
    XftTextExtentsUtf8(display, UiFont(display), reinterpret_cast<const FcChar8*>(text.data()), static_cast<int>(text.size()),
                       &extents);
    return extents.xOff;
}

void DrawText(Display* display, Drawable target, GC, int x, int y, const std::string& text, unsigned long colour,
              const Rect& clip)
{
    // The texts' cells are 12 pixels high, as the layouts place them.
    XftFont* font = UiFont(display);
    const int height = std::max(font->ascent + font->descent, 1);
    DrawWith(font, display, target, x, y + (12 * font->ascent + height / 2) / height, text, colour, clip);
}

} // namespace bridge
