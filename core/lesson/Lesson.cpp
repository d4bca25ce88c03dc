#include "lesson/Lesson.h"

#include "plot/BoundsTarget.h"
#include "drawing/CycloidDrawing.h"
#include "drawing/LabelThinning.h"
#include "drawing/StepDrawing.h"
#include "lesson/PracticeDrawing.h"
#include "lesson/PracticeTexts.h"

bool TLesson::Start(std::string_view text)
{
    m_construction = BuildConstruction(text); // throws before anything changes
    m_step = 1;
    if (m_practiceOn)
        StartPractice();
    else
        m_practice.Stop();
    return true;
}

bool TLesson::Next()
{
    if (!CanAdvance())
        return false;
    ++m_step;
    if (m_practice.Running()) {
        m_practice.ClearJudgement();
        if (m_step == LastStep)
            m_practice.Finish(m_now);
    }
    return true;
}

bool TLesson::CanAdvance() const
{
    return m_step >= 1 && m_step < LastStep && (!m_practice.Running() || m_practice.StepDone(m_step));
}

void TLesson::SetPracticeOn(bool on)
{
    m_practiceOn = on;
    if (on)
        StartPractice();
    else
        m_practice.Stop();
}

bool TLesson::StartPractice()
{
    if (!m_practiceOn || !Started())
        return false;
    m_step = 1;
    m_autoPlaying = false;
    m_practice.Start(m_construction, m_now);
    return true;
}

bool TLesson::Forward(std::string_view text)
{
    return Started() ? Next() : Start(text);
}

bool TLesson::Back()
{
    return CanGoBack() && GoTo(m_step - 1);
}

bool TLesson::First()
{
    return GoTo(1);
}

bool TLesson::Last()
{
    return GoTo(LastStep);
}

bool TLesson::GoTo(int step)
{
    if (!Started() || step < 1 || step > LastStep)
        return false;
    // A practice is not skipped: only the steps already worked are shown again.
    if (m_practice.Running() && step > m_step)
        return false;
    if (m_practice.Running())
        m_practice.ClearJudgement();
    m_step = step;
    return true;
}

void TLesson::DrawPicture(TPlotTarget &target) const
{
    if (!Started())
        return;
    if (m_practice.Active()) {
        DrawPracticePicture(target, m_construction, m_step, m_practice, m_practice.Asked(m_step).has_value());
        return;
    }
    DrawShownPicture(target, m_construction, m_step, {m_trueCycloid, m_why});
}

void TLesson::DrawLatestStep(TPlotTarget &target) const
{
    if (!Started())
        return;
    if (m_practice.Active()) {
        DrawPicture(target);
        return;
    }
    DrawConstructionStep(target, m_construction, m_step);
    if (m_step == 1)
        DrawUnderlay(target);
    DrawCompanions(target);
}

void TLesson::DrawStep(TPlotTarget &target, int step) const
{
    DrawConstructionStep(target, m_construction, step);
}

void TLesson::DrawThinned(TPlotTarget &target, const TWorldMapping &mapping, const TTextMetrics &metrics,
                          const std::function<void(TPlotTarget &)> &draw) const
{
    if (!m_labelsThinned || !Started()) {
        draw(target);
        return;
    }
    TThinnedLabelsTarget thinned(target, LabelsKept(mapping, metrics));
    draw(thinned);
}

void TLesson::DrawUnderlay(TPlotTarget &target) const
{
    if (m_why && Started())
        DrawGround(target);
}

void TLesson::DrawCompanions(TPlotTarget &target) const
{
    if (m_trueCycloid && Started())
        DrawTrueCycloid(target, m_construction);
    if (m_why && m_step >= 4)
        DrawIntersectionNames(target, m_construction);
}

void TLesson::DrawRollingFrame(TPlotTarget &target, double t) const
{
    if (Started())
        ::DrawRollingFrame(target, m_construction, t, RollingMarksShown());
}

TWorldMapping TLesson::Mapping(TPixelSize surface, const TWorldMapping &written, const TTextMetrics &metrics) const
{
    bool whole = false;
    return Mapping(surface, written, metrics, whole);
}

TWorldMapping TLesson::Mapping(TPixelSize surface, const TWorldMapping &written, const TTextMetrics &metrics,
                               bool &whole) const
{
    const TFitKey key{surface, written, m_construction.N, Started(), m_wholeView, m_labelSize};
    if (!m_fit || !(m_fit->Key == key)) {
        const bool showsWhole = ShowsWhole(surface, written, metrics);
        m_fit = TFit{key, showsWhole ? WholeViewMapping(m_construction, surface, metrics) : written, showsWhole};
    }
    whole = m_fit->Whole;
    return m_fit->Mapping;
}

const std::set<std::string> &TLesson::LabelsKept(const TWorldMapping &mapping, const TTextMetrics &metrics) const
{
    const TKeptKey key{mapping, m_construction.N, m_labelSize};
    if (!m_kept || !(m_kept->first == key))
        m_kept.emplace(key, KeptLabels(m_construction, mapping, metrics));
    return m_kept->second;
}

bool TLesson::ShowsWhole(TPixelSize surface, const TWorldMapping &written, const TTextMetrics &metrics) const
{
    if (m_wholeView)
        return true;
    if (!Started())
        return false;
    // Every step is measured, not just those shown: the picture keeps its
    // mapping from step 1 to step 5.
    TBoundsTarget bounds(written, metrics);
    DrawConstructionUpTo(bounds, m_construction, LastStep);
    return !TPixelRect{0, 0, surface.Width, surface.Height}.Contains(bounds.Bounds());
}

std::string TLesson::Description() const
{
    if (!Started())
        return "まだ何も描かれていません";
    if (m_practice.Active())
        return PracticeDescription(m_practice, m_step);
    std::string text = "ｎ＝" + std::to_string(m_construction.N) + " の作図，手順 (" + std::to_string(m_step) + ") まで";
    if (m_trueCycloid)
        text += "，本当のサイクロイドを重ねて，最大のずれ " + DeviationFigure(m_construction) + " a";
    return text;
}

// A size not offered is taken as the written one.
void TLesson::SetLabelSize(int pixels)
{
    m_labelSize = NextLabelSize(pixels, 0);
}

void TLesson::FitLabelsToDrawing(TPixelSize drawing)
{
    if (!m_thinningChosen)
        m_labelsThinned = drawing.Width < ThinLabelsBelowWidth || drawing.Height < ThinLabelsBelowHeight;
}

bool TLesson::StartAutoPlay()
{
    m_autoPlaying = CanAdvance() && !m_practice.Running();
    return m_autoPlaying;
}

bool TLesson::AutoPlayTick()
{
    if (!m_autoPlaying)
        return false;
    const bool advanced = Next();
    if (!CanAdvance())
        m_autoPlaying = false;
    return advanced;
}

void TRolling::Start(double now)
{
    m_running = true;
    m_paused = false;
    m_start = now;
    m_pausedFor = 0;
}

void TRolling::Stop()
{
    m_running = false;
    m_paused = false;
}

void TRolling::TogglePause(double now)
{
    if (!m_running)
        return;
    if (m_paused)
        m_pausedFor += now - m_pausedAt;
    else
        m_pausedAt = now;
    m_paused = !m_paused;
}

double TRolling::Elapsed(double now) const
{
    if (!m_running)
        return 0;
    const double until = m_paused ? m_pausedAt : now;
    const double elapsed = until - m_start - m_pausedFor;
    return elapsed > 0 ? elapsed : 0;
}

double TRolling::Angle(double now) const
{
    return RolledAngle(Elapsed(now));
}

bool TRolling::Finished(double now) const
{
    return m_running && Elapsed(now) >= RollingSeconds + MarkSeconds;
}
