#include "lesson/LessonView.h"

#include "base/ReportText.h"
#include "drawing/LabelThinning.h"
#include "lesson/LessonTexts.h"

#include <utility>

namespace {

// What no command changes in a face's view, made once on its first view
// and kept in place for the run: the views' texts and spans refer into it.
struct TFixedPart {
    explicit TFixedPart(TFace face);
    TFixedPart(const TFixedPart &) = delete;
    TFixedPart &operator=(const TFixedPart &) = delete;

    std::vector<std::string> KeyTexts; // every command's first key's, in the order of the enum
    std::vector<TCommandView> Commands; // their texts; enabled and checked false
    std::vector<TKeyRow> KeyRows;
    std::vector<std::vector<TMenuEntry>> Layout;
    std::vector<std::string> SizeLabels; // LabelSizeText of each of LabelSizes
    // The picture's menu with its texts; enabled and checked are the view's.
    std::vector<std::vector<TMenuItemView>> Menu;
    std::string Title;
    std::string NRange;
    std::string Slider;
    std::string NumberBoxHint;
};

std::string firstKeyText(TCommand command)
{
    const std::vector<TKey> keys = CommandKeys(command);
    return keys.empty() ? std::string() : KeyText(keys.front());
}

TFixedPart::TFixedPart(TFace face)
    : KeyRows(KeyListRows(face)), Layout(PictureMenuLayout(face)), Title(LessonTitle()), NRange(NRangeText()),
      Slider("ｎ をスライダーで変える（" + std::to_string(SmallestLiveN) + " から " + std::to_string(LargestLiveN) +
             "）"),
      NumberBoxHint(std::to_string(SmallestLiveN) + " から " + std::to_string(LargestLiveN) + " までの整数")
{
    // The strings first, all of them: the views below point into them.
    for (int i = 0; i < CommandCount; ++i)
        KeyTexts.push_back(firstKeyText(TCommand(i)));
    for (int pixels : LabelSizes)
        SizeLabels.push_back(LabelSizeText(pixels));

    for (int i = 0; i < CommandCount; ++i) {
        const TCommandInfo &info = CommandInfo(TCommand(i));
        TCommandView &view = Commands.emplace_back();
        view.Command = TCommand(i);
        view.Label = info.Label;
        view.KeyText = KeyTexts[std::size_t(i)];
        view.Tooltip = info.Tooltip;
        view.AccessibleName = info.Label;
    }
    auto item = [this](TCommand command, std::string_view label, bool showsKey) {
        TMenuItemView entry;
        entry.Command = command;
        entry.Label = label.empty() ? std::string_view(CommandInfo(command).Label) : label;
        entry.KeyText = showsKey ? std::string_view(KeyTexts[std::size_t(command)]) : std::string_view();
        return entry;
    };
    for (const std::vector<TMenuEntry> &entries : Layout) {
        std::vector<TMenuItemView> &group = Menu.emplace_back();
        for (const TMenuEntry &entry : entries) {
            TMenuItemView &shown = group.emplace_back(item(entry.Command, entry.Label, entry.ShowsKey));
            shown.Format = entry.Format;
            if (entry.Command != TCommand::LabelSize)
                continue;
            // 文字の大きさ's submenu: larger, smaller, as written; then every size.
            shown.Submenu.resize(2);
            for (TCommand command : {TCommand::Larger, TCommand::Smaller, TCommand::WrittenSize})
                shown.Submenu[0].push_back(item(command, {}, true));
            for (std::size_t i = 0; i < std::size(LabelSizes); ++i) {
                TMenuItemView size;
                size.Command = TCommand::LabelSize;
                size.Pixels = LabelSizes[i];
                size.Label = SizeLabels[i];
                shown.Submenu[1].push_back(size);
            }
        }
    }
}

const TFixedPart &fixedPart(TFace face)
{
    if (face == FaceBrowser) {
        static const TFixedPart browser(FaceBrowser);
        return browser;
    }
    static const TFixedPart desktop(FaceDesktop);
    return desktop;
}

// The menu's enabled and checked as the lesson stands: each entry as its
// command; 文字の大きさ itself always there to open, each size always
// there to choose, the one in force checked.
void followState(std::vector<std::vector<TMenuItemView>> &groups, const TLessonState &state)
{
    for (std::vector<TMenuItemView> &group : groups)
        for (TMenuItemView &item : group) {
            if (item.Command == TCommand::LabelSize) {
                item.Enabled = true;
                item.Checked = item.Submenu.empty() && Checked(state, TCommand::LabelSize, item.Pixels);
                followState(item.Submenu, state);
                continue;
            }
            item.Enabled = CanAct(state, item.Command);
            item.Checked = CommandInfo(item.Command).Checkable && Checked(state, item.Command);
        }
}

std::vector<TEffect> effects(unsigned flags)
{
    const std::pair<unsigned, TEffect> Order[] = {
        {DoStopRolling, TEffect::StopRolling}, {DoStartRolling, TEffect::StartRolling},
        {DoPauseRolling, TEffect::PauseRolling}, {DoCopy, TEffect::Copy},
        {DoCopyLink, TEffect::CopyLink},         {DoSave, TEffect::Save},
        {DoPrint, TEffect::Print},               {DoHandout, TEffect::Handout},
        {DoSavePlot, TEffect::SavePlot},         {DoPrintPlot, TEffect::PrintPlot},
        {DoKeyList, TEffect::KeyList},           {DoFullScreen, TEffect::FullScreen},
        {DoPictureMenu, TEffect::PictureMenu},   {DoQuit, TEffect::Quit},
        {DoSaveRecord, TEffect::SaveRecord},
    };
    std::vector<TEffect> found;
    for (const auto &[flag, effect] : Order)
        if (flags & flag)
            found.push_back(effect);
    return found;
}

TPracticeView practiceView(const TLesson &lesson)
{
    const TPractice &practice = lesson.Practice();
    TPracticeView view;
    view.On = lesson.PracticeOn();
    view.Running = practice.Running();
    view.Finished = practice.Finished();
    view.Name = practice.Name();
    view.Tolerance = ToleranceFor(lesson.Started() ? int(lesson.Construction().N) : 0);
    if (!practice.Active()) {
        if (view.On && !lesson.Started())
            view.Prompt = PromptBeforeStart();
        return view;
    }
    const std::optional<TAskedPoint> asked = practice.Asked(lesson.Step());
    view.Prompt = PromptText(asked, lesson.Step(), practice.Finished());
    view.Judgement = practice.LastJudgement().Text;
    view.Verdict = practice.LastJudgement().Verdict;
    view.FormEnabled = asked.has_value();
    view.CrossHairShown = asked.has_value();
    view.CrossHair = practice.CrossHair();
    if (practice.Finished()) {
        view.Summary = SummaryText(practice);
        view.Judgement = view.Summary;
        view.Score = practice.Score();
        view.Passed = practice.Passed();
        view.LessonStatus = ScormLessonStatus(view.Score);
        view.SessionTime = ScormSessionTime(practice.Seconds());
        view.RecordBaseName = RecordBaseName(practice.N(), view.Score);
    }
    return view;
}

} // namespace

std::span<const TCommand> ClickCommands()
{
    static const TCommand Commands[] = {TCommand::StopAutoPlay, TCommand::StopRolling};
    return Commands;
}

std::span<const TCommand> LinkCommands()
{
    static const TCommand Commands[] = {TCommand::StopAutoPlay, TCommand::StopRolling};
    return Commands;
}

const TCommandView &TLessonView::Of(TCommand command) const
{
    const int index = int(command);
    return Commands.at(index >= 0 && index < int(Commands.size()) ? index : 0);
}

bool TLessonView::Has(TEffect effect) const
{
    for (TEffect e : Effects)
        if (e == effect)
            return true;
    return false;
}

TLessonView LessonView(const TLesson &lesson, TFace forFace, const TFaceState &faceState, const TChanges &changes)
{
    const TFixedPart &fixed = fixedPart(forFace);
    TLessonView view;
    // The state once the face has done what it is told: a circle told to
    // stop no longer rolls.
    TFaceState face = faceState;
    if (changes.Flags & DoStopRolling)
        face.Rolling = face.RollingPaused = false;
    const TLessonState state = StateOf(lesson, face);
    view.State = state;
    view.Commands = fixed.Commands;
    for (TCommandView &command : view.Commands) {
        command.Enabled = CanAct(state, command.Command);
        command.Checked = CommandInfo(command.Command).Checkable && Checked(state, command.Command, state.LabelSize);
    }

    view.Description = lesson.Description();
    view.Announcement = Announcement(lesson, changes.Command, changes.Flags);
    view.Title = fixed.Title;
    view.PrintTitle = ::PrintTitle(state.N, state.Step);
    view.BaseName = PictureBaseName(state.N, state.Step);
    view.HandoutBaseName = ::HandoutBaseName(state.N);
    view.PlotBaseName = ConvergenceBaseName(state.N);
    view.PlotPrintTitle = ConvergencePrintTitle(state.N);
    if (changes.Error)
        view.Report = ReportText(changes.Error->Message());
    view.NRange = fixed.NRange;
    view.KeyRows = fixed.KeyRows;
    view.Names.Slider = fixed.Slider;
    view.Names.NumberBoxHint = fixed.NumberBoxHint;
    view.Menu = fixed.Menu;
    followState(view.Menu, state);

    // Nothing is drawn before the first Start. A picture changed in any
    // other way than by one step more is drawn anew; one step more is drawn
    // over the picture before, unless the true cycloid lies over the steps
    // (it would be drawn twice over itself, its pixels darker).
    const unsigned flags = changes.Flags;
    const bool started = lesson.Started();
    const bool renumbered = (flags & ChangePicture) && (flags & ChangeN);
    const unsigned anew = ChangeStarted | ChangePicture | ChangeMapping | ChangeOverlay | ChangeLabels;
    if (started && (flags & anew))
        view.Redraw = TRedraw::Whole;
    else if (started && (flags & ChangeAdvanced))
        view.Redraw = lesson.TrueCycloidShown() || lesson.Practice().Active() ? TRedraw::Whole : TRedraw::LatestStep;
    // The practice's picture is always drawn whole: its marks come and go.
    if (started && (flags & ChangePractice))
        view.Redraw = TRedraw::Whole;
    view.Remap = started && ((flags & (ChangeStarted | ChangeMapping)) != 0 || renumbered);
    view.NewConstruction = started && ((flags & ChangeStarted) != 0 || renumbered);
    view.StepChanged = (flags & ChangeStep) != 0;

    view.Effects = effects(flags);
    if (flags & ChangeN)
        view.NumberBox = changes.NumberBox;
    view.ClickCommands = ClickCommands();
    view.LinkCommands = LinkCommands();
    view.Practice = practiceView(lesson);
    return view;
}
