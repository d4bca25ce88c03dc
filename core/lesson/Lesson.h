#pragma once

// The construction, and the label sizes a room can choose (LabelSizes,
// WrittenLabelSize), come with the lesson: a face reaches them here.
#include "construction/Construction.h"
#include "drawing/DisplayStyle.h"
#include "lesson/Practice.h"
#include "drawing/LabelThinning.h"
#include "drawing/Palette.h"
#include "base/Geometry.h"
#include "base/Language.h"
#include "plot/TextMetrics.h"
#include "plot/WorldMapping.h"

#include <functional>
#include <optional>
#include <set>
#include <string>
#include <string_view>
#include <utility>

class TPlotTarget;

// The lesson as a learner steps through it, whatever shows it: the
// construction, the step drawn last, and what is laid over the picture.
// Front ends give it commands, ask it what to show and draw it onto their
// own plotting target; they keep no state of the lesson themselves. Clocks
// (auto-play's ticks, the rolling circle's frames) stay in the front ends;
// the state they drive is here.
//
// The rules:
// - Start reads n from a text. Every check runs before anything changes: a
//   rejected n (ERtlError, the report's text in it) leaves the construction,
//   the step and the picture as they were. A good one shows step 1.
// - Next shows the next step while there is one (steps 1 to 4); at step 5,
//   and before any Start, it does nothing.
// - Forward is what a presenter's "next" key does: Start before any Start,
//   Next afterwards.
// - Back shows the step before (nothing at step 1 or before any Start);
//   First and Last show step 1 and step 5; GoTo(k) shows step k (1 to 5).
//   Each needs a Start; a jump to the step already shown shows it again.
// - Whole view and the true cycloid can be switched at any time; they take
//   effect on the picture at once, or at the next Start.
class TLesson {
public:
    static constexpr int LastStep = 5;

    // Commands. Each returns true when the picture is to be shown anew.
    bool Start(std::string_view text);
    bool Next();
    bool Forward(std::string_view text);
    bool Back();
    bool First();
    bool Last();
    bool GoTo(int step);

    // 0 before any Start; then the step drawn last, 1 to 5.
    int Step() const { return m_step; }
    bool Started() const { return m_step >= 1; }
    // Next would show another step.
    // While a practice runs, only once the step's points are placed.
    bool CanAdvance() const;
    bool CanGoBack() const { return m_step > 1; }
    // The rolling circle marks the intersections Q[k] it passes only once
    // they are drawn: from step 4 on.
    bool RollingMarksShown() const { return m_step >= 4; }
    const TConstruction &Construction() const { return m_construction; }

    bool WholeView() const { return m_wholeView; }
    void SetWholeView(bool on) { m_wholeView = on; }
    bool TrueCycloidShown() const { return m_trueCycloid; }
    void SetTrueCycloidShown(bool on) { m_trueCycloid = on; }
    // Labels for the room: their height in pixels (one of LabelSizes, 12 as
    // written), and whether crowded rows are thinned out (KeptLabels). Both
    // are kept until the program ends, across Starts. What is in force:
    // while presenting (発表用の表示) at least PresentationPixels, and
    // thinned out; the sizes and thinning chosen come back after it.
    int LabelSize() const { return DisplayedLabelSize(Display(), m_labelSize); }
    void SetLabelSize(int pixels);
    bool LabelsThinned() const { return m_labelsThinned || m_presenting; }
    // As the user (or a narrow drawing) chose them, whatever is in force.
    int ChosenLabelSize() const { return m_labelSize; }
    bool ChosenThinning() const { return m_labelsThinned; }
    // The user's choice (ラベルを間引く, a link): kept from then on.
    void SetLabelsThinned(bool on) { m_labelsThinned = on; m_thinningChosen = true; }
    // Until the user chooses, the drawing's size decides: one narrower than
    // ThinLabelsBelowWidth (a phone's) or shorter than ThinLabelsBelowHeight
    // (a phone held sideways) fits the construction so small that its labels
    // crowd, so they are thinned out there. A face whose drawing follows the
    // screen calls this whenever the drawing is sized.
    static constexpr int ThinLabelsBelowWidth = 600;
    static constexpr int ThinLabelsBelowHeight = 300;
    void FitLabelsToDrawing(TPixelSize drawing);
    bool ThinningChosen() const { return m_thinningChosen; }
    // What is shown beside the picture: the error against n (収束の様子)
    // and the step's explanation (なぜ？). The first leaves the picture as
    // it is; the second names in it what it speaks of (DrawUnderlay,
    // DrawCompanions).
    bool ConvergenceShown() const { return m_convergence; }
    void SetConvergenceShown(bool on) { m_convergence = on; }
    bool WhyShown() const { return m_why; }
    void SetWhyShown(bool on) { m_why = on; }
    // 発表用の表示: the whole lesson drawn and shown for a projector
    // (PresentationDisplay), saved and printed pictures too; WrittenDisplay
    // otherwise. Kept across Starts.
    bool Presenting() const { return m_presenting; }
    void SetPresenting(bool on) { m_presenting = on; }
    const TDisplayStyle &Display() const { return m_presenting ? PresentationDisplay : WrittenDisplay; }
    // The language every text is shown in (Japanese as written until one
    // is chosen; it becomes the language Tr looks texts up in), and ふりがな:
    // readings over the kanji of the Japanese texts.
    TLanguage Language() const { return m_language; }
    void SetLanguage(TLanguage language)
    {
        m_language = language;
        SetCurrentLanguage(language);
        m_practice.Retell(m_construction);
    }
    bool Furigana() const { return m_furigana; }
    void SetFurigana(bool on) { m_furigana = on; }

    // The colours the picture is drawn with (ChoosePalette): 色覚に配慮した
    // 配色 as the user chooses it (kept across Starts); the system's wish
    // for more contrast and its forced colours as the face tells them,
    // whenever they change.
    bool ColourSafe() const { return m_colourSafe; }
    void SetColourSafe(bool on) { m_colourSafe = on; }
    bool HighContrast() const { return m_highContrast; }
    void SetHighContrast(bool on) { m_highContrast = on; }
    const std::optional<TSystemColors> &SystemColors() const { return m_systemColors; }
    void SetSystemColors(const std::optional<TSystemColors> &colors) { m_systemColors = colors; }
    TPalette Palette() const;
    bool PaletteIsWritten() const { return !m_colourSafe && !m_highContrast && !m_systemColors; }

    // Every drawing below draws at the widths of the display in force
    // (Display(): TWidenedTarget while presenting).
    //
    // What is drawn: the picture at the step shown (step 1 on a cleared
    // target, what is laid under the later steps, steps 2 ... Step, then
    // what is laid over them); nothing before any Start.
    void DrawPicture(TPlotTarget &target) const;
    // The step shown drawn over the picture of the steps before it (at
    // step 1 with what is laid under the later ones), then what is laid
    // over them: after Start or Next, this turns the picture before into
    // the picture now.
    void DrawLatestStep(TPlotTarget &target) const;
    // What is laid under steps 2 to 5, drawn right after step 1: the
    // ground the circle rolls on while なぜ？ is shown.
    void DrawUnderlay(TPlotTarget &target) const;
    // What is laid over the steps: the true cycloid when shown; while
    // なぜ？ is shown, from step 4 on, the intersections' names Q0 ... Q2n.
    void DrawCompanions(TPlotTarget &target) const;
    // Step k of the construction alone (1 ... 5; any other draws nothing),
    // as a face draws it over the picture of the steps before.
    void DrawStep(TPlotTarget &target, int step) const;
    // Runs `draw` onto the target, its labels thinned out as the lesson
    // says: while LabelsThinned (after a Start), only those LabelsKept at
    // this mapping, measured by the metrics, reach the target.
    void DrawThinned(TPlotTarget &target, const TWorldMapping &mapping, const TTextMetrics &metrics,
                     const std::function<void(TPlotTarget &)> &draw) const;
    // One frame of the rolling circle after it has rolled through angle t,
    // over the picture: the marks on Q[k] only where RollingMarksShown.
    // Nothing before any Start.
    void DrawRollingFrame(TPlotTarget &target, double t) const;
    // The pixels through the mapping in which the frame at `after` may
    // differ from the frame at `before` (RollingFrameChange); empty before
    // any Start.
    TPixelRect RollingFrameChange(const TWorldMapping &mapping, double before, double after) const;

    // The written mapping on a surface of this size, what Start draws with
    // there: the origin at its centre (halves rounded toward zero), a
    // quarter of its height to the unit, no turn.
    static TWorldMapping WrittenMapping(TPixelSize surface)
    {
        return {{surface.Width / 2, surface.Height / 2}, ScaleForHeight(surface.Height), TWorldMapping::Identity};
    }
    // The mapping the picture is drawn with on a surface of this size, the
    // labels measured by the metrics (at the label size in force): the
    // written mapping (what Start set: the origin the surface was made
    // with, a quarter of its height to the unit) wherever the whole
    // construction, all five steps with their labels, fits the surface
    // through it; the whole view (WholeViewMapping: fitted and centred)
    // where it would not, and whenever whole view is switched on. Before
    // any Start nothing is drawn: the written mapping, or the whole view
    // when it is switched on.
    TWorldMapping Mapping(TPixelSize surface, const TWorldMapping &written, const TTextMetrics &metrics) const;
    // The same, and whether it is the whole view, measured once. The
    // answer is kept until the surface, the written mapping, the
    // construction, Start, whole view or the label size changes (fitting
    // measures every step at many scales): metrics that measure otherwise
    // than by the label size call for ForgetMapping().
    TWorldMapping Mapping(TPixelSize surface, const TWorldMapping &written, const TTextMetrics &metrics,
                          bool &whole) const;
    void ForgetMapping()
    {
        m_fit.reset();
        m_kept.reset();
    }
    // The labels drawn when labels are thinned out (KeptLabels) at this
    // mapping, measured by the metrics (at the label size in force). Kept,
    // as Mapping's answer is, until the construction, the mapping or the
    // label size changes: every step drawn at one mapping keeps the same
    // labels, and working them out draws all five steps.
    const std::set<std::string> &LabelsKept(const TWorldMapping &mapping, const TTextMetrics &metrics) const;
    // Whether Mapping gives the whole view there.
    bool ShowsWhole(TPixelSize surface, const TWorldMapping &written, const TTextMetrics &metrics) const;

    // For screen readers: what the picture shows, e.g. "ｎ＝12 の作図，手順 (5) まで",
    // with the true cycloid laid over it "…，本当のサイクロイドを重ねて，最大のずれ 0.00854 a".
    std::string Description() const;

    // Auto-play: the next step at every tick until the last. It can start
    // only while there is a next step.
    bool AutoPlaying() const { return m_autoPlaying; }
    bool StartAutoPlay();
    void StopAutoPlay() { m_autoPlaying = false; }
    // One tick: shows the next step (true) and stops after the last one.
    bool AutoPlayTick();

    // 練習 (Practice.h). While it is on, Start (after the construction is
    // built) and switching it on once started begin a practice at the
    // construction's n, at step 1. While a practice runs: Next needs the
    // step's points placed (or shown), and Next to step 5 ends it; Last,
    // a GoTo beyond the step shown and auto-play do nothing; Back, First
    // and an earlier GoTo keep everything placed. A Start without it, or
    // switching it off, leaves the practice.
    bool PracticeOn() const { return m_practiceOn; }
    void SetPracticeOn(bool on);
    bool PracticeRunning() const { return m_practice.Running(); }
    const TPractice &Practice() const { return m_practice; }
    TPractice &Practice() { return m_practice; }
    // Begins a practice afresh at the construction's n (with 練習 on,
    // once started).
    bool StartPractice();
    // The face's clock, seconds on any steady clock: what the practice's
    // start and end are timed by. DoCommand sets it from TFaceState::Now.
    void SetNow(double now) { m_now = now; }
    double Now() const { return m_now; }

private:
    // The palette's paper on the target, for what is drawn over a picture.
    void usePaper(TPlotTarget &target) const;
    // DrawUnderlay and DrawCompanions onto a target already widened.
    void drawUnderlay(TPlotTarget &target) const;
    void drawCompanions(TPlotTarget &target) const;

    TConstruction m_construction;
    int m_step = 0;
    bool m_wholeView = false;
    bool m_trueCycloid = false;
    bool m_autoPlaying = false;
    int m_labelSize = 12;
    bool m_labelsThinned = false;
    bool m_thinningChosen = false;
    bool m_convergence = false;
    bool m_why = false;
    bool m_colourSafe = false;
    bool m_highContrast = false;
    std::optional<TSystemColors> m_systemColors;
    bool m_presenting = false;
    bool m_practiceOn = false;
    TPractice m_practice;
    double m_now = 0;
    TLanguage m_language = TLanguage::Japanese;
    bool m_furigana = false;

    // What Mapping last answered, and for what.
    struct TFitKey {
        TPixelSize Surface;
        TWorldMapping Written;
        int N = 0; // the construction is n's alone
        bool Started = false;
        bool WholeView = false;
        int LabelSize = 0;
        bool operator==(const TFitKey &) const = default;
    };
    struct TFit {
        TFitKey Key;
        TWorldMapping Mapping;
        bool Whole = false;
    };
    mutable std::optional<TFit> m_fit;
    // What LabelsKept last answered, and for what.
    struct TKeptKey {
        TWorldMapping Mapping;
        int N = 0;
        int LabelSize = 0;
        int Apart = 0;
        bool operator==(const TKeptKey &) const = default;
    };
    mutable std::optional<std::pair<TKeptKey, std::set<std::string>>> m_kept;
};

// The rolling circle's clock-free state: the front end says what time it is
// (seconds on any steady clock) and draws the frame at Angle(now).
class TRolling {
public:
    void Start(double now);
    void Stop();
    void TogglePause(double now);
    bool Running() const { return m_running; }
    bool Paused() const { return m_paused; }
    // Seconds rolled so far, pauses left out.
    double Elapsed(double now) const;
    // The angle the circle has rolled through, 0 to 2 pi.
    double Angle(double now) const;
    // The roll is over: the whole way rolled, and the last mark shown for
    // its while.
    bool Finished(double now) const;

private:
    bool m_running = false;
    bool m_paused = false;
    double m_start = 0;
    double m_pausedAt = 0;
    double m_pausedFor = 0;
};
