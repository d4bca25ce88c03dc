// The dialogs the program opens speak Japanese: the print dialog with its
// options, the printer's properties and its message boxes, the file dialog
// and the error report. Only names that stay Latin are left in Latin letters.
#include "LessonFixture.h"

#include "app/ExportDialogs.h"
#include "app/Program.h"

#include <QApplication>
#include <QComboBox>
#include <QDateTime>
#include <QDialogButtonBox>
#include <QFileDialog>
#include <QGroupBox>
#include <QHeaderView>
#include <QLabel>
#include <QMessageBox>
#include <QPrintDialog>
#include <QPrinterInfo>
#include <QRadioButton>
#include <QRegularExpression>
#include <QTabBar>
#include <QTemporaryDir>
#include <QToolButton>
#include <QTreeView>

namespace {

const QString ProgramName = QStringLiteral("サイクロイドの作図");

// Names that stay Latin: OK, the file formats, units and their symbols.
const QStringList LatinNames = {QStringLiteral("OK"), QStringLiteral("PDF"), QStringLiteral("PNG"),
                                QStringLiteral("SVG"), QStringLiteral("mm"),  QStringLiteral("cm"),
                                QStringLiteral("in"),  QStringLiteral("pt"),  QStringLiteral("pc"),
                                QStringLiteral("DD"),  QStringLiteral("CC"),  QStringLiteral("KB"),
                                QStringLiteral("MB"),  QStringLiteral("bytes"), QStringLiteral("png"),
                                QStringLiteral("svg"), QStringLiteral("pdf")};

// What is left of a text once the names that stay Latin are taken out:
// Japanese mnemonics "(&N)", grid sizes "2x3", file patterns "*.png".
QStringList latinWords(QString text)
{
    static const QRegularExpression mnemonic(QStringLiteral(R"(\(&[A-Za-z]\))"));
    static const QRegularExpression grid(QStringLiteral(R"(\d+x\d+)"));
    static const QRegularExpression pattern(QStringLiteral(R"(\*\.[a-z]+)"));
    static const QRegularExpression word(QStringLiteral("[A-Za-z]+"));
    text.remove(mnemonic).remove(grid).remove(pattern);
    QStringList left;
    for (auto it = word.globalMatch(text); it.hasNext();) {
        const QString w = it.next().captured();
        if (!LatinNames.contains(w))
            left.append(w);
    }
    return left;
}

// Every text a user can meet in the dialog: titles, labels, buttons, group
// and tab titles, list entries, column headers, tool tips, menu entries.
// Paper sizes stay Latin; folders, file and printer names are the user's.
QStringList textsOf(QWidget *dialog)
{
    QStringList texts;
    QList<QWidget *> widgets = dialog->findChildren<QWidget *>();
    widgets.prepend(dialog);
    const QStringList printers = QPrinterInfo::availablePrinterNames();
    for (QWidget *w : widgets) {
        if (w->isWindow())
            texts.append(w->windowTitle());
        texts.append(w->toolTip());
        for (const QAction *action : w->actions())
            texts.append(action->text());
        if (auto *label = qobject_cast<QLabel *>(w))
            texts.append(label->text());
        if (auto *button = qobject_cast<QAbstractButton *>(w))
            texts.append(button->text());
        if (auto *group = qobject_cast<QGroupBox *>(w))
            texts.append(group->title());
        if (auto *tabs = qobject_cast<QTabBar *>(w))
            for (int i = 0; i < tabs->count(); ++i)
                texts.append(tabs->tabText(i));
        if (auto *combo = qobject_cast<QComboBox *>(w)) {
            if (combo->objectName() == u"pageSizeCombo" || combo->objectName() == u"lookInCombo")
                continue;
            for (int i = 0; i < combo->count(); ++i)
                if (!printers.contains(combo->itemText(i)))
                    texts.append(combo->itemText(i));
        }
        if (auto *header = qobject_cast<QHeaderView *>(w); header && header->model())
            for (int i = 0; i < header->model()->columnCount(); ++i)
                texts.append(header->model()->headerData(i, header->orientation()).toString());
    }
    return texts;
}

// "dialog: text" for each text of the dialog with Latin words left.
QStringList latinLeftIn(QWidget *dialog)
{
    QStringList left;
    for (const QString &text : textsOf(dialog))
        if (!latinWords(text).isEmpty())
            left.append(QStringLiteral("%1: %2").arg(QString::fromUtf8(dialog->metaObject()->className()), text));
    return left;
}

} // namespace

class TestJapanese : public QObject {
    Q_OBJECT

private slots:
    void initTestCase();
    void latinWordsAreFound();
    void printDialog();
    void fileDialog();
    void reportBox();
};

void TestJapanese::initTestCase()
{
    SetUpLessonApplication();
    QCOMPARE(TApplication::Instance().Title(), ProgramName);
}

// The check itself: English found, the names that stay Latin let through.
void TestJapanese::latinWordsAreFound()
{
    QCOMPARE(latinWords(QStringLiteral("Double Sided Printing")), (QStringList{"Double", "Sided", "Printing"}));
    QCOMPARE(latinWords(QStringLiteral("名前(&N):")), QStringList());
    QCOMPARE(latinWords(QStringLiteral("PNG 画像 (*.png)")), QStringList());
    QCOMPARE(latinWords(QStringLiteral("4 (2x2)")), QStringList());
    QCOMPARE(latinWords(QStringLiteral("ミリメートル (mm)")), QStringList());
    QCOMPARE(latinWords(QStringLiteral("Off")), QStringList{"Off"});
}

// The print dialog as 印刷… opens it, options shown and "print to file"
// chosen; its printer properties; the message for a bad page range.
void TestJapanese::printDialog()
{
    auto form = openForm(QSize(1400, 500));
    QVERIFY(form);
    start(*form, QStringLiteral("12"));
    QStringList left;
    QStringList seen;
    whenModal<QPrintDialog>([&](QPrintDialog &dialog) {
        seen.append(QStringLiteral("print"));
        if (auto *more = dialog.findChild<QPushButton *>(QStringLiteral("moreButton")))
            more->click();
        if (auto *printers = dialog.findChild<QComboBox *>(QStringLiteral("printers")))
            printers->setCurrentIndex(printers->count() - 1);
        QApplication::processEvents();
        left += latinLeftIn(&dialog);

        whenModal<QDialog>([&](QDialog &properties) {
            seen.append(QStringLiteral("properties"));
            left += latinLeftIn(&properties);
            properties.reject();
        });
        if (auto *button = dialog.findChild<QPushButton *>(QStringLiteral("properties")))
            button->click();

        auto *pages = dialog.findChild<QRadioButton *>(QStringLiteral("pagesRadioButton"));
        auto *range = dialog.findChild<QLineEdit *>(QStringLiteral("pagesLineEdit"));
        if (pages && range) {
            pages->setChecked(true);
            range->setText(QStringLiteral("3-"));
            whenModal<QMessageBox>([&](QMessageBox &box) {
                seen.append(QStringLiteral("message"));
                left += latinLeftIn(&box);
                box.reject();
            });
            dialog.accept();
        }
        dialog.reject();
    });
    form->Exports()->Print();
    QCOMPARE(seen, (QStringList{"print", "properties", "message"}));
    QVERIFY2(left.isEmpty(), qPrintable(left.join(u'\n')));
}

// The file dialog of 画像を保存…, in its detail view, over a folder holding
// a folder and a picture: the types it lists are Japanese too.
void TestJapanese::fileDialog()
{
    auto form = openForm(QSize(1400, 500));
    QVERIFY(form);
    start(*form, QStringLiteral("12"));
    QTemporaryDir folder;
    QVERIFY(QDir(folder.path()).mkdir(QStringLiteral("図")));
    form->Exports()->SaveTo(folder.filePath(QStringLiteral("図.png")));
    QStringList left;
    QStringList types;
    QStringList dates;
    bool seen = false;
    whenModal<QFileDialog>([&](QFileDialog &dialog) {
        seen = true;
        dialog.setDirectory(folder.path());
        dialog.setViewMode(QFileDialog::Detail);
        auto *view = dialog.findChild<QTreeView *>(QStringLiteral("treeView"));
        if (view && QTest::qWaitFor([&] { return view->model()->rowCount(view->rootIndex()) == 2; }, 5000)) {
            for (int row = 0; row < 2; ++row) {
                const QModelIndex type = view->model()->index(row, 2, view->rootIndex());
                types.append(type.data().toString());
                const QModelIndex name = view->model()->index(row, 0, view->rootIndex());
                const QModelIndex date = view->model()->index(row, 3, view->rootIndex());
                dates.append(name.data().toString() + u' ' + date.data().toString());
            }
        }
        left += latinLeftIn(&dialog);
        for (const QString &type : types)
            if (!latinWords(type).isEmpty())
                left.append(QStringLiteral("type: ") + type);
        dialog.reject();
    });
    form->Exports()->SaveAs();
    QVERIFY(seen);
    QCOMPARE(types.size(), 2);
    QVERIFY2(left.isEmpty(), qPrintable(left.join(u'\n')));
    // The dates as Japanese writes them, "2024/03/05 14:07", whatever the
    // environment's locale (C.UTF-8 when the test runs).
    QStringList expected;
    for (const QString &name : {QStringLiteral("図"), QStringLiteral("図.png")}) {
        const QDateTime time = QFileInfo(folder.filePath(name)).lastModified();
        expected.append(name + u' ' + time.toString(QStringLiteral("yyyy/MM/dd H:mm")));
    }
    dates.sort();
    QCOMPARE(dates, expected);
}

// A failed save reported in the program's own box, titled with its name
// (a name of no Latin letters, so that only the box's own texts count).
void TestJapanese::reportBox()
{
    auto form = openForm(QSize(1400, 500));
    QVERIFY(form);
    start(*form, QStringLiteral("12"));
    QStringList left;
    QString title;
    bool seen = false;
    whenModal<QDialog>([&](QDialog &box) {
        seen = true;
        title = box.windowTitle();
        left += latinLeftIn(&box);
        box.reject();
    });
    TApplication::Instance().Guard([&] { form->Exports()->SaveTo(QStringLiteral("図.テキスト")); });
    QVERIFY(seen);
    QCOMPARE(title, ProgramName);
    QVERIFY2(left.isEmpty(), qPrintable(left.join(u'\n')));
}

QTEST_MAIN(TestJapanese)
#include "tst_japanese.moc"
