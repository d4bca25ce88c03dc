// The desktop's half of the parity test (web/tests/parity.test.js): gives
// the window the command sequences of tests/parity/sequences.json the way
// a user does (clicks, keys, the picture's menu, the slider) and writes
// down, after every step, what the window shows: the drawing's operations as
// the surface got them, the procedure's current line, the description, the
// menu's entries, the reports, the file names offered, the key list. The
// page's half writes down the same of the page; the test compares the two.
//
//   parity_dump SEQUENCES.json OUTPUT.json [PRINT_FOLDER]   (QT_QPA_PLATFORM=offscreen)
//
// With PRINT_FOLDER, what the print dialog is asked to print goes to a PDF
// there (its path written down), else the dialog is cancelled.
//
// The drawing's operations are written as the page's recorder writes them
// (web/src/CanvasRecorder.h): logical pixels of the surface, as it maps and
// measures at the moment of each call; beside them, each text's font size in
// pixels as it is drawn.

#include "platform/Application.h"
#include "app/CommandActions.h"
#include "lesson/Commands.h"
#include "app/ConvergenceView.h"
#include "platform/Memo.h"
#include "app/MainForm.h"
#include "surface/MyImageU.h"
#include "app/ExportDialogs.h"
#include "plot/PlotGeometry.h"
#include "app/Program.h"

#include <QAbstractTextDocumentLayout>
#include <QAction>
#include <QApplication>
#include <QDir>
#include <QFile>
#include <QFileDialog>
#include <QFileInfo>
#include <QJsonArray>
#include <QJsonDocument>
#include <QJsonObject>
#include <QLabel>
#include <QLineEdit>
#include <QMenu>
#include <QPrintDialog>
#include <QPrinter>
#include <QPushButton>
#include <QScrollBar>
#include <QSlider>
#include <QTableWidget>
#include <QTest>
#include <QTextBlock>
#include <QTextEdit>
#include <QTimer>

#include <cstdio>

namespace {

// Operation codes of the page's recorder.
enum : int { OpClear = 0, OpPenColor, OpPenWidth, OpDot, OpPolyline, OpText };

// Told every call the surface gets; keeps the operations since the last
// Clear, in the page's pixel form, mapped as the surface maps now.
class TPixelWitness : public TPlotTarget {
public:
    explicit TPixelWitness(TMyImage &image) : m_image(image) {}

    QJsonObject Take() const
    {
        QJsonArray ops;
        for (int op : m_ops)
            ops.append(op);
        QJsonArray texts;
        for (const QString &text : m_texts)
            texts.append(text);
        QJsonArray fonts;
        for (int pixels : m_fonts)
            fonts.append(pixels);
        return {{"ops", ops}, {"texts", texts}, {"fonts", fonts}};
    }

    void SetPenColor(TColor color) override { m_ops << OpPenColor << color.R << color.G << color.B; }
    void SetPenWidth(int width) override { m_ops << OpPenWidth << width; }
    void Clear() override
    {
        m_ops.clear();
        m_texts.clear();
        m_fonts.clear();
        m_ops << OpClear;
    }
    void PlotDot(double x, double y, std::uint8_t halfW, std::uint8_t halfH) override
    {
        const TPixelPoint p = mapping().WorldToPixel(x, y);
        m_ops << OpDot << p.X - halfW << p.Y - halfH << p.X + halfW << p.Y + halfH;
    }
    void DrawSegment(double x1, double y1, double x2, double y2) override
    {
        const TPixelPoint a = mapping().WorldToPixel(x1, y1);
        const TPixelPoint b = mapping().WorldToPixel(x2, y2);
        m_ops << OpPolyline << 2 << a.X << a.Y << b.X << b.Y;
    }
    void DrawLabel(double x, double y, const std::string &text, std::int8_t dx, std::int8_t dy) override
    {
        const TPixelSize extent = m_image.LabelExtent(text);
        cell(LabelTopLeft(mapping().WorldToPixel(x, y), extent, dx, dy), extent, text);
    }
    void DrawCircleArc(double cx, double cy, double r, double t1, double t2) override
    {
        QList<int> points;
        auto add = [&](double x, double y) {
            const TPixelPoint p = mapping().WorldToPixel(x, y);
            points << p.X << p.Y;
        };
        TraceArc(cx, cy, r, r, t1, t2, CircleArcSegments, false, add, add);
        m_ops << OpPolyline << int(points.size() / 2) << points;
    }
    void DrawCaption(const std::string &text) override
    {
        cell({CaptionInset, CaptionInset}, m_image.LabelExtent(text), text);
    }

private:
    TWorldMapping mapping() const { return m_image.Mapping(); }
    void cell(TPixelPoint topLeft, TPixelSize extent, const std::string &text)
    {
        m_ops << OpText << topLeft.X << topLeft.Y << extent.Width << extent.Height << int(m_texts.size());
        m_texts << QString::fromStdString(text);
        m_fonts << m_image.Canvas().Font().pixelSize();
    }

    TMyImage &m_image;
    QList<int> m_ops;
    QStringList m_texts;
    QList<int> m_fonts; // each text's font size in pixels, as drawn
};

// One key press on the widget, as the keyboard makes it; the key named as
// the browser's driver names it ("PageDown", "Control+=", "c").
void pressKey(QWidget *widget, const QString &name)
{
    static const QHash<QString, Qt::Key> named = {
        {"PageDown", Qt::Key_PageDown}, {"PageUp", Qt::Key_PageUp}, {"ArrowRight", Qt::Key_Right},
        {"ArrowLeft", Qt::Key_Left},    {"ArrowUp", Qt::Key_Up},     {"ArrowDown", Qt::Key_Down},
        {"Home", Qt::Key_Home},         {"End", Qt::Key_End},        {"Enter", Qt::Key_Return},
        {"Escape", Qt::Key_Escape},     {"Tab", Qt::Key_Tab},        {"F1", Qt::Key_F1},
        {"F10", Qt::Key_F10},           {"F11", Qt::Key_F11},        {"ContextMenu", Qt::Key_Menu},
        {" ", Qt::Key_Space},           {"Backspace", Qt::Key_Backspace},
    };
    static const QHash<QString, Qt::KeyboardModifier> modifiers = {
        {"Control", Qt::ControlModifier}, {"Shift", Qt::ShiftModifier}, {"Alt", Qt::AltModifier}};
    QStringList parts = name.size() > 1 && name.endsWith(u'+') ? name.chopped(2).split(u'+') << QStringLiteral("+")
                                                               : name.split(u'+');
    const QString last = parts.takeLast();
    Qt::KeyboardModifiers held;
    for (const QString &part : parts)
        held |= modifiers.value(part);
    Qt::Key key = named.value(last, Qt::Key_unknown);
    QString text;
    if (key == Qt::Key_unknown && last.size() == 1) {
        key = Qt::Key(last.toUpper().at(0).unicode());
        text = held & Qt::ControlModifier ? QString() : last;
    }
    QTest::sendKeyEvent(QTest::Press, widget, key, text, held);
    QTest::sendKeyEvent(QTest::Release, widget, key, text, held);
}

// The key an entry shows, as the menu draws it beside the entry: after the
// tab of the text the menu draws; a menu of another kind is written as
// "?menu".
QString keyShown(const QMenu &menu, const QAction &action)
{
    const auto *commands = qobject_cast<const TCommandMenu *>(&menu);
    if (!commands)
        return QStringLiteral("?menu");
    const QString shown = commands->ShownText(&action);
    const qsizetype tab = shown.indexOf(u'\t');
    return tab < 0 ? QString() : shown.mid(tab + 1);
}

void collectEntries(QMenu *menu, const QString &path, QJsonArray &entries)
{
    for (QAction *action : menu->actions()) {
        if (action->isSeparator())
            continue;
        if (QMenu *sub = action->menu()) {
            entries.append(QJsonObject{{"label", path + action->text()}, {"submenu", true}});
            collectEntries(sub, path + action->text() + QStringLiteral(" / "), entries);
            continue;
        }
        QJsonObject entry{{"label", path + action->text()}, {"key", keyShown(*menu, *action)}, {"enabled", action->isEnabled()}};
        if (action->isCheckable())
            entry.insert("checked", action->isChecked());
        entries.append(entry);
    }
}

QAction *findEntry(QMenu *menu, const QStringList &path)
{
    for (QAction *action : menu->actions()) {
        if (action->text() != path.front())
            continue;
        if (path.size() == 1)
            return action;
        if (action->menu())
            return findEntry(action->menu(), path.mid(1));
    }
    return nullptr;
}

class TDumper {
public:
    QJsonObject Run(const QJsonObject &sequence)
    {
        const QJsonArray drawing = sequence["drawing"].toArray();
        const QSize wanted(drawing[0].toInt(), drawing[1].toInt());
        TFormMain form;
        m_form = &form;
        form.resize(wanted.width(), wanted.height() + 260);
        form.show();
        (void)QTest::qWaitForWindowExposed(&form);
        form.activateWindow();
        for (int i = 0; i < 200 && !form.Image(); ++i)
            QTest::qWait(5);
        QJsonObject result{{"name", sequence["name"]}};
        if (!form.Image()) {
            result.insert("failure", "the window made no drawing surface");
            return result;
        }
        // The window sized so that its surface is the drawing's size.
        for (int i = 0; i < 6 && form.Image()->size() != wanted; ++i) {
            form.resize(form.size() + wanted - form.Image()->size());
            QTest::qWait(20);
        }
        TPixelWitness witness(*form.Image());
        form.Image()->SetWitness(&witness);
        result.insert("drawing", QJsonArray{form.Image()->Canvas().Width(), form.Image()->Canvas().Height()});
        result.insert("windowTitle", form.windowTitle());
        // What the controls are called, for a screen reader and in their
        // tooltips, and the range of n shown by its box.
        result.insert("names", QJsonObject{
                                   {"nBox", form.EditN()->accessibleName()},
                                   {"slider", form.SliderN()->accessibleName()},
                                   {"drawing", form.Image()->accessibleName()},
                                   {"procedure", form.MemoTejun()->accessibleName()},
                                   {"startTooltip", form.ButtonDraw()->toolTip()},
                                   {"nextTooltip", form.ButtonNext()->toolTip()},
                                   {"nRange", form.RangeN()->text()},
                               });

        QJsonArray snapshots;
        m_reports.clear();
        m_files.clear();
        m_printed.clear();
        snapshots.append(snapshot(QJsonObject{{"initial", true}}, witness));
        for (const QJsonValue &step : sequence["steps"].toArray()) {
            m_reports.clear();
            m_files.clear();
            m_printed.clear();
            perform(step.toObject());
            QTest::qWait(5);
            snapshots.append(snapshot(step.toObject(), witness));
        }
        result.insert("snapshots", snapshots);
        form.Image()->SetWitness(nullptr);
        m_form = nullptr;
        return result;
    }

    void Report(const QString &title, const QString &text) { m_reports.append(title + u'|' + text); }

private:
    QWidget *at(const QString &where) const
    {
        return where == u"n" ? static_cast<QWidget *>(m_form->EditN()) : m_form->Image();
    }

    // A dialog the step opens (save, print) is read and closed: the file
    // name it offers is what is written down.
    void watchDialogs()
    {
        auto *timer = new QTimer(m_form);
        timer->setInterval(10);
        QObject::connect(timer, &QTimer::timeout, timer, [this] {
            QWidget *modal = QApplication::activeModalWidget();
            if (auto *dialog = qobject_cast<QFileDialog *>(modal)) {
                const QStringList files = dialog->selectedFiles();
                m_files.append(files.isEmpty() ? QString() : QFileInfo(files.front()).fileName());
                dialog->reject();
            } else if (auto *dialog = qobject_cast<QPrintDialog *>(modal)) {
                // Printed to a PDF in the folder given, for its text to be read back.
                auto *name = dialog->findChild<QLineEdit *>(QStringLiteral("filename"));
                const QString offered = name ? QFileInfo(name->text()).fileName() : QString();
                m_files.append(offered);
                if (name && !m_printFolder.isEmpty() && !offered.isEmpty()) {
                    const QString path = QDir(m_printFolder).filePath(QStringLiteral("%1-%2").arg(++m_printCount).arg(offered));
                    name->setText(path);
                    m_printed.append(path);
                    dialog->accept();
                } else {
                    dialog->reject();
                }
            }
        });
        timer->start();
        m_dialogWatch = timer;
    }

    void perform(const QJsonObject &step)
    {
        watchDialogs();
        if (step.contains("type")) {
            m_form->EditN()->setFocus();
            m_form->EditN()->clear();
            QTest::keyClicks(m_form->EditN(), step["type"].toString());
        } else if (step.contains("click")) {
            const QString name = step["click"].toString();
            QPushButton *button = name == u"開始" ? m_form->ButtonDraw() : m_form->ButtonNext();
            QTest::mouseClick(button, Qt::LeftButton);
        } else if (step.contains("key")) {
            QWidget *target = at(step["at"].toString());
            target->setFocus();
            pressKey(target, step["key"].toString());
        } else if (step.contains("menu")) {
            QStringList path;
            for (const QJsonValue &label : step["menu"].toArray())
                path << label.toString();
            if (QAction *entry = findEntry(m_form->PictureMenu(), path))
                entry->trigger();
            else
                m_reports.append(QStringLiteral("(no menu entry %1)").arg(path.join(u" / ")));
        } else if (step.contains("line")) {
            // Step k's line is the memo's line 2k - 1: clicked in its middle.
            TMemo *memo = m_form->MemoTejun();
            const QTextBlock block = memo->document()->findBlockByNumber(2 * step["line"].toInt() - 1);
            const QPoint middle = memo->document()->documentLayout()->blockBoundingRect(block).center().toPoint();
            QTest::mouseClick(memo->viewport(), Qt::LeftButton, Qt::NoModifier,
                              middle - QPoint(0, memo->verticalScrollBar()->value()));
        } else if (step.contains("slider")) {
            QSlider *slider = m_form->SliderN();
            slider->setSliderDown(true);
            slider->setSliderPosition(step["slider"].toInt());
            slider->setSliderDown(false);
        } else {
            m_reports.append(QStringLiteral("(a step of no known kind)"));
        }
        QApplication::processEvents();
        delete m_dialogWatch;
        m_dialogWatch = nullptr;
    }

    QJsonObject snapshot(const QJsonObject &step, const TPixelWitness &witness)
    {
        TFormMain &form = *m_form;
        QJsonObject shown{{"step", step}};
        const QString current = form.MemoTejun()->textCursor().selectedText().trimmed();
        shown.insert("procedureLine", current);
        shown.insert("description", form.Image()->accessibleDescription());
        shown.insert("nextEnabled", form.ButtonNext()->isEnabled());
        shown.insert("startEnabled", form.ButtonDraw()->isEnabled());
        shown.insert("nBox", form.EditN()->text());
        shown.insert("slider", form.SliderN()->value());
        QJsonArray entries;
        collectEntries(form.PictureMenu(), QString(), entries);
        shown.insert("menu", entries);
        shown.insert("reports", QJsonArray::fromStringList(m_reports));
        shown.insert("files", QJsonArray::fromStringList(m_files));
        shown.insert("printed", QJsonArray::fromStringList(m_printed));
        shown.insert("why", form.ExplanationBox()->isVisible() ? form.ExplanationBox()->toPlainText() : QString());
        shown.insert("convergence", form.ConvergenceView()->isVisible());
        QJsonArray keyRows;
        if (auto *table = form.findChild<QTableWidget *>(QStringLiteral("KeyTable")); table && table->isVisible()) {
            for (int row = 0; row < table->rowCount(); ++row)
                keyRows.append(QJsonArray{table->item(row, 0)->text(), table->item(row, 1)->text()});
            if (auto *dialog = form.findChild<QDialog *>(QStringLiteral("KeyList")))
                dialog->close();
            QApplication::processEvents();
        }
        shown.insert("keyList", keyRows);
        shown.insert("picture", witness.Take());
        return shown;
    }

public:
    // Where printing goes (a folder); none: the print dialog is cancelled.
    QString m_printFolder;

private:
    int m_printCount = 0;
    TFormMain *m_form = nullptr;
    QTimer *m_dialogWatch = nullptr;
    QStringList m_reports;
    QStringList m_files;
    QStringList m_printed;
};

} // namespace

int main(int argc, char *argv[])
{
    QApplication application(argc, argv);
    if (argc != 3 && argc != 4) {
        std::fprintf(stderr, "usage: parity_dump SEQUENCES.json OUTPUT.json [PRINT_FOLDER]\n");
        return 2;
    }
    SetUpLessonApplication();
    QFile input(QString::fromLocal8Bit(argv[1]));
    if (!input.open(QIODevice::ReadOnly)) {
        std::fprintf(stderr, "parity_dump: cannot read %s\n", argv[1]);
        return 2;
    }
    const QJsonObject all = QJsonDocument::fromJson(input.readAll()).object();
    TDumper dumper;
    if (argc == 4)
        dumper.m_printFolder = QString::fromLocal8Bit(argv[3]);
    TApplication::Instance().SetErrorReport([&dumper](const QString &title, const QString &text) { dumper.Report(title, text); });
    QJsonArray results;
    for (const QJsonValue &sequence : all["sequences"].toArray())
        results.append(dumper.Run(sequence.toObject()));
    QFile output(QString::fromLocal8Bit(argv[2]));
    if (!output.open(QIODevice::WriteOnly) ||
        output.write(QJsonDocument(QJsonObject{{"sequences", results}}).toJson(QJsonDocument::Compact)) < 0) {
        std::fprintf(stderr, "parity_dump: cannot write %s\n", argv[2]);
        return 2;
    }
    return 0;
}
