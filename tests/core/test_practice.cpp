// 練習: placements judged against the construction, the command rules while
// a practice runs, the prompts, the summary and score, the record. Expected
// positions come from the cycloid's own formulas, with t = kπ/n:
//   x[k] = t − π                         on y = 0
//   P[k] = (∓π − sin t, −cos t)          − for k ≤ n (left), + for k > n
//   Q[k] = (t − π − sin t, −cos t)       the other intersection (t − π + sin t, −cos t)
#include "lesson/Commands.h"
#include "lesson/LessonView.h"
#include "lesson/Practice.h"
#include "lesson/PracticeDrawing.h"
#include "lesson/PracticeTexts.h"
#include "lesson/Sheet.h"
#include "plot/RecordingTarget.h"
#include "CoreTesting.h"

#include <cmath>
#include <numbers>
#include <regex>
#include <string>
#include <vector>

namespace {

constexpr double Pi = std::numbers::pi;
constexpr int N = 6;

double t(int k)
{
    return k * Pi / N;
}
TWorldPoint x(int k)
{
    return {t(k) - Pi, 0};
}
TWorldPoint p(int k)
{
    return {(k <= N ? -Pi : Pi) - std::sin(t(k)), -std::cos(t(k))};
}
TWorldPoint q(int k)
{
    return {t(k) - Pi - std::sin(t(k)), -std::cos(t(k))};
}
TWorldPoint otherQ(int k)
{
    return {t(k) - Pi + std::sin(t(k)), -std::cos(t(k))};
}
TWorldPoint plus(TWorldPoint a, double dx, double dy)
{
    return {a.X + dx, a.Y + dy};
}

std::string typed(double value)
{
    char text[32];
    std::snprintf(text, sizeof text, "%.4f", value);
    return text;
}

// How many points a text names as x[k], P[k] or Q[k].
int pointsNamed(const std::string &text)
{
    static const std::regex name(R"([xPQ]\[[0-9]+\])");
    return int(std::distance(std::sregex_iterator(text.begin(), text.end(), name), std::sregex_iterator()));
}

bool contains(const std::string &text, const std::string &part)
{
    return text.find(part) != std::string::npos;
}

TChanges placeTyped(TLesson &lesson, TWorldPoint at, double now = 0)
{
    const std::string xs = typed(at.X), ys = typed(at.Y);
    TCommandInput input;
    input.X = xs;
    input.Y = ys;
    TFaceState face;
    face.Now = now;
    return DoCommand(lesson, TCommand::PlaceTyped, face, input);
}

// A practice at n = 6, begun at time 0.
TLesson practising()
{
    TLesson lesson;
    DoCommand(lesson, TCommand::Practice);
    DoCommand(lesson, TCommand::Start, {}, "6");
    return lesson;
}

// Every point of the step placed right, then 次.
void workStep(TLesson &lesson, const std::vector<TWorldPoint> &points, double now = 0)
{
    for (const TWorldPoint &point : points)
        placeTyped(lesson, point, now);
    TFaceState face;
    face.Now = now;
    DoCommand(lesson, TCommand::Next, face);
}

} // namespace

TEST_CASE("practiceAsksThreePointsAStepAtSix")
{
    CHECK(AskedIndices(6) == std::vector<int>{2, 4, 9});
    CHECK(AskedPoints(6, 3).empty());
    CHECK(AskedPoints(6, 5).empty());
    CHECK(AskedPoints(6, 4).size() == 3);
    CHECK_EQ(PointName({TPointKind::Intersection, 3}), std::string("Q[3]"));
    // No placement is within the tolerance of two points of a step.
    for (int n : {1, 2, 3, 6, 12, 50})
        CHECK(2 * ToleranceFor(n) < Pi / n);
    CHECK_EQ(ToleranceFor(6), doctest::Approx(0.1));
}

TEST_CASE("placementsJudgedPerStep")
{
    const TConstruction c = BuildConstruction("6");
    struct TRow {
        const char *what;
        TAskedPoint asked;
        TWorldPoint at;
        TVerdict verdict;
        const char *says;
    };
    using K = TPointKind;
    const TRow rows[] = {
        // x[2]
        {"exact", {K::Division, 2}, x(2), TVerdict::Right, "正解"},
        {"within", {K::Division, 2}, plus(x(2), 0.07, 0.05), TVerdict::Right, "正解"},
        {"just outside", {K::Division, 2}, plus(x(2), 0.12, 0), TVerdict::Near, "惜しい"},
        {"another division", {K::Division, 2}, x(3), TVerdict::RuleBroken, "そこは x[3] です"},
        {"between divisions", {K::Division, 2}, {-0.3, 0}, TVerdict::RuleBroken, "分点ではありません"},
        {"off the baseline", {K::Division, 2}, plus(x(2), 0, 0.4), TVerdict::RuleBroken, "y = 0 の直線"},
        {"nowhere", {K::Division, 2}, {0, 3}, TVerdict::Wrong, "違います"},
        // P[2]
        {"exact", {K::Semicircle, 2}, p(2), TVerdict::Right, "正解"},
        {"within", {K::Semicircle, 2}, plus(p(2), -0.06, 0.06), TVerdict::Right, "正解"},
        {"just outside", {K::Semicircle, 2}, plus(p(2), 0, 0.11), TVerdict::Near, "惜しい"},
        {"right circle, wrong division", {K::Semicircle, 2}, p(3), TVerdict::RuleBroken, "そこは P[3] です"},
        {"on the circle between", {K::Semicircle, 2}, {-Pi - std::sin(2.5 * Pi / 6), -std::cos(2.5 * Pi / 6)},
         TVerdict::RuleBroken, "分点ではありません"},
        {"the other semicircle", {K::Semicircle, 2}, {Pi + std::sin(t(2)), -0.5}, TVerdict::RuleBroken,
         "反対側の半円"},
        {"P[9] on the right", {K::Semicircle, 9}, p(9), TVerdict::Right, "正解"},
        {"P[9] at P[10]", {K::Semicircle, 9}, p(10), TVerdict::RuleBroken, "そこは P[10] です"},
        // Q[2]
        {"exact", {K::Intersection, 2}, q(2), TVerdict::Right, "正解"},
        {"within", {K::Intersection, 2}, plus(q(2), 0.0, -0.09), TVerdict::Right, "正解"},
        {"just outside", {K::Intersection, 2}, plus(q(2), 0.11, 0), TVerdict::Near, "惜しい"},
        {"the other intersection", {K::Intersection, 2}, otherQ(2), TVerdict::RuleBroken, "よくある間違い"},
        {"on the line, not the circle", {K::Intersection, 2}, {x(1).X, -0.5}, TVerdict::RuleBroken,
         "円の上にありません"},
        {"on the line, another division's circle", {K::Intersection, 2}, {x(3).X - std::sin(Pi / 3), -0.5},
         TVerdict::RuleBroken, "x[3] を中心とする円との交点"},
        {"on the circle, another horizontal", {K::Intersection, 2}, {x(2).X - 1, 0}, TVerdict::RuleBroken,
         "P[3] を通る水平線"},
        {"nowhere", {K::Intersection, 2}, {2, -1.4}, TVerdict::Wrong, "違います"},
        // Q[9]: to the right of x[9], as P[9] is of its centre
        {"Q[9] exact", {K::Intersection, 9}, q(9), TVerdict::Right, "正解"},
        {"Q[9] the other", {K::Intersection, 9}, otherQ(9), TVerdict::RuleBroken, "同じ向き（右）"},
    };
    for (const TRow &row : rows) {
        const TJudgement judgement = Judge(c, row.asked, row.at);
        const std::string what = PointName(row.asked) + " " + row.what + ": " + judgement.Text;
        CHECK_MESSAGE(judgement.Verdict == row.verdict, what);
        CHECK_MESSAGE(contains(judgement.Text, row.says), what);
    }
}

TEST_CASE("typedCoordinates")
{
    CHECK(CoordinateOfText("-3.1416") == doctest::Approx(-3.1416));
    CHECK(CoordinateOfText(" 1 ") == doctest::Approx(1));
    CHECK(CoordinateOfText("\u22122.5") == doctest::Approx(-2.5));
    CHECK(CoordinateOfText("+.5") == doctest::Approx(0.5));
    for (const char *bad : {"", "-", ".", "1,5", "1.2.3", "abc", "1e3", "π"})
        CHECK_MESSAGE(!CoordinateOfText(bad), bad);
}

TEST_CASE("practiceCommandRules")
{
    TLesson lesson = practising();
    TLessonState state = StateOf(lesson);
    CHECK(state.PracticeRunning);
    CHECK(state.PracticeAsking);
    // What would skip the practice cannot act; 次 waits for the points.
    for (TCommand command : {TCommand::Next, TCommand::Last, TCommand::AutoPlay, TCommand::SetN, TCommand::NUp,
                             TCommand::NDown, TCommand::SaveRecord})
        CHECK_MESSAGE(!CanAct(state, command), CommandInfo(command).Id);
    for (TCommand command : {TCommand::ShowAnswer, TCommand::Place, TCommand::PlaceTyped, TCommand::PlaceCrossHair,
                             TCommand::Start, TCommand::Practice})
        CHECK_MESSAGE(CanAct(state, command), CommandInfo(command).Id);
    CHECK(Checked(state, TCommand::Practice));

    // A bad typed text is said, and places nothing.
    TCommandInput bad;
    bad.X = "abc";
    bad.Y = "0";
    DoCommand(lesson, TCommand::PlaceTyped, {}, bad);
    CHECK(lesson.Practice().LastJudgement().Verdict == TVerdict::BadInput);
    CHECK(lesson.Practice().HintsUsed() == 0);

    workStep(lesson, {x(2), x(4), x(9)});
    CHECK_EQ(lesson.Step(), 2);
    placeTyped(lesson, p(2));
    // A later step's line cannot be gone to; an earlier one can, and keeps what was placed.
    CHECK_EQ(DoCommand(lesson, TCommand::GoToStep, {}, {}, 4).Flags & ChangeStep, 0u);
    DoCommand(lesson, TCommand::Back);
    CHECK_EQ(lesson.Step(), 1);
    CHECK(CanAct(StateOf(lesson), TCommand::Next));
    DoCommand(lesson, TCommand::Next);
    CHECK(lesson.Practice().PlacedAt({TPointKind::Semicircle, 2}).has_value());
    CHECK_EQ(lesson.Practice().Asked(2)->K, 4);
    // 答えを見る places the asked point where it belongs.
    DoCommand(lesson, TCommand::ShowAnswer);
    const TWorldPoint shown = *lesson.Practice().PlacedAt({TPointKind::Semicircle, 4});
    CHECK(shown.X == doctest::Approx(p(4).X));
    CHECK(shown.Y == doctest::Approx(p(4).Y));
    placeTyped(lesson, p(9));
    DoCommand(lesson, TCommand::Next);
    // Step 3: nothing to place, 次 at once.
    CHECK_EQ(lesson.Step(), 3);
    CHECK(!StateOf(lesson).PracticeAsking);
    CHECK(CanAct(StateOf(lesson), TCommand::Next));
    DoCommand(lesson, TCommand::Next);
    workStep(lesson, {q(2), q(4), q(9)}, 252.5);
    CHECK_EQ(lesson.Step(), 5);
    CHECK(lesson.Practice().Finished());
    state = StateOf(lesson);
    CHECK(!state.PracticeRunning);
    CHECK(CanAct(state, TCommand::SaveRecord));
    CHECK(CanAct(state, TCommand::SetN));
    CHECK((DoCommand(lesson, TCommand::SaveRecord).Flags & DoSaveRecord) != 0);

    // 開始 starts afresh.
    DoCommand(lesson, TCommand::Start, {}, "6");
    CHECK(lesson.Practice().Running());
    CHECK_EQ(lesson.Step(), 1);
    CHECK(!lesson.Practice().PlacedAt({TPointKind::Division, 2}));
    // 練習 off: the lesson as it is without it, at the step shown.
    DoCommand(lesson, TCommand::Practice);
    CHECK(!lesson.Practice().Active());
    CHECK(CanAct(StateOf(lesson), TCommand::Last));
}

TEST_CASE("practiceChosenAfterStartBeginsAtTheCurrentN")
{
    TLesson lesson;
    DoCommand(lesson, TCommand::Start, {}, "4");
    DoCommand(lesson, TCommand::Next);
    DoCommand(lesson, TCommand::Practice);
    CHECK(lesson.Practice().Running());
    CHECK_EQ(lesson.Practice().N(), 4);
    CHECK_EQ(lesson.Step(), 1);
}

TEST_CASE("placementsByPixelAndKeyboardJudgeAlike")
{
    // By a click: the pixel of x[2] at a mapping of 100 px to a, origin (400, 300).
    TLesson byClick = practising();
    TCommandInput click;
    click.Mapping = {{400, 300}, 100, TWorldMapping::Identity};
    click.PixelX = 400 + 100 * x(2).X;
    click.PixelY = 300;
    DoCommand(byClick, TCommand::Place, {}, click);
    CHECK(byClick.Practice().LastJudgement().Verdict == TVerdict::Right);
    // A held finger moves the cross-hair there first, judging nothing.
    TLesson held = practising();
    DoCommand(held, TCommand::CrossHairTo, {}, click);
    CHECK(held.Practice().CrossHair().X == doctest::Approx(x(2).X));
    CHECK(held.Practice().LastJudgement().Verdict == TVerdict::None);

    // By the keyboard: the cross-hair from the origin, four long steps and
    // two short ones left (−2.1, within 0.006 of x[2]), then Enter.
    TLesson byKeys = practising();
    const TLessonState state = StateOf(byKeys);
    const TKeyOutcome longLeft = MapKey(FaceDesktop, {KeyLeft, ModShift}, TKeyFocus::Drawing, state);
    CHECK(longLeft == TKeyOutcome{TCommand::CrossHairLeft, false, 10});
    CHECK(MapKey(FaceBrowser, {KeyEnter, ModNone}, TKeyFocus::Drawing, state).Command == TCommand::PlaceCrossHair);
    // Elsewhere the arrows still step; PageDown does on the drawing too.
    CHECK(MapKey(FaceDesktop, {KeyLeft, ModNone}, TKeyFocus::Elsewhere, state).Command == TCommand::Back);
    CHECK(MapKey(FaceDesktop, {KeyPageDown, ModNone}, TKeyFocus::Drawing, state).Command == TCommand::Next);
    for (int i = 0; i < 4; ++i)
        DoCommand(byKeys, longLeft.Command, {}, {}, longLeft.Value);
    for (int i = 0; i < 2; ++i)
        DoCommand(byKeys, TCommand::CrossHairLeft, {}, {}, 1);
    CHECK(byKeys.Practice().CrossHair().X == doctest::Approx(-2.1));
    DoCommand(byKeys, MapKey(FaceDesktop, {KeyEnter, ModNone}, TKeyFocus::Drawing, state).Command);
    CHECK(byKeys.Practice().LastJudgement().Text == byClick.Practice().LastJudgement().Text);
}

TEST_CASE("promptsNameOnePoint")
{
    TLesson lesson = practising();
    auto prompt = [&] { return LessonView(lesson, FaceDesktop, {}).Practice.Prompt; };
    CHECK(contains(prompt(), "x[2]"));
    CHECK_EQ(pointsNamed(prompt()), 1);
    workStep(lesson, {x(2), x(4), x(9)});
    CHECK(contains(prompt(), "P[2]"));
    CHECK_EQ(pointsNamed(prompt()), 1);
    workStep(lesson, {p(2), p(4), p(9)});
    CHECK_EQ(lesson.Step(), 3);
    CHECK_EQ(pointsNamed(prompt()), 0);
    DoCommand(lesson, TCommand::Next);
    placeTyped(lesson, q(2));
    CHECK(contains(prompt(), "Q[4]"));
    CHECK_EQ(pointsNamed(prompt()), 1);
    workStep(lesson, {q(4), q(9)});
    CHECK_EQ(pointsNamed(prompt()), 0);
    // 練習 on before 開始: what starts it, naming no point.
    TLesson waiting;
    DoCommand(waiting, TCommand::Practice);
    const std::string before = LessonView(waiting, FaceDesktop, {}).Practice.Prompt;
    CHECK(contains(before, "開始"));
    CHECK_EQ(pointsNamed(before), 0);
    // Without a practice: no prompt.
    TLesson plain;
    DoCommand(plain, TCommand::Start, {}, "6");
    CHECK(LessonView(plain, FaceDesktop, {}).Practice.Prompt.empty());
}

TEST_CASE("summaryScoreAndRecord")
{
    TLesson lesson = practising();
    DoCommand(lesson, TCommand::PracticeName, {}, "山田 花子");
    placeTyped(lesson, plus(x(2), 0.2, 0)); // near: a hint, not right at the first try
    workStep(lesson, {x(2), x(4), x(9)});
    DoCommand(lesson, TCommand::ShowAnswer); // P[2] shown
    workStep(lesson, {p(4), p(9)});
    DoCommand(lesson, TCommand::Next);
    TFaceState end;
    end.Now = 252.5;
    workStep(lesson, {q(2), q(4), q(9)}, end.Now);
    const TPractice &practice = lesson.Practice();
    // 7 of 9 right at the first try: 100 · 7 / 9 = 77.8, so 78, passed.
    CHECK_EQ(practice.FirstTryRight(), 7);
    CHECK_EQ(practice.HintsUsed(), 2);
    CHECK_EQ(practice.Score(), 78);
    const TLessonView view = LessonView(lesson, FaceDesktop, end);
    CHECK(view.Practice.Finished);
    CHECK_EQ(view.Practice.Summary, std::string("練習の結果: 最初で正解 7 / 9 点，ヒント 2 回（うち 答えを見る 1 回），"
                                                "時間 4 分 13 秒，得点 78 点（合格，合格は 60 点から）"));
    CHECK_EQ(view.Practice.Judgement, view.Practice.Summary);
    CHECK_EQ(view.Practice.LessonStatus, std::string("passed"));
    CHECK_EQ(view.Practice.SessionTime, std::string("0000:04:12.50"));
    CHECK_EQ(view.Practice.RecordBaseName, std::string("cycloid-practice-n6-score78"));
    CHECK(view.Of(TCommand::SaveRecord).Enabled);
    CHECK_EQ(ScormLessonStatus(59), std::string("failed"));
    CHECK_EQ(ScormSessionTime(3 * 3600 + 61.255), std::string("0003:01:01.26"));

    TRecordingTarget none;
    const TLessonPicture shown = ShownPicture(lesson, {{400, 300}, 80, TWorldMapping::Identity}, {800, 600});
    const TSheetOutline outline = RecordOutline(shown);
    CHECK_EQ(outline.Title, std::string("サイクロイドの作図の練習　ｎ＝6"));
    REQUIRE(outline.Panels.size() == 2);
    CHECK_EQ(outline.Panels[0].Line, std::string("あなたの作図"));
    CHECK(outline.Panels[0].Picture.Practice.Finished());
    CHECK_EQ(outline.Panels[1].Line, std::string("本当の作図"));
    CHECK(!outline.Panels[1].Picture.Practice.Active());
    REQUIRE(outline.Lines.size() == 5);
    CHECK_EQ(outline.Lines[0], std::string("最初で正解: 7 / 9 点"));
    CHECK_EQ(outline.Lines[4], std::string("名前: 山田 花子"));
}

TEST_CASE("practicePicture")
{
    TLesson lesson = practising();
    auto ops = [&] {
        TRecordingTarget target;
        lesson.DrawPicture(target);
        return target.Ops();
    };
    auto count = [](const std::vector<TPlotOp> &all, TPlotOp::TKind kind, TColor color) {
        int found = 0;
        TColor pen;
        for (const TPlotOp &op : all) {
            if (op.Kind == TPlotOp::PenColor)
                pen = op.Color;
            else if (op.Kind == kind && pen == color)
                ++found;
        }
        return found;
    };
    auto labels = [](const std::vector<TPlotOp> &all) {
        std::string found;
        for (const TPlotOp &op : all)
            if (op.Kind == TPlotOp::Label)
                found += op.Text + " ";
        return found;
    };
    // Step 1 gives the baseline's ends alone; a right placement stays green.
    CHECK_EQ(labels(ops()), std::string("x0 x12 "));
    placeTyped(lesson, x(2));
    CHECK_EQ(count(ops(), TPlotOp::Dot, PracticeRightColor), 1);
    placeTyped(lesson, {0, 3});
    CHECK_EQ(count(ops(), TPlotOp::Dot, PracticeMissColor), 2); // the miss's cross
    workStep(lesson, {x(4), x(9)});
    // Step 3: a horizontal through each of the learner's P[k], at its height.
    workStep(lesson, {plus(p(2), 0, 0.05), p(4), p(9)});
    const std::vector<TPlotOp> third = ops();
    int heights = 0;
    TColor pen;
    for (const TPlotOp &op : third) {
        if (op.Kind == TPlotOp::PenColor)
            pen = op.Color;
        if (op.Kind == TPlotOp::Segment && pen == Colors::Fuchsia && op.B == op.D &&
            std::fabs(op.B - (p(2).Y + 0.05)) < 1e-9)
            ++heights;
    }
    CHECK_EQ(heights, 1);
    // Step 5: the polyline from Q[0] through the three placed to Q[12], and
    // the true points beside it.
    DoCommand(lesson, TCommand::Next);
    workStep(lesson, {q(2), q(4), q(9)});
    const std::vector<TPlotOp> last = ops();
    CHECK_EQ(count(last, TPlotOp::Segment, Colors::Red), 4);
    CHECK_EQ(count(last, TPlotOp::Dot, PracticeTruePointColor), 13);
    // Drawn from the picture as a value, the same (after its own Clear).
    struct : TTextMetrics {
        TPixelSize TextExtent(const std::string &) const override { return {10, 10}; }
    } metrics;
    TRecordingTarget fromValue;
    DrawPicture(fromValue, ShownPicture(lesson, {{400, 300}, 80, TWorldMapping::Identity}, {800, 600}), metrics);
    CHECK_EQ(fromValue.Ops().size(), last.size() + 1);
}
