#include "lesson/Lesson.h"

#include "base/Language.h"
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

namespace {

// Draws onto the target as the display is: widened while presenting.
void drawWidened(TPlotTarget &target, const TDisplayStyle &display, const std::function<void(TPlotTarget &)> &draw)
{
    if (display.LineWidthFactor <= 1) {
        draw(target);
        return;
    }
    TWidenedTarget widened(target, display.LineWidthFactor);
    draw(widened);
}

} // namespace

void TLesson::DrawPicture(TPlotTarget &target) const
{
    if (!Started())
        return;
    if (m_practice.Active()) {
        drawWidened(target, Display(), [this](TPlotTarget &to) {
            DrawPracticePicture(to, m_construction, m_step, m_practice, m_practice.Asked(m_step).has_value());
        });
        return;
    }
    drawWidened(target, Display(), [this](TPlotTarget &to) {
        DrawShownPicture(to, m_construction, m_step, {m_trueCycloid, m_why}, Palette());
    });
}

void TLesson::DrawLatestStep(TPlotTarget &target) const
{
    if (!Started())
        return;
    if (m_practice.Active()) {
        DrawPicture(target);
        return;
    }
    usePaper(target);
    drawWidened(target, Display(), [this](TPlotTarget &to) {
        DrawConstructionStep(to, m_construction, m_step, Palette());
        if (m_step == 1)
            drawUnderlay(to);
        drawCompanions(to);
    });
}

void TLesson::DrawStep(TPlotTarget &target, int step) const
{
    usePaper(target);
    drawWidened(target, Display(), [&](TPlotTarget &to) { DrawConstructionStep(to, m_construction, step, Palette()); });
}

void TLesson::DrawThinned(TPlotTarget &target, const TWorldMapping &mapping, const TTextMetrics &metrics,
                          const std::function<void(TPlotTarget &)> &draw) const
{
    if (!LabelsThinned() || !Started()) {
        draw(target);
        return;
    }
    TThinnedLabelsTarget thinned(target, LabelsKept(mapping, metrics));
    draw(thinned);
}

void TLesson::DrawUnderlay(TPlotTarget &target) const
{
    drawWidened(target, Display(), [this](TPlotTarget &to) { drawUnderlay(to); });
}

void TLesson::DrawCompanions(TPlotTarget &target) const
{
    drawWidened(target, Display(), [this](TPlotTarget &to) { drawCompanions(to); });
}

void TLesson::drawUnderlay(TPlotTarget &target) const
{
    if (m_why && Started()) {
        usePaper(target);
        DrawGround(target, Palette());
    }
}

void TLesson::drawCompanions(TPlotTarget &target) const
{
    if (Started())
        usePaper(target);
    if (m_trueCycloid && Started())
        DrawTrueCycloid(target, m_construction, Palette());
    if (m_why && m_step >= 4)
        DrawIntersectionNames(target, m_construction);
}

void TLesson::DrawRollingFrame(TPlotTarget &target, double t) const
{
    if (!Started())
        return;
    usePaper(target);
    drawWidened(target, Display(), [&](TPlotTarget &to) {
        ::DrawRollingFrame(to, m_construction, t, RollingMarksShown(), Palette());
    });
}

TPalette TLesson::Palette() const
{
    return ChoosePalette(m_colourSafe, m_highContrast, m_systemColors ? &*m_systemColors : nullptr);
}

void TLesson::usePaper(TPlotTarget &target) const
{
    if (!PaletteIsWritten())
        target.SetPaper(Palette().Paper, Palette().Ink);
}

TPixelRect TLesson::RollingFrameChange(const TWorldMapping &mapping, double before, double after) const
{
    return Started() ? ::RollingFrameChange(mapping, m_construction, before, after,
                                            Display().LineWidthFactor * Palette().WidthFactor)
                     : TPixelRect{};
}

TWorldMapping TLesson::Mapping(TPixelSize surface, const TWorldMapping &written, const TTextMetrics &metrics) const
{
    bool whole = false;
    return Mapping(surface, written, metrics, whole);
}

TWorldMapping TLesson::Mapping(TPixelSize surface, const TWorldMapping &written, const TTextMetrics &metrics,
                               bool &whole) const
{
    const TFitKey key{surface, written, m_construction.N, Started(), m_wholeView, LabelSize()};
    if (!m_fit || !(m_fit->Key == key)) {
        const bool showsWhole = ShowsWhole(surface, written, metrics);
        m_fit = TFit{key, showsWhole ? WholeViewMapping(m_construction, surface, metrics) : written, showsWhole};
    }
    whole = m_fit->Whole;
    return m_fit->Mapping;
}

const std::set<std::string> &TLesson::LabelsKept(const TWorldMapping &mapping, const TTextMetrics &metrics) const
{
    const int apart = Display().LabelsApart;
    const TKeptKey key{mapping, m_construction.N, LabelSize(), apart};
    if (!m_kept || !(m_kept->first == key))
        m_kept.emplace(key, KeptLabels(m_construction, mapping, metrics, apart));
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
        return Tr("まだ何も描かれていません");
    if (m_practice.Active())
        return PracticeDescription(m_practice, m_step);
    std::string text = Fill(Tr("ｎ＝{1} の作図，手順 ({2}) まで"), {std::to_string(m_construction.N), std::to_string(m_step)});
    if (m_trueCycloid)
        text += Fill(Tr("，本当のサイクロイドを重ねて，最大のずれ {1} a"), {DeviationFigure(m_construction)});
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
