// The window wholly in the language chosen: opened with --lang=en (pt, zh),
// started and stepped (its step's line highlighted), with なぜ？ and
// 収束の様子 shown, every text a user or a screen reader meets (each visible widget's text, tooltip, accessible
// name and description, the window's title, the accessible tree, every
// entry of the picture's menu and the plot's) holds no kana, and in English
// and Portuguese no ideograph either, outside the 言語 / Language submenu,
// whose entries name each language in itself. A refused save reports in
// the language chosen, with the full stop every report gets.
#include "LessonFixture.h"

#include "app/CommandActions.h"
#include "app/ConvergenceView.h"
#include "app/ExportDialogs.h"
#include "app/Program.h"
#include "platform/Memo.h"
#include "lesson/LessonLink.h"

#include <QAbstractButton>
#include <QAccessible>
#include <QLabel>
#include <QMenu>
#include <QRegularExpression>
#include <QScrollBar>
#include <QTextEdit>

#include <set>

namespace {

// Where a text was found, then the text: "QPushButton ButtonDraw text|開始".
using TFound = QStringList;

void addText(TFound &found, const QString &where, const QString &text)
{
    if (!text.isEmpty())
        found << where + u'|' + text;
}

void scanWidget(TFound &found, QWidget *widget)
{
    const QString where = QString::fromLatin1(widget->metaObject()->className()) + u' ' + widget->objectName();
    addText(found, where + QStringLiteral(" tooltip"), widget->toolTip());
    addText(found, where + QStringLiteral(" name"), widget->accessibleName());
    addText(found, where + QStringLiteral(" description"), widget->accessibleDescription());
    if (widget->isWindow())
        addText(found, where + QStringLiteral(" title"), widget->windowTitle());
    if (const auto *button = qobject_cast<QAbstractButton *>(widget))
        addText(found, where + QStringLiteral(" text"), button->text());
    if (const auto *label = qobject_cast<QLabel *>(widget))
        addText(found, where + QStringLiteral(" text"), label->text());
    if (const auto *edit = qobject_cast<QLineEdit *>(widget)) {
        addText(found, where + QStringLiteral(" text"), edit->text());
        addText(found, where + QStringLiteral(" placeholder"), edit->placeholderText());
    }
    if (const auto *box = qobject_cast<QTextEdit *>(widget))
        addText(found, where + QStringLiteral(" text"), box->toPlainText());
}

void scanAccessible(TFound &found, QAccessibleInterface *node, const QString &path, int depth = 0)
{
    if (!node || !node->isValid() || depth > 12 || node->state().invisible)
        return;
    for (const QAccessible::Text t : {QAccessible::Name, QAccessible::Description, QAccessible::Value, QAccessible::Help})
        addText(found, path + QStringLiteral(" accessible ") + QString::number(int(t)), node->text(t));
    for (int i = 0; i < node->childCount(); ++i)
        scanAccessible(found, node->child(i), path + u'/' + QString::number(i), depth + 1);
}

// Every entry of a menu and its submenus, opened as a user opens them (its
// entries are brought up to date as it shows); the language submenu left out.
void scanMenu(TFound &found, QMenu *menu, const QMenu *skipped, const QString &path)
{
    menu->popup(QPoint(10, 10));
    QTRY_VERIFY(menu->isVisible());
    for (QAction *action : menu->actions()) {
        if (action->isSeparator() || !action->isVisible())
            continue;
        if (action->menu() == skipped)
            continue;
        addText(found, path + QStringLiteral(" entry"), action->text());
        addText(found, path + QStringLiteral(" tooltip"), action->toolTip());
        addText(found, path + QStringLiteral(" status tip"), action->statusTip());
        if (action->menu())
            scanMenu(found, action->menu(), skipped, path + u'/' + action->text());
    }
    menu->hide();
}

} // namespace

class TestLanguages : public QObject {
    Q_OBJECT

private slots:
    void noJapaneseShown_data();
    void noJapaneseShown();
    void refusedSaveReported_data();
    void refusedSaveReported();
    // Last: it leaves Qt's translations installed.
    void qtTextsFollow();
};

void TestLanguages::noJapaneseShown_data()
{
    QTest::addColumn<QString>("option");
    QTest::addColumn<bool>("ideographsToo");
    QTest::addRow("English") << QStringLiteral("--lang=en") << true;
    QTest::addRow("Português") << QStringLiteral("--lang=pt") << true;
    QTest::addRow("中文") << QStringLiteral("--lang=zh") << false;
}

void TestLanguages::noJapaneseShown()
{
    QFETCH(QString, option);
    QFETCH(bool, ideographsToo);
    auto form = openForm(QSize(1024, 768 - 260));
    QVERIFY(form);
    form->OpenLink(ParseLessonOptions({option.toStdString()}).Link);
    start(*form, QStringLiteral("12"));
    next(*form, 3);
    QCOMPARE(int(form->Step()), 4);
    form->RunCommand(TCommand::Why);
    form->RunCommand(TCommand::Convergence);
    QVERIFY(form->ExplanationBox()->isVisible());
    QVERIFY(form->ConvergenceView()->isVisible());
    // The procedure's lines whole beside なぜ？ or above it: none runs out of
    // its box to be scrolled to.
    QApplication::processEvents();
    QCOMPARE(form->MemoTejun()->horizontalScrollBar()->maximum(), 0);
    // The step's line is highlighted in the translated box as in the written one.
    const QString highlighted = form->MemoTejun()->textCursor().selectedText();
    QVERIFY2(highlighted.startsWith(QStringLiteral("(4) ")) && highlighted.contains(QStringLiteral("P[k]")),
             qPrintable(highlighted));

    TFound found;
    scanWidget(found, form.get());
    for (QWidget *widget : form->findChildren<QWidget *>())
        if (widget->isVisible())
            scanWidget(found, widget);
    scanAccessible(found, QAccessible::queryAccessibleInterface(form.get()), QStringLiteral("window"));
    const QMenu *languages = form->Actions()->LanguageMenu();
    QVERIFY(languages);
    scanMenu(found, form->PictureMenu(), languages, QStringLiteral("picture's menu"));
    scanMenu(found, form->ConvergenceView()->Menu(), languages, QStringLiteral("plot's menu"));
    QVERIFY(found.size() > 30);

    // Kana, and for a language written without them, the ideographs and
    // the full-width forms Japanese sets its numbers and signs in.
    const QRegularExpression japanese(ideographsToo ? QStringLiteral("[\\x{3040}-\\x{30ff}\\x{4e00}-\\x{9fff}\\x{ff01}-\\x{ff5e}]")
                                                    : QStringLiteral("[\\x{3040}-\\x{30ff}]"));
    QStringList shown;
    for (const QString &text : std::as_const(found))
        if (japanese.match(text).hasMatch())
            shown << text;
    shown.removeDuplicates();
    QVERIFY2(shown.isEmpty(), qPrintable(shown.join(u'\n')));
}

void TestLanguages::refusedSaveReported_data()
{
    QTest::addColumn<QString>("option");
    QTest::addColumn<QString>("name");
    QTest::addColumn<QString>("expected");
    QTest::addRow("English, a .txt") << QStringLiteral("--lang=en") << QStringLiteral("picture.txt")
                                    << QStringLiteral("Cannot save to “%1”: give the file name the extension .png or .svg.");
    QTest::addRow("English, no folder") << QStringLiteral("--lang=en") << QStringLiteral("missing/picture.png")
                                       << QStringLiteral("Could not save to “%1”: The folder does not exist.");
    QTest::addRow("Português, a .txt") << QStringLiteral("--lang=pt") << QStringLiteral("picture.txt")
                                      << QStringLiteral("Não é possível salvar em “%1”: use a extensão .png ou .svg no nome do arquivo.");
    QTest::addRow("中文, no folder") << QStringLiteral("--lang=zh") << QStringLiteral("missing/picture.png")
                                   << QStringLiteral("无法保存到“%1”：找不到文件夹.");
}

void TestLanguages::refusedSaveReported()
{
    QFETCH(QString, option);
    QFETCH(QString, name);
    QFETCH(QString, expected);
    auto form = openForm(QSize(1024, 768 - 260));
    QVERIFY(form);
    form->OpenLink(ParseLessonOptions({option.toStdString()}).Link);
    start(*form, QStringLiteral("12"));
    const QString path = QDir::tempPath() + QStringLiteral("/h45-languages-") +
                         QString::number(QCoreApplication::applicationPid()) + u'/' + name;
    ReportLog reports;
    TApplication::Instance().Guard([&] { form->Exports()->SaveTo(path); });
    const QStringList texts = reports.take();
    QCOMPARE(texts.size(), 1);
    QCOMPARE(texts.constFirst().section(u'|', 1), expected.arg(path));
    QVERIFY(!QFileInfo::exists(path));
}

// Qt's own texts (a box's context menu here; the file and print dialogs
// alike) in the language chosen from the menu, and Japanese again.
void TestLanguages::qtTextsFollow()
{
    QVERIFY(InstallQtTranslation());
    auto form = openForm(QSize(1024, 768 - 260));
    QVERIFY(form);
    const struct {
        TLanguage Language;
        QString Copy;
        QLocale::Language Locale;
    } cases[] = {
        {TLanguage::English, QStringLiteral("&Copy"), QLocale::English},
        {TLanguage::Portuguese, QStringLiteral("&Copiar"), QLocale::Portuguese},
        {TLanguage::Chinese, QStringLiteral("复制(&C)"), QLocale::Chinese},
        {TLanguage::Japanese, QStringLiteral("コピー(&C)"), QLocale::Japanese},
    };
    for (const auto &c : cases) {
        form->RunCommand(TCommand::Language, int(c.Language));
        std::unique_ptr<QMenu> menu(form->EditN()->createStandardContextMenu());
        QStringList texts;
        for (const QAction *action : menu->actions())
            texts.append(action->text().section(u'\t', 0, 0));
        QVERIFY2(texts.contains(c.Copy), qPrintable(texts.join(u',')));
        QCOMPARE(QLocale().language(), c.Locale);
    }
}

QTEST_MAIN(TestLanguages)
#include "tst_languages.moc"
