// The lesson for the page: the core's lesson, its drawings recorded as pixel
// operations for the page's canvas, and its errors as the report's text.
// The page keeps no state of the lesson; it asks this module.

#include "BoundsTarget.h"
#include "CycloidDrawing.h"
#include "Errors.h"
#include "Lesson.h"
#include "PageTextMetrics.h"
#include "Procedure.h"
#include "CanvasRecorder.h"
#include "ReportText.h"
#include "StepDrawing.h"

#include <emscripten/bind.h>
#include <emscripten/val.h>

#include <exception>
#include <functional>
#include <string>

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

// The lesson with the page's drawing surface.
class TWebLesson {
public:
    TWebLesson() : m_recorder(TWorldMapping{}, m_metrics) {}

    // Commands: "" or the error report's text. A rejected Start changes nothing.
    std::string Start(const std::string &text)
    {
        StopRolling();
        m_lesson.StopAutoPlay();
        return guarded([&] { m_lesson.Start(text); });
    }
    std::string Forward(const std::string &text)
    {
        return guarded([&] { m_lesson.Forward(text); });
    }
    void Next() { m_lesson.Next(); }
    void Back() { m_lesson.Back(); }
    void First() { m_lesson.First(); }
    void Last() { m_lesson.Last(); }
    void GoTo(int step) { m_lesson.GoTo(step); }

    int Step() const { return m_lesson.Step(); }
    int N() const { return m_lesson.Construction().N; }
    bool CanAdvance() const { return m_lesson.CanAdvance(); }
    bool CanGoBack() const { return m_lesson.CanGoBack(); }
    std::string Description() const { return m_lesson.Description(); }
    bool WholeView() const { return m_lesson.WholeView(); }
    void SetWholeView(bool on) { m_lesson.SetWholeView(on); }
    bool TrueCycloidShown() const { return m_lesson.TrueCycloidShown(); }
    void SetTrueCycloidShown(bool on) { m_lesson.SetTrueCycloidShown(on); }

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
            m_recorder.SetMapping(mappingFor({width, height}));
            m_lesson.DrawPicture(m_recorder);
        });
    }
    // Records one frame of the rolling circle at the angle it has rolled
    // through, with the mapping the picture was last drawn with.
    std::string DrawRollingFrame(double angle)
    {
        m_recorder.Reset();
        return guarded([&] { ::DrawRollingFrame(m_recorder, m_lesson.Construction(), angle); });
    }

    // What was recorded last: the operations (a view into the module's
    // memory, to be copied before the module runs again) and the texts.
    val Ops() const
    {
        const auto &ops = m_recorder.Ops();
        return val(emscripten::typed_memory_view(ops.size(), ops.data()));
    }
    val Texts() const
    {
        val texts = val::array();
        const auto &all = m_recorder.Texts();
        for (std::size_t i = 0; i < all.size(); ++i)
            texts.set(i, val(all[i]));
        return texts;
    }
    // The mapping of the last recording.
    int Scale() const { return m_recorder.Mapping().Scale; }
    int OriginX() const { return m_recorder.Mapping().Origin.X; }
    int OriginY() const { return m_recorder.Mapping().Origin.Y; }
    bool FittedView() const { return m_fitted; }

private:
    TWorldMapping mappingFor(TPixelSize surface)
    {
        const TPixelPoint centre{surface.Width / 2, surface.Height / 2};
        m_fitted = true;
        if (m_lesson.WholeView() || !m_lesson.Started())
            return m_lesson.Mapping(surface, centre, m_metrics);
        const TWorldMapping written{centre, ScaleForHeight(surface.Height)};
        TBoundsTarget bounds(written, m_metrics);
        DrawConstructionUpTo(bounds, m_lesson.Construction(), TLesson::LastStep);
        if (TPixelRect{0, 0, surface.Width, surface.Height}.Contains(bounds.Bounds())) {
            m_fitted = false;
            return written;
        }
        TLesson whole = m_lesson;
        whole.SetWholeView(true);
        return whole.Mapping(surface, centre, m_metrics);
    }

    TLesson m_lesson;
    TRolling m_rolling;
    TPageTextMetrics m_metrics;
    TCanvasRecorder m_recorder;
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
        .function("ops", &TWebLesson::Ops)
        .function("texts", &TWebLesson::Texts)
        .function("scale", &TWebLesson::Scale)
        .function("originX", &TWebLesson::OriginX)
        .function("originY", &TWebLesson::OriginY)
        .function("fittedView", &TWebLesson::FittedView);
    function("stepText", &stepText);
    function("reportText", &reportText);
}
