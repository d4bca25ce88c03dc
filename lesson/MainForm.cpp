#include "MainForm.h"

#include "ui_MainForm.h"

#include "Application.h"
#include "Memo.h"
#include "MyImageU.h"
#include "Classroom.h"
#include "CycloidCompanion.h"
#include "CycloidDrawing.h"
#include "LabelMetrics.h"
#include "Panel.h"
#include "PictureMenu.h"
#include "StepDrawing.h"

#include <QLineEdit>
#include <QMenu>
#include <QPushButton>
#include <QScrollBar>
#include <QTextCursor>
#include <QTimer>


namespace {


} // namespace

TFormMain::TFormMain(QWidget *parent) : TForm(parent), m_ui(std::make_unique<Ui::FormMain>())
{
    m_ui->setupUi(this);
    Loaded();
    findStepSpans();

    m_timerCreate = new QTimer(this);
    m_timerCreate->setObjectName(QStringLiteral("TimerCreate"));
    m_timerCreate->setInterval(1);

    // Every handler runs through the application's guard: an error is
    // reported and the message loop goes on.
    auto guarded = [this](void (TFormMain::*handler)()) {
        return [this, handler] { TApplication::Instance().Guard([this, handler] { (this->*handler)(); }); };
    };
    connect(ButtonClose(), &QPushButton::clicked, this, guarded(&TFormMain::ButtonCloseClick));
    connect(ButtonDraw(), &QPushButton::clicked, this, guarded(&TFormMain::ButtonDrawClick));
    connect(ButtonNext(), &QPushButton::clicked, this, guarded(&TFormMain::ButtonNextClick));
    connect(m_timerCreate, &QTimer::timeout, this, guarded(&TFormMain::TimerCreateTimer));
    m_timerCreate->start();

    m_pictureMenu = new TPictureMenu(
        this, [this] { return Picture(); },
        [this] { return m_image ? m_image->Canvas().Raster() : QImage(); });
    m_classroom = new TClassroom(this);
    m_companion = new TCycloidCompanion(this);

    // For screen readers: the box for n is named by its label on the panel,
    // and the surface's description follows the steps drawn.
    EditN()->setAccessibleName(PanelBottom()->caption().trimmed());
    MemoTejun()->setAccessibleName(QStringLiteral("作図の手順"));
    connect(this, &TFormMain::StepShown, this, &TFormMain::DescribeImage);
    // n is typed in Latin digits: an input method should not offer full-width ones.
    EditN()->setInputMethodHints(Qt::ImhPreferNumbers | Qt::ImhLatinOnly | Qt::ImhNoPredictiveText);
}

TFormMain::~TFormMain() = default;

TPanel *TFormMain::PanelBottom() const { return m_ui->PanelBottom; }
QPushButton *TFormMain::ButtonDraw() const { return m_ui->ButtonDraw; }
TPanel *TFormMain::PanelClose() const { return m_ui->PanelClose; }
QPushButton *TFormMain::ButtonClose() const { return m_ui->ButtonClose; }
TMemo *TFormMain::MemoTejun() const { return m_ui->MemoTejun; }
QPushButton *TFormMain::ButtonNext() const { return m_ui->ButtonNext; }
QLineEdit *TFormMain::EditN() const { return m_ui->EditN; }

// ------------------------------------------------------------ the window

void TFormMain::ButtonCloseClick()
{
    close();
}

void TFormMain::TimerCreateTimer()
{
    if (!m_image)
        createImage();
    m_image->Clear();
    m_timerCreate->stop();
}

// The window system may maximise the window at any time after show(): until
// something is drawn, the blank surface follows the free client area, its
// origin at the centre; the first drawing fixes both.
void TFormMain::createImage()
{
    m_image = new TMyImage(this);
    m_image->setObjectName(QStringLiteral("Image"));
    m_writtenOrigin = m_image->Origin();
    m_image->setContextMenuPolicy(Qt::CustomContextMenu);
    connect(m_image, &QWidget::customContextMenuRequested, this,
            [this](QPoint at) { m_pictureMenu->Menu()->popup(m_image->mapToGlobal(at)); });
    m_image->setAccessibleName(QStringLiteral("作図"));
    m_image->SetFollowSizeWhileBlank(true);
    connect(m_image, &TImage::BlankReshaped, this, [this] {
        m_image->SetOrigin(m_image->width() / 2, m_image->height() / 2);
        m_writtenOrigin = m_image->Origin();
    });
    DescribeImage();
}

TPicture TFormMain::Picture() const
{
    if (!m_image)
        return {};
    const TCanvas &canvas = m_image->Canvas();
    return {m_construction, m_step, m_image->Mapping(), QSize(canvas.Width(), canvas.Height()), m_trueCycloid};
}

void TFormMain::DescribeImage()
{
    if (!m_image)
        return;
    m_image->setAccessibleDescription(
        m_step == 0 ? QStringLiteral("まだ何も描かれていません")
                    : QStringLiteral("ｎ＝%1 の作図，手順 (%2) まで").arg(m_construction.N).arg(m_step));
}

// Start may come before the timer has made the surface: make it now, and
// stop the timer so that it cannot clear what Start draws.
TMyImage &TFormMain::ensureImage()
{
    if (!m_image) {
        createImage();
        m_image->Clear();
        m_timerCreate->stop();
    }
    return *m_image;
}

// Step k's line is line 2k - 1 of the procedure text; its inside is what lies
// between the line's two bars. The text is read-only, so this is done once.
void TFormMain::findStepSpans()
{
    const QStringList lines = MemoTejun()->toPlainText().split(u'\n');
    const QChar bar(u'｜');
    qsizetype lineStart = 0;
    for (int i = 0; i < lines.size(); ++i) {
        const int step = (i + 1) / 2;
        if (i % 2 == 1 && step >= 1 && step <= 5) {
            const int first = int(lineStart + lines[i].indexOf(bar) + 1);
            const int last = int(lineStart + lines[i].lastIndexOf(bar));
            m_stepSpans[step] = {first, last};
        }
        lineStart += lines[i].size() + 1;
    }
}

void TFormMain::Highlight(int step)
{
    TMemo *memo = MemoTejun();
    const auto [first, last] = m_stepSpans.at(step);
    QTextCursor cursor(memo->document());
    cursor.setPosition(first);
    cursor.setPosition(last, QTextCursor::KeepAnchor);
    memo->setTextCursor(cursor);
    // The box fits the memo from its top line down: scroll into view from
    // there, so the box's top is never pushed out.
    memo->verticalScrollBar()->setValue(0);
    memo->ensureCursorVisible();
    memo->setFocus();
}

// ------------------------------------------------------------ Start and step 1

void TFormMain::ButtonDrawClick()
{
    emit Starting();
    StartConstruction();
}

// Every check runs before anything changes: a rejected n leaves the
// construction, the step, the surface and Next exactly as they were.
void TFormMain::StartConstruction()
{
    const TConstruction construction = BuildConstruction(ToUtf8(EditN()->text()));
    TMyImage &image = ensureImage();
    image.ResetMatrix();
    image.SetScale(ScaleForHeight(image.height()));
    m_construction = construction;
    if (m_wholeView)
        applyScale(image);
    m_step = 1;
    DrawStep1();
    drawCompanions();
    ButtonNext()->setEnabled(true);
    m_pictureMenu->SetPictureAvailable(true);
    emit StepShown(m_step);
}

// Sets the surface's origin and scale for the view in force.
void TFormMain::applyScale(TMyImage &image)
{
    if (m_wholeView) {
        const TWorldMapping whole =
            WholeViewMapping(m_construction, {image.Canvas().Width(), image.Canvas().Height()}, TLabelMetrics());
        image.SetOrigin(whole.Origin.X, whole.Origin.Y);
        image.SetScale(whole.Scale);
    } else {
        image.SetOrigin(m_writtenOrigin.x(), m_writtenOrigin.y());
        image.SetScale(ScaleForHeight(image.height()));
    }
}

void TFormMain::SetWholeView(bool on)
{
    if (on == m_wholeView)
        return;
    m_wholeView = on;
    if (!m_image || m_step == 0)
        return; // takes effect at Start
    applyScale(*m_image);
    RedrawPicture();
}

void TFormMain::GoToStep(int step)
{
    if (m_step == 0 || step < 1 || step > 5)
        return;
    Highlight(step);
    m_step = static_cast<std::uint8_t>(step);
    RedrawPicture();
    ButtonNext()->setEnabled(step < 5);
    emit StepShown(m_step);
}

void TFormMain::RedrawPicture()
{
    DrawConstructionUpTo(ensureImage(), m_construction, m_step);
    drawCompanions();
}

void TFormMain::SetTrueCycloidShown(bool on)
{
    if (on == m_trueCycloid)
        return;
    m_trueCycloid = on;
    if (m_image && m_step >= 1)
        RedrawPicture();
}

// What is shown beside the steps goes over them, after every drawing.
void TFormMain::drawCompanions()
{
    if (m_trueCycloid && m_step >= 1)
        DrawTrueCycloid(ensureImage(), m_construction);
}

void TFormMain::DrawStep1()
{
    Highlight(1);
    DrawBaselineStep(ensureImage(), m_construction);
}

// ------------------------------------------------------------ Next, steps 2 to 5

void TFormMain::ButtonNextClick()
{
    m_step = static_cast<std::uint8_t>(m_step % 5 + 1);
    switch (m_step) {
    case 1:
        DrawStep1();
        break;
    case 2:
        DrawStep2();
        break;
    case 3:
        DrawStep3();
        break;
    case 4:
        DrawStep4();
        break;
    case 5:
        DrawStep5();
        ButtonNext()->setEnabled(false);
        break;
    }
    drawCompanions();
    emit StepShown(m_step);
}

void TFormMain::DrawStep2()
{
    Highlight(2);
    DrawSemicirclesStep(ensureImage(), m_construction);
}

void TFormMain::DrawStep3()
{
    Highlight(3);
    DrawHorizontalsStep(ensureImage(), m_construction);
}

void TFormMain::DrawStep4()
{
    Highlight(4);
    DrawIntersectionsStep(ensureImage(), m_construction);
}

void TFormMain::DrawStep5()
{
    Highlight(5);
    DrawCurveStep(ensureImage(), m_construction);
}
