// What a presenter finds in the window: the keys shown in the picture's
// menu and on the buttons, the list of keys (F1), and Ctrl+C and the Menu
// key by where the focus is.
#include "LessonFixture.h"

#include "app/AutoPlayClock.h"
#include "app/CommandActions.h"
#include "app/ConvergenceView.h"
#include "lesson/LessonView.h"
#include "lesson/Commands.h"
#include "drawing/CycloidDrawing.h"
#include "platform/QtAdapters.h"
#include "app/RollingCircle.h"
#include "platform/Memo.h"
#include "app/ExportDialogs.h"
#include "surface/LabelMetrics.h"
#include "app/PictureExport.h"
#include "app/KeyList.h"
#include "app/ProcedureFit.h"

#include <QAccessible>
#include <QAction>
#include <QApplication>
#include <QClipboard>
#include <QDialog>
#include <QMenu>
#include <QMimeData>
#include <QPainter>
#include <QRegularExpression>
#include <QScrollBar>
#include <QSignalSpy>
#include <QTableWidget>
#include <QTextBlock>
#include <QTextLayout>

namespace {

const QSize Surface(640, 360);

// An entry of the picture's menu or of one of its submenus.
QAction *entry(TFormMain &form, const QString &text)
{
    QList<QAction *> actions = form.PictureMenu()->actions();
    for (qsizetype i = 0; i < actions.size(); ++i) {
        if (actions[i]->text() == text)
            return actions[i];
        if (QMenu *sub = actions[i]->menu())
            actions += sub->actions();
    }
    return nullptr;
}

QPoint onBaseline(const TMyImage &image, double x)
{
    return QPoint(int(std::lround(image.Origin().x() + image.Scale() * x)), image.Origin().y());
}

void pressTimes(QWidget *target, Qt::Key key, Qt::KeyboardModifiers modifiers, int times)
{
    for (int i = 0; i < times; ++i)
        QTest::keyClick(target, key, modifiers);
}

// A menu entry by entry as the user sees it: "label<tab>key|enabled|checked"
// ("-" for an entry that is not checkable), "--" between groups, a
// submenu's entries after its own, indented.
QStringList shownEntries(const QMenu &menu, const QString &indent = QString())
{
    QStringList lines;
    const auto *commands = qobject_cast<const TCommandMenu *>(&menu);
    for (QAction *action : menu.actions()) {
        if (action->isSeparator()) {
            lines << indent + QStringLiteral("--");
            continue;
        }
        const QString text = commands ? commands->ShownText(action) : QStringLiteral("?menu");
        lines << indent + text + u'|' + QString::number(action->isEnabled()) + u'|' +
                     (action->isCheckable() ? QString::number(action->isChecked()) : QStringLiteral("-"));
        if (const QMenu *sub = action->menu())
            lines += shownEntries(*sub, indent + QStringLiteral("  "));
    }
    return lines;
}

// The same lines from the core's view of the menu.
QStringList viewEntries(const std::vector<std::vector<TMenuItemView>> &groups, const QString &indent = QString())
{
    QStringList lines;
    for (const std::vector<TMenuItemView> &group : groups) {
        if (!lines.isEmpty())
            lines << indent + QStringLiteral("--");
        for (const TMenuItemView &item : group) {
            const bool checkable =
                item.Submenu.empty() && (item.Pixels != 0 || CommandInfo(item.Command).Checkable);
            QString text = ToQString(item.Label);
            if (!item.KeyText.empty())
                text += u'\t' + ToQString(item.KeyText);
            lines << indent + text + u'|' + QString::number(item.Enabled) + u'|' +
                         (checkable ? QString::number(item.Checked) : QStringLiteral("-"));
            lines += viewEntries(item.Submenu, indent + QStringLiteral("  "));
        }
    }
    return lines;
}

void closePopups()
{
    while (QWidget *popup = QApplication::activePopupWidget())
        popup->close();
}

} // namespace

class TestPresenter : public QObject {
    Q_OBJECT

private slots:
    void initTestCase();
    void menuShowsEveryKey_data();
    void menuShowsEveryKey();
    void menuKeysStepOnce();
    void menuRendersTheView_data();
    void menuRendersTheView();
    void oneActionPerCommand();
    void buttonsNameTheirKeys();
    void keyListByF1AndMenu_data();
    void keyListByF1AndMenu();
    void copyByFocus_data();
    void copyByFocus();
    void menuKeyByFocus_data();
    void menuKeyByFocus();
    void accessibleRoles();
    void drawingDescribesTheOverlay();
    void procedureReadsAsItsSteps();
    void procedureLinesWholeAtAnyWidth_data();
    void procedureLinesWholeAtAnyWidth();
    void labelSizes_data();
    void labelSizes();
    void labelSizeMenu();
    void writtenSizeIsPixelForPixel();
    void thinnedLabels_data();
    void thinnedLabels();
};

void TestPresenter::initTestCase()
{
    TApplication::Instance().Initialize();
}

void TestPresenter::menuShowsEveryKey_data()
{
    QTest::addColumn<QString>("text");
    QTest::addColumn<QString>("key");   // in portable form
    QTest::addColumn<QString>("shown"); // beside the entry, as the key list names it
    const char *rows[][3] = {
        {"画像をコピー", "Ctrl+C", "Ctrl+C"}, {"画像を保存…", "Ctrl+S", "Ctrl+S"}, {"印刷…", "Ctrl+P", "Ctrl+P"},
        {"次の手順", "PgDown", "PageDown"},   {"前の手順", "PgUp", "PageUp"},      {"最初の手順", "Home", "Home"},
        {"最後の手順", "End", "End"},         {"自動再生", "P", "P"},              {"全体を表示", "F", "F"},
        {"本当のサイクロイドを重ねる", "C", "C"}, {"円を転がす", "R", "R"},        {"ラベルを間引く", "L", "L"},
        {"キー操作", "F1", "F1"},             {"大きく", "Ctrl++", "Ctrl+＋"},     {"小さく", "Ctrl+-", "Ctrl+－"},
        {"元の大きさ", "Ctrl+0", "Ctrl+0"},
    };
    for (const auto &row : rows)
        QTest::newRow(row[0]) << QString::fromUtf8(row[0]) << QString::fromLatin1(row[1]) << QString::fromUtf8(row[2]);
}

// Each entry carries its key as its shortcut, shown in the context menu by
// the name the key list gives it.
void TestPresenter::menuShowsEveryKey()
{
    QFETCH(QString, text);
    QFETCH(QString, key);
    QFETCH(QString, shown);
    TFormMain form;
    QAction *action = entry(form, text);
    QVERIFY(action);
    QCOMPARE(action->shortcut().toString(QKeySequence::PortableText), key);
    QVERIFY(action->isShortcutVisibleInContextMenu());
    const TCommandMenu *menu = nullptr;
    for (QObject *object : action->associatedObjects())
        if (auto *m = qobject_cast<const TCommandMenu *>(object))
            menu = m;
    QVERIFY(menu);
    QCOMPARE(menu->ShownText(action), text + u'\t' + shown);
    bool listed = false;
    for (const TKeyRow &row : KeyListRows(FaceDesktop))
        listed = listed || ToQString(row.Keys).split(QStringLiteral("，")).contains(shown);
    QVERIFY2(listed, qPrintable(shown));
}

// A shown key acts once, as before: PageDown one step, P auto-play on, End
// the last step, wherever the focus is outside the box.
void TestPresenter::menuRendersTheView_data()
{
    QTest::addColumn<QList<int>>("commands"); // given after a Start at n = 12 (none: as the window opens)
    QTest::addColumn<bool>("started");
    QTest::newRow("as the window opens") << QList<int>{} << false;
    QTest::newRow("sizes before a Start") << QList<int>{int(TCommand::Larger), int(TCommand::ThinLabels)} << false;
    QTest::newRow("step 1") << QList<int>{} << true;
    QTest::newRow("step 3, whole view, larger")
        << QList<int>{int(TCommand::Next), int(TCommand::Next), int(TCommand::WholeView), int(TCommand::Larger)} << true;
    QTest::newRow("auto-play, the true cycloid")
        << QList<int>{int(TCommand::TrueCycloid), int(TCommand::AutoPlay)} << true;
    QTest::newRow("the last step, the plot, なぜ？, the largest size")
        << QList<int>{int(TCommand::Last), int(TCommand::Convergence), int(TCommand::Why), int(TCommand::Larger),
                      int(TCommand::Larger), int(TCommand::Larger)}
        << true;
}

// After every command the picture's menu shows what the core's view of the
// lesson says, entry for entry: label, key, enabled, checked, in the view's
// groups and submenu.
void TestPresenter::menuRendersTheView()
{
    QFETCH(QList<int>, commands);
    QFETCH(bool, started);
    auto form = openForm(Surface);
    QVERIFY(form);
    if (started)
        start(*form, QStringLiteral("12"));
    for (int command : commands)
        form->RunCommand(TCommand(command));
    const TLessonState state = form->State();
    const TLessonView view =
        LessonView(form->Lesson()->Lesson(), FaceDesktop, TFaceState{state.Rolling, state.RollingPaused, false});
    QCOMPARE(shownEntries(*form->PictureMenu()), viewEntries(view.Menu));
}

// One action per command: the picture's menu holds each command once, the
// plot's menu holds the same actions, and the buttons give theirs.
void TestPresenter::oneActionPerCommand()
{
    auto form = openForm(Surface);
    QVERIFY(form);
    TCommandActions *actions = form->Actions();
    QList<QAction *> entries = form->PictureMenu()->actions();
    QSet<QAction *> seen;
    for (qsizetype i = 0; i < entries.size(); ++i) {
        QAction *entry = entries[i];
        if (entry->isSeparator())
            continue;
        if (QMenu *sub = entry->menu()) {
            entries += sub->actions();
            continue;
        }
        const TCommand command = CommandOf(entry);
        QVERIFY2(command != TCommand::None, qPrintable(entry->text()));
        QAction *own = command == TCommand::LabelSize
                           ? actions->OfLabelSize(entry->property("commandValue").toInt())
                       : command == TCommand::Language ? actions->OfLanguage(entry->property("commandValue").toInt())
                                                       : actions->Of(command);
        QCOMPARE(entry, own);
        QVERIFY2(!seen.contains(entry), qPrintable(entry->text()));
        seen.insert(entry);
    }
    QCOMPARE(form->ConvergenceView()->Menu()->actions(),
             (QList<QAction *>{actions->Of(TCommand::SavePlot), actions->Of(TCommand::PrintPlot)}));
    for (auto [button, command] : {std::pair{form->ButtonDraw(), TCommand::Start}, std::pair{form->ButtonNext(), TCommand::Next}}) {
        QSignalSpy triggered(actions->Of(command), &QAction::triggered);
        button->click();
        QCOMPARE(triggered.size(), 1);
    }
    QCOMPARE(int(form->Step()), 2);
}

void TestPresenter::menuKeysStepOnce()
{
    auto form = openForm(Surface);
    QVERIFY(form);
    start(*form, QStringLiteral("12"));
    for (QWidget *focus : {static_cast<QWidget *>(form->MemoTejun()), static_cast<QWidget *>(form->ButtonDraw())}) {
        form->RunCommand(TCommand::First);
        focus->setFocus();
        QTest::keyClick(focus, Qt::Key_PageDown);
        QCOMPARE(int(form->Step()), 2);
        QTest::keyClick(focus, Qt::Key_PageDown);
        QCOMPARE(int(form->Step()), 3);
        QTest::keyClick(focus, Qt::Key_PageUp);
        QCOMPARE(int(form->Step()), 2);
        QTest::keyClick(focus, Qt::Key_P);
        QVERIFY(form->Lesson()->AutoPlaying());
        QTest::keyClick(focus, Qt::Key_P);
        QVERIFY(!form->Lesson()->AutoPlaying());
        QCOMPARE(int(form->Step()), 2);
    }
}

// The buttons' tooltips are their commands' in the view (the texts are
// the core's view's rows).
void TestPresenter::buttonsNameTheirKeys()
{
    TFormMain form;
    const TLessonView view = LessonView(form.Lesson()->Lesson(), FaceDesktop, {});
    QCOMPARE(form.ButtonDraw()->toolTip(), ToQString(view.Of(TCommand::Start).Tooltip));
    QCOMPARE(form.ButtonNext()->toolTip(), ToQString(view.Of(TCommand::Next).Tooltip));
    QVERIFY(!form.ButtonNext()->toolTip().isEmpty());
}

void TestPresenter::keyListByF1AndMenu_data()
{
    QTest::addColumn<int>("way"); // 0: F1 in the procedure text, 1: F1 in the box for n, 2: the menu entry
    QTest::newRow("F1 in the procedure text") << 0;
    QTest::newRow("F1 in the box for n") << 1;
    QTest::newRow("menu entry") << 2;
}

// The list names every key the window knows, and Esc closes it.
void TestPresenter::keyListByF1AndMenu()
{
    QFETCH(int, way);
    auto form = openForm(Surface);
    QVERIFY(form);
    TKeyList *keys = form->KeyList();
    QVERIFY(!keys->Dialog());
    if (way == 0)
        QTest::keyClick(form->MemoTejun(), Qt::Key_F1);
    else if (way == 1)
        QTest::keyClick(form->EditN(), Qt::Key_F1);
    else
        entry(*form, QStringLiteral("キー操作"))->trigger();
    QDialog *list = keys->Dialog();
    QVERIFY(list && list->isVisible());
    QCOMPARE(list->windowTitle(), QStringLiteral("キー操作"));
    auto *table = list->findChild<QTableWidget *>(QStringLiteral("KeyTable"));
    QVERIFY(table);
    QString keysShown;
    for (int row = 0; row < table->rowCount(); ++row)
        keysShown += table->item(row, 0)->text() + u'|' + table->item(row, 1)->text() + u'\n';
    for (const char *key : {"PageDown", "PageUp", "Home", "End", "P|", "F|", "C|", "R|", "Space", "Esc", "Ctrl+C",
                            "Ctrl+S", "Ctrl+P", "Menu", "Shift+F10", "F1", "右クリック", "クリック"})
        QVERIFY2(keysShown.contains(QString::fromUtf8(key)), key);
    // Row by row the lesson's key list, none left out.
    const std::vector<TKeyRow> rows = KeyListRows(FaceDesktop);
    QCOMPARE(table->rowCount(), int(rows.size()));
    for (int row = 0; row < table->rowCount(); ++row) {
        QCOMPARE(table->item(row, 0)->text(), ToQString(rows[row].Keys));
        QCOMPARE(table->item(row, 1)->text(), ToQString(rows[row].What));
    }
    QTest::keyClick(table, Qt::Key_Escape);
    QTRY_VERIFY(!keys->Dialog());
    QCOMPARE(int(form->Step()), 0);
}

void TestPresenter::copyByFocus_data()
{
    QTest::addColumn<int>("focus"); // 0 procedure text, 1 button 次, 2 box for n
    QTest::addColumn<bool>("picture");
    QTest::newRow("procedure text") << 0 << true;
    QTest::newRow("button") << 1 << true;
    QTest::newRow("box for n") << 2 << false;
}

// Ctrl+C copies the picture as shown, except in the box for n, which copies
// its selected text.
void TestPresenter::copyByFocus()
{
    QFETCH(int, focus);
    QFETCH(bool, picture);
    auto form = openForm(Surface);
    QVERIFY(form);
    start(*form, QStringLiteral("12"));
    next(*form, 4);
    QWidget *widgets[] = {form->MemoTejun(), form->ButtonDraw(), form->EditN()};
    QWidget *target = widgets[focus];
    target->setFocus();
    form->EditN()->selectAll();
    QGuiApplication::clipboard()->setText(QStringLiteral("before"));
    QTest::keyClick(target, Qt::Key_C, Qt::ControlModifier);
    const QMimeData *data = QGuiApplication::clipboard()->mimeData();
    QVERIFY(data);
    if (picture) {
        QVERIFY(data->hasImage());
        QCOMPARE(QGuiApplication::clipboard()->image().convertToFormat(QImage::Format_RGB32),
                 raster(*form).convertToFormat(QImage::Format_RGB32));
    } else {
        QVERIFY(!data->hasImage());
        QCOMPARE(QGuiApplication::clipboard()->text(), QStringLiteral("12"));
    }
    QCOMPARE(int(form->Step()), 5);
}

void TestPresenter::menuKeyByFocus_data()
{
    QTest::addColumn<int>("focus"); // 0 procedure text, 1 button 次, 2 box for n
    QTest::addColumn<int>("key");
    QTest::addColumn<int>("modifiers");
    QTest::addColumn<bool>("opens");
    for (int focus = 0; focus < 3; ++focus) {
        QTest::addRow("Menu, focus %d", focus) << focus << int(Qt::Key_Menu) << int(Qt::NoModifier) << (focus != 2);
        QTest::addRow("Shift+F10, focus %d", focus) << focus << int(Qt::Key_F10) << int(Qt::ShiftModifier) << (focus != 2);
    }
}

// The Menu key and Shift+F10 open the picture's menu over the drawing
// outside the box for n; there the box keeps them.
void TestPresenter::menuKeyByFocus()
{
    QFETCH(int, focus);
    QFETCH(int, key);
    QFETCH(int, modifiers);
    QFETCH(bool, opens);
    auto form = openForm(Surface);
    QVERIFY(form);
    start(*form, QStringLiteral("12"));
    QWidget *widgets[] = {form->MemoTejun(), form->ButtonDraw(), form->EditN()};
    QWidget *target = widgets[focus];
    target->setFocus();
    QMenu *menu = form->PictureMenu();
    QTest::keyClick(target, Qt::Key(key), Qt::KeyboardModifiers(modifiers));
    QApplication::processEvents();
    QCOMPARE(menu->isVisible(), opens);
    if (opens) {
        QCOMPARE(QApplication::activePopupWidget(), static_cast<QWidget *>(menu));
        const QRect drawing(form->Image()->mapToGlobal(QPoint(0, 0)), form->Image()->size());
        QVERIFY(drawing.contains(menu->geometry().topLeft()));
        // Its entries are reached by keys alone: down to 画像をコピー, Enter.
        QGuiApplication::clipboard()->clear();
        QTest::keyClick(menu, Qt::Key_Down);
        QTest::keyClick(menu, Qt::Key_Return);
        QTRY_VERIFY(!menu->isVisible());
        QCOMPARE(QGuiApplication::clipboard()->image().convertToFormat(QImage::Format_RGB32),
                 raster(*form).convertToFormat(QImage::Format_RGB32));
    }
    closePopups();
}

// Screen readers hear the window as a window and the drawing as a graphic
// (a plain widget would be a filler they skip).
void TestPresenter::accessibleRoles()
{
    auto form = openForm(Surface);
    QVERIFY(form);
    const std::pair<QWidget *, QAccessible::Role> expected[] = {
        {form.get(), QAccessible::Window},
        {form->Image(), QAccessible::Graphic},
        {form->MemoTejun(), QAccessible::List},
        {form->EditN(), QAccessible::EditableText},
        {form->ButtonNext(), QAccessible::Button},
    };
    for (const auto &[widget, role] : expected) {
        QAccessibleInterface *accessible = QAccessible::queryAccessibleInterface(widget);
        QVERIFY(accessible);
        QCOMPARE(accessible->role(), role);
    }
    QCOMPARE(QAccessible::queryAccessibleInterface(form.get())->text(QAccessible::Name), form->windowTitle());
}

void TestPresenter::drawingDescribesTheOverlay()
{
    auto form = openForm(Surface);
    QVERIFY(form);
    start(*form, QStringLiteral("12"));
    next(*form, 4);
    // What a screen reader reads of the drawing is the view's description
    // after each key (its words are the core's: test_lesson's rows).
    auto description = [&] { return QAccessible::queryAccessibleInterface(form->Image())->text(QAccessible::Description); };
    auto viewed = [&] { return ToQString(LessonView(form->Lesson()->Lesson(), FaceDesktop, {}).Description); };
    const QString plain = description();
    QCOMPARE(plain, viewed());
    QVERIFY(plain.contains(QStringLiteral("ｎ＝12")));
    QTest::keyClick(form->MemoTejun(), Qt::Key_C);
    QVERIFY(form->TrueCycloidShown());
    QCOMPARE(description(), viewed());
    QVERIFY(description() != plain);
    QTest::keyClick(form->MemoTejun(), Qt::Key_C);
    QCOMPARE(description(), plain);
}

// The procedure reaches a screen reader as five items, each a step's line as
// the box shows it without its frame and padding; the step drawn last is
// the selected one, described as the current one.
void TestPresenter::procedureReadsAsItsSteps()
{
    auto form = openForm(Surface);
    QVERIFY(form);
    QStringList steps;
    for (const QString &line : form->MemoTejun()->toPlainText().split(u'\n')) {
        QString inside = line;
        inside.remove(QRegularExpression(QStringLiteral("[｜│┃|─━┌┐└┘├┤　 ]")));
        if (inside.startsWith(u'('))
            steps.append(inside);
    }
    QCOMPARE(steps.size(), 5);
    QAccessibleInterface *list = QAccessible::queryAccessibleInterface(form->MemoTejun());
    QVERIFY(list);
    QCOMPARE(list->childCount(), 5);
    QCOMPARE(list->text(QAccessible::Name), QStringLiteral("作図の手順"));
    for (int current = 0; current <= 5; ++current) {
        if (current == 1)
            start(*form, QStringLiteral("3"));
        else if (current > 1)
            next(*form, 1);
        for (int i = 0; i < 5; ++i) {
            QAccessibleInterface *item = list->child(i);
            QVERIFY(item);
            QCOMPARE(item->role(), QAccessible::ListItem);
            QCOMPARE(item->parent(), list);
            QCOMPARE(list->indexOfChild(item), i);
            // Without spaces the words are the same; the line read has no frame.
            QString read = item->text(QAccessible::Name);
            QVERIFY2(!read.contains(u'｜') && read == read.trimmed(), qPrintable(read));
            QCOMPARE(read.remove(u' ').remove(u'　'), steps[i]);
            QCOMPARE(bool(item->state().selected), i + 1 == current);
            QCOMPARE(item->text(QAccessible::Description).isEmpty(), i + 1 != current);
        }
        if (current >= 1)
            QVERIFY(list->text(QAccessible::Description).contains(list->child(current - 1)->text(QAccessible::Name)));
    }
}

void TestPresenter::procedureLinesWholeAtAnyWidth_data()
{
    QTest::addColumn<int>("width");
    QTest::addColumn<bool>("asWritten");
    for (int width : {481, 683})
        QTest::addRow("%d", width) << width << false;
    for (int width : {800, 1024, 1366})
        QTest::addRow("%d", width) << width << true;
}

// At every width each line of the procedure box is one visual line, frame
// included, and the highlighted step lies inside the box; where the lines
// fit as written, the box keeps its own font and wrapping.
void TestPresenter::procedureLinesWholeAtAnyWidth()
{
    QFETCH(int, width);
    QFETCH(bool, asWritten);
    const TFormMain written;
    // Opened wide and then narrowed, as a window is dragged.
    auto form = openForm(QSize(1100, 400));
    QVERIFY(form);
    form->resize(width, form->height());
    QTRY_COMPARE(form->width(), width);
    TMemo *memo = form->MemoTejun();
    start(*form, QStringLiteral("12"));
    for (int step = 1; step <= 5; ++step) {
        if (step > 1)
            next(*form, 1);
        QApplication::processEvents();
        int lines = 0;
        for (QTextBlock block = memo->document()->begin(); block.isValid(); block = block.next()) {
            if (block.text().isEmpty())
                continue;
            ++lines;
            QVERIFY(block.layout());
            QCOMPARE(block.layout()->lineCount(), 1);
        }
        QCOMPARE(lines, 11);
        const QRect viewport = memo->viewport()->rect();
        QVERIFY2(viewport.contains(memo->cursorRect()), qPrintable(QString::number(step)));
        QTextCursor start = memo->textCursor();
        start.setPosition(memo->textCursor().selectionStart());
        QVERIFY(viewport.intersects(memo->cursorRect(start)) || viewport.contains(memo->cursorRect(start).center()) ||
                form->ProcedureFit()->ShownFont().pixelSize() == TProcedureFit::MinimumPixelSize);
        QVERIFY(!memo->textCursor().selectedText().isEmpty());
    }
    QCOMPARE(!form->ProcedureFit()->Shrunk(), asWritten);
    if (asWritten) {
        QCOMPARE(memo->font(), written.MemoTejun()->font());
        QCOMPARE(memo->lineWrapMode(), written.MemoTejun()->lineWrapMode());
    } else {
        QVERIFY(QFontInfo(memo->font()).pixelSize() >= TProcedureFit::MinimumPixelSize);
        QVERIFY(QFontInfo(memo->font()).pixelSize() < QFontInfo(written.MemoTejun()->font()).pixelSize());
    }
}

void TestPresenter::labelSizes_data()
{
    QTest::addColumn<QString>("n");
    QTest::addColumn<int>("presses"); // of Ctrl+＋
    QTest::addColumn<int>("size");
    const int sizes[] = {12, 16, 20, 24, 32};
    for (const char *n : {"1", "12", "50"})
        for (int i = 0; i < 5; ++i)
            QTest::addRow("n=%s size %d", n, sizes[i]) << QString::fromLatin1(n) << i << sizes[i];
}

// Each Ctrl+＋ takes the labels one size up; the label x0 is drawn at that
// size on the surface and in the export (its digits' ink about 0.6 to 0.8
// of the size high), at the same step; Ctrl+0 gives the written size back.
void TestPresenter::labelSizes()
{
    QFETCH(QString, n);
    QFETCH(int, presses);
    QFETCH(int, size);
    auto form = openForm(QSize(900, 400));
    QVERIFY(form);
    start(*form, n);
    pressTimes(form->MemoTejun(), Qt::Key_Plus, Qt::ControlModifier, presses);
    QCOMPARE(form->Lesson()->LabelSize(), size);
    QCOMPARE(int(form->Step()), 1);
    const QPoint x0 = onBaseline(*form->Image(), -3.14159265358979);
    const int shown = inkHeight(raster(*form), x0, size);
    QVERIFY2(shown >= size * 5 / 10 && shown <= size * 85 / 100, qPrintable(QString::number(shown)));
    const TPicture picture = form->Picture();
    QCOMPARE(picture.LabelSize, size);
    QImage exported(picture.Size, QImage::Format_RGB32);
    {
        QPainter painter(&exported);
        DrawPicture(painter, picture);
    }
    QCOMPARE(inkHeight(exported, x0, size), shown);
    qInfo("labels at %d px: cell %d px high, the ink of x0 %d px high", size,
          TLabelMetrics(size).TextExtent("x0").Height, shown);
    // The size is kept across a new Start, and Ctrl+0 goes back to 12.
    start(*form, n);
    QCOMPARE(form->Lesson()->LabelSize(), size);
    QTest::keyClick(form->MemoTejun(), Qt::Key_0, Qt::ControlModifier);
    QCOMPARE(form->Lesson()->LabelSize(), 12);
    const int written = inkHeight(raster(*form), x0, 12);
    QVERIFY(written >= 6 && written <= 10);
}

// The submenu 文字の大きさ sets each size, ticks the one in force, and
// offers larger and smaller only where there is one.
void TestPresenter::labelSizeMenu()
{
    auto form = openForm(QSize(900, 400));
    QVERIFY(form);
    start(*form, QStringLiteral("12"));
    TCommandActions *keys = form->Actions();
    QVERIFY(entry(*form, QStringLiteral("文字の大きさ")));
    QVERIFY(!keys->Of(TCommand::Smaller)->isEnabled());
    for (int size : {24, 32, 16, 12}) {
        entry(*form, QStringLiteral("%1 ピクセル").arg(size))->trigger();
        QCOMPARE(form->Lesson()->LabelSize(), size);
        QVERIFY(entry(*form, QStringLiteral("%1 ピクセル").arg(size))->isChecked());
        QCOMPARE(keys->Of(TCommand::Larger)->isEnabled(), size < 32);
        QCOMPARE(keys->Of(TCommand::Smaller)->isEnabled(), size > 12);
    }
    keys->Of(TCommand::Larger)->trigger();
    QCOMPARE(form->Lesson()->LabelSize(), 16);
    keys->Of(TCommand::WrittenSize)->trigger();
    QCOMPARE(form->Lesson()->LabelSize(), 12);
    entry(*form, QStringLiteral("ラベルを間引く"))->trigger();
    QVERIFY(form->Lesson()->LabelsThinned());
    QTest::keyClick(form->EditN(), Qt::Key_L); // the box types it
    QVERIFY(form->Lesson()->LabelsThinned());
    QCOMPARE(form->EditN()->text(), QStringLiteral("12l"));
}

// Sizes and thinning switched and switched back leave the picture as it was,
// pixel for pixel; so does a window where they were never touched.
void TestPresenter::writtenSizeIsPixelForPixel()
{
    auto untouched = openForm(QSize(900, 400));
    QVERIFY(untouched);
    start(*untouched, QStringLiteral("12"));
    next(*untouched, 4);
    const QImage before = raster(*untouched);
    untouched.reset();
    auto form = openForm(QSize(900, 400));
    QVERIFY(form);
    pressTimes(form->MemoTejun(), Qt::Key_Plus, Qt::ControlModifier, 2); // before any Start: kept for it
    start(*form, QStringLiteral("12"));
    next(*form, 4);
    QVERIFY(raster(*form) != before);
    QTest::keyClick(form->MemoTejun(), Qt::Key_L);
    QTest::keyClick(form->MemoTejun(), Qt::Key_0, Qt::ControlModifier);
    QTest::keyClick(form->MemoTejun(), Qt::Key_L);
    QCOMPARE(int(form->Step()), 5);
    QCOMPARE(raster(*form), before);
}

void TestPresenter::thinnedLabels_data()
{
    QTest::addColumn<QString>("n");
    QTest::addColumn<int>("size");
    QTest::addColumn<bool>("dropsX1");
    for (int size : {12, 20, 32}) {
        QTest::addRow("n=1 size %d", size) << QStringLiteral("1") << size << false;
        QTest::addRow("n=50 size %d", size) << QStringLiteral("50") << size << true;
    }
    QTest::newRow("n=12 size 12") << QStringLiteral("12") << 12 << false;
    QTest::newRow("n=12 size 32") << QStringLiteral("12") << 32 << true;
}

// L thins the crowded rows out: x0, x[n], x[2n] stay, x1 goes where it
// crowds x0; the export shows the same; L again brings every label back.
void TestPresenter::thinnedLabels()
{
    QFETCH(QString, n);
    QFETCH(int, size);
    QFETCH(bool, dropsX1);
    auto form = openForm(QSize(900, 400));
    QVERIFY(form);
    start(*form, n);
    form->RunCommand(TCommand::LabelSize, size);
    next(*form, 1);
    const QImage full = raster(*form);
    QTest::keyClick(form->MemoTejun(), Qt::Key_L);
    QVERIFY(form->Lesson()->LabelsThinned());
    QVERIFY(form->Actions()->Of(TCommand::ThinLabels)->isChecked());
    QCOMPARE(int(form->Step()), 2);
    const QImage thinned = raster(*form);
    const TMyImage &image = *form->Image();
    const int N = n.toInt();
    const double step = 3.14159265358979 / N;
    for (int k : {0, N, 2 * N})
        QVERIFY2(inkHeight(thinned, onBaseline(image, -3.14159265358979 + k * step), size) > 0, qPrintable(QString::number(k)));
    // The labels' ink under the baseline: less where labels were left out.
    const int baseline = image.Origin().y();
    auto inkBelow = [&](const QImage &picture) {
        int ink = 0;
        for (int y = baseline + 3; y < baseline + 3 + 2 * size; ++y)
            for (int x = 0; x < picture.width(); ++x)
                ink += qGray(picture.pixel(x, y)) < 128;
        return ink;
    };
    QVERIFY(inkBelow(full) > 0);
    QCOMPARE(inkBelow(thinned) < inkBelow(full), dropsX1);
    if (N == 1)
        QCOMPARE(thinned, full); // room for every label
    const TPicture picture = form->Picture();
    QVERIFY(picture.LabelsThinned);
    const QString svg = QString::fromUtf8(PictureSvg(picture));
    QVERIFY(svg.contains(QStringLiteral(">x0<")));
    QCOMPARE(svg.contains(QStringLiteral(">x1<")), !dropsX1);
    QTest::keyClick(form->MemoTejun(), Qt::Key_L);
    QCOMPARE(raster(*form), full);
}

QTEST_MAIN(TestPresenter)
#include "tst_presenter.moc"
