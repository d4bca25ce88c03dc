#include "MainForm.h"

#include "ui_MainForm.h"

#include "Application.h"
#include "Memo.h"
#include "MyImageU.h"
#include "Panel.h"
#include "SysUtils.h"

#include <QLineEdit>
#include <QPushButton>
#include <QTextCursor>
#include <QTimer>

#include <numbers>

namespace {

constexpr double Pi = std::numbers::pi;

const QColor Black(0, 0, 0);
const QColor Lime(0, 255, 0);
const QColor Fuchsia(255, 0, 255);
const QColor Blue(0, 0, 255);
const QColor Red(255, 0, 0);

QString numbered(char16_t prefix, int k)
{
    return QChar(prefix) + QString::number(k);
}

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

    // For screen readers: the box for n is named by its label on the panel,
    // and the surface's description follows what Start and Next draw.
    EditN()->setAccessibleName(PanelBottom()->caption().trimmed());
    MemoTejun()->setAccessibleName(QStringLiteral("作図の手順"));
    connect(ButtonDraw(), &QPushButton::clicked, this, &TFormMain::DescribeImage);
    connect(ButtonNext(), &QPushButton::clicked, this, &TFormMain::DescribeImage);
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
    m_image->setAccessibleName(QStringLiteral("作図"));
    TMyImage *image = m_image;
    m_image->SetFollowSizeWhileBlank(true);
    connect(m_image, &TImage::BlankReshaped, m_image,
            [image] { image->SetOrigin(image->width() / 2, image->height() / 2); });
    DescribeImage();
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
    memo->ensureCursorVisible();
    memo->setFocus();
}

// ------------------------------------------------------------ Start and step 1

void TFormMain::ButtonDrawClick()
{
    StartConstruction();
}

// Every check runs before anything changes: a rejected n leaves the
// construction, the step, the surface and Next exactly as they were.
void TFormMain::StartConstruction()
{
    const TConstruction construction = BuildConstruction(EditN()->text());
    TMyImage &image = ensureImage();
    image.ResetMatrix();
    image.SetScale(ScaleForHeight(image.height()));
    m_construction = construction;
    m_step = 1;
    DrawStep1();
    ButtonNext()->setEnabled(true);
}

void TFormMain::DrawStep1()
{
    Highlight(1);
    TMyImage &image = ensureImage();
    const TConstruction &c = m_construction;
    image.Clear();
    image.SetPenColor(Black);
    image.SetPenWidth(1);
    image.DrawSegment(-Pi, 0, Pi, 0);
    const int last = CheckShortInt(c.N2);
    for (int k = 0; k <= last; ++k) {
        const int i = CheckIndex(k);
        image.PlotDot(c.X[i], 0, 1, 2);
        image.DrawLabel(c.X[i], 0, numbered(u'x', k), 0, -3);
    }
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
}

// The semicircles around both ends, divided into n parts.
void TFormMain::DrawStep2()
{
    Highlight(2);
    TMyImage &image = ensureImage();
    const TConstruction &c = m_construction;
    image.SetPenColor(Lime);
    image.DrawCircleArc(-Pi, 0, 1, Pi / 2, 3 * Pi / 2);
    image.DrawCircleArc(Pi, 0, 1, -Pi / 2, Pi / 2);
    const int last = CheckShortInt(c.N);
    for (int k = 0; k <= last; ++k) {
        const int i = CheckIndex(k);
        const int j = CheckIndex(c.N2 - k);
        const int n2 = CheckIndex(c.N2);
        image.DrawSegment(c.CosTheta[i] - Pi, c.SinTheta[i], c.X[0], 0);
        image.DrawLabel(1.1 * c.CosTheta[i] - Pi, 1.1 * c.SinTheta[i], numbered(u'P', k), 0, 0);
        image.DrawSegment(Pi + c.CosTheta[j], c.SinTheta[i], c.X[n2], 0);
        image.DrawLabel(1.1 * c.CosTheta[j] + Pi, 1.1 * c.SinTheta[i], numbered(u'P', j), 0, 0);
    }
}

// The horizontal lines through P[k], from the left semicircle to the right.
void TFormMain::DrawStep3()
{
    Highlight(3);
    TMyImage &image = ensureImage();
    const TConstruction &c = m_construction;
    image.SetPenColor(Fuchsia);
    const int last = CheckShortInt(c.N);
    for (int k = 0; k <= last; ++k) {
        const int i = CheckIndex(k);
        const int j = CheckIndex(c.N2 - k);
        image.DrawSegment(c.CosTheta[i] - Pi, c.SinTheta[i], Pi + c.CosTheta[j], c.SinTheta[i]);
    }
}

// A short arc of the circle around x[k] where it meets the line through P[k],
// and the radius to that intersection.
void TFormMain::DrawStep4()
{
    Highlight(4);
    TMyImage &image = ensureImage();
    const TConstruction &c = m_construction;
    image.SetPenColor(Blue);
    const int last = CheckShortInt(c.N2);
    for (int k = 0; k <= last; ++k) {
        const int i = CheckIndex(k);
        image.DrawCircleArc(c.X[i], 0, 1, c.Theta[i] - 0.1, c.Theta[i] + 0.1);
        image.DrawSegment(c.X[i], 0, c.X[i] + c.CosTheta[i], c.SinTheta[i]);
    }
}

// The polyline through the intersections: the finished curve.
void TFormMain::DrawStep5()
{
    Highlight(5);
    TMyImage &image = ensureImage();
    const TConstruction &c = m_construction;
    image.SetPenColor(Red);
    image.SetPenWidth(2);
    const int last = CheckShortInt(c.N2 - 1);
    for (int k = 0; k <= last; ++k) {
        const int i = CheckIndex(k);
        const int i1 = CheckIndex(k + 1);
        image.DrawSegment(c.X[i] + c.CosTheta[i], c.SinTheta[i], c.X[i1] + c.CosTheta[i1], c.SinTheta[i1]);
    }
}
