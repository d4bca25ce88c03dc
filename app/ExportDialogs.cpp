#include "app/ExportDialogs.h"

#include "platform/Application.h"
#include "app/ConvergenceView.h"
#include "app/WholeFile.h"
#include "lesson/DesktopTexts.h"
#include "lesson/LessonTexts.h"
#include "platform/QtAdapters.h"

#include <QClipboard>
#include <QDir>
#include <QFileDialog>
#include <QFileSystemModel>
#include <QIdentityProxyModel>
#include <QLocale>
#include <QGuiApplication>
#include <QLineEdit>
#include <QPrintDialog>
#include <QPrinter>
#include <QStandardPaths>
#include <QWidget>

namespace {


// The files' dates in the program's language: Qt's file list writes them
// as the environment's locale says (English under C.UTF-8), where the rest
// of the dialog speaks Japanese.
class TLocalDates : public QIdentityProxyModel {
public:
    using QIdentityProxyModel::QIdentityProxyModel;

    QVariant data(const QModelIndex &index, int role) const override
    {
        constexpr int DateColumn = 3; // the file list's 更新日時
        if (role == Qt::DisplayRole && index.column() == DateColumn)
            if (const auto *files = qobject_cast<const QFileSystemModel *>(sourceModel()))
                return QLocale().toString(files->lastModified(mapToSource(index)), QLocale::ShortFormat);
        return QIdentityProxyModel::data(index, role);
    }
};

// The save dialog, which hands a name with a double quote back as typed:
// Qt's own dialog reads quotes as a list of names and would choose another
// file than the one typed. Its files' dates are written in Japanese.
class TSaveDialog : public QFileDialog {
public:
    TSaveDialog(QWidget *parent, const QString &caption) : QFileDialog(parent, caption)
    {
        setProxyModel(new TLocalDates(this));
    }

    // The name box's text when it held a double quote; empty otherwise.
    const QString &TypedWithQuote() const { return m_typedWithQuote; }

    void accept() override
    {
        const auto *name = findChild<QLineEdit *>(QStringLiteral("fileNameEdit"));
        if (name && name->text().contains(u'"')) {
            m_typedWithQuote = name->text();
            done(QDialog::Accepted);
            return;
        }
        QFileDialog::accept();
    }

private:
    QString m_typedWithQuote;
};

} // namespace

TExportDialogs::TExportDialogs(QWidget *window, PictureSource picture, RasterSource raster)
    : QObject(window), m_window(window), m_picture(std::move(picture)), m_raster(std::move(raster))
{
    m_saveFolder = firstSaveFolder();
    m_printFolder = QDir::homePath();
}

// Pictures, or home where there is none: where the save dialog opens until
// the learner has saved elsewhere.
QString TExportDialogs::firstSaveFolder()
{
    const QString pictures = QStandardPaths::writableLocation(QStandardPaths::PicturesLocation);
    if (pictures.isEmpty() || !QDir(pictures).exists() || IsPseudoFileSystemFolder(pictures))
        return QDir::homePath();
    return pictures;
}

// The folder of a file saved or printed to, as the folder to offer next:
// never one on a pseudo file system, whose listing can hang the dialog.
void TExportDialogs::rememberFolder(QString &remembered, const QString &path)
{
    const QString folder = QFileInfo(path).absolutePath();
    if (!IsPseudoFileSystemFolder(folder))
        remembered = folder;
}

void TExportDialogs::Copy()
{
    QGuiApplication::clipboard()->setImage(m_raster());
}

void TExportDialogs::SaveAs()
{
    const QString path = askSavePath(DefaultPictureName(m_picture(), QStringLiteral("png")));
    if (!path.isEmpty())
        SaveTo(path);
}

QString TExportDialogs::askSavePath(const QString &name, bool pngOnly)
{
    // The filters in the language shown when the dialog opens.
    const QString pngFilter = ToQString(PngFilterText());
    const QString svgFilter = ToQString(SvgFilterText());
    TSaveDialog dialog(m_window, ToQString(SavePictureDialogTitle()));
    dialog.setAcceptMode(QFileDialog::AcceptSave);
    dialog.setNameFilters(pngOnly ? QStringList{pngFilter} : QStringList{pngFilter, svgFilter});
    dialog.setDefaultSuffix(QStringLiteral("png"));
    connect(&dialog, &QFileDialog::filterSelected, &dialog, [&dialog, svgFilter](const QString &filter) {
        dialog.setDefaultSuffix(filter == svgFilter ? QStringLiteral("svg") : QStringLiteral("png"));
    });
    dialog.setDirectory(IsPseudoFileSystemFolder(m_saveFolder) ? firstSaveFolder() : m_saveFolder);
    dialog.selectFile(name);
    if (dialog.exec() != QDialog::Accepted)
        return {};
    if (!dialog.TypedWithQuote().isEmpty())
        CheckSaveName(dialog.directory().absoluteFilePath(dialog.TypedWithQuote()));
    if (dialog.selectedFiles().isEmpty())
        return {};
    const QString path = dialog.selectedFiles().constFirst();
    rememberFolder(m_saveFolder, path);
    return path;
}

void TExportDialogs::SaveRecordAs()
{
    const TPicture picture = m_picture();
    if (!picture.Practice.Finished())
        return;
    const QString path = askSavePath(RecordFileName(picture), true);
    if (!path.isEmpty())
        SaveRecordTo(path);
}

void TExportDialogs::SaveRecordTo(const QString &path)
{
    SaveRecord(path, m_picture());
}

void TExportDialogs::SavePlotAs()
{
    if (!m_plot)
        return;
    const QString path = askSavePath(ToQString(ConvergenceBaseName(m_plot().Shown.N)) + QStringLiteral(".png"));
    if (!path.isEmpty())
        SavePlotTo(path);
}

void TExportDialogs::SavePlotTo(const QString &path)
{
    if (!m_plot)
        return;
    const TPlot plot = m_plot();
    SaveConvergence(path, plot.Shown, plot.Size);
}

void TExportDialogs::PrintPlot()
{
    if (!m_plot)
        return;
    const TLessonPlot plot = m_plot().Shown;
    const QString name = ToQString(ConvergenceBaseName(plot.N));
    QPrinter printer(QPrinter::HighResolution);
    printer.setDocName(name);
    printer.setPageOrientation(QPageLayout::Landscape);
    if (!askPrinter(printer, name + QStringLiteral(".pdf")))
        return;
    PrintConvergenceTo(printer, plot);
}

void TExportDialogs::SaveTo(const QString &path)
{
    SavePicture(path, m_raster(), m_picture());
}

bool TExportDialogs::askPrinter(QPrinter &printer, const QString &pdfName)
{
    QPrintDialog dialog(&printer, m_window);
    // The name "print to file" offers, the same on every platform: Qt's own
    // is a folder outside X11.
    if (auto *fileName = dialog.findChild<QLineEdit *>(QStringLiteral("filename")))
        fileName->setText(
            QDir(IsPseudoFileSystemFolder(m_printFolder) ? QDir::homePath() : m_printFolder).filePath(pdfName));
    if (dialog.exec() != QDialog::Accepted)
        return false;
    if (printer.outputFormat() == QPrinter::PdfFormat && !printer.outputFileName().isEmpty())
        rememberFolder(m_printFolder, printer.outputFileName());
    return true;
}

void TExportDialogs::Print()
{
    const TPicture picture = m_picture();
    if (picture.Practice.Finished()) {
        const QString name = RecordFileName(picture).chopped(4);
        QPrinter printer(QPrinter::HighResolution);
        printer.setDocName(name);
        printer.setPageOrientation(QPageLayout::Landscape);
        if (askPrinter(printer, name + QStringLiteral(".pdf")))
            PrintRecordTo(printer, picture);
        return;
    }
    QPrinter printer(QPrinter::HighResolution);
    printer.setDocName(PictureBaseName(picture));
    printer.setPageOrientation(PrintOrientation(picture));
    if (!askPrinter(printer, DefaultPictureName(picture, QStringLiteral("pdf"))))
        return;
    PrintPictureTo(printer, picture);
}

void TExportDialogs::PrintHandout()
{
    const TPicture picture = m_picture();
    const QString name = ToQString(HandoutBaseName(int(picture.Construction.N)));
    QPrinter printer(QPrinter::HighResolution);
    printer.setDocName(name);
    printer.setPageOrientation(QPageLayout::Landscape);
    if (!askPrinter(printer, name + QStringLiteral(".pdf")))
        return;
    PrintHandoutTo(printer, picture);
}
