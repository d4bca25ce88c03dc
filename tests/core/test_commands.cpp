// The lesson's command table: sequences of commands and what they leave,
// what can act and what is checked; the key rules by focus and state; the
// texts a front end shows.
#include "lesson/Commands.h"
#include "CommandWords.h"
#include "CoreTesting.h"
#include "plot/RecordingTarget.h"

#include <cstdlib>
#include <set>
#include <sstream>
#include <string>
#include <vector>

namespace {

// Joins the ids of the commands that pass the test, in the order of the enumeration, not of any
// menu. The tables compare the whole string, so moving a command within TCommand changes what the
// rows must say. Counting starts at 1 because value 0 is no command.
std::string ids(bool (*test)(const TLessonState &, TCommand), const TLessonState &state)
{
    std::string found;
    for (int i = 1; i < CommandCount; ++i)
        if (test(state, TCommand(i)))
            found.append(found.empty() ? "" : " ").append(CommandInfo(TCommand(i)).Id);
    return found;
}

// CanAct turned round and given the signature ids() takes, so that a row lists the commands that
// are refused in that state.
bool cannotAct(const TLessonState &state, TCommand command)
{
    return !CanAct(state, command);
}

bool checkedEntry(const TLessonState &state, TCommand command)
{
    return command != TCommand::LabelSize && command != TCommand::Language && Checked(state, command);
}

// Turns a set of change flags into words, lowest bit first. A name's place in the list is its bit
// number, so the list must keep the order of the flag constants: bits 0, 2 and 3, the value 13,
// read "started step picture". A new flag needs its name at the matching place, or the rows cannot
// show it.
std::string flagNames(unsigned flags)
{
    static const char *const Names[] = {"started", "advanced", "step",  "picture", "mapping",   "overlay", "labels",
                                        "autoplay", "roll",    "pause", "stoproll", "copy",     "save",    "print",
                                        "handout",  "keylist", "fullscreen", "quit", "menu",
                                        "n",        "convergence", "why", "copylink", "saveplot", "printplot"};
    std::string names;
    for (unsigned bit = 0; bit < sizeof Names / sizeof *Names; ++bit)
        if (flags & (1u << bit))
            names.append(names.empty() ? "" : " ").append(Names[bit]);
    return names;
}

// Puts the compared part of the state on one line, the switches as 0 or 1. The rows hold this text
// word for word, so a change to its form has to be carried into each of them.
std::string summary(const TLessonState &s)
{
    return "step=" + std::to_string(s.Step) + " auto=" + std::to_string(s.AutoPlaying) +
           " whole=" + std::to_string(s.WholeView) + " cyc=" + std::to_string(s.TrueCycloid) +
           " size=" + std::to_string(s.LabelSize) + " thin=" + std::to_string(s.LabelsThinned);
}

} // namespace

// The commands of a sequence given in turn; the last one's changes.
TChanges run(TLesson &lesson, TFaceState &face, const char *commands)
{
    return coretest::RunCommandWords(lesson, face, commands);
}

// Each row: the commands given in turn ("start" reads n = 12, "start=x" reads
// x, "size=k" picks label size k, "rolling" says the circle rolls from then
// on), what the last one changed, the lesson's state after them, the
// commands that cannot act then and the entries checked.
TEST_CASE("commandSequences")
{
    const struct {
        const char *commands;
        const char *changed;
        const char *state;
        const char *cannotAct;
        const char *checked;
    } rows[] = {
        {"", "", "step=0 auto=0 whole=0 cyc=0 size=12 thin=0",
         "next back first last autoplay roll smaller copy save print handout stopautoplay pauserolling stoprolling saveplot printplot gotostep autoplaytick", ""},
        {"start", "started step picture", "step=1 auto=0 whole=0 cyc=0 size=12 thin=0",
         "back first smaller stopautoplay pauserolling stoprolling saveplot printplot autoplaytick", ""},
        {"start next next", "advanced step", "step=3 auto=0 whole=0 cyc=0 size=12 thin=0",
         "smaller stopautoplay pauserolling stoprolling saveplot printplot autoplaytick", ""},
        {"start last", "step picture", "step=5 auto=0 whole=0 cyc=0 size=12 thin=0",
         "next last autoplay smaller stopautoplay pauserolling stoprolling saveplot printplot autoplaytick", ""},
        {"start last next", "", "step=5 auto=0 whole=0 cyc=0 size=12 thin=0",
         "next last autoplay smaller stopautoplay pauserolling stoprolling saveplot printplot autoplaytick", ""},
        {"start last back back first", "step picture", "step=1 auto=0 whole=0 cyc=0 size=12 thin=0",
         "back first smaller stopautoplay pauserolling stoprolling saveplot printplot autoplaytick", ""},
        {"back", "", "step=0 auto=0 whole=0 cyc=0 size=12 thin=0",
         "next back first last autoplay roll smaller copy save print handout stopautoplay pauserolling stoprolling saveplot printplot gotostep autoplaytick", ""},
        // Auto-play: any other command stops it first; its own entry
        // switches it off.
        {"start autoplay", "autoplay", "step=1 auto=1 whole=0 cyc=0 size=12 thin=0",
         "back first smaller pauserolling stoprolling saveplot printplot", "autoplay"},
        {"start autoplay next", "advanced step autoplay", "step=2 auto=0 whole=0 cyc=0 size=12 thin=0",
         "smaller stopautoplay pauserolling stoprolling saveplot printplot autoplaytick", ""},
        {"start autoplay autoplay", "autoplay", "step=1 auto=0 whole=0 cyc=0 size=12 thin=0",
         "back first smaller stopautoplay pauserolling stoprolling saveplot printplot autoplaytick", ""},
        {"start autoplay stopautoplay", "autoplay", "step=1 auto=0 whole=0 cyc=0 size=12 thin=0",
         "back first smaller stopautoplay pauserolling stoprolling saveplot printplot autoplaytick", ""},
        {"start autoplay wholeview", "picture mapping autoplay", "step=1 auto=0 whole=1 cyc=0 size=12 thin=0",
         "back first smaller stopautoplay pauserolling stoprolling saveplot printplot autoplaytick", "wholeview"},
        {"start last autoplay", "", "step=5 auto=0 whole=0 cyc=0 size=12 thin=0",
         "next last autoplay smaller stopautoplay pauserolling stoprolling saveplot printplot autoplaytick", ""},
        // Views: before any Start they change only the state.
        {"wholeview", "mapping", "step=0 auto=0 whole=1 cyc=0 size=12 thin=0",
         "next back first last autoplay roll smaller copy save print handout stopautoplay pauserolling stoprolling saveplot printplot gotostep autoplaytick",
         "wholeview"},
        {"wholeview start", "started step picture mapping", "step=1 auto=0 whole=1 cyc=0 size=12 thin=0",
         "back first smaller stopautoplay pauserolling stoprolling saveplot printplot autoplaytick", "wholeview"},
        {"start wholeview wholeview", "picture mapping", "step=1 auto=0 whole=0 cyc=0 size=12 thin=0",
         "back first smaller stopautoplay pauserolling stoprolling saveplot printplot autoplaytick", ""},
        {"start cycloid", "picture overlay", "step=1 auto=0 whole=0 cyc=1 size=12 thin=0",
         "back first smaller stopautoplay pauserolling stoprolling saveplot printplot autoplaytick", "cycloid"},
        {"cycloid", "overlay", "step=0 auto=0 whole=0 cyc=1 size=12 thin=0",
         "next back first last autoplay roll smaller copy save print handout stopautoplay pauserolling stoprolling saveplot printplot gotostep autoplaytick",
         "cycloid"},
        {"start thin", "picture mapping labels", "step=1 auto=0 whole=0 cyc=0 size=12 thin=1",
         "back first smaller stopautoplay pauserolling stoprolling saveplot printplot autoplaytick", "thin"},
        {"thin thin", "labels", "step=0 auto=0 whole=0 cyc=0 size=12 thin=0",
         "next back first last autoplay roll smaller copy save print handout stopautoplay pauserolling stoprolling saveplot printplot gotostep autoplaytick", ""},
        // Label sizes: 12, 16, 20, 24, 32, and no further either way.
        {"start larger", "picture mapping labels", "step=1 auto=0 whole=0 cyc=0 size=16 thin=0",
         "back first stopautoplay pauserolling stoprolling saveplot printplot autoplaytick", ""},
        {"start wholeview larger", "picture mapping labels", "step=1 auto=0 whole=1 cyc=0 size=16 thin=0",
         "back first stopautoplay pauserolling stoprolling saveplot printplot autoplaytick", "wholeview"},
        {"larger larger larger larger", "labels", "step=0 auto=0 whole=0 cyc=0 size=32 thin=0",
         "next back first last autoplay roll larger copy save print handout stopautoplay pauserolling stoprolling saveplot printplot gotostep autoplaytick", ""},
        {"larger larger larger larger larger", "", "step=0 auto=0 whole=0 cyc=0 size=32 thin=0",
         "next back first last autoplay roll larger copy save print handout stopautoplay pauserolling stoprolling saveplot printplot gotostep autoplaytick", ""},
        {"larger larger smaller", "labels", "step=0 auto=0 whole=0 cyc=0 size=16 thin=0",
         "next back first last autoplay roll copy save print handout stopautoplay pauserolling stoprolling saveplot printplot gotostep autoplaytick", ""},
        {"smaller", "", "step=0 auto=0 whole=0 cyc=0 size=12 thin=0",
         "next back first last autoplay roll smaller copy save print handout stopautoplay pauserolling stoprolling saveplot printplot gotostep autoplaytick", ""},
        {"start size=24 writtensize", "picture mapping labels", "step=1 auto=0 whole=0 cyc=0 size=12 thin=0",
         "back first smaller stopautoplay pauserolling stoprolling saveplot printplot autoplaytick", ""},
        {"start size=20", "picture mapping labels", "step=1 auto=0 whole=0 cyc=0 size=20 thin=0",
         "back first stopautoplay pauserolling stoprolling saveplot printplot autoplaytick", ""},
        {"start writtensize", "", "step=1 auto=0 whole=0 cyc=0 size=12 thin=0",
         "back first smaller stopautoplay pauserolling stoprolling saveplot printplot autoplaytick", ""},
        // What the front end does itself: only with a picture to act on.
        {"start roll", "roll", "step=1 auto=0 whole=0 cyc=0 size=12 thin=0",
         "back first smaller stopautoplay pauserolling stoprolling saveplot printplot autoplaytick", ""},
        {"roll", "", "step=0 auto=0 whole=0 cyc=0 size=12 thin=0",
         "next back first last autoplay roll smaller copy save print handout stopautoplay pauserolling stoprolling saveplot printplot gotostep autoplaytick", ""},
        {"start rolling", "started step picture", "step=1 auto=0 whole=0 cyc=0 size=12 thin=0",
         "back first smaller stopautoplay saveplot printplot autoplaytick", ""},
        {"start rolling pauserolling", "pause", "step=1 auto=0 whole=0 cyc=0 size=12 thin=0",
         "back first smaller stopautoplay saveplot printplot autoplaytick", ""},
        {"start rolling stoprolling", "stoproll", "step=1 auto=0 whole=0 cyc=0 size=12 thin=0",
         "back first smaller stopautoplay pauserolling stoprolling saveplot printplot autoplaytick", ""},
        {"start stoprolling", "", "step=1 auto=0 whole=0 cyc=0 size=12 thin=0",
         "back first smaller stopautoplay pauserolling stoprolling saveplot printplot autoplaytick", ""},
        {"start next rolling start", "started step picture stoproll", "step=1 auto=0 whole=0 cyc=0 size=12 thin=0",
         "back first smaller stopautoplay pauserolling stoprolling saveplot printplot autoplaytick", ""},
        {"copy", "", "step=0 auto=0 whole=0 cyc=0 size=12 thin=0",
         "next back first last autoplay roll smaller copy save print handout stopautoplay pauserolling stoprolling saveplot printplot gotostep autoplaytick", ""},
        {"start copy", "copy", "step=1 auto=0 whole=0 cyc=0 size=12 thin=0",
         "back first smaller stopautoplay pauserolling stoprolling saveplot printplot autoplaytick", ""},
        {"copylink", "copylink", "step=0 auto=0 whole=0 cyc=0 size=12 thin=0",
         "next back first last autoplay roll smaller copy save print handout stopautoplay pauserolling stoprolling saveplot printplot gotostep autoplaytick", ""},
        {"start autoplay copylink", "autoplay copylink", "step=1 auto=0 whole=0 cyc=0 size=12 thin=0",
         "back first smaller stopautoplay pauserolling stoprolling saveplot printplot autoplaytick", ""},
        {"start save", "save", "step=1 auto=0 whole=0 cyc=0 size=12 thin=0",
         "back first smaller stopautoplay pauserolling stoprolling saveplot printplot autoplaytick", ""},
        {"start autoplay print", "autoplay print", "step=1 auto=0 whole=0 cyc=0 size=12 thin=0",
         "back first smaller stopautoplay pauserolling stoprolling saveplot printplot autoplaytick", ""},
        {"start handout", "handout", "step=1 auto=0 whole=0 cyc=0 size=12 thin=0",
         "back first smaller stopautoplay pauserolling stoprolling saveplot printplot autoplaytick", ""},
        {"keylist", "keylist", "step=0 auto=0 whole=0 cyc=0 size=12 thin=0",
         "next back first last autoplay roll smaller copy save print handout stopautoplay pauserolling stoprolling saveplot printplot gotostep autoplaytick", ""},
        {"menu", "menu", "step=0 auto=0 whole=0 cyc=0 size=12 thin=0",
         "next back first last autoplay roll smaller copy save print handout stopautoplay pauserolling stoprolling saveplot printplot gotostep autoplaytick", ""},
        {"fullscreen", "fullscreen", "step=0 auto=0 whole=0 cyc=0 size=12 thin=0",
         "next back first last autoplay roll smaller copy save print handout stopautoplay pauserolling stoprolling saveplot printplot gotostep autoplaytick", ""},
        {"quit", "quit", "step=0 auto=0 whole=0 cyc=0 size=12 thin=0",
         "next back first last autoplay roll smaller copy save print handout stopautoplay pauserolling stoprolling saveplot printplot gotostep autoplaytick", ""},
        // A refused n: auto-play and the rolling circle stop, nothing else
        // changes.
        {"start next autoplay rolling start=x", "autoplay stoproll", "step=2 auto=0 whole=0 cyc=0 size=12 thin=0",
         "smaller stopautoplay pauserolling stoprolling saveplot printplot autoplaytick", ""},
        {"start=0", "", "step=0 auto=0 whole=0 cyc=0 size=12 thin=0",
         "next back first last autoplay roll smaller copy save print handout stopautoplay pauserolling stoprolling saveplot printplot gotostep autoplaytick", ""},
        // A procedure line clicked (gotostep=k): steps 1 ... k shown as the
        // keys would show them; nothing before any Start, for the step shown
        // or for a step outside 1 to 5, but auto-play stops, as for any
        // command.
        {"gotostep=3", "", "step=0 auto=0 whole=0 cyc=0 size=12 thin=0",
         "next back first last autoplay roll smaller copy save print handout stopautoplay pauserolling stoprolling saveplot printplot gotostep autoplaytick", ""},
        {"start gotostep=4", "step picture", "step=4 auto=0 whole=0 cyc=0 size=12 thin=0",
         "smaller stopautoplay pauserolling stoprolling saveplot printplot autoplaytick", ""},
        {"start gotostep=5", "step picture", "step=5 auto=0 whole=0 cyc=0 size=12 thin=0",
         "next last autoplay smaller stopautoplay pauserolling stoprolling saveplot printplot autoplaytick", ""},
        {"start last gotostep=2", "step picture", "step=2 auto=0 whole=0 cyc=0 size=12 thin=0",
         "smaller stopautoplay pauserolling stoprolling saveplot printplot autoplaytick", ""},
        {"start last gotostep=1", "step picture", "step=1 auto=0 whole=0 cyc=0 size=12 thin=0",
         "back first smaller stopautoplay pauserolling stoprolling saveplot printplot autoplaytick", ""},
        {"start next gotostep=2", "", "step=2 auto=0 whole=0 cyc=0 size=12 thin=0",
         "smaller stopautoplay pauserolling stoprolling saveplot printplot autoplaytick", ""},
        {"start gotostep=0", "", "step=1 auto=0 whole=0 cyc=0 size=12 thin=0",
         "back first smaller stopautoplay pauserolling stoprolling saveplot printplot autoplaytick", ""},
        {"start gotostep=6", "", "step=1 auto=0 whole=0 cyc=0 size=12 thin=0",
         "back first smaller stopautoplay pauserolling stoprolling saveplot printplot autoplaytick", ""},
        {"start wholeview gotostep=3", "step picture", "step=3 auto=0 whole=1 cyc=0 size=12 thin=0",
         "smaller stopautoplay pauserolling stoprolling saveplot printplot autoplaytick", "wholeview"},
        {"start autoplay gotostep=3", "step picture autoplay", "step=3 auto=0 whole=0 cyc=0 size=12 thin=0",
         "smaller stopautoplay pauserolling stoprolling saveplot printplot autoplaytick", ""},
        {"start autoplay gotostep=1", "autoplay", "step=1 auto=0 whole=0 cyc=0 size=12 thin=0",
         "back first smaller stopautoplay pauserolling stoprolling saveplot printplot autoplaytick", ""},
        {"start next rolling gotostep=4", "step picture stoproll", "step=4 auto=0 whole=0 cyc=0 size=12 thin=0",
         "smaller stopautoplay pauserolling stoprolling saveplot printplot autoplaytick", ""},
        {"start next rolling gotostep=2", "", "step=2 auto=0 whole=0 cyc=0 size=12 thin=0",
         "smaller stopautoplay saveplot printplot autoplaytick", ""},
    };
    for (const auto &row : rows) {
        TLesson lesson;
        TFaceState face;
        const TChanges last = run(lesson, face, row.commands);
        const TLessonState state = StateOf(lesson, face);
        CHECK_MESSAGE(flagNames(last.Flags) == row.changed, (std::string(row.commands) + ": " + flagNames(last.Flags)));
        CHECK_MESSAGE(summary(state) == row.state, (std::string(row.commands) + ": " + summary(state)));
        // Without a practice none of its commands acts.
        const std::string practiceIdle =
            " showanswer place placetyped crosshairleft crosshairright crosshairup crosshairdown placecrosshair saverecord"
            " crosshairto";
        CHECK_MESSAGE(ids(cannotAct, state) == row.cannotAct + practiceIdle,
                      (std::string(row.commands) + ": " + ids(cannotAct, state)));
        CHECK_MESSAGE(ids(checkedEntry, state) == row.checked, (std::string(row.commands) + ": " + ids(checkedEntry, state)));
    }
}

// A command that changes the picture stops the rolling circle (its frame
// would be drawn over another picture); one that only reads the picture or
// opens something beside it leaves it rolling. Each command given while the
// circle rolls at step 3 (n = 12, labels at 16 pixels, so that every one of
// them can act), and not rolling.
TEST_CASE("whichCommandsStopTheRoll")
{
    const struct {
        const char *id;
        bool stops;
    } rows[] = {
        {"start", true},        {"next", true},         {"back", true},         {"first", true},
        {"last", true},         {"autoplay", true},     {"wholeview", true},    {"cycloid", true},
        {"labelsize", true},    {"larger", true},       {"smaller", true},      {"writtensize", true},
        {"thin", true},         {"roll", false},        {"copy", false},        {"save", false},
        {"print", false},       {"handout", false},     {"keylist", false},     {"fullscreen", false},
        {"quit", false},        {"menu", false},        {"pauserolling", false},
    };
    for (const auto &row : rows) {
        const TCommand command = CommandById(row.id);
        CHECK_MESSAGE(command != TCommand::None, row.id);
        CHECK_MESSAGE(CommandInfo(command).StopsRolling == row.stops, row.id);
        for (bool rolling : {true, false}) {
            TLesson lesson;
            DoCommand(lesson, TCommand::Start, {}, "12");
            DoCommand(lesson, TCommand::Next);
            DoCommand(lesson, TCommand::Next);
            DoCommand(lesson, TCommand::LabelSize, {}, {}, 16);
            TFaceState face;
            face.Rolling = rolling;
            CHECK_MESSAGE((CanAct(StateOf(lesson, face), command) || !rolling), row.id);
            const TChanges changes = DoCommand(lesson, command, face, "12", 20);
            CHECK_MESSAGE(changes.Has(DoStopRolling) == (rolling && row.stops), (std::string(row.id) + (rolling ? " rolling" : "")));
        }
    }
    // A command that cannot act stops nothing: Next at the last step.
    TLesson lesson;
    DoCommand(lesson, TCommand::Start, {}, "12");
    DoCommand(lesson, TCommand::Last);
    TFaceState face;
    face.Rolling = true;
    CHECK(!DoCommand(lesson, TCommand::Next, face).Has(DoStopRolling));
    // Esc stops it, by its own command.
    CHECK(DoCommand(lesson, TCommand::StopRolling, face).Has(DoStopRolling));
}

TEST_CASE("refusedStartSaysWhy")
{
    const struct {
        const char *text;
        std::string report;
    } rows[] = {{"x", "'x' は整数ではありません"}, {"51", "範囲チェックエラー"}, {"12", ""}};
    for (const auto &row : rows) {
        TLesson lesson;
        const TChanges changes = DoCommand(lesson, TCommand::Start, {}, row.text);
        CHECK_EQ(changes.Error ? changes.Error->Message() : std::string(), row.report);
        CHECK_MESSAGE(lesson.Started() == row.report.empty(), row.text);
    }
}

// n changed live. Each row: the commands in turn ("start" at 12, "start=x"
// at x, "setn=k" to k, "nup=t" and "ndown=t" with the box holding t,
// "rolling" the circle rolling), what the last one changed, then the step,
// the lesson's n and the n the box is to show (0: not said).
TEST_CASE("liveN")
{
    const struct {
        const char *commands;
        const char *changed;
        int step;
        int n;
        int box;
    } rows[] = {
        // Before any Start only the box follows.
        {"setn=6", "n", 0, 0, 6},
        {"nup=6", "n", 0, 0, 7},
        {"ndown=6", "n", 0, 0, 5},
        {"nup=x", "n", 0, 0, 2},
        {"ndown=1", "n", 0, 0, 1},
        // Started: the same step at the new n.
        {"start next next next setn=6", "picture n", 4, 6, 6},
        {"start last setn=50", "picture n", 5, 50, 50},
        {"start setn=1", "picture n", 1, 1, 1},
        {"start next setn=12", "n", 2, 12, 12},
        {"start next nup=12", "picture n", 2, 13, 13},
        {"start next ndown=12", "picture n", 2, 11, 11},
        {"start next nup=abc", "picture n", 2, 13, 13},
        {"start next nup=0", "picture n", 2, 13, 13},
        {"start next nup=51", "picture n", 2, 13, 13},
        {"start=50 last nup=50", "n", 5, 50, 50},
        {"start=1 ndown=1", "n", 1, 1, 1},
        // Every value of the slider is taken; beyond it, the nearer end.
        {"start setn=0", "picture n", 1, 1, 1},
        {"start setn=99", "picture n", 1, 50, 50},
        {"wholeview start next setn=3", "picture mapping n", 2, 3, 3},
        {"start next autoplay setn=3", "picture autoplay n", 2, 3, 3},
        {"start next rolling setn=3", "picture stoproll n", 2, 3, 3},
        {"start=8 last cycloid setn=9 setn=10", "picture n", 5, 10, 10},
        // The panels: checked, whatever the step, before a Start too; なぜ？
        // names in the picture what it speaks of, once there is one.
        {"convergence", "convergence", 0, 0, 0},
        {"start convergence convergence", "convergence", 1, 12, 0},
        {"why", "why", 0, 0, 0},
        {"start last why", "picture overlay why", 5, 12, 0},
        {"start why why", "picture overlay why", 1, 12, 0},
        // The plot saved and printed while it is shown, before a Start too.
        {"saveplot", "", 0, 0, 0},
        {"start printplot", "", 1, 12, 0},
        {"convergence saveplot", "saveplot", 0, 0, 0},
        {"start convergence printplot", "printplot", 1, 12, 0},
        {"start convergence convergence saveplot", "", 1, 12, 0},
    };
    for (const auto &row : rows) {
        TLesson lesson;
        TFaceState face;
        const TChanges last = run(lesson, face, row.commands);
        const TLessonState state = StateOf(lesson, face);
        const std::string what = std::string(row.commands) + ": " + flagNames(last.Flags);
        CHECK_MESSAGE(flagNames(last.Flags) == row.changed, what);
        CHECK_MESSAGE((state.Step == row.step && state.N == row.n), (what + " step " + std::to_string(state.Step) + " n " + std::to_string(state.N)));
        CHECK_MESSAGE(last.NumberBox == row.box, (what + " box " + std::to_string(last.NumberBox)));
    }
    // "20" with blanks in the box: the spaces are words' separators above.
    TLesson lesson;
    DoCommand(lesson, TCommand::Start, {}, "12");
    CHECK_EQ(DoCommand(lesson, TCommand::NUp, {}, " 20 ").NumberBox, 21);
    // The panels' entries checked while shown.
    DoCommand(lesson, TCommand::Convergence);
    DoCommand(lesson, TCommand::Why);
    CHECK((Checked(StateOf(lesson), TCommand::Convergence) && Checked(StateOf(lesson), TCommand::Why)));
    CHECK((CanAct(StateOf(lesson), TCommand::SetN) && CanAct(TLessonState{}, TCommand::NUp)));
}

// ↑ and ↓ read the box's text whatever it holds: a whole number 1 to 50 in
// ASCII digits, with blanks (spaces or tabs) around and zeros in front, is
// its n; anything else, however long, leaves the lesson's n (12 here) or,
// before a Start, the smallest, to move from.
TEST_CASE("arrowsReadAnyText")
{
    const std::string longDigits(100000, '9');
    const std::string longText(100000, 'x');
    const struct {
        std::string text;
        int up;     // the box's n after ↑, started at 12
        int down;   // after ↓
        int before; // after ↑ before any Start
    } rows[] = {
        {"20", 21, 19, 21},
        {"\t20", 21, 19, 21},
        {"20\t", 21, 19, 21},
        {" \t20\t ", 21, 19, 21},
        {"\t\t7\t\t", 8, 6, 8},
        {"50", 50, 49, 50},
        {"1", 2, 1, 2},
        {"007", 8, 6, 8},
        {"0000000000012", 13, 11, 13},
        {"050", 50, 49, 50},
        {"0", 13, 11, 2},
        {"000", 13, 11, 2},
        {"51", 13, 11, 2},
        {"2\t0", 13, 11, 2},
        {"\v20", 13, 11, 2},
        {"2147483647", 13, 11, 2},
        {"2147483648", 13, 11, 2},
        {"-2147483649", 13, 11, 2},
        {"99999999999999999999", 13, 11, 2},
        {"<img src=x onerror=alert(1)>", 13, 11, 2},
        {"\xE3\x80\x80\xEF\xBC\x91\xEF\xBC\x92", 13, 11, 2}, // "　１２": full-width
        {"12\xEF\xBC\x90", 13, 11, 2},                             // "12０"
        {longDigits, 13, 11, 2},
        {longText, 13, 11, 2},
        {"", 13, 11, 2},
    };
    for (const auto &row : rows) {
        const std::string what = row.text.size() > 40 ? std::to_string(row.text.size()) + " characters" : row.text;
        for (TCommand command : {TCommand::NUp, TCommand::NDown}) {
            TLesson lesson;
            DoCommand(lesson, TCommand::Start, {}, "12");
            const TChanges changes = DoCommand(lesson, command, {}, row.text);
            const int expected = command == TCommand::NUp ? row.up : row.down;
            CHECK_MESSAGE((changes.NumberBox == expected && int(lesson.Construction().N) == expected),
                      (what + ": " + std::to_string(changes.NumberBox)));
        }
        TLesson fresh;
        CHECK_MESSAGE(DoCommand(fresh, TCommand::NUp, {}, row.text).NumberBox == row.before, (what + " before a Start"));
        CHECK_MESSAGE(!fresh.Started(), what);
    }
}

// The picture at a new n, live, is the picture 開始 at that n and the same
// steps draw.
TEST_CASE("liveNDrawsAsStart")
{
    for (int step = 1; step <= 5; ++step)
        for (int n : {1, 7, 50}) {
            TLesson live, fresh;
            DoCommand(live, TCommand::Start, {}, "12");
            DoCommand(fresh, TCommand::Start, {}, std::to_string(n));
            for (int i = 1; i < step; ++i) {
                DoCommand(live, TCommand::Next);
                DoCommand(fresh, TCommand::Next);
            }
            DoCommand(live, TCommand::TrueCycloid);
            DoCommand(fresh, TCommand::TrueCycloid);
            DoCommand(live, TCommand::SetN, {}, {}, n);
            TRecordingTarget a, b;
            live.DrawPicture(a);
            fresh.DrawPicture(b);
            bool same = a.Ops().size() == b.Ops().size() && !a.Ops().empty();
            for (std::size_t i = 0; same && i < a.Ops().size(); ++i)
                same = a.Ops()[i].Kind == b.Ops()[i].Kind && a.Ops()[i].A == b.Ops()[i].A &&
                       a.Ops()[i].B == b.Ops()[i].B && a.Ops()[i].C == b.Ops()[i].C && a.Ops()[i].Text == b.Ops()[i].Text;
            CHECK_MESSAGE(same, (std::to_string(step) + " " + std::to_string(n)));
        }
}

// The size entries of 文字の大きさ: the one in force checked.
TEST_CASE("labelSizeEntries")
{
    TLesson lesson;
    DoCommand(lesson, TCommand::LabelSize, {}, {}, 20);
    const TLessonState state = StateOf(lesson);
    std::string checked;
    for (int size : {12, 16, 20, 24, 32})
        if (Checked(state, TCommand::LabelSize, size))
            checked += LabelSizeText(size);
    CHECK_EQ(checked, std::string("20 ピクセル"));
}

// Each row: the front end ("D" the desktop, "B" the browser), where the
// focus is (box for n, procedure text, drawing, elsewhere), the key
// ("Ctrl+Shift+name"), the lesson's state (step, "A" auto-playing, "R" the
// circle rolling), the command given ("" none) and whether the widget gets
// the key too.
TEST_CASE("keyRules")
{
    const struct {
        const char *face;
        const char *focus;
        const char *key;
        const char *state;
        const char *command;
        bool toWidget;
    } rows[] = {
        // Before the first Start PageDown starts, → does nothing.
        {"D", "drawing", "PageDown", "0", "start", false},
        {"B", "drawing", "PageDown", "0", "start", false},
        {"B", "box", "PageDown", "0", "start", false},
        {"D", "drawing", "Right", "0", "", false},
        {"B", "elsewhere", "Right", "0", "", false},
        {"D", "drawing", "Right", "1", "next", false},
        {"D", "box", "PageDown", "2", "next", false},
        {"D", "procedure", "Right", "5", "next", false},
        // The box for n edits with arrows, Home, End and letters.
        {"D", "box", "Right", "1", "", true},
        {"B", "box", "Left", "3", "", true},
        {"B", "box", "PageUp", "3", "back", false},
        {"D", "box", "Home", "3", "", true},
        {"D", "procedure", "Home", "3", "first", false},
        {"D", "elsewhere", "End", "3", "last", false},
        {"D", "drawing", "Left", "3", "back", false},
        {"D", "box", "F", "3", "", true},
        {"B", "drawing", "F", "0", "wholeview", false},
        {"B", "drawing", "C", "3", "cycloid", false},
        {"B", "drawing", "R", "3", "roll", false},
        {"B", "elsewhere", "L", "3", "thin", false},
        // Auto-play: P switches it; any key stops it, with a modifier too,
        // and in the box for n the key types all the same.
        {"D", "elsewhere", "P", "2", "autoplay", false},
        {"D", "elsewhere", "P", "2A", "autoplay", false},
        {"B", "box", "P", "2A", "stopautoplay", true},
        {"B", "elsewhere", "Shift+P", "2A", "stopautoplay", true},
        {"B", "drawing", "Alt+F", "2A", "stopautoplay", true},
        {"B", "drawing", "Ctrl+X", "2A", "stopautoplay", true},
        {"D", "drawing", "Meta+P", "2", "", true},
        {"D", "elsewhere", "Tab", "2A", "stopautoplay", true},
        {"D", "elsewhere", "Tab", "2", "", true},
        {"B", "box", "PageDown", "2A", "next", false},
        // The rolling circle: Space and Esc act anywhere while it rolls.
        {"B", "box", "Space", "3R", "pauserolling", false},
        {"D", "box", "Space", "3R", "pauserolling", false},
        {"B", "box", "Space", "3", "", true},
        {"D", "elsewhere", "Space", "3", "", true},
        {"D", "elsewhere", "Escape", "3R", "stoprolling", false},
        {"B", "box", "Escape", "3R", "stoprolling", false},
        {"B", "drawing", "Escape", "3", "", true},
        {"B", "drawing", "Shift+Space", "3R", "", true},
        // Ctrl+C and the picture's menu: the box for n keeps its own.
        {"D", "box", "Ctrl+C", "5", "", true},
        {"B", "box", "Ctrl+C", "5", "", true},
        {"D", "procedure", "Ctrl+C", "5", "copy", false},
        {"B", "drawing", "Ctrl+C", "5", "copy", false},
        {"B", "drawing", "Ctrl+C", "0", "copy", false},
        {"D", "box", "Menu", "1", "", true},
        {"B", "box", "Shift+F10", "1", "", true},
        {"B", "elsewhere", "Menu", "1", "menu", false},
        {"B", "procedure", "Shift+F10", "1", "menu", false},
        {"D", "drawing", "Menu", "0", "menu", false},
        {"D", "drawing", "Ctrl+Menu", "1", "", true},
        // Acting everywhere, in the box for n too.
        {"D", "box", "F1", "0", "keylist", false},
        {"B", "box", "F1", "3", "keylist", false},
        {"B", "drawing", "Shift+F1", "3", "", true},
        {"D", "box", "Ctrl++", "1", "larger", false},
        // The browser's Ctrl+＋/－/0 are its zoom: the page takes none of them.
        {"B", "box", "Ctrl+Shift++", "1", "", true},
        {"B", "drawing", "Ctrl+=", "1", "", true},
        {"D", "drawing", "Ctrl+Alt++", "1", "", true},
        {"D", "box", "Ctrl+-", "1", "smaller", false},
        {"B", "elsewhere", "Ctrl+0", "1", "", true},
        {"B", "box", "Ctrl+S", "1", "save", false},
        {"D", "box", "Ctrl+P", "1", "print", false},
        {"D", "drawing", "Ctrl+Shift+S", "1", "", true},
        // Full screen is the browser's.
        {"B", "drawing", "F11", "1", "fullscreen", false},
        {"B", "box", "F11", "1", "fullscreen", false},
        {"D", "drawing", "F11", "1", "", true},
        // The procedure text keeps its caret on the step's line.
        {"D", "procedure", "Up", "3", "", false},
        {"D", "procedure", "Shift+Down", "3", "", false},
        {"D", "procedure", "Shift+Home", "3", "", false},
        {"D", "procedure", "Ctrl+A", "3", "", false},
        {"D", "procedure", "Ctrl+Shift+A", "3", "", false},
        {"D", "procedure", "X", "3", "", true},
        {"D", "box", "Ctrl+A", "3", "", true},
        {"D", "elsewhere", "Up", "3", "", true},
        // G and W outside the box for n; ↑ and ↓ in it, before any Start too.
        {"D", "drawing", "G", "0", "convergence", false},
        {"B", "procedure", "W", "3", "why", false},
        {"B", "elsewhere", "G", "2A", "convergence", false},
        {"D", "box", "G", "3", "", true},
        {"B", "box", "W", "3", "", true},
        {"D", "box", "Up", "0", "nup", false},
        {"B", "box", "Down", "3", "ndown", false},
        {"D", "box", "Up", "2A", "nup", false},
        {"D", "box", "Shift+Up", "3", "", true},
        {"B", "drawing", "Down", "3", "", true},
        {"D", "procedure", "Down", "3", "", false},
        // なぜ？'s text, scrolling in its box: its scroll keys are its own
        // (they would change the step elsewhere); the others act as ever.
        {"B", "text", "PageDown", "3", "", true},
        {"B", "text", "PageUp", "3", "", true},
        {"B", "text", "Down", "3", "", true},
        {"B", "text", "Up", "3", "", true},
        {"B", "text", "End", "3", "", true},
        {"B", "text", "Home", "3", "", true},
        {"B", "elsewhere", "PageDown", "3", "next", false},
        {"B", "text", "End", "3A", "stopautoplay", true},
        {"B", "text", "W", "3", "why", false},
        {"B", "text", "Right", "3", "next", false},
    };
    const struct {
        const char *name;
        int code;
    } names[] = {{"PageDown", KeyPageDown}, {"PageUp", KeyPageUp}, {"Left", KeyLeft}, {"Right", KeyRight},
                 {"Up", KeyUp},             {"Down", KeyDown},     {"Home", KeyHome}, {"End", KeyEnd},
                 {"Space", KeySpace},       {"Escape", KeyEscape}, {"Tab", KeyTab},   {"F1", KeyF1},
                 {"F10", KeyF10},           {"F11", KeyF11},       {"Menu", KeyMenu}};
    const struct {
        const char *name;
        TKeyFocus focus;
    } focuses[] = {{"box", TKeyFocus::NumberBox},
                   {"procedure", TKeyFocus::Procedure},
                   {"drawing", TKeyFocus::Drawing},
                   {"elsewhere", TKeyFocus::Elsewhere},
                   {"text", TKeyFocus::ScrollingText}};
    for (const auto &row : rows) {
        TKey key;
        std::string rest = row.key;
        for (const auto &[prefix, modifier] :
             {std::pair{"Ctrl+", ModCtrl}, {"Alt+", ModAlt}, {"Shift+", ModShift}, {"Meta+", ModMeta}})
            if (rest.size() > 1 && rest.rfind(prefix, 0) == 0) {
                key.Modifiers |= modifier;
                rest = rest.substr(std::string(prefix).size());
            }
        key.Code = rest.size() == 1 ? int(rest[0]) : int(KeyNone);
        for (const auto &name : names)
            if (rest == name.name)
                key.Code = name.code;
        CHECK_MESSAGE(key.Code != KeyNone, row.key);
        TKeyFocus focus = TKeyFocus::Elsewhere;
        for (const auto &f : focuses)
            if (std::string(row.focus) == f.name)
                focus = f.focus;
        TLessonState state;
        state.Step = row.state[0] - '0';
        state.CanAdvance = state.Step >= 1 && state.Step < 5;
        state.AutoPlaying = std::string(row.state).find('A') != std::string::npos;
        state.Rolling = std::string(row.state).find('R') != std::string::npos;
        const TFace face = row.face[0] == 'D' ? FaceDesktop : FaceBrowser;
        const TKeyOutcome outcome = MapKey(face, key, focus, state);
        const std::string what = std::string(row.face) + " " + row.focus + " " + row.key + " " + row.state;
        CHECK_MESSAGE(std::string(CommandInfo(outcome.Command).Id) == row.command,
                  (what + ": " + CommandInfo(outcome.Command).Id));
        CHECK_MESSAGE(outcome.ToWidget == row.toWidget, what);
    }
}

TEST_CASE("labelsAndIds")
{
    const struct {
        const char *id;
        const char *label;
        unsigned faces;
    } rows[] = {
        {"start", "開始", FaceBoth},
        {"next", "次の手順", FaceBoth},
        {"back", "前の手順", FaceBoth},
        {"first", "最初の手順", FaceBoth},
        {"last", "最後の手順", FaceBoth},
        {"autoplay", "自動再生", FaceBoth},
        {"wholeview", "全体を表示", FaceBoth},
        {"cycloid", "本当のサイクロイドを重ねる", FaceBoth},
        {"roll", "円を転がす", FaceBoth},
        {"labelsize", "文字の大きさ", FaceBoth},
        {"larger", "大きく", FaceBoth},
        {"smaller", "小さく", FaceBoth},
        {"writtensize", "元の大きさ", FaceBoth},
        {"thin", "ラベルを間引く", FaceBoth},
        {"copy", "画像をコピー", FaceBoth},
        {"save", "画像を保存…", FaceBoth},
        {"print", "印刷…", FaceBoth},
        {"handout", "手順ごとに印刷", FaceBoth},
        {"keylist", "キー操作", FaceBoth},
        {"fullscreen", "全画面", FaceBrowser},
        {"quit", "終了", FaceDesktop},
        {"menu", "画像のメニューを開く", FaceBoth},
        {"stopautoplay", "自動再生を止める", FaceBoth},
        {"pauserolling", "円の回転の一時停止・再開", FaceBoth},
        {"stoprolling", "円の回転を止める", FaceBoth},
        {"convergence", "収束の様子", FaceBoth},
        {"why", "なぜ？", FaceBoth},
        {"setn", "ｎ を変える", FaceBoth},
        {"nup", "ｎ を 1 増やす", FaceBoth},
        {"ndown", "ｎ を 1 減らす", FaceBoth},
        {"copylink", "リンクをコピー", FaceBrowser},
        {"saveplot", "グラフを保存…", FaceBoth},
        {"printplot", "グラフを印刷…", FaceBoth},
        {"gotostep", "その手順へ", FaceBoth},
        {"autoplaytick", "自動再生の次の手順", FaceBoth},
        {"presentation", "発表用の表示", FaceBoth},
        {"coloursafe", "色覚に配慮した配色", FaceBoth},
        {"practice", "練習", FaceBoth},
        {"showanswer", "答えを見る", FaceBoth},
        {"place", "クリックした所に置く", FaceBoth},
        {"placetyped", "置く", FaceBoth},
        {"crosshairleft", "十字を左へ", FaceBoth},
        {"crosshairright", "十字を右へ", FaceBoth},
        {"crosshairup", "十字を上へ", FaceBoth},
        {"crosshairdown", "十字を下へ", FaceBoth},
        {"placecrosshair", "十字の所に置く", FaceBoth},
        {"saverecord", "記録を保存", FaceBoth},
        {"practicename", "名前", FaceBoth},
        {"crosshairto", "十字をそこへ", FaceBoth},
        {"language", "言語 / Language", FaceBoth},
        {"furigana", "ふりがな", FaceBoth},
    };
    CHECK_EQ(int(sizeof rows / sizeof *rows), CommandCount - 1);
    std::set<std::string> seen;
    for (const auto &row : rows) {
        const TCommand command = CommandById(row.id);
        CHECK_MESSAGE(command != TCommand::None, row.id);
        CHECK_EQ(std::string(CommandInfo(command).Label), std::string(row.label));
        CHECK_MESSAGE(CommandInfo(command).Faces == row.faces, row.id);
        CHECK_MESSAGE(seen.insert(CommandInfo(command).Label).second, row.id);
        // Every command stops auto-play but auto-play's own and its clock's tick.
        const bool autoPlays = command == TCommand::AutoPlay || command == TCommand::AutoPlayTick;
        CHECK_MESSAGE(CommandInfo(command).StopsAutoPlay == !autoPlays, row.id);
    }
    CHECK(CommandById("") == TCommand::None);
    CHECK(CommandById("nothing") == TCommand::None);
}

// The key an entry shows, as the menus and the key list name it.
TEST_CASE("keysShown")
{
    const struct {
        TCommand command;
        const char *keys;
    } rows[] = {
        {TCommand::Next, "PageDown →"},     {TCommand::Back, "PageUp ←"},
        {TCommand::First, "Home"},          {TCommand::Last, "End"},
        {TCommand::AutoPlay, "P"},          {TCommand::WholeView, "F"},
        {TCommand::TrueCycloid, "C"},       {TCommand::Roll, "R"},
        {TCommand::Larger, "Ctrl+＋ Ctrl+="}, {TCommand::Smaller, "Ctrl+－"},
        {TCommand::WrittenSize, "Ctrl+0"},  {TCommand::ThinLabels, "L"},
        {TCommand::Copy, "Ctrl+C"},         {TCommand::Save, "Ctrl+S"},
        {TCommand::Print, "Ctrl+P"},        {TCommand::Handout, ""},
        {TCommand::KeyList, "F1"},          {TCommand::FullScreen, "F11"},
        {TCommand::PictureMenu, "Menu キー Shift+F10"},
        {TCommand::StopRolling, "Esc"},     {TCommand::PauseRolling, "Space"},
        {TCommand::Start, ""},              {TCommand::Quit, ""},
        {TCommand::Convergence, "G"},       {TCommand::Why, "W"},
        {TCommand::NUp, "↑"},               {TCommand::NDown, "↓"},
        {TCommand::SetN, ""},               {TCommand::GoToStep, ""},
        {TCommand::Presentation, "D"},
    };
    auto shownKeys = [](TCommand command, TFace face) {
        std::string shown;
        for (const TKey &key : CommandKeys(command, face))
            shown.append(shown.empty() ? "" : " ").append(KeyText(key));
        return shown;
    };
    for (const auto &row : rows) {
        const std::string shown = shownKeys(row.command, FaceDesktop);
        CHECK_MESSAGE(shown == row.keys, (std::string(CommandInfo(row.command).Id) + ": " + shown));
    }
    // The browser leaves Ctrl+＋/－/0 to its own zoom: the label sizes have
    // ＋, － and 0 there; every other key is the desktop's too.
    const struct {
        TCommand command;
        const char *keys;
    } browser[] = {
        {TCommand::Larger, "＋ ="}, {TCommand::Smaller, "－"}, {TCommand::WrittenSize, "0"},
    };
    for (const auto &row : browser)
        CHECK_EQ(shownKeys(row.command, FaceBrowser), std::string(row.keys));
    for (const auto &row : rows)
        if (row.command != TCommand::Larger && row.command != TCommand::Smaller && row.command != TCommand::WrittenSize)
            CHECK_EQ(shownKeys(row.command, FaceBrowser), std::string(row.keys));
}

// Ctrl+＋, Ctrl+－ and Ctrl+0 are the label sizes' on the desktop; in the
// browser they give nothing and reach the browser (its zoom), in the box
// for n too, while ＋, － and 0 on the drawing give the sizes (and in the
// box for n are typed).
TEST_CASE("zoomKeysAreTheBrowsers")
{
    const TLessonState state{};
    const struct {
        TKey key;
        TKeyFocus focus;
        TCommand desktop, browser;
        bool browserWidget; // the browser's element (and so the browser) gets the key
    } rows[] = {
        {{'+', ModCtrl}, TKeyFocus::Drawing, TCommand::Larger, TCommand::None, true},
        {{'+', ModCtrl | ModShift}, TKeyFocus::Drawing, TCommand::Larger, TCommand::None, true},
        {{'=', ModCtrl}, TKeyFocus::NumberBox, TCommand::Larger, TCommand::None, true},
        {{'-', ModCtrl}, TKeyFocus::Elsewhere, TCommand::Smaller, TCommand::None, true},
        {{'0', ModCtrl}, TKeyFocus::Procedure, TCommand::WrittenSize, TCommand::None, true},
        {{'+', ModShift}, TKeyFocus::Drawing, TCommand::None, TCommand::Larger, false},
        {{'=', ModNone}, TKeyFocus::Elsewhere, TCommand::None, TCommand::Larger, false},
        {{'-', ModNone}, TKeyFocus::Procedure, TCommand::None, TCommand::Smaller, false},
        {{'0', ModNone}, TKeyFocus::Drawing, TCommand::None, TCommand::WrittenSize, false},
        {{'0', ModNone}, TKeyFocus::NumberBox, TCommand::None, TCommand::None, true},
        {{'-', ModNone}, TKeyFocus::NumberBox, TCommand::None, TCommand::None, true},
    };
    for (const auto &row : rows) {
        const std::string name = KeyText(row.key);
        CHECK_MESSAGE(MapKey(FaceDesktop, row.key, row.focus, state).Command == row.desktop, name);
        const TKeyOutcome browser = MapKey(FaceBrowser, row.key, row.focus, state);
        CHECK_MESSAGE(browser.Command == row.browser, name);
        CHECK_MESSAGE(browser.ToWidget == row.browserWidget, name);
    }
}

// The key list names every key of every command the front end has, and
// only those: F11 is the browser's alone.
TEST_CASE("keyListRows")
{
    for (const TFace face : {FaceDesktop, FaceBrowser}) {
        std::set<std::string> keysColumn; // each key named in the first column
        std::string all;
        for (const TKeyRow &row : KeyListRows(face)) {
            for (std::size_t from = 0, to = 0; from <= row.Keys.size(); from = to + std::string("，").size()) {
                to = row.Keys.find("，", from);
                if (to == std::string::npos)
                    to = row.Keys.size();
                keysColumn.insert(row.Keys.substr(from, to - from));
            }
            all += row.Keys + "|" + row.What + "\n";
        }
        for (int i = 1; i < CommandCount; ++i) {
            const TCommand command = TCommand(i);
            const bool offered = (CommandInfo(command).Faces & face) != 0;
            const std::vector<TKey> ours = CommandKeys(command, face);
            for (const TKey &key : CommandKeys(command)) {
                // Ctrl+= and = are Ctrl+＋ and ＋ on layouts where + needs
                // Shift; Space is named in the rolling circle's rows.
                const std::string text = KeyText(key);
                if (text == "Ctrl+=" || text == "=" || text == "Space")
                    continue;
                const bool face_s = std::find(ours.begin(), ours.end(), key) != ours.end();
                const bool listed = keysColumn.count(text) == 1;
                CHECK_MESSAGE(listed == (offered && face_s), ((face == FaceDesktop ? "desktop " : "browser ") + text));
            }
        }
        CHECK(all.find("Space で一時停止・再開") != std::string::npos);
        CHECK(all.find("右クリック|画像のメニューを開く（作図の上で）\n") != std::string::npos);
        CHECK(all.find("End|最後の手順\n手順の行をクリック|その手順へ（開始の後）\n") != std::string::npos);
        CHECK(all.find("ｎ＝ の欄で|←，→，Home，End，文字キー，Ctrl+C は文字の編集に使われます\n") != std::string::npos);
        // The sizes named in the list are those offered.
        CHECK(all.find("（12，16，20，24，32 ピクセル）") != std::string::npos);
    }
    const std::vector<TKeyRow> desktop = KeyListRows(FaceDesktop);
    CHECK_EQ(desktop.size(), std::size_t(31));
    CHECK_EQ(KeyListRows(FaceBrowser).size(), std::size_t(32));
    CHECK_EQ(desktop.front().Keys, std::string("PageDown，→"));
    CHECK_EQ(desktop.back().Keys, std::string("ｎ＝ の欄で"));
    // Rows a user looks for, as written for the browser.
    const struct {
        const char *keys, *what;
    } browserRows[] = {
        {"PageDown，→", "次の手順（最初の 開始 の前は PageDown で 開始）"},
        {"＋，－", "文字（ラベル）を大きく・小さく（12，16，20，24，32 ピクセル）。Ctrl+＋，Ctrl+－ はブラウザーの拡大・縮小"},
        {"F11", "全画面表示の切り替え"},
        {"F1", "この一覧（Esc で閉じる）"},
    };
    const std::vector<TKeyRow> browser = KeyListRows(FaceBrowser);
    for (const auto &row : browserRows) {
        bool listed = false;
        for (const TKeyRow &shown : browser)
            listed = listed || (shown.Keys == row.keys && shown.What == row.what);
        CHECK_MESSAGE(listed, row.keys);
    }
}
