#include "lesson/LessonView.h"

#include "base/Language.h"
#include "base/ReportText.h"
#include "drawing/LabelThinning.h"
#include "lesson/Explanation.h"
#include "lesson/LessonTexts.h"
#include "lesson/LineLegend.h"
#include "lesson/Procedure.h"

#include <utility>

namespace {

std::string firstKeyText(TCommand command, TFace face)
{
    const std::vector<TKey> keys = CommandKeys(command, face);
    return keys.empty() ? std::string() : KeyText(keys.front());
}

TCommandView commandView(const TLessonState &state, TCommand command, TFace face)
{
    const TCommandInfo &info = CommandInfo(command);
    TCommandView view;
    view.Command = command;
    view.Enabled = CanAct(state, command);
    view.Checked = info.Checkable && Checked(state, command, state.LabelSize);
    view.Label = Tr(info.Label);
    view.KeyText = firstKeyText(command, face);
    view.Tooltip = Tr(info.Tooltip);
    view.AccessibleName = view.Label;
    return view;
}

TMenuItemView menuItem(const TLessonState &state, TFace face, TCommand command, const std::string &label,
                       bool showsKey)
{
    TMenuItemView item;
    item.Command = command;
    item.Label = Tr(label.empty() ? std::string(CommandInfo(command).Label) : label);
    item.KeyText = showsKey ? firstKeyText(command, face) : std::string();
    item.Enabled = CanAct(state, command);
    item.Checked = CommandInfo(command).Checkable && Checked(state, command);
    return item;
}

// 文字の大きさ's submenu: larger, smaller, as written; then every size,
// each always there to choose, the one in force checked.
std::vector<std::vector<TMenuItemView>> labelSizeMenu(const TLessonState &state, TFace face)
{
    std::vector<std::vector<TMenuItemView>> groups(2);
    for (TCommand command : {TCommand::Larger, TCommand::Smaller, TCommand::WrittenSize})
        groups[0].push_back(menuItem(state, face, command, {}, true));
    for (int pixels : LabelSizes) {
        TMenuItemView item;
        item.Command = TCommand::LabelSize;
        item.Pixels = pixels;
        item.Label = LabelSizeText(pixels);
        item.Enabled = true;
        item.Checked = Checked(state, TCommand::LabelSize, pixels);
        groups[1].push_back(item);
    }
    return groups;
}

// 言語 / Language's submenu: every language named in itself, the one in
// force checked; then ふりがな, which only Japanese has.
std::vector<std::vector<TMenuItemView>> languageMenu(const TLessonState &state, TFace face)
{
    std::vector<std::vector<TMenuItemView>> groups(2);
    for (int i = 0; i < LanguageCount; ++i) {
        TMenuItemView item;
        item.Command = TCommand::Language;
        item.Pixels = i;
        item.Label = LanguageName(TLanguage(i));
        item.Enabled = true;
        item.Checked = Checked(state, TCommand::Language, i);
        groups[0].push_back(item);
    }
    groups[1].push_back(menuItem(state, face, TCommand::Furigana, {}, true));
    return groups;
}

std::vector<std::vector<TMenuItemView>> pictureMenu(TFace face, const TLessonState &state)
{
    std::vector<std::vector<TMenuItemView>> groups;
    for (const std::vector<TMenuEntry> &entries : PictureMenuLayout(face)) {
        std::vector<TMenuItemView> &group = groups.emplace_back();
        for (const TMenuEntry &entry : entries) {
            TMenuItemView item = menuItem(state, face, entry.Command, entry.Label, entry.ShowsKey);
            item.Format = entry.Format;
            if (entry.Command == TCommand::LabelSize) {
                item.Checked = false;
                item.Enabled = true;
                item.Submenu = labelSizeMenu(state, face);
            }
            if (entry.Command == TCommand::Language) {
                item.Checked = false;
                item.Enabled = true;
                item.Submenu = languageMenu(state, face);
            }
            group.push_back(std::move(item));
        }
    }
    return groups;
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

std::vector<TCommand> ClickCommands()
{
    return {TCommand::StopAutoPlay, TCommand::StopRolling};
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
    // Every text of the view in the lesson's language.
    SetCurrentLanguage(lesson.Language());
    TLessonView view;
    // The state once the face has done what it is told: a circle told to
    // stop no longer rolls.
    TFaceState face = faceState;
    if (changes.Flags & DoStopRolling)
        face.Rolling = face.RollingPaused = false;
    const TLessonState state = StateOf(lesson, face);
    view.State = state;
    view.Commands.reserve(CommandCount);
    for (int i = 0; i < CommandCount; ++i)
        view.Commands.push_back(commandView(state, TCommand(i), forFace));

    view.Description = lesson.Description();
    view.Announcement = Announcement(lesson, changes.Command, changes.Flags);
    view.Title = LessonTitle();
    view.PrintTitle = ::PrintTitle(state.N, state.Step);
    view.BaseName = PictureBaseName(state.N, state.Step);
    view.HandoutBaseName = ::HandoutBaseName(state.N);
    view.PlotBaseName = ConvergenceBaseName(state.N);
    view.PlotPrintTitle = ConvergencePrintTitle(state.N);
    if (changes.Error)
        view.Report = ReportText(changes.Error->Message());
    view.NRange = NRangeText();
    view.KeyRows = KeyListRows(forFace);
    for (TKeyRow &row : LineLegendRows(lesson.Palette()))
        view.KeyRows.push_back(std::move(row));
    view.Names.Slider =
        Fill(Tr("ｎ をスライダーで変える（{1} から {2}）"), {std::to_string(SmallestLiveN), std::to_string(LargestLiveN)});
    view.Names.NumberBoxHint =
        Fill(Tr("{1} から {2} までの整数"), {std::to_string(SmallestLiveN), std::to_string(LargestLiveN)});
    view.Menu = pictureMenu(forFace, state);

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
    view.Display = lesson.Display();
    view.Practice = practiceView(lesson);
    view.Language = LanguageCode(state.Language);
    view.LanguageTag = LanguageTag(state.Language);
    view.Furigana = state.Furigana;
    if (view.Furigana) {
        for (int step = 1; step <= TLesson::LastStep; ++step)
            view.ProcedureReadings.push_back(WithReadings(StepText(step)));
        if (started && lesson.WhyShown())
            view.WhyReadings = WithReadings(Explanation(lesson.Step(), lesson.Construction().N));
        if (!view.Report.empty())
            view.ReportReadings = WithReadings(view.Report);
    }
    return view;
}
