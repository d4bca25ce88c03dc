#include "lesson/LessonLink.h"

#include "base/Language.h"
#include "base/ReportText.h"
#include "drawing/LabelThinning.h"

#include <algorithm>

namespace {

constexpr int LargestN = 50;

struct TItem {
    std::string Written; // as the user wrote it, for the note
    std::string Name;
    std::string Value;
    bool HasValue = false;
};

// A whole number written in ASCII digits alone, at most three of them; -1
// for anything else.
int smallNumber(std::string_view text)
{
    if (text.empty() || text.size() > 3)
        return -1;
    int value = 0;
    for (char c : text) {
        if (c < '0' || c > '9')
            return -1;
        value = value * 10 + (c - '0');
    }
    return value;
}

std::string leadWord(TLinkSource source)
{
    return Tr(source == TLinkSource::Options ? "オプション" : "リンク");
}

std::string notUnderstood(TLinkSource source, const std::string &written, const std::string &why)
{
    return Fill(Tr("{1}の「{2}」は{3}。最初から始めます"), {leadWord(source), QuotedText(written), why});
}

// The language the items name, when its item is good: the note's.
TLanguage namedLanguage(const std::vector<TItem> &items)
{
    TLanguage language = TLanguage::Japanese;
    for (const TItem &item : items)
        if (item.Name == "lang" && item.HasValue && LanguageOfCode(item.Value, language))
            break;
    return language;
}

std::string labelSizesText()
{
    std::string text;
    for (int size : LabelSizes)
        text += (text.empty() ? "" : Tr("，")) + std::to_string(size);
    return text;
}

TLinkParse parseItems(const std::vector<TItem> &items, TLinkSource source)
{
    TLinkParse result;
    TLessonLink link;
    constexpr int NameCount = 11;
    constexpr int LangItem = 10;
    bool seen[NameCount] = {};
    static const char *const Names[NameCount] = {"n",     "step", "cycloid", "labels",  "thin", "whole",
                                                 "why",   "plot", "present", "colours", "lang"};
    const TLanguage noteLanguage = namedLanguage(items);
    const TLanguage shown = CurrentLanguage();
    auto fail = [&](const TItem &item, const std::string &why) {
        result.Link = {};
        result.Link.Language = noteLanguage;
        SetCurrentLanguage(noteLanguage);
        result.Note = notUnderstood(source, item.Written, Tr(why));
        SetCurrentLanguage(shown);
        return result;
    };
    // The reasons, made in the note's language.
    auto within = [&](const char *pattern, const std::string &values) {
        SetCurrentLanguage(noteLanguage);
        std::string text = Fill(Tr(pattern), {values});
        SetCurrentLanguage(shown);
        return text;
    };
    const TItem *stepItem = nullptr;
    for (const TItem &item : items) {
        int which = -1;
        for (int i = 0; i < NameCount; ++i)
            if (item.Name == Names[i])
                which = i;
        if (which < 0)
            return fail(item, N_("わかりません"));
        if (seen[which])
            return fail(item, N_("二度目です"));
        seen[which] = true;
        if (which == LangItem) {
            if (!item.HasValue)
                return fail(item, N_("値がありません"));
            if (!LanguageOfCode(item.Value, link.Language))
                return fail(item, within("使えません（{1} のどれか）", "en，pt，zh"));
            continue;
        }
        const bool isSwitch = which == 2 || (which >= 4 && which <= 9);
        if (!item.HasValue && !(isSwitch && source == TLinkSource::Options))
            return fail(item, N_("値がありません"));
        const int value = item.HasValue ? smallNumber(item.Value) : 1;
        switch (which) {
        case 0:
            if (value < 1 || value > LargestN)
                return fail(item, within("使えません（n は 1 から {1} まで）", std::to_string(LargestN)));
            link.N = value;
            break;
        case 1:
            if (value < 1 || value > TLesson::LastStep)
                return fail(item, within("使えません（手順は 1 から {1} まで）", std::to_string(TLesson::LastStep)));
            link.Step = value;
            stepItem = &item;
            break;
        case 3:
            if (std::find(LabelSizes.begin(), LabelSizes.end(), value) == LabelSizes.end())
                return fail(item, within("使えません（文字の大きさは {1} のどれか）", labelSizesText()));
            link.LabelSize = value;
            break;
        default:
            if (value != 0 && value != 1)
                return fail(item, N_("使えません（1 か 0）"));
            (which == 2   ? link.TrueCycloid
             : which == 4 ? link.LabelsThinned
             : which == 5 ? link.WholeView
             : which == 6 ? link.WhyShown
             : which == 7 ? link.ConvergenceShown
             : which == 8 ? link.Presenting
                          : link.ColourSafe) = value == 1;
            break;
        }
    }
    if (stepItem && link.N == 0)
        return fail(*stepItem, N_(" n がないと使えません"));
    if (link.N != 0 && link.Step == 0)
        link.Step = 1;
    result.Link = link;
    return result;
}

TItem splitItem(std::string_view text, std::string written)
{
    TItem item;
    item.Written = std::move(written);
    const auto equals = text.find('=');
    item.Name = std::string(text.substr(0, equals));
    if (equals != std::string_view::npos) {
        item.HasValue = true;
        item.Value = std::string(text.substr(equals + 1));
    }
    return item;
}

} // namespace

TLinkParse ParseLessonLink(std::string_view fragment)
{
    if (!fragment.empty() && fragment.front() == '#')
        fragment.remove_prefix(1);
    std::vector<TItem> items;
    while (!fragment.empty()) {
        const auto amp = fragment.find('&');
        const std::string_view text = fragment.substr(0, amp);
        if (!text.empty())
            items.push_back(splitItem(text, std::string(text)));
        if (amp == std::string_view::npos)
            break;
        fragment.remove_prefix(amp + 1);
    }
    return parseItems(items, TLinkSource::Fragment);
}

TLinkParse ParseLessonOptions(const std::vector<std::string> &options)
{
    std::vector<TItem> items;
    for (const std::string &option : options) {
        if (option.size() < 3 || option.compare(0, 2, "--") != 0) {
            TItem bad;
            bad.Written = option;
            bad.Name = "\x01"; // no name of ours
            items.push_back(bad);
            continue;
        }
        items.push_back(splitItem(std::string_view(option).substr(2), option));
    }
    return parseItems(items, TLinkSource::Options);
}

TLessonLink LinkOf(const TLesson &lesson)
{
    TLessonLink link;
    if (lesson.Started()) {
        link.N = lesson.Construction().N;
        link.Step = lesson.Step();
    }
    link.TrueCycloid = lesson.TrueCycloidShown();
    // The size and thinning chosen: 発表用の表示 is a switch of its own.
    link.LabelSize = lesson.ChosenLabelSize();
    // Thinning is the link's only as the user's choice: a narrow drawing
    // thins its labels by itself, and the link opened on a wide one must not.
    link.LabelsThinned = lesson.ChosenThinning() && lesson.ThinningChosen();
    link.WholeView = lesson.WholeView();
    link.WhyShown = lesson.WhyShown();
    link.ConvergenceShown = lesson.ConvergenceShown();
    link.Presenting = lesson.Presenting();
    link.ColourSafe = lesson.ColourSafe();
    link.Language = lesson.Language();
    return link;
}

std::string FormatLessonLink(const TLessonLink &link)
{
    std::string text;
    auto add = [&](const char *name, int value) {
        if (!text.empty())
            text += '&';
        text += name;
        text += '=';
        text += std::to_string(value);
    };
    if (link.N != 0) {
        add("n", link.N);
        add("step", link.Step);
    }
    if (link.TrueCycloid)
        add("cycloid", 1);
    if (link.LabelSize != WrittenLabelSize)
        add("labels", link.LabelSize);
    if (link.LabelsThinned)
        add("thin", 1);
    if (link.WholeView)
        add("whole", 1);
    if (link.WhyShown)
        add("why", 1);
    if (link.ConvergenceShown)
        add("plot", 1);
    if (link.Presenting)
        add("present", 1);
    if (link.ColourSafe)
        add("colours", 1);
    if (link.Language != TLanguage::Japanese) {
        if (!text.empty())
            text += '&';
        text += "lang=";
        text += LanguageCode(link.Language);
    }
    return text;
}

std::string FormatLessonLink(const TLesson &lesson)
{
    return FormatLessonLink(LinkOf(lesson));
}

std::vector<TLinkCommand> LinkCommands(const TLessonLink &link, const TLesson &lesson)
{
    std::vector<TLinkCommand> commands;
    if (link.Language != lesson.Language())
        commands.push_back({TCommand::Language, {}, int(link.Language)});
    if (link.WholeView != lesson.WholeView())
        commands.push_back({TCommand::WholeView, {}, 0});
    if (link.TrueCycloid != lesson.TrueCycloidShown())
        commands.push_back({TCommand::TrueCycloid, {}, 0});
    // Labels the drawing's size thinned stay so unless the link asks for
    // them thinned (then it is the user's choice); a choice the user made
    // follows the link.
    if (link.LabelsThinned != lesson.ChosenThinning() && (link.LabelsThinned || lesson.ThinningChosen()))
        commands.push_back({TCommand::ThinLabels, {}, 0});
    if (link.LabelSize != lesson.ChosenLabelSize())
        commands.push_back({TCommand::LabelSize, {}, link.LabelSize});
    // After the size and thinning: while presenting they cannot be chosen.
    if (link.Presenting != lesson.Presenting())
        commands.push_back({TCommand::Presentation, {}, 0});
    if (link.ColourSafe != lesson.ColourSafe())
        commands.push_back({TCommand::ColourSafe, {}, 0});
    if (link.WhyShown != lesson.WhyShown())
        commands.push_back({TCommand::Why, {}, 0});
    if (link.ConvergenceShown != lesson.ConvergenceShown())
        commands.push_back({TCommand::Convergence, {}, 0});
    if (link.N != 0) {
        commands.push_back({TCommand::Start, std::to_string(link.N), 0});
        for (int step = 1; step < link.Step; ++step)
            commands.push_back({TCommand::Next, {}, 0});
    }
    return commands;
}

unsigned ApplyLessonLink(TLesson &lesson, const TLessonLink &link, const TFaceState &face)
{
    unsigned flags = ChangeNone;
    for (const TLinkCommand &command : LinkCommands(link, lesson))
        flags |= DoCommand(lesson, command.Command, face, command.Text, command.Pixels).Flags;
    if (link.LabelsThinned)
        lesson.SetLabelsThinned(true); // already so by the drawing's size: now chosen
    return flags;
}
