// The pen: at a fine zoom a stroke from the waveform line redraws the
// samples it passes, one per frame, written to a work file and spliced into
// the stroked channel as one undoable edit.
#include "editorwindow/EditWindow.h"

#include "VxWaveCore/MultiFormatWriter.h"
#include "document/DocumentWriter.h"
#include "document/SampleFileBuffer.h"
#include "document/SamplePairBits.h"
#include "document/WaveUndo.h"
#include "document/WorkFileNames.h"
#include "editor/DocumentRangeReader.h"
#include "editor/MixerStateLink.h"
#include "editor/WaveEditorModel.h"
#include "editorviews/WaveViewFrame.h"
#include "resource_document.h"
#include "resource_editor_model.h"

#include <algorithm>
#include <cmath>
#include <cstdio>

namespace {

constexpr double kPenFramesPerPixel = 1.0 / 16;
constexpr double kHitDistance = 5.0;

int RoundHalfAway(double v)
{
    return static_cast<int>(v < 0 ? std::ceil(v - 0.5) : std::floor(v + 0.5));
}

} // namespace

bool CQVTWaveEditWnd::PenMayDraw() const
{
    std::int64_t start = -1, end = -1;
    double z = 1.0;
    if (GetFrame() && GetFrame()->GetSelectionZoom(&start, &end, &z) && z <= kPenFramesPerPixel)
        return true;
    return framesPerPixel() <= kPenFramesPerPixel;
}

double CQVTWaveEditWnd::LaneFullScale() const
{
    const RECT& wave = layout().wave;
    return (wave.bottom - wave.top) / channels() * 0.5 * verticalZoom().factor - laneMargin();
}

int CQVTWaveEditWnd::SampleY(int channel, int value) const
{
    const double v = value >= 0 ? value / 32767.0 : value / 32768.0;
    return layout().laneCentreY[channel] - RoundHalfAway(v * LaneFullScale());
}

bool CQVTWaveEditWnd::IsPointOnWaveLine(CPoint point, CPoint* linePoint, std::int64_t* frame, int* channel) const
{
    const RECT& wave = layout().wave;
    if (!model_ || point.x < wave.left || !PenMayDraw())
        return false;
    const std::int64_t b = XToFrame(point.x, false, true);
    if (b < 0 || b >= model_->GetLength())
        return false;
    const int lane = channels() == 2 && point.y >= layout().laneSplitY ? 1 : 0;
    std::int16_t value = 0;
    if (ReadDocumentFrames(&model_->Document(), b, 1, lane == 1 ? FRAME_CHOICE_RIGHT : FRAME_CHOICE_LEFT, 1, &value,
                           nullptr, nullptr) != 1)
        return false;
    const CPoint on(static_cast<int>(FrameToX(b)), SampleY(lane, value));
    if (std::hypot(on.x - point.x, on.y - point.y) > kHitDistance)
        return false;
    *linePoint = on;
    *frame = b;
    *channel = lane;
    return true;
}

void CQVTWaveEditWnd::PressPen(CPoint point)
{
    CPoint on;
    std::int64_t frame = 0;
    int lane = 0;
    if (!IsPointOnWaveLine(point, &on, &frame, &lane))
        return;
    penStartPoint_ = penCurrent_ = on;
    penStart_ = frame;
    penChannel_ = lane;
    penPoints_.clear();
    penDrag_ = true;
    SetCapture();
}

void CQVTWaveEditWnd::MovePen(CPoint point)
{
    const RECT& wave = layout().wave;
    // The pointer held inside the wave area and inside the stroked lane.
    const int laneTop = penChannel_ == 0 ? wave.top : layout().laneSplitY;
    const int laneBottom = penChannel_ == 0 && channels() == 2 ? layout().laneSplitY : wave.bottom;
    penCurrent_.x = std::clamp<int>(point.x, wave.left, std::max<int>(wave.left, wave.right - 1));
    penCurrent_.y = std::clamp<int>(point.y, laneTop + charHeight(), std::max(laneTop + charHeight(), laneBottom - charHeight()));
    const std::int64_t newest = penPoints_.empty() ? penStart_ : penPoints_.back().frame;
    const CPoint from = penPoints_.empty() ? penStartPoint_ : CPoint(penPoints_.back().x, penPoints_.back().y);
    const auto push = [&](std::int64_t frame) {
        const int x = static_cast<int>(FrameToX(frame));
        const int dx = penCurrent_.x - from.x;
        const int y = dx == 0 ? penCurrent_.y
                              : from.y + RoundHalfAway(static_cast<double>(penCurrent_.y - from.y) * (x - from.x) / dx);
        penPoints_.push_back(PenPoint{x, y, frame});
    };
    if (penCurrent_.x < penStartPoint_.x) {
        const std::int64_t d = std::max<std::int64_t>(0, XToFrame(penCurrent_.x, true, false));
        if (newest < d)
            while (!penPoints_.empty() && penPoints_.back().frame < d)
                penPoints_.pop_back();
        else
            for (std::int64_t f = newest - 1; f >= d; --f)
                push(f);
    } else {
        const std::int64_t c = std::min(XToFrame(penCurrent_.x), model_->GetLength() - 1);
        if (c < newest)
            while (!penPoints_.empty() && penPoints_.back().frame > c)
                penPoints_.pop_back();
        else
            for (std::int64_t f = newest + 1; f <= c; ++f)
                push(f);
    }
    InvalidateRect(&layout().wave, FALSE);
}

void CQVTWaveEditWnd::DrawOverlay(CDC* dc)
{
    if (!penDrag_)
        return;
    // The stroke so far: a line through its points with a square on each.
    CPen pen(PS_SOLID, 1, RGB(255, 255, 255));
    CPen* old = dc->SelectObject(&pen);
    dc->MoveTo(penStartPoint_.x, penStartPoint_.y);
    for (const PenPoint& p : penPoints_) {
        dc->LineTo(p.x, p.y);
        dc->FillSolidRect(p.x - 2, p.y - 2, 5, 5, RGB(255, 255, 255));
        dc->MoveTo(p.x, p.y);
    }
    dc->LineTo(penCurrent_.x, penCurrent_.y);
    dc->SelectObject(old);
}

bool CQVTWaveEditWnd::WritePenFile(const char* path, const std::vector<std::int16_t>& samples) const
{
    const WaveDocument& document = model_->Document();
    std::int64_t length = 0;
    DWORD rate = 0;
    WORD bitsWord = 16, channelCount = 1;
    document.GetFormat(&length, &rate, &bitsWord, &channelCount);
    const int bits = bitsWord;
    WAVEFORMATEX format{};
    format.wFormatTag = WAVE_FORMAT_PCM;
    format.nChannels = 2;
    format.nSamplesPerSec = rate;
    format.wBitsPerSample = static_cast<WORD>(bits);
    format.nBlockAlign = static_cast<WORD>(2 * bits / 8);
    format.nAvgBytesPerSec = format.nSamplesPerSec * format.nBlockAlign;
    QVTAUDIOMULTIFORMATFILEIOSTRUCT writer;
    if (!CreateOutputWaveFile(path, &format, &writer, 0, 0, FALSE, nullptr))
        return false;
    std::vector<unsigned char> bytes;
    bytes.reserve(samples.size() * format.nBlockAlign);
    for (const std::int16_t v : samples) {
        int left = 0, right = 0;
        ConvertSamplePairBits(v, v, &left, &right, 16, 2, bits, 2);
        for (const int value : {left, right})
            for (int b = 0; b < bits / 8; ++b)
                bytes.push_back(static_cast<unsigned char>(static_cast<unsigned>(value) >> (8 * b)));
    }
    const auto count = static_cast<std::int64_t>(bytes.size());
    const bool written = wvWriteMultiFile_D(&writer, bytes.data(), count) == count;
    const bool closed = CloseOutputWaveFile(&writer, nullptr, 0, nullptr, 0, nullptr) != 0;
    if (written && closed)
        return true;
    std::remove(path);
    return false;
}

void CQVTWaveEditWnd::CommitPen()
{
    const std::vector<PenPoint> points = std::move(penPoints_);
    penPoints_.clear();
    Invalidate(FALSE);
    if (points.empty() || !model_)
        return;
    const double scale = LaneFullScale();
    const int centre = layout().laneCentreY[penChannel_];
    std::vector<std::int16_t> samples;
    for (const PenPoint& p : points) {
        const double v = (centre - p.y) / scale;
        const int value = v >= 0 ? std::min(32767, RoundHalfAway(v * 32767)) : std::max(-32768, RoundHalfAway(v * 32768));
        samples.push_back(static_cast<std::int16_t>(value));
    }
    // The points run away from the start frame; the file runs forward.
    const bool leftward = points.front().frame < penStart_;
    if (leftward)
        std::reverse(samples.begin(), samples.end());
    const auto n = static_cast<std::int64_t>(samples.size());
    const std::int64_t first = leftward ? penStart_ - n : penStart_ + 1;
    // Room on the work drive for the file and, as every edit keeps, the document once more.
    std::int64_t length = 0;
    DWORD rate = 0;
    WORD bits = 16, channelCount = 1;
    model_->Document().GetFormat(&length, &rate, &bits, &channelCount);
    DocumentWriterHost drive;
    if (!drive.CheckWorkSpaceForWrite(n * (bits / 8) * 2 + length * channelCount * bits / 8)) {
        AfxMessageBox(IDS_EDIT_WRITE_FAILED, MB_OK | MB_ICONERROR);
        return;
    }
    char path[MAX_PATH] = {};
    if (MakeWorkTempFileName(path, static_cast<DWORD>(-1)) == static_cast<DWORD>(-1)) {
        AfxMessageBox(IDS_EDIT_TEMP_FILE_FAILED, MB_OK | MB_ICONERROR);
        return;
    }
    if (!WritePenFile(path, samples)) {
        AfxMessageBox(IDS_EDIT_WRITE_FAILED, MB_OK | MB_ICONERROR);
        return;
    }
    model_->modified = true;
    CaptureMixerState(*model_);
    const auto& blob = model_->MixerBlob();
    PushUndoRecord(&model_->Undo(), &model_->Document(), &model_->Markers(), -1, -1, 0,
                   blob.empty() ? nullptr : blob.data(), static_cast<int>(blob.size()), &model_->Automation(),
                   IDS_UNDO_SAMPLE_RULER_EDIT);
    model_->Document().ReplaceRange(first, first + n, path, penChannel_, true, true);
    model_->NotifyDocumentChanged(false);
}
