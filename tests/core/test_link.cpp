// The lesson as a link: fragments and options read, good, partial and bad;
// the link written back from the lesson; the link applied through the
// command table, drawing what the same commands by hand draw.
#include "CoreTesting.h"
#include "lesson/LessonLink.h"
#include "plot/RecordingTarget.h"

#include <string>
#include <vector>

namespace {

// "N/S c L t w": n, step, cycloid, label size, thinned, whole view.
std::string shown(const TLessonLink &l)
{
    return std::to_string(l.N) + "/" + std::to_string(l.Step) + " " + std::to_string(l.TrueCycloid) + " " +
           std::to_string(l.LabelSize) + " " + std::to_string(l.LabelsThinned) + " " + std::to_string(l.WholeView);
}

const char *const AtStart = "0/0 0 12 0 0";

} // namespace

TEST_CASE("fragments")
{
    const struct {
        const char *fragment;
        const char *link;
        const char *note; // "" when all was understood
    } rows[] = {
        // Good ones.
        {"", AtStart, ""},
        {"#", AtStart, ""},
        {"n=6&step=4&cycloid=1&labels=20&thin=1&whole=1", "6/4 1 20 1 1", ""},
        {"#n=6&step=4&cycloid=1&labels=20&thin=1&whole=1", "6/4 1 20 1 1", ""},
        {"whole=1&n=50&step=5", "50/5 0 12 0 1", ""},
        {"n=1", "1/1 0 12 0 0", ""},
        {"n=12&step=1&cycloid=0&thin=0&whole=0&labels=12", "12/1 0 12 0 0", ""},
        {"cycloid=1&labels=32", "0/0 1 32 0 0", ""},
        {"n=6&", "6/1 0 12 0 0", ""},
        {"&&n=7&&step=2", "7/2 0 12 0 0", ""},
        // Three digits, zeros in front: the values as written with fewer.
        {"n=006", "6/1 0 12 0 0", ""},
        {"labels=012", "0/0 0 12 0 0", ""},
        {"n=050&step=005&labels=032&cycloid=001&thin=000&whole=001", "50/5 1 32 0 1", ""},
        {"n=000", AtStart, "リンクの「n=000」は使えません（n は 1 から 50 まで）。最初から始めます"},
        // Partial: the lesson opens at its start, the note says which item.
        {"n=6&step=4&cycl", AtStart, "リンクの「cycl」はわかりません。最初から始めます"},
        {"n=6&step=", AtStart, "リンクの「step=」は使えません（手順は 1 から 5 まで）。最初から始めます"},
        {"n=6&step", AtStart, "リンクの「step」は値がありません。最初から始めます"},
        {"step=4&cycloid=1", AtStart, "リンクの「step=4」は n がないと使えません。最初から始めます"},
        {"n=6&n=7", AtStart, "リンクの「n=7」は二度目です。最初から始めます"},
        // Bad values.
        {"n=0", AtStart, "リンクの「n=0」は使えません（n は 1 から 50 まで）。最初から始めます"},
        {"n=51&step=2", AtStart, "リンクの「n=51」は使えません（n は 1 から 50 まで）。最初から始めます"},
        {"n=-3", AtStart, "リンクの「n=-3」は使えません（n は 1 から 50 まで）。最初から始めます"},
        {"n=+6", AtStart, "リンクの「n=+6」は使えません（n は 1 から 50 まで）。最初から始めます"},
        {"n=6.0", AtStart, "リンクの「n=6.0」は使えません（n は 1 から 50 まで）。最初から始めます"},
        {"n=0006", AtStart, "リンクの「n=0006」は使えません（n は 1 から 50 まで）。最初から始めます"},
        {"n=６", AtStart, "リンクの「n=６」は使えません（n は 1 から 50 まで）。最初から始めます"},
        {"n=6&step=6", AtStart, "リンクの「step=6」は使えません（手順は 1 から 5 まで）。最初から始めます"},
        {"n=6&step=0", AtStart, "リンクの「step=0」は使えません（手順は 1 から 5 まで）。最初から始めます"},
        {"n=6&labels=18", AtStart,
         "リンクの「labels=18」は使えません（文字の大きさは 12，16，20，24，32 のどれか）。最初から始めます"},
        {"n=6&cycloid=2", AtStart, "リンクの「cycloid=2」は使えません（1 か 0）。最初から始めます"},
        {"n=6&thin=yes", AtStart, "リンクの「thin=yes」は使えません（1 か 0）。最初から始めます"},
        {"N=6", AtStart, "リンクの「N=6」はわかりません。最初から始めます"},
        {"n%3D6", AtStart, "リンクの「n%3D6」はわかりません。最初から始めます"},
        {"=6", AtStart, "リンクの「=6」はわかりません。最初から始めます"},
        {"n=6=7", AtStart, "リンクの「n=6=7」は使えません（n は 1 から 50 まで）。最初から始めます"},
        // Quoted with what would not show made visible, and cut when long.
        {"n=6&\u202Eabc", AtStart, "リンクの「\\u202Eabc」はわかりません。最初から始めます"},
        {"n=\u20661\u2069", AtStart, "リンクの「n=\\u20661\\u2069」は使えません（n は 1 から 50 まで）。最初から始めます"},
        {"n=1\x01" "2", AtStart, "リンクの「n=1␁2」は使えません（n は 1 から 50 まで）。最初から始めます"},
        {"n=6\n", AtStart, "リンクの「n=6↵」は使えません（n は 1 から 50 まで）。最初から始めます"},
    };
    for (const auto &row : rows) {
        const TLinkParse parse = ParseLessonLink(row.fragment);
        CHECK_MESSAGE(shown(parse.Link) == row.link, (std::string(row.fragment) + ": " + shown(parse.Link)));
        CHECK_MESSAGE(parse.Note == row.note, (std::string(row.fragment) + ": " + parse.Note));
    }
    // A fragment of 100,000 characters: its first 64 in the note, then "…".
    const TLinkParse parse = ParseLessonLink("n=6&" + std::string(100000, 'x'));
    CHECK_EQ(shown(parse.Link), std::string(AtStart));
    CHECK_EQ(parse.Note, "リンクの「" + std::string(64, 'x') + "…」はわかりません。最初から始めます");
}

TEST_CASE("options")
{
    const struct {
        std::vector<std::string> options;
        const char *link;
        const char *note;
    } rows[] = {
        {{}, AtStart, ""},
        {{"--n=6", "--step=4", "--cycloid", "--labels=20", "--thin", "--whole"}, "6/4 1 20 1 1", ""},
        {{"--whole=0", "--n=3"}, "3/1 0 12 0 0", ""},
        {{"--cycloid=1", "--thin=0"}, "0/0 1 12 0 0", ""},
        {{"--n=006", "--labels=016"}, "6/1 0 16 0 0", ""},
        {{"--n=6", "--step"}, AtStart, "オプションの「--step」は値がありません。最初から始めます"},
        {{"--n"}, AtStart, "オプションの「--n」は値がありません。最初から始めます"},
        {{"--n=x"}, AtStart, "オプションの「--n=x」は使えません（n は 1 から 50 まで）。最初から始めます"},
        {{"-n=6"}, AtStart, "オプションの「-n=6」はわかりません。最初から始めます"},
        {{"n=6"}, AtStart, "オプションの「n=6」はわかりません。最初から始めます"},
        {{"--"}, AtStart, "オプションの「--」はわかりません。最初から始めます"},
        {{"--n=6", "--colour"}, AtStart, "オプションの「--colour」はわかりません。最初から始めます"},
        {{"--step=2"}, AtStart, "オプションの「--step=2」は n がないと使えません。最初から始めます"},
        {{"--n=6", "--\u202Eelohw"}, AtStart, "オプションの「--\\u202Eelohw」はわかりません。最初から始めます"},
        {{"--n=\x1b[31m6"}, AtStart, "オプションの「--n=␛[31m6」は使えません（n は 1 から 50 まで）。最初から始めます"},
    };
    for (const auto &row : rows) {
        const TLinkParse parse = ParseLessonOptions(row.options);
        std::string what;
        for (const std::string &o : row.options)
            what += o + " ";
        CHECK_MESSAGE(shown(parse.Link) == row.link, (what + ": " + shown(parse.Link)));
        CHECK_MESSAGE(parse.Note == row.note, (what + ": " + parse.Note));
    }
}

// Written from the lesson after commands given by hand; read back, the
// link opens a lesson in the same state.
TEST_CASE("formatAndReadBack")
{
    const struct {
        std::vector<TCommand> commands;
        const char *link;
    } rows[] = {
        {{}, ""},
        {{TCommand::Start}, "n=12&step=1"},
        {{TCommand::Start, TCommand::Next, TCommand::Next, TCommand::Next, TCommand::TrueCycloid},
         "n=12&step=4&cycloid=1"},
        {{TCommand::TrueCycloid, TCommand::Larger, TCommand::Larger, TCommand::ThinLabels, TCommand::WholeView},
         "cycloid=1&labels=20&thin=1&whole=1"},
        {{TCommand::Start, TCommand::Last, TCommand::Larger, TCommand::Smaller}, "n=12&step=5"},
        {{TCommand::Start, TCommand::Last, TCommand::Larger, TCommand::Larger, TCommand::Larger, TCommand::Larger,
          TCommand::WholeView},
         "n=12&step=5&labels=32&whole=1"},
        {{TCommand::Start, TCommand::Next, TCommand::Why}, "n=12&step=2&why=1"},
        {{TCommand::Convergence, TCommand::Start}, "n=12&step=1&plot=1"},
        {{TCommand::Start, TCommand::Why, TCommand::Convergence, TCommand::ThinLabels}, "n=12&step=1&thin=1&why=1&plot=1"},
        {{TCommand::Start, TCommand::Why, TCommand::Why, TCommand::Convergence, TCommand::Convergence}, "n=12&step=1"},
    };
    for (const auto &row : rows) {
        TLesson lesson;
        for (TCommand command : row.commands)
            DoCommand(lesson, command, {}, "12");
        const std::string link = FormatLessonLink(lesson);
        CHECK_MESSAGE(link == row.link, link);
        TLesson reopened;
        const TLinkParse parse = ParseLessonLink(link);
        CHECK_MESSAGE(parse.Note.empty(), link);
        ApplyLessonLink(reopened, parse.Link);
        CHECK_MESSAGE(FormatLessonLink(reopened) == link, (link + " -> " + FormatLessonLink(reopened)));
        CHECK_MESSAGE(reopened.WhyShown() == lesson.WhyShown(), link);
        CHECK_MESSAGE(reopened.ConvergenceShown() == lesson.ConvergenceShown(), link);
        TRecordingTarget a, b;
        lesson.DrawPicture(a);
        reopened.DrawPicture(b);
        CHECK_MESSAGE(a.Ops().size() == b.Ops().size(), link);
    }
}

// Applying goes through the command table: the same picture as 開始 at n
// and 次の手順 by hand, with the switches given the same way.
TEST_CASE("applyDrawsAsByHand")
{
    const struct {
        const char *fragment;
        int n;
        int nexts;
        bool cycloid;
    } rows[] = {{"n=6&step=4&cycloid=1", 6, 3, true}, {"n=3&step=5", 3, 4, false}, {"n=50", 50, 0, false}};
    for (const auto &row : rows) {
        TLesson byLink, byHand;
        const unsigned flags = ApplyLessonLink(byLink, ParseLessonLink(row.fragment).Link);
        CHECK_MESSAGE((flags & ChangeStarted) != 0, row.fragment);
        DoCommand(byHand, TCommand::Start, {}, std::to_string(row.n));
        for (int i = 0; i < row.nexts; ++i)
            DoCommand(byHand, TCommand::Next);
        if (row.cycloid)
            DoCommand(byHand, TCommand::TrueCycloid);
        CHECK_EQ(byLink.Step(), 1 + row.nexts);
        CHECK_EQ(int(byLink.Construction().N), row.n);
        TRecordingTarget a, b;
        byLink.DrawPicture(a);
        byHand.DrawPicture(b);
        CHECK_MESSAGE((a.Ops().size() == b.Ops().size() && !a.Ops().empty()), row.fragment);
        bool same = a.Ops().size() == b.Ops().size();
        for (std::size_t i = 0; same && i < a.Ops().size(); ++i)
            same = a.Ops()[i].Kind == b.Ops()[i].Kind && a.Ops()[i].A == b.Ops()[i].A && a.Ops()[i].B == b.Ops()[i].B &&
                   a.Ops()[i].Text == b.Ops()[i].Text;
        CHECK_MESSAGE(same, row.fragment);
    }
    // A link that was not understood leaves the lesson as it opens.
    TLesson lesson;
    const unsigned flags = ApplyLessonLink(lesson, ParseLessonLink("n=6&step=9&cycloid=1").Link);
    CHECK_EQ(flags, unsigned(ChangeNone));
    CHECK(!lesson.Started());
    CHECK(!lesson.TrueCycloidShown());
}

// なぜ？ and 収束の様子 read from a fragment and from options, as the
// other switches are.
TEST_CASE("whyAndPlot")
{
    const struct {
        const char *fragment;
        std::vector<std::string> options;
        bool why;
        bool plot;
        const char *fragmentNote;
        const char *optionsNote;
    } rows[] = {
        {"n=6&why=1", {"--n=6", "--why"}, true, false, "", ""},
        {"plot=1", {"--plot"}, false, true, "", ""},
        {"why=1&plot=1&n=3&step=2", {"--why=1", "--plot=1", "--n=3", "--step=2"}, true, true, "", ""},
        {"why=0&plot=0", {"--why=0", "--plot=0"}, false, false, "", ""},
        {"why=2", {"--why=2"}, false, false, "リンクの「why=2」は使えません（1 か 0）。最初から始めます",
         "オプションの「--why=2」は使えません（1 か 0）。最初から始めます"},
        {"plot=1&plot=1", {"--plot", "--plot"}, false, false, "リンクの「plot=1」は二度目です。最初から始めます",
         "オプションの「--plot」は二度目です。最初から始めます"},
    };
    for (const auto &row : rows) {
        const TLinkParse fromFragment = ParseLessonLink(row.fragment);
        const TLinkParse fromOptions = ParseLessonOptions(row.options);
        for (const TLinkParse *parse : {&fromFragment, &fromOptions}) {
            CHECK_MESSAGE((parse->Link.WhyShown == row.why && parse->Link.ConvergenceShown == row.plot), row.fragment);
            const char *note = parse == &fromFragment ? row.fragmentNote : row.optionsNote;
            CHECK_MESSAGE(parse->Note == note, (std::string(row.fragment) + ": " + parse->Note));
        }
    }
}

// Labels a narrow drawing thinned by itself are not the user's choice: the
// link leaves them out, and opened on a wide drawing it shows them all.
TEST_CASE("thinningBySizeNotLinked")
{
    TLesson phone;
    phone.FitLabelsToDrawing({390, 560});
    DoCommand(phone, TCommand::Start, {}, "12");
    CHECK(phone.LabelsThinned());
    CHECK_EQ(FormatLessonLink(phone), std::string("n=12&step=1"));
    // Chosen, it is.
    DoCommand(phone, TCommand::ThinLabels);
    DoCommand(phone, TCommand::ThinLabels);
    CHECK(phone.LabelsThinned());
    CHECK_EQ(FormatLessonLink(phone), std::string("n=12&step=1&thin=1"));
}
