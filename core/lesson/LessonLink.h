#pragma once

#include "lesson/Commands.h"
#include "lesson/Lesson.h"

#include <string>
#include <string_view>
#include <vector>

// The lesson's state as a link, "n=6&step=4&cycloid=1&labels=20&thin=1&whole=1&why=1&plot=1&present=1&colours=1",
// for an address's fragment or, item by item, as a program's options
// ("--n=6 --step=4 --cycloid --labels=20 --thin --whole --why --plot --present --colours").
//
// The names:
//   n        the construction's n, 1 to 50 (what 開始 takes)
//   step     the step shown, 1 to 5; needs n; 1 when left out
//   cycloid  the true cycloid laid over the picture: 1 or 0
//   labels   the labels' height in pixels, one of LabelSizes
//   thin     crowded labels thinned out: 1 or 0 (written only as the
//            user's choice: a narrow drawing's own thinning is not)
//   whole    whole view: 1 or 0
//   why      なぜ？ shown: 1 or 0
//   plot     収束の様子 shown: 1 or 0
//   present  発表用の表示: 1 or 0
//   colours  色覚に配慮した配色: 1 or 0
//   lang     the language shown: en, pt or zh (Japanese, as written, has
//            none)
// Each name at most once, in any order; an empty item (a trailing '&') is
// passed over. A link without n opens the lesson before its first 開始, with
// the switches it gives.
//
// A bad or partial link (an unknown name, a value out of range, a step
// without n, a name twice, an item without '=') is never half-applied: the
// lesson opens at its start, as without a link, and Note says in a short
// Japanese sentence which item was not understood, quoted as QuotedText shows
// it (marks for what would not show, a long item cut). Parsing never throws.
// The language a bad link names, when that item itself is good, is kept:
// the note is in it and the lesson opens in it.
struct TLessonLink {
    int N = 0;    // 0: not started
    int Step = 0; // 1 to 5 when N is given
    bool TrueCycloid = false;
    int LabelSize = 12;
    bool LabelsThinned = false;
    bool WholeView = false;
    bool WhyShown = false;
    bool ConvergenceShown = false;
    bool Presenting = false;
    bool ColourSafe = false;
    TLanguage Language = TLanguage::Japanese;

    bool operator==(const TLessonLink &) const = default;
};

// Where the items come from: the note names them as the user wrote them.
enum class TLinkSource {
    Fragment, // "n=6": the address's fragment
    Options,  // "--n=6": the program's command line
};

struct TLinkParse {
    TLessonLink Link; // what to open: the link's state, or the start
    std::string Note; // empty when the whole link was understood
};

// The fragment's text, with or without its leading '#'.
TLinkParse ParseLessonLink(std::string_view fragment);
// The program's options, one a string: "--n=6", "--cycloid" (a switch
// without a value is on), "--cycloid=0". Anything else is not understood.
TLinkParse ParseLessonOptions(const std::vector<std::string> &options);

// The lesson's state as a link: n and step once started, then the switches
// that differ from the lesson as written (the true cycloid, a label size
// other than 12, thinning the user chose, whole view, なぜ？, 収束の様子,
// 発表用の表示, 色覚に配慮した配色), then the language other than Japanese.
// Empty for the lesson as it opens.
std::string FormatLessonLink(const TLessonLink &link);
std::string FormatLessonLink(const TLesson &lesson);
TLessonLink LinkOf(const TLesson &lesson);

// The commands that open the lesson as the link says, in order, for a front
// end to give one by one as if the user had: the language, the switches (whole view, the
// true cycloid, thinning, the label size, なぜ？, 収束の様子), then 開始 at n
// and 次の手順 up to the step.
struct TLinkCommand {
    TCommand Command = TCommand::None;
    std::string Text; // Start: n
    int Pixels = 0;   // LabelSize
};
std::vector<TLinkCommand> LinkCommands(const TLessonLink &link, const TLesson &lesson);
// Gives those commands to the lesson through DoCommand; what they changed,
// all together.
unsigned ApplyLessonLink(TLesson &lesson, const TLessonLink &link, const TFaceState &face = {});
