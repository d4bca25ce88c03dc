#pragma once

#include "lesson/Commands.h"
#include "lesson/Lesson.h"

#include <string>

// The lesson's texts that every front end shows alike: the printed page's
// title, the program's title (its reports' title), the pictures' file
// names and what a screen reader is told after a command.

// "サイクロイド（によく似た曲線）を描く方法の説明　ｎ＝12，手順 (1)〜(5)";
// "(1)" alone when lastStep is 1.
std::string PrintTitle(int n, int lastStep);

// "サイクロイドの作図": the program's name, its reports' title.
std::string LessonTitle();

// "cycloid-n12-step5": a picture's file name without its suffix.
std::string PictureBaseName(int n, int step);

// 収束の様子 saved and printed: "cycloid-convergence-n12", the file's name
// without its suffix, for the n marked ("cycloid-convergence" for none);
// the printed page's title "収束の様子　ｎ と最大のずれ（両対数）　ｎ＝12"
// (without "　ｎ＝…" for none); and a saved SVG's <title> "収束の様子" and
// <desc> "ｎ＝1〜50 の最大のずれ（a を 1 として），両対数，ｎ＝12 に印".
std::string ConvergenceBaseName(int n);
std::string ConvergencePrintTitle(int n);
std::string ConvergenceSvgTitle();
std::string ConvergenceSvgDescription(int n);
// "cycloid-n12-handout": the handout's (手順ごとに印刷) file name without its suffix.
std::string HandoutBaseName(int n);

// What a screen reader is told, politely, after a command that changed
// what the picture shows (a step, the overlay, the view, the labels): what
// changed, then the step's procedure line and, with the true cycloid laid
// over, its largest deviation. "" when there is nothing to say (the
// command changed nothing of that).
std::string Announcement(const TLesson &lesson, TCommand command, unsigned changes);

// A picture or plot not saved: "「name」に保存できませんでした: reason",
// the file's name as the face shows it and why, in a sentence.
std::string SaveFailedText(const std::string &name, const std::string &reason);

// The range of n a learner may type, shown by the box for n: "1〜50".
std::string NRangeText();

// What the program prints for --help: how it is started and its options
// (the link's names as options), then --help and --version; `program` is
// the name it was started by. And for --version: "cycloid-lesson 1.0".
std::string OptionsHelp(const std::string &program);
std::string VersionText(const std::string &program, const std::string &version);
