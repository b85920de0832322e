// The waveform of a pane's document: per lane a walk over the document's
// segments in steps (a pixel column while a column spans more than a frame,
// else a frame), each step's values read through the peak cache, drawn as
// one-pixel column fills or collected into sample polylines.
#include "MissingSources.h"
#include "document/PeakCache.h"
#include "document/WaveDocument.h"
#include "editorviews/WaveEditorView.h"
#include "editorviews/WaveViewFrame.h"

#include <algorithm>
#include <array>
#include <vector>

namespace {

enum class Style { Peaks, Lines, Adaptive };

struct Values {
    int maxLeft = 0, minLeft = 0, maxRight = 0, minRight = 0;
};

struct Join {
    std::int64_t x = 0;
    std::int32_t top = 0;
    std::int32_t bottom = 0;
};

} // namespace

class WaveformPainter {
public:
    WaveformPainter(CQVTWaveEditor& pane, CDC* dc, Style style) : pane_(pane), dc_(dc), style_(style) {}

    BOOL Draw()
    {
        rec_ = pane_.DrawingRecording();
        total_ = pane_.GetDisplayLength();
        map_ = pane_.Map();
        F_ = pane_.framesPerPixel_;
        if (pane_.frame_ && pane_.frame_->GetSelectionZoom(&zs_, &ze_, &z_) && zs_ != -1 && ze_ != -1) {
            zs_ = std::max(zs_, map_.firstFrame);
            ze_ = std::min(ze_, total_);
        } else {
            zs_ = ze_ = -1;
        }
        ownScale_ = pane_.showSelectionZoom && zs_ < total_ && map_.firstFrame < ze_ && z_ != F_ && !rec_;
        if (rec_) {
            recStart_ = pane_.frame_->GetTransportStart();
            recorded_ = AppPeakCache() ? AppPeakCache()->GetCoveredFrames() : 0;
            std::int64_t s = -1, e = -1;
            pane_.GetSelection(&s, &e);
            overwrite_ = pane_.frame_->RecordsOverwriting() || (s >= 0 && s < e);
        }
        const RECT& wave = pane_.layout_.wave;
        xEnd_ = std::max<std::int64_t>(map_.FrameToX(total_), wave.left);
        pane_.displayEndFrame_ = total_;
        pane_.drawnWaveRect_ = wave;
        pane_.drawnWaveRect_.right = static_cast<LONG>(std::min<std::int64_t>(xEnd_, wave.right));
        if (xEnd_ < wave.right)
            dc_->FillSolidRect(static_cast<int>(xEnd_), wave.top, static_cast<int>(wave.right - xEnd_),
                               wave.bottom - wave.top, pane_.Colour(WaveColour::WaveOverBack));
        if (pane_.channels_ == 2) {
            const RECT& ruler = pane_.layout_.timeRuler;
            const int left = style_ == Style::Peaks ? pane_.centreLineLeft : ruler.left;
            dc_->FillSolidRect(left, pane_.layout_.laneSplitY, ruler.right - left, 1,
                               pane_.Colour(WaveColour::Centre));
        }
        if (!pane_.document_)
            return FALSE;
        metrics_ = LaneMetrics::From(pane_.layout_, pane_.laneMargin_, pane_.vertical_.factor, pane_.channels_);
        for (int lane = 0; lane < pane_.channels_; ++lane)
            DrawLane(lane);
        return TRUE;
    }

private:
    struct Step {
        std::int64_t b, e, x;
        double g;
        bool inRange;
    };

    // The next step from frame b, or false past the drawn width.
    bool NextStep(std::int64_t b, Step* step) const
    {
        const std::int64_t x = map_.FrameToX(b);
        if (b >= total_ || x >= xEnd_ || x > pane_.layout_.wave.left + pane_.waveWidth_)
            return false;
        const bool inRange = zs_ >= 0 && b >= zs_ && b < ze_;
        const double g = inRange && ownScale_ ? z_ : F_;
        std::int64_t e = b + 1;
        if (g > 1 && style_ != Style::Lines) {
            e = map_.XToFrame(x + 1, false, false);
        } else if (g > 1) {
            e = b + static_cast<std::int64_t>(g);
        }
        if (zs_ >= 0 && b < zs_ && e > zs_)
            e = zs_;
        if (inRange && e > ze_)
            e = ze_;
        e = std::max(e, b + 1);
        *step = {b, e, x, g, inRange};
        return true;
    }

    void DrawLane(int lane)
    {
        join_ = Join{};
        points_[0].clear();
        points_[1].clear();
        points_[2].clear();
        segment_ = nullptr;
        segmentFailed_ = false;
        readerOpen_ = false;
        const int channel = lane == 0 ? DOC_CHANNEL_LEFT : DOC_CHANNEL_RIGHT;
        const int saved = dc_->SaveDC();
        ClipToLane(lane);
        Step step{};
        bool any = false;
        POINT last{};
        for (std::int64_t b = map_.firstFrame; NextStep(b, &step); b = step.e) {
            Values v;
            bool fromFile = false;
            if (!ValuesOf(step, lane, channel, &v, &fromFile))
                continue;
            const int hi = LaneValue(v, true), lo = LaneValue(v, false);
            if (style_ == Style::Peaks || (step.g > 1 && style_ == Style::Adaptive)) {
                DrawColumn(step, lane, hi, lo, fromFile);
            } else {
                last = POINT{static_cast<LONG>(step.x), SamplePointY(metrics_, lane, hi)};
                AddPoint(step, lane, last);
                any = true;
            }
        }
        if (any)
            AddPoint(Step{step.e, step.e, map_.FrameToX(step.e), F_, step.inRange}, lane,
                     POINT{static_cast<LONG>(map_.FrameToX(step.e)), last.y});
        DrawPolylines(lane);
        if (readerOpen_ && AppPeakCache())
            AppPeakCache()->CloseReader();
        readerOpen_ = false;
        dc_->RestoreDC(saved);
    }

    void ClipToLane(int lane)
    {
        if (style_ == Style::Peaks)
            return;
        const RECT& wave = pane_.layout_.wave;
        if (lane == 0)
            dc_->IntersectClipRect(pane_.layout_.amplitudeRuler.right, wave.top, wave.right, pane_.layout_.laneSplitY);
        else
            dc_->IntersectClipRect(wave.left, pane_.layout_.laneSplitY + (style_ == Style::Adaptive ? 1 : 0),
                                   wave.right, wave.bottom);
    }

    // The document frame whose data a display frame shows while a recording
    // inserts: the recorded frames push the rest to the right.
    bool LiveColumn(const Step& step, int lane, std::int64_t* documentFrame) const
    {
        *documentFrame = step.b;
        if (!rec_ || step.b < recStart_)
            return false;
        const bool live = step.b < recStart_ + recorded_;
        const int selected = pane_.GetSelectedChannel();
        const bool otherLane = (lane == 0 && selected == 2) || (lane == 1 && selected == 1);
        if (!overwrite_ && !live)
            *documentFrame = step.b - recorded_;
        return live && !otherLane;
    }

    bool ValuesOf(const Step& step, int lane, int channel, Values* v, bool* fromFile)
    {
        PeakCache* cache = AppPeakCache();
        std::int64_t frame = step.b;
        const int count = static_cast<int>(step.e - step.b);
        if (LiveColumn(step, lane, &frame)) {
            if (cache)
                cache->GetPeakRange(step.b - recStart_, count, &v->maxLeft, &v->minLeft, &v->maxRight, &v->minRight);
            *fromFile = true;
            sourceChannels_ = pane_.channels_;
            channelIndex_ = static_cast<DWORD>(lane);
            return true;
        }
        if (!segment_ || frame < segmentStart_ || frame >= segmentStart_ + segment_->Length())
            EnterSegment(frame, channel);
        if (!segment_ || segment_->IsSilence() || !cache) {
            sourceChannels_ = pane_.channels_;
            channelIndex_ = static_cast<DWORD>(lane);
            return true;
        }
        if (segmentFailed_)
            return false;
        const std::int64_t source = segment_->start + (frame - segmentStart_);
        if (!readerOpen_ || source != readerNext_ || count != readerCount_) {
            const std::int64_t first = style_ == Style::Lines ? source : source / count * count;
            if (cache->OpenReader(segment_->path.c_str(), count, first) == 0) {
                NoteMissingSource(segment_->path);
                segmentFailed_ = true;
                readerOpen_ = false;
                return false;
            }
            NoteSourceReadable(segment_->path);
            readerOpen_ = true;
            readerCount_ = count;
        }
        cache->ReadNextPeak(&v->maxLeft, &v->minLeft, &v->maxRight, &v->minRight);
        readerNext_ = source + count;
        *fromFile = true;
        sourceChannels_ = segment_->channels;
        channelIndex_ = segment_->channelIndex;
        return true;
    }

    void EnterSegment(std::int64_t frame, int channel)
    {
        PeakCache* cache = AppPeakCache();
        if (readerOpen_ && cache)
            cache->CloseReader();
        readerOpen_ = false;
        segmentFailed_ = false;
        std::int64_t sourceFrame = 0;
        segment_ = pane_.document_->FindSegment(frame, &sourceFrame, &segmentStart_, channel);
        if (!segment_ || segment_->IsSilence() || !cache)
            return;
        if (!cache->ValidatePeakFile(segment_->path.c_str(), TRUE)) {
            if (pane_.frame_)
                pane_.frame_->SetPeakBuilding(true);
            cache->BuildPeakFile(segment_->path.c_str(), nullptr, TRUE);
            if (pane_.frame_)
                pane_.frame_->SetPeakBuilding(false);
        }
    }

    // The lane's value: a mono source in a stereo view feeds both lanes, a
    // stereo source in a mono view is averaged, else the segment's channel.
    int LaneValue(const Values& v, bool maximum) const
    {
        const int left = maximum ? v.maxLeft : v.minLeft;
        const int right = maximum ? v.maxRight : v.minRight;
        if (pane_.channels_ == 1 && sourceChannels_ == 2)
            return (left + right) / 2;
        if (sourceChannels_ != 2)
            return left;
        return channelIndex_ == 1 ? right : left;
    }

    COLORREF LaneColour(int lane, bool inRange) const
    {
        if (inRange)
            return pane_.Colour(WaveColour::WaveSelectZoom);
        return pane_.Colour(lane == 0 ? WaveColour::LeftWave : WaveColour::RightWave);
    }

    void DrawColumn(const Step& step, int lane, int hi, int lo, bool joined)
    {
        ColumnSpan span = joined ? JoinedPeakColumn(metrics_, lane, hi, lo) : PlainPeakColumn(metrics_, lane, hi, lo);
        const ColumnSpan own = span;
        if (joined && step.g < 128 && step.x - join_.x < 3 && join_.x != 0) {
            if (join_.top > span.bottom)
                span.bottom = join_.top;
            else if (join_.bottom < span.top)
                span.top = join_.bottom;
        }
        if (joined)
            join_ = Join{step.x, own.top, own.bottom};
        dc_->FillSolidRect(static_cast<int>(step.x), span.top, 1, span.bottom - span.top,
                           LaneColour(lane, step.inRange));
    }

    void AddPoint(const Step& step, int lane, POINT p)
    {
        if (step.g <= 1.0 / 16)
            dc_->FillSolidRect(p.x - 2, p.y - 2, 4, 4, LaneColour(lane, step.inRange));
        const int part = zs_ < 0 || step.b < zs_ ? 0 : step.b < ze_ ? 1 : 2;
        // The point where the line enters or leaves the range ends the array before.
        if (part != currentPart_ && !points_[currentPart_].empty())
            points_[currentPart_].push_back(p);
        currentPart_ = part;
        points_[part].push_back(p);
    }

    void DrawPolylines(int lane)
    {
        for (int part = 0; part < 3; ++part) {
            if (points_[part].size() < 2)
                continue;
            CPen pen(PS_SOLID, 1, LaneColour(lane, part == 1));
            CPen* old = dc_->SelectObject(&pen);
            dc_->Polyline(points_[part].data(), static_cast<int>(points_[part].size()));
            dc_->SelectObject(old);
        }
        currentPart_ = 0;
    }

    CQVTWaveEditor& pane_;
    CDC* dc_;
    Style style_;
    HorizontalMap map_;
    LaneMetrics metrics_;
    double F_ = 1;
    std::int64_t total_ = 0;
    std::int64_t zs_ = -1, ze_ = -1;
    double z_ = 1;
    bool ownScale_ = false;
    bool rec_ = false;
    bool overwrite_ = false;
    std::int64_t recStart_ = 0;
    std::int64_t recorded_ = 0;
    std::int64_t xEnd_ = 0;

    WaveSegment* segment_ = nullptr;
    std::int64_t segmentStart_ = 0;
    bool segmentFailed_ = false;
    bool readerOpen_ = false;
    std::int64_t readerNext_ = 0;
    int readerCount_ = 0;
    int sourceChannels_ = 1;
    DWORD channelIndex_ = 0;
    Join join_;
    std::array<std::vector<POINT>, 3> points_;
    int currentPart_ = 0;
};

BOOL CQVTWaveEditor::DrawWaveform(CDC* dc)
{
    return WaveformPainter(*this, dc, Style::Peaks).Draw();
}

BOOL CQVTWaveEditor::DrawWaveformLines(CDC* dc)
{
    return WaveformPainter(*this, dc, Style::Lines).Draw();
}

BOOL CQVTWaveEditor::DrawWaveformAdaptive(CDC* dc)
{
    return WaveformPainter(*this, dc, Style::Adaptive).Draw();
}
