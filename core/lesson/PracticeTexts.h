#pragma once

#include "base/Language.h"
#include "lesson/Practice.h"

#include <optional>
#include <string>
#include <vector>

// Every text of 練習, gathered: the prompts (課題), the judgements (判定),
// the summary, the record's texts and the form's names. Faces show these
// as they are; nothing of them is written in a face.

// The names screen readers are told of the practice's parts and controls.
struct TPracticeNames {
    std::string Prompt = Tr("課題");
    std::string Judgement = Tr("判定");
    std::string X = "x";
    std::string Y = "y";
    std::string Place = Tr("置く");
    std::string Name = Tr("名前");
    std::string Summary = Tr("練習の結果");
    std::string Form = Tr("座標で置く（a を 1 として，小数点は .）");
};

// 課題 at a step: the asked point ("課題: x[2] …", naming it alone); at step 3
// what 次 does, at the end that it is over; "" with no practice running.
std::string PromptText(std::optional<TAskedPoint> asked, int step, bool finished);

// 課題 with 練習 on before any 開始: what starts it.
std::string PromptBeforeStart();

// The judgements' texts, one function a kind: what a face shows in 判定.
std::string RightText(TAskedPoint point);
std::string NearText(TAskedPoint point, double distance, double tolerance);
std::string ShownText(TAskedPoint point);
std::string BadInputText();
// x[k]: on the baseline at another division / between divisions / off it.
std::string OtherDivisionText(TAskedPoint asked, int other, int n);
std::string BetweenDivisionsText(TAskedPoint asked, int n);
std::string OffBaselineText(TAskedPoint asked);
// P[k]: on its semicircle at another division / between / on the other
// semicircle.
std::string OtherSemicirclePointText(TAskedPoint asked, int other, int n);
std::string BetweenSemicirclePointsText(TAskedPoint asked, int n);
std::string WrongSemicircleText(TAskedPoint asked, int n);
// Q[k]: the other intersection (the classic mistake); on the horizontal
// but on the circle around another division, or on no circle; on the
// circle but on another horizontal, or on none.
std::string OtherIntersectionText(TAskedPoint asked, int n);
std::string OtherCircleText(TAskedPoint asked, int other);
std::string OffCircleText(TAskedPoint asked);
std::string OtherHorizontalText(TAskedPoint asked, int other);
std::string OffHorizontalText(TAskedPoint asked);
// Nowhere near: where to look.
std::string WhereToLookText(TAskedPoint asked, int n);

// The summary at the end: "練習の結果: 最初で正解 7 / 9 点，ヒント 3 回（答えを見る 1 回），
// 時間 4 分 12 秒，得点 78 点（合格）".
std::string SummaryText(const TPractice &practice);
// "4 分 12 秒".
std::string DurationText(double seconds);

// What the picture shows during a practice, for screen readers:
// "ｎ＝6 の作図の練習，手順 (2)，置いた点 4 / 9".
std::string PracticeDescription(const TPractice &practice, int step);

// The record: its file name without the suffix, "cycloid-practice-n6-score78";
// its title; the lines under the pictures; the captions over the two pictures.
std::string RecordBaseName(int n, int score);
std::string RecordTitle(int n);
std::vector<std::string> RecordLines(const TPractice &practice);
std::string RecordLearnerCaption();
std::string RecordTrueCaption();
