#pragma once

#include "base/Geometry.h"
#include "construction/Construction.h"
#include "plot/WorldMapping.h"

#include <optional>
#include <string>
#include <string_view>
#include <vector>

// 練習: the learner builds the construction a point at a time, each
// placement judged at once. The rules are all here; the texts are in
// PracticeTexts, the picture in PracticeDrawing. World coordinates
// throughout (one unit the radius a, y upward), so that nothing of the
// learner's depends on the surface it was placed on.
//
// Which points are asked (AskedIndices): a few indices k, each followed
// through the steps — its division x[k] (step 1), its point P[k] on the
// semicircle (step 2), its intersection Q[k] (step 4) — so that the learner
// sees how one point of the curve comes about. One k lies on the lower
// left (about n/3: P[k] below the left semicircle's middle), one on the
// upper left (n - n/3) and one on the right semicircle (n + n/2), so that
// both semicircles, both halves of each horizontal and both sides of the
// circle's intersections are practised. The ends x[0], x[2n] and the cusps
// are left out (they are given), and so is k = n where P[n] stands on both
// semicircles at once. At n = 6 that is k = 2, 4, 9: three points a step.
//
// The tolerance (ToleranceFor): 0.1 a, or a quarter of a division π/n
// where that is smaller, so that no placement is ever within it of two
// points of a step. 0.1 a is 4 px on a phone held upright (about 40 px to
// a: the loupe's cross-hair shows where the finger lifts), 9 px held
// sideways and 20 px on a projector (200 px to a), where it still reads
// as "on the point" from the back of the room; typed coordinates are to
// four places. Near is within NearFactor times it.

// A point the practice asks for: x[k] (step 1), P[k] (2) or Q[k] (4).
enum class TPointKind { Division, Semicircle, Intersection };
struct TAskedPoint {
    TPointKind Kind = TPointKind::Division;
    int K = 0;
    bool operator==(const TAskedPoint &) const = default;
};

// The verdict of one placement.
enum class TVerdict {
    None,       // nothing judged yet
    Right,      // within the tolerance
    Near,       // within NearFactor tolerances, no rule broken
    RuleBroken, // on the right figure at the wrong place, or the other intersection
    Wrong,      // nowhere near: the text says where to look
    Shown,      // 答えを見る placed it
    BadInput,   // typed coordinates that are not numbers; nothing placed
};
struct TJudgement {
    TVerdict Verdict = TVerdict::None;
    std::string Text; // "" for None
};

inline constexpr double PracticeBaseTolerance = 0.1;
inline constexpr double NearFactor = 2.5;
// A score at or above this passes (cmi.core.lesson_status "passed").
inline constexpr int PassingScore = 60;
// How far one arrow key moves the cross-hair, and with Shift.
inline constexpr double CrossHairStep = 0.05;
inline constexpr double CrossHairLongStep = 0.5;

double ToleranceFor(int n);
// The indices asked (see above), ascending, none twice; for n = 1 just 1.
std::vector<int> AskedIndices(int n);
// The points a lesson step asks, in the order asked: steps 1, 2 and 4;
// none at steps 3 and 5 (or any other).
std::vector<TAskedPoint> AskedPoints(int n, int step);
// The step that asks a kind of point.
int StepOf(TPointKind kind);
// Where the point is: x[k] = (π/n)k − π on y = 0; P[k] on the left
// semicircle (centre x[0]) for k ≤ n, on the right one (centre x[2n]) for
// k > n; Q[k] = x[k] + (cos θk, sin θk).
TWorldPoint TruePosition(const TConstruction &c, TAskedPoint point);
// "x[2]", "P[9]", "Q[4]".
std::string PointName(TAskedPoint point);
// The judgement of a placement of `asked` at `at`.
TJudgement Judge(const TConstruction &c, TAskedPoint asked, TWorldPoint at);
// Typed coordinates: an optional sign ('-', '+' or '−'), digits, an
// optional '.' and digits, blanks around; none for anything else.
std::optional<double> CoordinateOfText(std::string_view text);
// The world point at a pixel of a surface drawn at this mapping.
TWorldPoint PixelToWorld(const TWorldMapping &mapping, double x, double y);

// One asked point as the learner has it.
struct TPracticePoint {
    TAskedPoint Point;
    int Tries = 0;         // placements judged
    bool Right = false;    // placed within the tolerance
    bool Shown = false;    // placed by 答えを見る
    bool FirstTry = false; // right at the first placement
    TWorldPoint At;        // where it stands once Right or Shown
    bool Done() const { return Right || Shown; }
};

// The practice's state, kept by the lesson; the lesson says which step is
// shown. Nothing here depends on a surface.
class TPractice {
public:
    TPractice() = default;
    // A practice not begun that keeps the learner's name.
    explicit TPractice(std::string name);
    // A fresh practice at the construction's n; `now` in seconds on any
    // steady clock (the face's).
    void Start(const TConstruction &c, double now);
    // Leaves the practice (練習 switched off): nothing kept.
    void Stop();
    bool Running() const { return m_running; }
    bool Finished() const { return m_finished; }
    bool Active() const { return m_running || m_finished; }
    // The end: 次 drew step 5.
    void Finish(double now);

    // The point asked now at this step: the first of the step's points not
    // yet placed; none when all are (or the step asks none).
    std::optional<TAskedPoint> Asked(int step) const;
    // Every point of the step placed or shown.
    bool StepDone(int step) const;
    // A placement at this step judged, and kept when right.
    TJudgement Place(const TConstruction &c, int step, TWorldPoint at);
    // 答えを見る: the asked point placed where it belongs, counted as a hint.
    TJudgement ShowAnswer(const TConstruction &c, int step);
    const TJudgement &LastJudgement() const { return m_judgement; }
    // The last judgement said again in the language now chosen (Tr's), as
    // it was judged: the language switched keeps the judgement shown.
    void Retell(const TConstruction &c);
    // The last placement that was not right (drawn until the next one).
    std::optional<TWorldPoint> LastMiss() const { return m_miss; }
    // Forgets the last judgement (a step shown anew).
    void ClearJudgement();
    // Typed coordinates that are not numbers: said in the judgement,
    // nothing placed, nothing counted.
    void SetBadInput();

    const std::vector<TPracticePoint> &Points() const { return m_points; }
    // The placed (or shown) point, if it is.
    std::optional<TWorldPoint> PlacedAt(TAskedPoint point) const;

    // The keyboard's cross-hair: where Enter places. Starts at the origin.
    TWorldPoint CrossHair() const { return m_crossHair; }
    void MoveCrossHair(double dx, double dy);

    // The figures: points right at the first try, hints (placements not
    // right and answers shown), answers shown, seconds from Start to
    // Finish, the score 0-100 (points right at the first try per point
    // asked, rounded) and whether it passes.
    int AskedCount() const { return int(m_points.size()); }
    int FirstTryRight() const;
    int HintsUsed() const;
    int AnswersShown() const;
    double Seconds() const { return m_end - m_start; }
    int Score() const;
    bool Passed() const { return Score() >= PassingScore; }

    // The learner's name for the record (名前), kept while the program runs.
    const std::string &Name() const { return m_name; }
    void SetName(std::string_view name) { m_name = std::string(name); }

    int N() const { return m_n; }

private:
    TPracticePoint *find(TAskedPoint point);

    bool m_running = false;
    bool m_finished = false;
    int m_n = 0;
    std::vector<TPracticePoint> m_points;
    TJudgement m_judgement;
    // What the last judgement was of, for Retell: the point asked, and
    // where it was placed.
    TAskedPoint m_judged;
    TWorldPoint m_judgedAt;
    std::optional<TWorldPoint> m_miss;
    TWorldPoint m_crossHair;
    double m_start = 0;
    double m_end = 0;
    int m_misses = 0;
    std::string m_name;
};

// SCORM 1.2's cmi.core.session_time for seconds: "HHHH:MM:SS.SS".
std::string ScormSessionTime(double seconds);
// cmi.core.lesson_status for a score: "passed" or "failed".
std::string ScormLessonStatus(int score);
