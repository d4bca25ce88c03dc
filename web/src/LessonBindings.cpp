// The lesson for the page: the core's lesson, its drawings recorded as pixel
// operations for the page's canvas or written as SVG, and its errors as the
// report's text.
// The page keeps no state of the lesson; it asks this module.

#include "BoundsTarget.h"
#include "CycloidDrawing.h"
#include "Errors.h"
#include "LabelThinning.h"
#include "Lesson.h"
#include "PageTextMetrics.h"
#include "PictureSvg.h"
#include "Procedure.h"
#include "CanvasRecorder.h"
#include "ReportText.h"
#include "StepDrawing.h"
#include "SvgTarget.h"

#include <emscripten/bind.h>
#include <emscripten/val.h>

#include <exception>
#include <functional>
#include <string>
#include <vector>

using emscripten::val;

namespace {

// Runs a command; "" when it went through, else the text the report shows.
std::string guarded(const std::function<void()> &command)
{
    try {
        command();
        return {};
    } catch (const ERtlError &error) {
        return ReportText(error.Message());
    } catch (const std::exception &error) {
        return ReportText(error.what());
    }
}

std::string joined(const std::vector<std::string> &texts)
{
    std::string all;
    for (std::size_t i = 0; i < texts.size(); ++i) {
        if (i)
            all += '\n';
        all += texts[i];
    }
    return all;
}

// The lesson with the page's drawing surface.
class TWebLesson {
public:
    TWebLesson() : m_recorder(TWorldMapping{}, m_metrics), m_frameRecorder(TWorldMapping{}, m_metrics) {}

    // Commands: "" or the error report's text. A rejected Start changes nothing.
    std::string Start(const std::string &text)
    {
        StopRolling();
        m_lesson.StopAutoPlay();
        return guarded([&] { m_lesson.Start(text); });
    }
    // A presenter's "next": Start before any Start, Next afterwards.
    std::string Forward(const std::string &text)
    {
        return guarded([&] { m_lesson.Forward(text); });
    }
    // True when the picture is to be shown anew (the lesson's rules say when
    // a command does nothing).
    bool Next() { return m_lesson.Next(); }
    bool Back() { return m_lesson.Back(); }
    bool First() { return m_lesson.First(); }
    bool Last() { return m_lesson.Last(); }
    bool GoTo(int step) { return m_lesson.GoTo(step); }

    int Step() const { return m_lesson.Step(); }
    int N() const { return m_lesson.Construction().N; }
    bool CanAdvance() const { return m_lesson.CanAdvance(); }
    bool CanGoBack() const { return m_lesson.CanGoBack(); }
    std::string Description() const { return m_lesson.Description(); }
    bool WholeView() const { return m_lesson.WholeView(); }
    void SetWholeView(bool on) { m_lesson.SetWholeView(on); }
    bool TrueCycloidShown() const { return m_lesson.TrueCycloidShown(); }
    void SetTrueCycloidShown(bool on) { m_lesson.SetTrueCycloidShown(on); }
    // Crowded rows of labels thinned out (KeptLabels); the mapping stays
    // the one worked out with every label.
    bool LabelsThinned() const { return m_lesson.LabelsThinned(); }
    void SetLabelsThinned(bool on) { m_lesson.SetLabelsThinned(on); }

    bool AutoPlaying() const { return m_lesson.AutoPlaying(); }
    bool StartAutoPlay() { return m_lesson.StartAutoPlay(); }
    void StopAutoPlay() { m_lesson.StopAutoPlay(); }
    bool AutoPlayTick() { return m_lesson.AutoPlayTick(); }

    // The rolling circle; times in seconds of the page's clock.
    bool StartRolling(double now)
    {
        if (!m_lesson.Started())
            return false;
        m_rolling.Start(now);
        return true;
    }
    void StopRolling() { m_rolling.Stop(); }
    void ToggleRollingPause(double now) { m_rolling.TogglePause(now); }
    bool Rolling() const { return m_rolling.Running(); }
    bool RollingPaused() const { return m_rolling.Paused(); }
    bool RollingFinished(double now) const { return m_rolling.Finished(now); }
    double RollingAngle(double now) const { return m_rolling.Angle(now); }

    // Records the picture for a drawing of this size (logical pixels): the
    // mapping as written (origin at the centre, a quarter of the height to
    // the unit) where the whole construction with its labels fits, the
    // whole view where it does not or when it is switched on. "" or the
    // report's text.
    std::string DrawPicture(int width, int height)
    {
        m_recorder.Reset();
        return guarded([&] {
            m_recorder.SetMapping(mapping({width, height}));
            if (m_lesson.LabelsThinned() && m_lesson.Started()) {
                TThinnedLabelsTarget thinned(m_recorder,
                                             KeptLabels(m_lesson.Construction(), m_recorder.Mapping(), m_metrics));
                m_lesson.DrawPicture(thinned);
            } else {
                m_lesson.DrawPicture(m_recorder);
            }
        });
    }
    // Writes the picture for a drawing of this size (logical pixels, the
    // mapping as DrawPicture works it out) as an SVG document, its labels
    // in the page's font at its size and ascent (pixels): "" or the
    // report's text. The document is then SvgDocument(). What was recorded
    // for the canvas stays as it was.
    std::string DrawSvg(int width, int height, int fontSize, int fontAscent, const std::string &fontFamily)
    {
        m_svg.clear();
        const bool fitted = m_fitted;
        const std::string error = guarded([&] {
            TSvgPage page;
            page.Size = {width, height};
            page.Title = PictureSvgTitle();
            page.Description = PictureSvgDescription(m_lesson.Construction(), m_lesson.Step());
            page.FontFamily = fontFamily;
            page.FontSize = fontSize;
            page.FontAscent = fontAscent;
            TSvgTarget target(mapping({width, height}), m_metrics, page);
            if (m_lesson.LabelsThinned() && m_lesson.Started()) {
                TThinnedLabelsTarget thinned(target, KeptLabels(m_lesson.Construction(), mapping({width, height}), m_metrics));
                m_lesson.DrawPicture(thinned);
            } else {
                m_lesson.DrawPicture(target);
            }
            m_svg = target.TakeDocument();
        });
        m_fitted = fitted;
        return error;
    }
    std::string SvgDocument() const { return m_svg; }

    // Records one frame of the rolling circle at the angle it has rolled
    // through, with the mapping the picture was last drawn with.
    std::string DrawRollingFrame(double angle)
    {
        m_frameRecorder.Reset();
        m_frameRecorder.SetMapping(m_recorder.Mapping());
        return guarded([&] { m_lesson.DrawRollingFrame(m_frameRecorder, angle); });
    }

    // What the picture was last drawn with, and the last rolling frame
    // (FrameOps, FrameTexts): the operations as a view into the module's
    // memory, valid until the module next draws or grows its memory (ask
    // again rather than keep it), and the texts.
    val Ops() const
    {
        const auto &ops = m_recorder.Ops();
        return val(emscripten::typed_memory_view(ops.size(), ops.data()));
    }
    // The texts, one a line (no text holds a line break): one string to
    // hand over is much cheaper than an array of many.
    std::string Texts() const { return joined(m_recorder.Texts()); }
    val FrameOps() const
    {
        const auto &ops = m_frameRecorder.Ops();
        return val(emscripten::typed_memory_view(ops.size(), ops.data()));
    }
    std::string FrameTexts() const { return joined(m_frameRecorder.Texts()); }
    // The mapping of the last recording.
    int Scale() const { return m_recorder.Mapping().Scale; }
    int OriginX() const { return m_recorder.Mapping().Origin.X; }
    int OriginY() const { return m_recorder.Mapping().Origin.Y; }
    bool FittedView() const { return m_fitted; }

private:
    TWorldMapping mapping(TPixelSize surface) { return mappingFor(surface); }

    // The lesson's rule: as written (the origin at the centre, a quarter of
    // the height to the unit) where the whole construction with its labels
    // fits, else the whole view.
    TWorldMapping mappingFor(TPixelSize surface)
    {
        const TWorldMapping written{{surface.Width / 2, surface.Height / 2}, ScaleForHeight(surface.Height)};
        m_fitted = !m_lesson.Started() || m_lesson.ShowsWhole(surface, written, m_metrics);
        return m_lesson.Mapping(surface, written, m_metrics);
    }

    TLesson m_lesson;
    TRolling m_rolling;
    TPageTextMetrics m_metrics;
    TCanvasRecorder m_recorder;
    TCanvasRecorder m_frameRecorder;
    std::string m_svg;
    bool m_fitted = false;
};

std::string stepText(int step)
{
    return StepText(step);
}

std::string reportText(const std::string &message)
{
    return ReportText(message);
}

} // namespace

EMSCRIPTEN_BINDINGS(cycloid_lesson)
{
    using namespace emscripten;
    class_<TWebLesson>("Lesson")
        .constructor<>()
        .function("start", &TWebLesson::Start)
        .function("forward", &TWebLesson::Forward)
        .function("next", &TWebLesson::Next)
        .function("back", &TWebLesson::Back)
        .function("first", &TWebLesson::First)
        .function("last", &TWebLesson::Last)
        .function("goTo", &TWebLesson::GoTo)
        .function("step", &TWebLesson::Step)
        .function("n", &TWebLesson::N)
        .function("canAdvance", &TWebLesson::CanAdvance)
        .function("canGoBack", &TWebLesson::CanGoBack)
        .function("description", &TWebLesson::Description)
        .function("wholeView", &TWebLesson::WholeView)
        .function("setWholeView", &TWebLesson::SetWholeView)
        .function("trueCycloidShown", &TWebLesson::TrueCycloidShown)
        .function("setTrueCycloidShown", &TWebLesson::SetTrueCycloidShown)
        .function("labelsThinned", &TWebLesson::LabelsThinned)
        .function("setLabelsThinned", &TWebLesson::SetLabelsThinned)
        .function("autoPlaying", &TWebLesson::AutoPlaying)
        .function("startAutoPlay", &TWebLesson::StartAutoPlay)
        .function("stopAutoPlay", &TWebLesson::StopAutoPlay)
        .function("autoPlayTick", &TWebLesson::AutoPlayTick)
        .function("startRolling", &TWebLesson::StartRolling)
        .function("stopRolling", &TWebLesson::StopRolling)
        .function("toggleRollingPause", &TWebLesson::ToggleRollingPause)
        .function("rolling", &TWebLesson::Rolling)
        .function("rollingPaused", &TWebLesson::RollingPaused)
        .function("rollingFinished", &TWebLesson::RollingFinished)
        .function("rollingAngle", &TWebLesson::RollingAngle)
        .function("drawPicture", &TWebLesson::DrawPicture)
        .function("drawRollingFrame", &TWebLesson::DrawRollingFrame)
        .function("drawSvg", &TWebLesson::DrawSvg)
        .function("svgDocument", &TWebLesson::SvgDocument)
        .function("ops", &TWebLesson::Ops)
        .function("texts", &TWebLesson::Texts)
        .function("frameOps", &TWebLesson::FrameOps)
        .function("frameTexts", &TWebLesson::FrameTexts)
        .function("scale", &TWebLesson::Scale)
        .function("originX", &TWebLesson::OriginX)
        .function("originY", &TWebLesson::OriginY)
        .function("fittedView", &TWebLesson::FittedView);
    function("stepText", &stepText);
    function("reportText", &reportText);
}
