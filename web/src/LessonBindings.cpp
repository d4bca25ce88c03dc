// The lesson for the page: the core's lesson, its drawings recorded as pixel
// operations for the page's canvas or written as SVG, and its errors as the
// report's text.
// The page keeps no state of the lesson; it asks this module. It acts
// only through the core's command table: doCommand takes a command's id and
// answers with what changed (the TChange flags, the page's effects among
// them), mapKey turns a key into a command, state gives the snapshot the
// page renders.

#include "base/Errors.h"
#include "lesson/Lesson.h"
#include "PageTextMetrics.h"
#include "lesson/Procedure.h"
#include "CanvasRecorder.h"
#include "lesson/Commands.h"
#include "lesson/Explanation.h"
#include "lesson/LessonLink.h"
#include "lesson/LessonTexts.h"
#include "lesson/Sheet.h"
#include "lesson/LessonView.h"
#include "lesson/LineLegend.h"
#include "lesson/PageFailureTexts.h"
#include "base/ReportText.h"
#include "base/Language.h"

#include <emscripten/bind.h>
#include <emscripten/val.h>

#include <cmath>
#include <exception>
#include <functional>
#include <map>
#include <string>
#include <string_view>
#include <vector>

using emscripten::val;

namespace {

// Runs a command; "" when it went through, else the text the report shows.
std::string guarded(const std::function<void()> &command)
{
    try {
        command();
        return {};
    } catch (const ERtlError &error) {
        return ReportText(error.Message());
    } catch (const std::exception &error) {
        return ReportText(error.what());
    }
}

// A JSON object written field by field into a text of the caller's, which
// keeps its room from one object to the next (keys are plain identifiers).
class TJsonWriter {
public:
    explicit TJsonWriter(std::string &text) : m_text(text) { m_text.assign(1, '{'); }
    TJsonWriter &Add(const char *key, bool value)
    {
        name(key);
        m_text += value ? "true" : "false";
        return *this;
    }
    TJsonWriter &Add(const char *key, int value)
    {
        name(key);
        m_text += std::to_string(value);
        return *this;
    }
    TJsonWriter &Add(const char *key, unsigned value)
    {
        name(key);
        m_text += std::to_string(value);
        return *this;
    }
    // A number to a thousandth (the sheet's boxes), written without the C
    // library's formatting, which would add to the module; finite only.
    TJsonWriter &Add(const char *key, double value)
    {
        name(key);
        long long thousandths = std::llround(value * 1000);
        if (thousandths < 0) {
            m_text += '-';
            thousandths = -thousandths;
        }
        m_text += std::to_string(thousandths / 1000);
        const int fraction = int(thousandths % 1000);
        m_text += '.';
        m_text += char('0' + fraction / 100);
        m_text += char('0' + fraction / 10 % 10);
        m_text += char('0' + fraction % 10);
        return *this;
    }
    TJsonWriter &Add(const char *key, std::string_view value)
    {
        name(key);
        string(value);
        return *this;
    }
    // An object as the value of key: its fields follow, up to Close().
    TJsonWriter &Open(const char *key)
    {
        name(key);
        return begin('{');
    }
    // Closes the innermost object open (the whole one last).
    TJsonWriter &Close() { return end('}'); }
    // A list as the value of key: its items follow, up to CloseList().
    TJsonWriter &OpenList(const char *key)
    {
        name(key);
        return begin('[');
    }
    // An object as the list's next item: its fields follow, up to Close().
    TJsonWriter &OpenItem()
    {
        comma();
        return begin('{');
    }
    // A list as the list's next item: its items follow, up to CloseList().
    TJsonWriter &OpenListItem()
    {
        comma();
        return begin('[');
    }
    // A text as the list's next item.
    TJsonWriter &Item(std::string_view value)
    {
        comma();
        string(value);
        return *this;
    }
    TJsonWriter &CloseList() { return end(']'); }

private:
    TJsonWriter &begin(char bracket)
    {
        m_text += bracket;
        m_first = true;
        return *this;
    }
    TJsonWriter &end(char bracket)
    {
        m_text += bracket;
        m_first = false;
        return *this;
    }
    void comma()
    {
        if (!m_first)
            m_text += ',';
        m_first = false;
    }
    void name(const char *key)
    {
        comma();
        m_text += '"';
        m_text += key;
        m_text += "\":";
    }
    void string(std::string_view value)
    {
        m_text += '"';
        // UTF-8 as it is, in runs between the characters escaped.
        std::size_t run = 0;
        for (std::size_t i = 0; i < value.size(); ++i) {
            const char c = value[i];
            if (c != '"' && c != '\\' && static_cast<unsigned char>(c) >= 0x20)
                continue;
            m_text.append(value, run, i - run);
            run = i + 1;
            if (c == '"' || c == '\\') {
                m_text += '\\';
                m_text += c;
            } else {
                static const char Hex[] = "0123456789abcdef";
                m_text += "\\u00";
                m_text += Hex[c >> 4];
                m_text += Hex[c & 15];
            }
        }
        m_text.append(value, run);
        m_text += '"';
    }
    std::string &m_text;
    bool m_first = true;
};

// JSON text as bytes in the module's memory, valid until the text changes:
// the page decodes them at once.
val jsonBytes(const std::string &text)
{
    return val(emscripten::typed_memory_view(text.size(), reinterpret_cast<const unsigned char *>(text.data())));
}

std::string joined(const std::vector<std::string> &texts)
{
    std::string all;
    for (std::size_t i = 0; i < texts.size(); ++i) {
        if (i)
            all += '\n';
        all += texts[i];
    }
    return all;
}

// The lesson with the page's drawing surface.
class TWebLesson {
public:
    TWebLesson()
        : m_recorder(TWorldMapping{}, m_metrics), m_frameRecorder(TWorldMapping{}, m_metrics),
          m_plotRecorder(TWorldMapping{}, m_metrics), m_stepRecorder(TWorldMapping{}, m_metrics),
          m_artRecorder(TWorldMapping{}, m_metrics)
    {
    }

    // Crowded rows of labels thinned out (KeptLabels) on a small drawing,
    // until the user says otherwise (L, the menu, a link); the mapping stays
    // the one worked out with every label.
    void FitLabelsToDrawing(int width, int height) { m_lesson.FitLabelsToDrawing({width, height}); }
    // The height the drawing takes at this width where the page lays it
    // out by its width (ConstructionHeight: the construction as large as
    // the width allows), labels at the size in force; kept until the width,
    // n, Start, whole view or the label size changes.
    int ConstructionHeightAt(int width)
    {
        measureAtLabelSize();
        const std::string key = std::to_string(width) + ":" + std::to_string(m_lesson.Construction().N) + ":" +
                                std::to_string(m_lesson.Started()) + ":" + std::to_string(m_lesson.WholeView()) + ":" +
                                std::to_string(m_lesson.LabelSize());
        if (key != m_heightKey) {
            m_height = ConstructionHeight(m_lesson, width, m_metrics);
            m_heightKey = key;
        }
        return m_height;
    }
    // The system's colours under forced colours, as the page resolved
    // them: [canvas, canvasText, linkText, highlight, grayText], each
    // [r, g, b]; an empty array when colours are not forced. Then the
    // picture is to be drawn anew.
    void SetSystemColours(val colours)
    {
        const unsigned length = colours["length"].as<unsigned>();
        if (length < 5) {
            m_lesson.SetSystemColors(std::nullopt);
            return;
        }
        auto colour = [&](unsigned i) {
            const val c = colours[i];
            return TColor{std::uint8_t(c[0].as<int>()), std::uint8_t(c[1].as<int>()), std::uint8_t(c[2].as<int>())};
        };
        m_lesson.SetSystemColors(TSystemColors{colour(0), colour(1), colour(2), colour(3), colour(4)});
    }
    // The system asks for more contrast (prefers-contrast: more).
    void SetHighContrast(bool on) { m_lesson.SetHighContrast(on); }
    // What tells the lines apart in the palette in force, for the key
    // list: [{ keys, what }], none for the written colours.
    val LineLegend() const
    {
        val rows = val::array();
        for (const TKeyRow &row : LineLegendRows(m_lesson.Palette())) {
            val entry = val::object();
            entry.set("keys", row.Keys);
            entry.set("what", row.What);
            rows.call<void>("push", entry);
        }
        return rows;
    }
    int Step() const { return m_lesson.Step(); }

    // Auto-play's clock is the page's: it gives autoplaytick while the lesson plays.
    bool AutoPlaying() const { return m_lesson.AutoPlaying(); }

    // The rolling circle; times in seconds of the page's clock.
    bool StartRolling(double now)
    {
        if (!m_lesson.Started())
            return false;
        m_rolling.Start(now);
        return true;
    }
    void StopRolling() { m_rolling.Stop(); }
    void ToggleRollingPause(double now) { m_rolling.TogglePause(now); }
    bool Rolling() const { return m_rolling.Running(); }
    bool RollingPaused() const { return m_rolling.Paused(); }
    bool RollingFinished(double now) const { return m_rolling.Finished(now); }
    double RollingAngle(double now) const { return m_rolling.Angle(now); }

    // Records the picture for a drawing of this size (logical pixels): the
    // mapping as written (origin at the centre, a quarter of the height to
    // the unit) where the whole construction with its labels fits, the
    // whole view where it does not or when it is switched on. "" or the
    // report's text.
    std::string DrawPicture(int width, int height)
    {
        measureAtLabelSize();
        m_recorder.Reset();
        return guarded([&] {
            m_recorder.SetMapping(mapping({width, height}));
            m_lesson.DrawThinned(m_recorder, m_recorder.Mapping(), m_metrics,
                                 [this](TPlotTarget &target) { m_lesson.DrawPicture(target); });
        });
    }
    // Records only what the step shown draws over the picture of the step
    // before (StepOps, StepTexts), with the mapping and labels the picture
    // is drawn with at this size: the page draws it over the canvas when
    // the lesson has advanced by one step and nothing else changed. The
    // whole picture is not recorded again. "" or the report's text.
    std::string DrawLatestStep(int width, int height)
    {
        measureAtLabelSize();
        m_stepRecorder.Reset();
        return guarded([&] {
            m_stepRecorder.SetMapping(mapping({width, height}));
            m_lesson.DrawThinned(m_stepRecorder, m_stepRecorder.Mapping(), m_metrics,
                                 [this](TPlotTarget &target) { m_lesson.DrawLatestStep(target); });
        });
    }
    // Writes the picture for a drawing of this size (logical pixels, the
    // mapping as DrawPicture works it out) as an SVG document, its labels
    // in the page's font at its size and ascent (pixels): "" or the
    // report's text. The document is then SvgDocument(). What was recorded
    // for the canvas stays as it was.
    std::string DrawSvg(int width, int height, int fontSize, int fontAscent, const std::string &fontFamily)
    {
        m_svg.clear();
        measureAtLabelSize();
        const bool fitted = m_fitted;
        const std::string error = guarded([&] {
            const TPixelSize size{width, height};
            m_svg = PictureSvg(ShownPicture(m_lesson, mapping(size), size), {fontFamily, fontSize, fontAscent}, m_metrics);
        });
        m_fitted = fitted;
        return error;
    }
    std::string SvgDocument() const { return m_svg; }

    // A printed sheet ("picture" for 印刷…, "handout", "plot") as the core
    // lays it out for the desktop too (LayOutPrint, LayOutHandout,
    // LayOutPlot), on a page's printable area of this size in CSS pixels
    // (1/96 inch, the sheet's units) with the page's fonts' heights:
    // { items: [{ kind, left, top, width, height, text, svg, zoom }] } in
    // the order they are painted (lengths and the zoom in thousandths,
    // whole numbers: the module writes no fractions), a picture's or the plot's SVG document
    // drawn at its own size (its box times its zoom), its labels in the
    // family given at their size, each size's ascent from `ascents` (the
    // page's measure, by pixels). JSON text, or { error } with the
    // report's text.
    val LaidOutSheet(const std::string &kind, double width, double height, double titleHeight, double lineHeight,
                     const std::string &fontFamily, val ascents)
    {
        TSheet sheet;
        std::vector<std::string> documents;
        auto font = [&](int pixels) { return TSvgFont{fontFamily, pixels, ascents[pixels].as<int>()}; };
        const std::string error = guarded([&] {
            const TSheetRect page{0, 0, width, height};
            const TSheetFonts fonts{titleHeight, lineHeight};
            if (kind == "plot") {
                sheet = LayOutPlot(ShownConvergence(m_lesson), page, fonts, [this](const std::string &text, int pixels) {
                    TPageTextMetrics &at = m_metricsAt[pixels];
                    at.SetPixels(pixels);
                    return at.TextExtent(text);
                });
            } else {
                const TLessonPicture shown =
                    ShownPicture(m_lesson, TWorldMapping{}, {std::max(1, int(width)), std::max(1, int(height))});
                const TSheetOutline outline = kind == "handout" ? HandoutOutline(shown) : PrintOutline(shown);
                m_metrics.SetPixels(outline.Panels.empty() ? WrittenLabelSize : outline.Panels.front().Picture.LabelSize);
                sheet = kind == "handout" ? LayOutHandout(outline, page, fonts, m_metrics)
                                          : LayOutPrint(outline, page, fonts, m_metrics);
            }
            for (const TSheetItem &item : sheet) {
                if (item.Kind == TSheetItem::Picture) {
                    m_metrics.SetPixels(item.Art.LabelSize);
                    documents.push_back(PictureSvg(item.Art, font(item.Art.LabelSize), m_metrics));
                } else if (item.Kind == TSheetItem::Plot) {
                    m_metrics.SetPixels(item.PlotLabelSize);
                    documents.push_back(ConvergenceSvg(item.PlotN, item.PlotSize, font(item.PlotLabelSize), m_metrics));
                } else {
                    documents.emplace_back();
                }
            }
        });
        measureAtLabelSize();
        TJsonWriter json(m_json);
        if (!error.empty()) {
            json.Add("error", error).Close();
            return jsonBytes(m_json);
        }
        static const char *const Kinds[] = {"title", "line", "picture", "frame", "plot"};
        json.OpenList("items");
        for (std::size_t i = 0; i < sheet.size(); ++i) {
            const TSheetItem &item = sheet[i];
            auto thousandths = [](double value) { return int(value * 1000 + (value < 0 ? -0.5 : 0.5)); };
            json.OpenItem()
                .Add("kind", std::string(Kinds[int(item.Kind)]))
                .Add("left", thousandths(item.Box.Left))
                .Add("top", thousandths(item.Box.Top))
                .Add("width", thousandths(item.Box.Width))
                .Add("height", thousandths(item.Box.Height))
                .Add("text", item.Text)
                .Add("svg", documents[i])
                .Add("zoom", thousandths(item.Zoom))
                .Close();
        }
        json.CloseList().Close();
        return jsonBytes(m_json);
    }

    // Records one frame of the rolling circle at the angle it has rolled
    // through, with the mapping the picture was last drawn with.
    std::string DrawRollingFrame(double angle)
    {
        m_frameRecorder.Reset();
        m_frameRecorder.SetMapping(m_recorder.Mapping());
        return guarded([&] { m_lesson.DrawRollingFrame(m_frameRecorder, angle); });
    }

    // What the picture was last drawn with, and the last rolling frame
    // (FrameOps, FrameTexts): the operations as a view into the module's
    // memory, valid until the module next draws or grows its memory (ask
    // again rather than keep it), and the texts.
    val Ops() const
    {
        const auto &ops = m_recorder.Ops();
        return val(emscripten::typed_memory_view(ops.size(), ops.data()));
    }
    // The texts, one a line (no text holds a line break): one string to
    // hand over is much cheaper than an array of many.
    std::string Texts() const { return joined(m_recorder.Texts()); }
    val FrameOps() const
    {
        const auto &ops = m_frameRecorder.Ops();
        return val(emscripten::typed_memory_view(ops.size(), ops.data()));
    }
    std::string FrameTexts() const { return joined(m_frameRecorder.Texts()); }

    // 収束の様子: the error against n recorded for a drawing of this size
    // (logical pixels), the lesson's n marked (none before any Start), its
    // texts at the size ConvergenceLabelSize(width, height) gives (the page
    // draws them at that size too). "" or the report's text; then PlotOps,
    // PlotTexts as Ops, Texts.
    std::string DrawConvergence(int width, int height)
    {
        const TLessonPlot plot = ShownConvergence(m_lesson);
        m_plotRecorder.Reset();
        return guarded([&] {
            m_metrics.SetPixels(plotLabelSize(plot, {width, height}));
            m_plotRecorder.SetMapping(ConvergenceMapping({width, height}, m_metrics));
            DrawConvergencePlot(m_plotRecorder, plot.N);
        });
    }
    // The size in pixels the plot's texts take on a drawing of this size:
    // the lesson's label size as far as the plot keeps its shape there.
    int ConvergenceLabelSize(int width, int height)
    {
        return plotLabelSize(ShownConvergence(m_lesson), {width, height});
    }
    // The plot as DrawConvergence draws it, written as an SVG document of
    // this size (the document is then SvgDocument()), its font given at the
    // size ConvergenceLabelSize gives there: "" or the report's text.
    std::string DrawConvergenceSvg(int width, int height, int fontSize, int fontAscent, const std::string &fontFamily)
    {
        m_svg.clear();
        const TLessonPlot plot = ShownConvergence(m_lesson);
        return guarded([&] {
            m_metrics.SetPixels(plotLabelSize(plot, {width, height}));
            m_svg = ConvergenceSvg(plot.N, {width, height}, {fontFamily, fontSize, fontAscent}, m_metrics);
        });
    }
    val PlotOps() const
    {
        const auto &ops = m_plotRecorder.Ops();
        return val(emscripten::typed_memory_view(ops.size(), ops.data()));
    }
    std::string PlotTexts() const { return joined(m_plotRecorder.Texts()); }

    // なぜ？: the explanation of the step shown, lines separated by '\n';
    // "" before any Start.
    std::string Why() const
    {
        return m_lesson.Started() ? Explanation(m_lesson.Step(), m_lesson.Construction().N) : std::string();
    }

    // The lesson as a link's fragment (without '#'): "" for the lesson as it opens.
    std::string Link() const { return FormatLessonLink(m_lesson); }
    // Opens the lesson as the fragment says (with or without '#'), as if
    // the user had given its commands: { note } with the core's short
    // Japanese note when the fragment was not understood (the lesson then
    // as it opens).
    //
    // With `fresh`, the lesson first as the page opens (a fragment typed
    // into the address bar opens the lesson afresh, as a reload would).
    val OpenLink(const std::string &fragment, val face, bool fresh)
    {
        if (fresh) {
            m_lesson = TLesson();
            m_rolling = TRolling();
        }
        const TLinkParse parse = ParseLessonLink(fragment);
        ApplyLessonLink(m_lesson, parse.Link, faceState(face));
        val answer = val::object();
        answer.set("note", parse.Note);
        return answer;
    }

    val StepOps() const
    {
        const auto &ops = m_stepRecorder.Ops();
        return val(emscripten::typed_memory_view(ops.size(), ops.data()));
    }
    std::string StepTexts() const { return joined(m_stepRecorder.Texts()); }
    // The command table's side: the state snapshot, what can act and is
    // checked, the one entry point of every command, and the key rules.
    // `face` is the page's own state: { fullScreen }; the rolling circle's
    // clock is kept here.
    // The snapshot as JSON text, which the page parses in one go: that
    // costs a fraction of setting each field across the boundary, and
    // gives the page plain objects, quick to read. `enabled` names every
    // command, `checked` the checkable ones. The text is UTF-8 in the
    // module's memory, valid until the next call into the module: the page
    // decodes it at once.
    val State(val face) const
    {
        TJsonWriter json(m_json);
        writeState(json, LessonView(m_lesson, FaceBrowser, faceState(face)));
        json.Close();
        return jsonBytes(m_json);
    }
    bool CanActNow(const std::string &id, val face) const
    {
        return CanAct(StateOf(m_lesson, faceState(face)), CommandById(id));
    }
    bool CheckedNow(const std::string &id, int pixels, val face) const
    {
        return Checked(StateOf(m_lesson, faceState(face)), CommandById(id), pixels);
    }
    // { flags, error, announcement, numberBox, state }: the TChange flags,
    // the report's text of a refused Start ("" else), what a screen reader
    // is told, the n the box is to show (with ChangeN), and the snapshot
    // after the command; JSON text, as State gives it.
    val Command(const std::string &id, const std::string &text, int pixels, val face)
    {
        const TCommand command = CommandById(id);
        const TChanges changes = DoCommand(m_lesson, command, faceState(face), text, pixels);
        return answer(changes, face);
    }

    // { command, toWidget, value }: the command's id ("" for none), whether
    // the element with the focus gets the key as well, and the value to
    // give with the command (the cross-hair's steps).
    val Key(int code, unsigned modifiers, int focus, val face) const
    {
        const TKeyOutcome outcome =
            MapKey(FaceBrowser, {code, modifiers}, TKeyFocus(focus), StateOf(m_lesson, faceState(face)));
        val answer = val::object();
        answer.set("command", std::string(CommandInfo(outcome.Command).Id));
        answer.set("toWidget", outcome.ToWidget);
        answer.set("value", outcome.Value);
        return answer;
    }

    // 練習's placements, answered as Command answers. At a place on the
    // drawing: (x, y) in CSS pixels from its top left (fractions kept) on a
    // drawing of this size, mapped as the picture is drawn there.
    val CommandAt(const std::string &id, double x, double y, int width, int height, val face)
    {
        measureAtLabelSize();
        TCommandInput input;
        input.Mapping = mapping({width, height});
        input.PixelX = x;
        input.PixelY = y;
        return answerWith(CommandById(id), face, input);
    }
    // With the texts typed into the boxes x and y.
    val CommandTyped(const std::string &id, const std::string &x, const std::string &y, val face)
    {
        TCommandInput input;
        input.X = x;
        input.Y = y;
        return answerWith(CommandById(id), face, input);
    }

    // 練習's record (記録を保存, its print) laid out on its page with the
    // page's fonts (the title's height, the lines' spacing, in sheet units):
    // { width, height, items: [{ kind, left, top, width, height, text, zoom,
    // artWidth, artHeight }] } in painting order, kind one of "title",
    // "line", "picture", "frame". A picture item's drawing is then
    // DrawRecordArt(i) with RecordArtOps and RecordArtTexts, recorded at
    // its art's size for the page to scale into its box.
    val RecordSheet(double titleHeight, double lineHeight)
    {
        measureAtLabelSize();
        m_record.clear();
        m_json.clear();
        const std::string error = guarded([&] {
            const TSheetRect page{SheetGap, SheetGap, RecordPageWidth - 2 * SheetGap, RecordPageHeight - 2 * SheetGap};
            m_record = LayOutRecord(RecordOutline(ShownPicture(m_lesson, TWorldMapping{}, {})), page,
                                    {titleHeight, lineHeight}, m_metrics);
        });
        TJsonWriter json(m_json);
        json.Add("error", error).Add("width", int(RecordPageWidth)).Add("height", int(RecordPageHeight)).OpenList("items");
        static const char *const Kinds[] = {"title", "line", "picture", "frame", "plot"};
        for (const TSheetItem &item : m_record) {
            json.OpenItem()
                .Add("kind", std::string(Kinds[int(item.Kind)]))
                .Add("text", item.Text)
                .Add("artWidth", item.Art.Size.Width)
                .Add("artHeight", item.Art.Size.Height)
                .Add("left", item.Box.Left)
                .Add("top", item.Box.Top)
                .Add("width", item.Box.Width)
                .Add("height", item.Box.Height)
                .Add("zoom", item.Zoom)
                .Close();
        }
        json.CloseList().Close();
        return jsonBytes(m_json);
    }
    std::string DrawRecordArt(int index)
    {
        measureAtLabelSize();
        m_artRecorder.Reset();
        return guarded([&] {
            const TSheetItem &item = m_record.at(std::size_t(index));
            m_artRecorder.SetMapping(item.Art.Mapping);
            ::DrawPicture(m_artRecorder, item.Art, m_metrics);
        });
    }
    val RecordArtOps() const
    {
        const auto &ops = m_artRecorder.Ops();
        return val(emscripten::typed_memory_view(ops.size(), ops.data()));
    }
    std::string RecordArtTexts() const { return joined(m_artRecorder.Texts()); }

private:
    // A command's answer: { flags, error, announcement, numberBox, state }.
    val answerWith(TCommand command, val face, const TCommandInput &input)
    {
        return answer(DoCommand(m_lesson, command, faceState(face), input), face);
    }
    val answer(const TChanges &changes, val face)
    {
        const TLessonView view = LessonView(m_lesson, FaceBrowser, faceState(face), changes);
        TJsonWriter json(m_json);
        json.Add("flags", changes.Flags)
            .Add("error", view.Report)
            .Add("announcement", view.Announcement)
            .Add("numberBox", changes.NumberBox)
            .Open("state");
        writeState(json, view);
        json.Close().Close();
        return jsonBytes(m_json);
    }

    // The core's view as the snapshot's fields, into the object json has
    // open: the fields the page reads by their names, then what the view
    // holds beside them (what to draw anew, the effects, the texts, the
    // constants).
    void writeState(TJsonWriter &json, const TLessonView &view) const
    {
        const TLessonState &state = view.State;
        json.Add("step", state.Step)
            .Add("n", state.N)
            .Add("canAdvance", state.CanAdvance)
            .Add("autoPlaying", state.AutoPlaying)
            .Add("wholeView", state.WholeView)
            .Add("trueCycloid", state.TrueCycloid)
            .Add("labelSize", state.LabelSize)
            .Add("labelsThinned", state.LabelsThinned)
            .Add("rolling", state.Rolling)
            .Add("rollingPaused", state.RollingPaused)
            .Add("fullScreen", state.FullScreen)
            .Add("description", view.Description)
            .Add("fittedView", m_fitted)
            .Add("baseName", view.BaseName)
            .Add("printTitle", view.PrintTitle)
            .Add("plotBaseName", view.PlotBaseName)
            .Add("plotPrintTitle", view.PlotPrintTitle)
            .Add("convergence", state.Convergence)
            .Add("why", state.Why)
            .Open("enabled");
        for (int i = 1; i < CommandCount; ++i)
            json.Add(CommandInfo(TCommand(i)).Id, view.Commands[i].Enabled);
        json.Close().Open("checked");
        for (int i = 1; i < CommandCount; ++i)
            if (CommandInfo(TCommand(i)).Checkable)
                json.Add(CommandInfo(TCommand(i)).Id, view.Commands[i].Checked);
        static const char *const Redraws[] = {"nothing", "latest", "whole"};
        json.Close()
            .Add("redraw", std::string(Redraws[int(view.Redraw)]))
            .Add("remap", view.Remap)
            .Add("stepChanged", view.StepChanged)
            .OpenList("effects");
        static const char *const Effects[] = {"stopRolling", "startRolling", "pauseRolling", "copy", "copyLink",
                                              "save", "print", "handout", "savePlot", "printPlot", "keyList",
                                              "fullScreen", "pictureMenu", "quit", "saveRecord"};
        for (TEffect effect : view.Effects)
            json.Item(Effects[int(effect)]);
        json.CloseList()
            .Add("announcement", view.Announcement)
            .Add("report", view.Report)
            .Add("title", view.Title)
            .Add("handoutBaseName", view.HandoutBaseName)
            .Add("numberBoxShown", view.NumberBox.has_value())
            .Add("numberBoxMaxLength", view.NumberBoxMaxLength)
            .Add("autoPlayIntervalMs", view.AutoPlayIntervalMs)
            .Add("enterCommand", std::string(CommandInfo(view.EnterCommand).Id))
            .OpenList("clickCommands");
        for (TCommand command : view.ClickCommands)
            json.Item(CommandInfo(command).Id);
        json.CloseList().OpenList("linkCommands");
        for (TCommand command : view.LinkCommands)
            json.Item(CommandInfo(command).Id);
        const TPartNames &names = view.Names;
        json.CloseList()
            .Open("names")
            .Add("procedure", names.Procedure)
            .Add("drawing", names.Drawing)
            .Add("slider", names.Slider)
            .Add("sliderTooltip", names.SliderTooltip)
            .Add("why", names.Why)
            .Add("convergence", names.Convergence)
            .Add("numberBoxHint", names.NumberBoxHint)
            .Add("menuButton", names.MenuButton)
            .Close()
            .Open("effectTexts")
            .Add("copied", view.EffectTexts.Copied)
            .Add("linkCopied", view.EffectTexts.LinkCopied)
            .Add("fullScreenFailed", view.EffectTexts.FullScreenFailed)
            .Close()
            .Open("keyList")
            .Add("title", view.KeyList.Title)
            .Add("keysHeader", view.KeyList.KeysHeader)
            .Add("whatHeader", view.KeyList.WhatHeader)
            .Add("close", view.KeyList.Close)
            .Close()
            .Add("presenting", state.Presenting)
            .Add("textPixels", view.Display.TextPixels)
            .Add("language", int(state.Language))
            .Add("languageTag", view.LanguageTag);
        writeReadings(json, view);
        writePractice(json, view.Practice);
    }

    // ふりがな: whether it is on, and the procedure's lines, なぜ？, the
    // report and 練習's prompt, judgement and summary as lists of their
    // pieces, each piece its text and its reading ("" for none) one after
    // the other.
    static void writeReadings(TJsonWriter &json, const TLessonView &view)
    {
        const auto pieces = [&json](const std::vector<TRubySegment> &segments) {
            for (const TRubySegment &segment : segments)
                json.Item(segment.Base).Item(segment.Reading);
        };
        json.Add("furigana", view.Furigana).Open("readings").OpenList("procedure");
        for (const std::vector<TRubySegment> &line : view.ProcedureReadings) {
            json.OpenListItem();
            pieces(line);
            json.CloseList();
        }
        json.CloseList().OpenList("why");
        pieces(view.WhyReadings);
        json.CloseList().OpenList("report");
        pieces(view.ReportReadings);
        json.CloseList().OpenList("prompt");
        pieces(view.PromptReadings);
        json.CloseList().OpenList("judgement");
        pieces(view.JudgementReadings);
        json.CloseList().OpenList("summary");
        pieces(view.SummaryReadings);
        json.CloseList().Close();
    }

    // 練習 as the view gives it: { on, running, finished, prompt, judgement,
    // verdict, summary, recordBaseName, name, formEnabled, score, passed,
    // lessonStatus, sessionTime, names: { prompt, judgement, x, y, place,
    // name, summary, form } }.
    static void writePractice(TJsonWriter &json, const TPracticeView &practice)
    {
        static const char *const Verdicts[] = {"", "right", "near", "rulebroken", "wrong", "shown", "badinput"};
        const TPracticeNames &names = practice.Names;
        json.Open("practice")
            .Add("on", practice.On)
            .Add("running", practice.Running)
            .Add("finished", practice.Finished)
            .Add("prompt", practice.Prompt)
            .Add("judgement", practice.Judgement)
            .Add("verdict", std::string(Verdicts[int(practice.Verdict)]))
            .Add("summary", practice.Summary)
            .Add("recordBaseName", practice.RecordBaseName)
            .Add("name", practice.Name)
            .Add("formEnabled", practice.FormEnabled)
            .Add("score", practice.Score)
            .Add("passed", practice.Passed)
            .Add("lessonStatus", practice.LessonStatus)
            .Add("sessionTime", practice.SessionTime)
            .Open("names")
            .Add("prompt", names.Prompt)
            .Add("judgement", names.Judgement)
            .Add("x", names.X)
            .Add("y", names.Y)
            .Add("place", names.Place)
            .Add("name", names.Name)
            .Add("summary", names.Summary)
            .Add("form", names.Form)
            .Close()
            .Close();
    }

    TFaceState faceState(val face) const
    {
        TFaceState state;
        state.Rolling = m_rolling.Running();
        state.RollingPaused = m_rolling.Paused();
        const bool given = !face.isUndefined() && !face.isNull();
        state.FullScreen = given ? face["fullScreen"].as<bool>() : false;
        // The page's clock, which times a practice (performance.now(), in seconds).
        state.Now = given && face["now"].isNumber() ? face["now"].as<double>() : 0;
        return state;
    }

    // The core's choice of the plot's text size, measured by the page at
    // each size it tries.
    int plotLabelSize(const TLessonPlot &plot, TPixelSize size)
    {
        return ::ConvergenceLabelSize(plot, size, [this](const std::string &text, int pixels) {
            TPageTextMetrics &at = m_metricsAt[pixels];
            at.SetPixels(pixels);
            return at.TextExtent(text);
        });
    }

    // Labels measured at the size in force (the lesson keeps its mapping
    // while the label size stays).
    void measureAtLabelSize()
    {
        m_metrics.SetPixels(m_lesson.LabelSize());
    }

    // The lesson's rule: as written (the origin at the centre, a quarter of
    // the height to the unit) where the whole construction with its labels
    // fits, else the whole view.
    TWorldMapping mapping(TPixelSize surface)
    {
        const TWorldMapping written{{surface.Width / 2, surface.Height / 2}, ScaleForHeight(surface.Height)};
        bool whole = false;
        const TWorldMapping mapping = m_lesson.Mapping(surface, written, m_metrics, whole);
        m_fitted = !m_lesson.Started() || whole;
        return mapping;
    }

    TLesson m_lesson;
    TRolling m_rolling;
    std::string m_heightKey;
    int m_height = 0;
    TPageTextMetrics m_metrics;
    // At each label size, for choosing the plot's.
    std::map<int, TPageTextMetrics> m_metricsAt;
    TCanvasRecorder m_recorder;
    TCanvasRecorder m_frameRecorder;
    TCanvasRecorder m_plotRecorder;
    TCanvasRecorder m_stepRecorder;
    TCanvasRecorder m_artRecorder; // a picture of 練習's record
    TSheet m_record;
    std::string m_svg;
    mutable std::string m_json; // the last snapshot's or answer's text
    bool m_fitted = false;
};

std::string stepText(int step)
{
    return StepText(step);
}

std::string reportText(const std::string &message)
{
    return ReportText(message);
}

// The command table, every command the browser offers: { commands: [{ id,
// label, checkable, stopsAutoPlay, readsNumberBox, tooltip, keys }] } with its keys as the
// menu and the key list name them, the one shown beside its entry first.
// JSON text (see jsonBytes): asked for as the page starts, where building
// the objects across the boundary took several milliseconds.
val commandTable()
{
    static std::string text;
    TJsonWriter json(text);
    json.OpenList("commands");
    for (int i = 1; i < CommandCount; ++i) {
        const TCommandInfo &info = CommandInfo(TCommand(i));
        if (!(info.Faces & FaceBrowser))
            continue;
        json.OpenItem()
            .Add("id", std::string(info.Id))
            .Add("label", Tr(info.Label))
            .Add("checkable", info.Checkable)
            .Add("stopsAutoPlay", info.StopsAutoPlay)
            .Add("readsNumberBox", ReadsNumberBox(info.Command))
            .Add("tooltip", Tr(info.Tooltip))
            .OpenList("keys");
        for (const TKey &key : CommandKeys(info.Command, FaceBrowser))
            json.Item(KeyText(key));
        json.CloseList().Close();
    }
    json.CloseList().Close();
    return jsonBytes(text);
}

// What the browser keeps the page from doing, in the user's words
// (PageFailureTexts): { name: text } with the blanks the page fills in.
val failureTexts()
{
    static std::string text;
    TJsonWriter json(text);
    for (const auto &[name, failure] : PageFailureTexts())
        json.Add(name.c_str(), failure);
    json.Close();
    return jsonBytes(text);
}

// The picture's menu: groups of [{ id, label, format, showsKey }], the label
// empty where it is the command's own.
val pictureMenuLayout()
{
    val groups = val::array();
    for (const std::vector<TMenuEntry> &group : PictureMenuLayout(FaceBrowser)) {
        val entries = val::array();
        for (const TMenuEntry &e : group) {
            val entry = val::object();
            entry.set("id", std::string(CommandInfo(e.Command).Id));
            entry.set("label", e.Label.empty() ? e.Label : Tr(e.Label));
            entry.set("format", e.Format);
            entry.set("showsKey", e.ShowsKey);
            entries.call<void>("push", entry);
        }
        groups.call<void>("push", entries);
    }
    return groups;
}

// The texts the page writes once, in the language shown, for the page to
// write anew when the language changes: the static texts, the procedure's
// lines, the range beside the box, the reports' title and the key list's
// captions. JSON text, as commandTable gives it.
val pageTexts()
{
    static std::string text;
    const TStaticTexts shown;
    const TKeyListTexts keyList;
    TJsonWriter json(text);
    // The captions as written, each in the language shown.
    json.Add("windowTitle", Tr(shown.WindowTitle))
        .Add("nCaption", Tr(shown.NCaption))
        .Add("start", Tr(shown.StartButton))
        .Add("next", Tr(shown.NextButton))
        .Add("menu", Tr(shown.Menu))
        .Add("linkBox", Tr(shown.LinkBox))
        .Add("noScript", Tr(shown.NoScript))
        .Add("lessonTitle", LessonTitle())
        .Add("nRange", NRangeText())
        .Open("keyList")
        .Add("title", Tr(keyList.Title))
        .Add("accessibleName", Tr(keyList.AccessibleName))
        .Add("keysHeader", Tr(keyList.KeysHeader))
        .Add("whatHeader", Tr(keyList.WhatHeader))
        .Add("close", Tr(keyList.Close))
        .Close()
        .OpenList("steps");
    for (int step = 1; step <= TLesson::LastStep; ++step)
        json.Item(StepText(step));
    json.CloseList().Close();
    return jsonBytes(text);
}

// The key list (F1, キー操作): [{ keys, what }].
val keyListRows()
{
    val rows = val::array();
    for (const TKeyRow &row : KeyListRows(FaceBrowser)) {
        val entry = val::object();
        entry.set("keys", row.Keys);
        entry.set("what", row.What);
        rows.call<void>("push", entry);
    }
    return rows;
}

// The label sizes offered: [{ pixels, text }].
val labelSizes()
{
    val sizes = val::array();
    for (const int pixels : LabelSizes) {
        val entry = val::object();
        entry.set("pixels", pixels);
        entry.set("text", LabelSizeText(pixels));
        sizes.call<void>("push", entry);
    }
    return sizes;
}

// The numbers the page hands over and reads back: the TChange flags, the
// keys and modifiers of TKey, the focus of MapKey, the recorder's drawing
// operations. JSON text, as commandTable gives it.
val constants()
{
    static std::string text;
    TJsonWriter json(text);
    json.Open("changes");
    const std::pair<const char *, unsigned> changeFlags[] = {
        {"Started", ChangeStarted}, {"Advanced", ChangeAdvanced}, {"Step", ChangeStep},
        {"Picture", ChangePicture}, {"Mapping", ChangeMapping}, {"Overlay", ChangeOverlay},
        {"Labels", ChangeLabels}, {"AutoPlay", ChangeAutoPlay}, {"DoStartRolling", DoStartRolling},
        {"DoPauseRolling", DoPauseRolling}, {"DoStopRolling", DoStopRolling}, {"DoCopy", DoCopy},
        {"DoSave", DoSave}, {"DoPrint", DoPrint}, {"DoHandout", DoHandout}, {"DoKeyList", DoKeyList},
        {"DoFullScreen", DoFullScreen}, {"DoQuit", DoQuit}, {"DoPictureMenu", DoPictureMenu},
        {"Language", ChangeLanguage},
        {"N", ChangeN}, {"Convergence", ChangeConvergence}, {"Why", ChangeWhy}, {"DoCopyLink", DoCopyLink},
        {"DoSavePlot", DoSavePlot}, {"DoPrintPlot", DoPrintPlot}, {"Practice", ChangePractice},
        {"DoSaveRecord", DoSaveRecord},
    };
    for (const auto &[name, flag] : changeFlags)
        json.Add(name, flag);
    json.Close().Open("keys");
    const std::pair<const char *, int> keyCodes[] = {
        {"Other", KeyOther}, {"PageDown", KeyPageDown}, {"PageUp", KeyPageUp}, {"ArrowLeft", KeyLeft},
        {"ArrowRight", KeyRight}, {"ArrowUp", KeyUp}, {"ArrowDown", KeyDown}, {"Home", KeyHome},
        {"End", KeyEnd}, {" ", KeySpace}, {"Escape", KeyEscape}, {"Tab", KeyTab}, {"F1", KeyF1},
        {"F10", KeyF10}, {"F11", KeyF11}, {"ContextMenu", KeyMenu}, {"Enter", KeyEnter},
    };
    for (const auto &[name, code] : keyCodes)
        json.Add(name, code);
    json.Close()
        .Open("modifiers")
        .Add("Ctrl", unsigned(ModCtrl))
        .Add("Shift", unsigned(ModShift))
        .Add("Alt", unsigned(ModAlt))
        .Add("Meta", unsigned(ModMeta))
        .Close()
        .Open("focus")
        .Add("NumberBox", int(TKeyFocus::NumberBox))
        .Add("Procedure", int(TKeyFocus::Procedure))
        .Add("Drawing", int(TKeyFocus::Drawing))
        .Add("Elsewhere", int(TKeyFocus::Elsewhere))
        .Add("ScrollingText", int(TKeyFocus::ScrollingText))
        .Close()
        .Open("ops")
        .Add("Clear", int(TCanvasRecorder::OpClear))
        .Add("PenColor", int(TCanvasRecorder::OpPenColor))
        .Add("PenWidth", int(TCanvasRecorder::OpPenWidth))
        .Add("Dot", int(TCanvasRecorder::OpDot))
        .Add("Polyline", int(TCanvasRecorder::OpPolyline))
        .Add("Text", int(TCanvasRecorder::OpText))
        .Add("Paper", int(TCanvasRecorder::OpPaper))
        .Close()
        .Add("smallestN", SmallestLiveN)
        .Add("largestN", LargestLiveN)
        .OpenList("languages");
    // Each language: its number (the command language's value), its
    // link's value, its <html lang> and its name in itself.
    for (int i = 0; i < LanguageCount; ++i)
        json.OpenItem()
            .Add("number", i)
            .Add("code", std::string(LanguageCode(TLanguage(i))))
            .Add("tag", std::string(LanguageTag(TLanguage(i))))
            .Add("name", std::string(LanguageName(TLanguage(i))))
            .Close();
    json.CloseList().Close();
    return jsonBytes(text);
}

std::string lessonTitle()
{
    return LessonTitle();
}

std::string nRangeText()
{
    return NRangeText();
}

// A picture or plot not saved: the core's sentence (SaveFailedText).
std::string saveFailedText(const std::string &name, const std::string &reason)
{
    return SaveFailedText(name, reason);
}

// The n the box's text names as the slider follows it (LiveNOfText); 0 for none.
int liveNOfText(const std::string &text)
{
    return LiveNOfText(text).value_or(0);
}

// Where 収束の様子 lies over a drawing of this size: { left, top, width, height }.
val convergencePlace(int width, int height)
{
    const TPixelRect place = ConvergencePlace({width, height});
    val rect = val::object();
    rect.set("left", place.Left);
    rect.set("top", place.Top);
    rect.set("width", place.Width);
    rect.set("height", place.Height);
    return rect;
}

std::string pictureBaseName(int n, int step)
{
    return PictureBaseName(n, step);
}

std::string handoutBaseName(int n)
{
    return HandoutBaseName(n);
}

} // namespace

EMSCRIPTEN_BINDINGS(cycloid_lesson)
{
    using namespace emscripten;
    class_<TWebLesson>("Lesson")
        .constructor<>()
        .function("step", &TWebLesson::Step)
        .function("fitLabelsToDrawing", &TWebLesson::FitLabelsToDrawing)
        .function("constructionHeightAt", &TWebLesson::ConstructionHeightAt)
        .function("autoPlaying", &TWebLesson::AutoPlaying)
        .function("startRolling", &TWebLesson::StartRolling)
        .function("stopRolling", &TWebLesson::StopRolling)
        .function("toggleRollingPause", &TWebLesson::ToggleRollingPause)
        .function("rolling", &TWebLesson::Rolling)
        .function("rollingPaused", &TWebLesson::RollingPaused)
        .function("rollingFinished", &TWebLesson::RollingFinished)
        .function("rollingAngle", &TWebLesson::RollingAngle)
        .function("drawPicture", &TWebLesson::DrawPicture)
        .function("drawRollingFrame", &TWebLesson::DrawRollingFrame)
        .function("drawSvg", &TWebLesson::DrawSvg)
        .function("svgDocument", &TWebLesson::SvgDocument)
        .function("laidOutSheet", &TWebLesson::LaidOutSheet)
        .function("ops", &TWebLesson::Ops)
        .function("texts", &TWebLesson::Texts)
        .function("frameOps", &TWebLesson::FrameOps)
        .function("frameTexts", &TWebLesson::FrameTexts)
        .function("drawLatestStep", &TWebLesson::DrawLatestStep)
        .function("stepOps", &TWebLesson::StepOps)
        .function("stepTexts", &TWebLesson::StepTexts)
        .function("state", &TWebLesson::State)
        .function("canAct", &TWebLesson::CanActNow)
        .function("checked", &TWebLesson::CheckedNow)
        .function("doCommand", &TWebLesson::Command)
        .function("mapKey", &TWebLesson::Key)
        .function("drawConvergence", &TWebLesson::DrawConvergence)
        .function("plotOps", &TWebLesson::PlotOps)
        .function("plotTexts", &TWebLesson::PlotTexts)
        .function("drawConvergenceSvg", &TWebLesson::DrawConvergenceSvg)
        .function("convergenceLabelSize", &TWebLesson::ConvergenceLabelSize)
        .function("why", &TWebLesson::Why)
        .function("link", &TWebLesson::Link)
        .function("openLink", &TWebLesson::OpenLink)
        .function("setSystemColours", &TWebLesson::SetSystemColours)
        .function("setHighContrast", &TWebLesson::SetHighContrast)
        .function("lineLegend", &TWebLesson::LineLegend)
        .function("doCommandAt", &TWebLesson::CommandAt)
        .function("doCommandTyped", &TWebLesson::CommandTyped)
        .function("recordSheet", &TWebLesson::RecordSheet)
        .function("drawRecordArt", &TWebLesson::DrawRecordArt)
        .function("recordArtOps", &TWebLesson::RecordArtOps)
        .function("recordArtTexts", &TWebLesson::RecordArtTexts);
    function("stepText", &stepText);
    function("reportText", &reportText);
    function("commandTable", &commandTable);
    function("failureTexts", &failureTexts);
    function("keyListRows", &keyListRows);
    function("pageTexts", &pageTexts);
    function("pictureMenuLayout", &pictureMenuLayout);
    function("labelSizes", &labelSizes);
    function("constants", &constants);
    function("lessonTitle", &lessonTitle);
    function("nRangeText", &nRangeText);
    function("liveNOfText", &liveNOfText);
    function("saveFailedText", &saveFailedText);
    function("pictureBaseName", &pictureBaseName);
    function("convergencePlace", &convergencePlace);
    function("handoutBaseName", &handoutBaseName);
}
