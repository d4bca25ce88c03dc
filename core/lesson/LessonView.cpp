#include "lesson/LessonView.h"

#include "base/Language.h"
#include "base/ReportText.h"
#include "drawing/LabelThinning.h"
#include "lesson/Explanation.h"
#include "lesson/LessonTexts.h"
#include "lesson/LineLegend.h"
#include "lesson/Procedure.h"

#include <array>
#include <memory>
#include <utility>

namespace {

// What no command changes in a face's view in one language, made once on
// its first view and kept in place for the run: the views' texts and spans
// refer into it.
struct TFixedPart {
    TFixedPart(TFace face, TLanguage language);
    TFixedPart(const TFixedPart &) = delete;
    TFixedPart &operator=(const TFixedPart &) = delete;

    std::vector<std::string> KeyTexts; // every command's first key's, in the order of the enum
    std::vector<TCommandView> Commands; // their texts; enabled and checked false
    std::vector<TKeyRow> KeyRows;
    std::vector<std::vector<TMenuEntry>> Layout;
    std::vector<std::string> SizeLabels; // LabelSizeText of each of LabelSizes
    std::vector<std::string> Labels;     // every command's label, then its tooltip, in the language
    std::vector<std::string> MenuLabels; // the menu entries' own labels, in the language
    // The picture's menu with its texts; enabled and checked are the view's.
    std::vector<std::vector<TMenuItemView>> Menu;
    std::string Title;
    std::string NRange;
    std::string Slider;
    std::string NumberBoxHint;
    // The captions, names and effect texts in the language, and the views
    // of them every view copies.
    std::vector<std::string> Texts;
    TKeyListTexts KeyList;
    TPartNames Names;
    TEffectTexts EffectTexts;
    TStaticTexts Static;
    // The key rows with a palette's line legend after them, each made the
    // first time that legend is shown.
    mutable std::vector<std::unique_ptr<const std::vector<TKeyRow>>> WithLegend;
};

std::string firstKeyText(TCommand command, TFace face)
{
    const std::vector<TKey> keys = CommandKeys(command, face);
    return keys.empty() ? std::string() : KeyText(keys.front());
}

// Every text in `language`: the language Tr looks up in while it is made.
struct TInLanguage {
    explicit TInLanguage(TLanguage language) : m_before(CurrentLanguage()) { SetCurrentLanguage(language); }
    ~TInLanguage() { SetCurrentLanguage(m_before); }
    TInLanguage(const TInLanguage &) = delete;
    TInLanguage &operator=(const TInLanguage &) = delete;

private:
    TLanguage m_before;
};

TFixedPart::TFixedPart(TFace face, TLanguage language)
{
    const TInLanguage in(language);
    KeyRows = KeyListRows(face);
    Layout = PictureMenuLayout(face);
    Title = LessonTitle();
    NRange = NRangeText();
    Slider = Fill(Tr("ｎ をスライダーで変える（{1} から {2}）"), {std::to_string(SmallestLiveN), std::to_string(LargestLiveN)});
    NumberBoxHint = Fill(Tr("{1} から {2} までの整数"), {std::to_string(SmallestLiveN), std::to_string(LargestLiveN)});

    // The strings first, all of them: the views below point into them.
    for (int i = 0; i < CommandCount; ++i)
        KeyTexts.push_back(firstKeyText(TCommand(i), face));
    for (int pixels : LabelSizes)
        SizeLabels.push_back(LabelSizeText(pixels));
    for (int i = 0; i < CommandCount; ++i) {
        Labels.push_back(Tr(CommandInfo(TCommand(i)).Label));
        Labels.push_back(Tr(CommandInfo(TCommand(i)).Tooltip));
    }
    for (const std::vector<TMenuEntry> &entries : Layout)
        for (const TMenuEntry &entry : entries)
            MenuLabels.push_back(entry.Label.empty() ? std::string() : Tr(entry.Label));
    // The captions, names and texts as written, each looked up.
    const TKeyListTexts keyList;
    const TPartNames names;
    const TEffectTexts effectTexts;
    const TStaticTexts statics;
    std::vector<std::string_view *> shown;
    auto text = [&](std::string_view &field, std::string_view written) {
        Texts.push_back(Tr(written));
        shown.push_back(&field);
    };
    text(KeyList.Title, keyList.Title);
    text(KeyList.AccessibleName, keyList.AccessibleName);
    text(KeyList.KeysHeader, keyList.KeysHeader);
    text(KeyList.WhatHeader, keyList.WhatHeader);
    text(KeyList.Close, keyList.Close);
    text(Names.Procedure, names.Procedure);
    text(Names.Drawing, names.Drawing);
    text(Names.SliderTooltip, names.SliderTooltip);
    text(Names.Why, names.Why);
    text(Names.Convergence, names.Convergence);
    text(Names.MenuButton, names.MenuButton);
    text(EffectTexts.Copied, effectTexts.Copied);
    text(EffectTexts.LinkCopied, effectTexts.LinkCopied);
    text(EffectTexts.FullScreenFailed, effectTexts.FullScreenFailed);
    text(Static.WindowTitle, statics.WindowTitle);
    text(Static.NCaption, statics.NCaption);
    text(Static.PanelCaption, statics.PanelCaption);
    text(Static.StartButton, statics.StartButton);
    text(Static.NextButton, statics.NextButton);
    text(Static.QuitButton, statics.QuitButton);
    text(Static.Menu, statics.Menu);
    text(Static.LinkBox, statics.LinkBox);
    text(Static.NoScript, statics.NoScript);
    // Texts holds them all now: it no longer moves.
    for (std::size_t i = 0; i < shown.size(); ++i)
        *shown[i] = Texts[i];
    Names.Slider = Slider;
    Names.NumberBoxHint = NumberBoxHint;

    for (int i = 0; i < CommandCount; ++i) {
        TCommandView &view = Commands.emplace_back();
        view.Command = TCommand(i);
        view.Label = Labels[2 * std::size_t(i)];
        view.KeyText = KeyTexts[std::size_t(i)];
        view.Tooltip = Labels[2 * std::size_t(i) + 1];
        view.AccessibleName = view.Label;
    }
    auto item = [this](TCommand command, std::string_view label, bool showsKey) {
        TMenuItemView entry;
        entry.Command = command;
        entry.Label = label.empty() ? std::string_view(Labels[2 * std::size_t(command)]) : label;
        entry.KeyText = showsKey ? std::string_view(KeyTexts[std::size_t(command)]) : std::string_view();
        return entry;
    };
    std::size_t menuLabel = 0;
    for (const std::vector<TMenuEntry> &entries : Layout) {
        std::vector<TMenuItemView> &group = Menu.emplace_back();
        for (const TMenuEntry &entry : entries) {
            TMenuItemView &shown = group.emplace_back(item(entry.Command, MenuLabels[menuLabel++], entry.ShowsKey));
            shown.Format = entry.Format;
            if (entry.Command == TCommand::Language) {
                // 言語 / Language's submenu: every language named in itself;
                // then ふりがな, which only Japanese has.
                shown.Submenu.resize(2);
                for (int l = 0; l < LanguageCount; ++l) {
                    TMenuItemView choice;
                    choice.Command = TCommand::Language;
                    choice.Pixels = l;
                    choice.Label = LanguageName(TLanguage(l));
                    shown.Submenu[0].push_back(choice);
                }
                shown.Submenu[1].push_back(item(TCommand::Furigana, {}, true));
                continue;
            }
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

const TFixedPart &fixedPart(TFace face, TLanguage language)
{
    // One for each of FaceDesktop, FaceBrowser and FaceBoth.
    static std::array<std::array<std::unique_ptr<const TFixedPart>, LanguageCount>, 4> parts;
    std::unique_ptr<const TFixedPart> &part = parts[std::size_t(face) & 3][std::size_t(language)];
    if (!part)
        part = std::make_unique<const TFixedPart>(face, language);
    return *part;
}

// The key list's rows, with the palette's line legend after them where it
// has one.
std::span<const TKeyRow> keyRows(const TFixedPart &fixed, const TPalette &palette)
{
    std::vector<TKeyRow> legend = LineLegendRows(palette);
    if (legend.empty())
        return fixed.KeyRows;
    std::vector<TKeyRow> rows = fixed.KeyRows;
    for (TKeyRow &row : legend)
        rows.push_back(std::move(row));
    for (const auto &known : fixed.WithLegend)
        if (*known == rows)
            return *known;
    fixed.WithLegend.push_back(std::make_unique<const std::vector<TKeyRow>>(std::move(rows)));
    return *fixed.WithLegend.back();
}

// The menu's enabled and checked as the lesson stands: each entry as its
// command; 文字の大きさ itself always there to open, each size always
// there to choose, the one in force checked.
void followState(std::vector<std::vector<TMenuItemView>> &groups, const TLessonState &state)
{
    for (std::vector<TMenuItemView> &group : groups)
        for (TMenuItemView &item : group) {
            if (item.Command == TCommand::LabelSize || item.Command == TCommand::Language) {
                item.Enabled = true;
                item.Checked = item.Submenu.empty() && Checked(state, item.Command, item.Pixels);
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
    // Every text of the view in the lesson's language.
    SetCurrentLanguage(lesson.Language());
    const TFixedPart &fixed = fixedPart(forFace, lesson.Language());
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
    view.KeyRows = keyRows(fixed, lesson.Palette());
    view.KeyList = fixed.KeyList;
    view.Names = fixed.Names;
    view.EffectTexts = fixed.EffectTexts;
    view.Static = fixed.Static;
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
        if (view.Practice.On) {
            view.PromptReadings = WithReadings(view.Practice.Prompt);
            view.JudgementReadings = WithReadings(view.Practice.Judgement);
            view.SummaryReadings = WithReadings(view.Practice.Summary);
        }
    }
    return view;
}
