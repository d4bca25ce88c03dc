#include "app/MainForm.h"

#include "ui_MainForm.h"

#include "platform/AccessibleRoles.h"
#include "platform/Application.h"
#include "platform/Memo.h"
#include "surface/MyImageU.h"
#include "app/AutoPlayClock.h"
#include "app/CommandActions.h"
#include "app/ConvergenceView.h"
#include "app/DisplaySizes.h"
#include "lesson/Explanation.h"
#include "lesson/LessonLink.h"
#include "lesson/LessonTexts.h"
#include "lesson/LessonView.h"
#include "lesson/Procedure.h"
#include "app/ExportDialogs.h"
#include "app/KeyList.h"
#include "app/Program.h"
#include "platform/QtAdapters.h"
#include "surface/LabelMetrics.h"
#include "lesson/Picture.h"
#include "lesson/WhyPlace.h"
#include "platform/Panel.h"
#include "app/ProcedureAccessible.h"
#include "app/ProcedureFit.h"
#include "app/ProcedureReadings.h"
#include "app/RollingCircle.h"
#include "app/RollingView.h"
#include "app/WindowInput.h"
#include "app/PracticePanel.h"

#include <QAction>
#include <QApplication>
#include <QLabel>
#include <QLineEdit>
#include <QMenu>
#include <QPalette>
#include <QPushButton>
#include <QScrollBar>
#include <QSlider>
#include <QTextEdit>
#include <QTextCursor>
#include <QTimer>

#include <cmath>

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
    connect(m_timerCreate, &QTimer::timeout, this, guarded(&TFormMain::TimerCreateTimer));
    m_timerCreate->start();

    m_lesson = new TLessonModel(this);
    m_lesson->SetTextSource([this] { return EditN()->text(); });
    const TLessonView view = LessonView(m_lesson->Lesson(), FaceDesktop, {});

    // Every command, from a key, a click, an entry, a button, the slider or
    // a timer, goes one way: to RunCommand, the lesson's table, and back as
    // the core's view, rendered once.
    const TCommandRunner run = [this](TCommand command, int value) { RunCommand(command, value); };
    m_actions = new TCommandActions(this, view, run);
    m_exports = new TExportDialogs(
        this, [this] { return Picture(); }, [this] { return m_image ? m_image->Canvas().Raster() : QImage(); });
    m_autoPlayClock = new TAutoPlayClock(this, view.AutoPlayIntervalMs, run);
    m_rollingCircle = new TRollingCircle(this, m_lesson, [this] { return m_image; });
    m_keyList = new TKeyList(this);
    m_input = new TWindowInput(this, [this] { return State(); }, run);
    // 練習's lines and form between the drawing and the procedure, shown
    // only while it is on.
    m_clock.start();
    m_practice = new TPracticePanel(
        this, m_actions, [this](TCommand command, const TCommandInput &input) { RunInput(command, input); }, run);
    m_ui->FormLayout->insertWidget(1, m_practice);
    // The buttons give their entries' commands.
    for (auto [button, command] : {std::pair{ButtonDraw(), TCommand::Start}, std::pair{ButtonNext(), TCommand::Next},
                                   std::pair{ButtonClose(), TCommand::Quit}})
        connect(button, &QPushButton::clicked, m_actions->Of(command), &QAction::trigger);
    ButtonDraw()->setToolTip(ToQString(view.Of(TCommand::Start).Tooltip));
    ButtonNext()->setToolTip(ToQString(view.Of(TCommand::Next).Tooltip));
    // The entries follow the view; the rolling circle's state is read when
    // the menu opens.
    connect(PictureMenu(), &QMenu::aboutToShow, this, &TFormMain::renderEntries);

    // For screen readers: the box for n is named by its label on the panel,
    // and the surface's description follows the steps drawn.
    EditN()->setAccessibleName(PanelBottom()->caption().trimmed());
    MemoTejun()->setAccessibleName(ToQString(view.Names.Procedure));
    connect(this, &TFormMain::StepShown, this, &TFormMain::DescribeImage);
    // The window reads as a window; the procedure as its five step lines,
    // the one drawn last the current one; the drawing's description follows
    // what is laid over it too.
    // Narrower than its lines, the procedure box shrinks its font rather
    // than wrap them.
    m_procedureFit = new TProcedureFit(MemoTejun());
    m_procedureReadings = new TProcedureReadings(MemoTejun());
    SetAccessibleRole(this, QAccessible::Window);
    MakeProcedureAccessible(MemoTejun());
    connect(this, &TFormMain::StepShown, this, [this](int step) { SetCurrentProcedureStep(MemoTejun(), step); });
    // n is typed in Latin digits: an input method should not offer full-width ones.
    EditN()->setInputMethodHints(Qt::ImhPreferNumbers | Qt::ImhLatinOnly | Qt::ImhNoPredictiveText);
    // A text of any length is refused all the same; the box holds no more than the core's limit.
    EditN()->setMaxLength(view.NumberBoxMaxLength);
    // The range of n, small, right of the box, in the gap before 開始.
    m_rangeN = new QLabel(ToQString(view.NRange), PanelBottom());
    m_rangeN->setObjectName(QStringLiteral("RangeN"));
    QFont rangeFont = m_rangeN->font();
    rangeFont.setPixelSize(12);
    rangeFont.setBold(false);
    m_rangeN->setFont(rangeFont);
    m_rangeN->setAlignment(Qt::AlignLeft | Qt::AlignVCenter);
    const QRect box = EditN()->geometry();
    m_rangeN->setGeometry(box.right() + 5, box.top(), ButtonDraw()->geometry().left() - box.right() - 7, box.height());

    // n live: a slider right of the buttons, where the panel is free; the
    // written widgets keep their places. It follows what the box holds.
    m_sliderN = new QSlider(Qt::Horizontal, PanelBottom());
    m_sliderN->setObjectName(QStringLiteral("SliderN"));
    m_sliderN->setRange(view.SmallestN, view.LargestN);
    m_sliderN->setValue(EditN()->text().toInt());
    m_sliderN->setFocusPolicy(Qt::NoFocus);
    m_sliderN->setAccessibleName(ToQString(view.Names.Slider));
    m_sliderN->setToolTip(ToQString(view.Names.SliderTooltip));
    m_sliderFrame = new QTimer(this);
    m_sliderFrame->setSingleShot(true);
    m_sliderFrame->setInterval(16); // a 60 Hz frame
    connect(m_sliderFrame, &QTimer::timeout, this, &TFormMain::drawWaitingSliderN);
    connect(m_sliderN, &QSlider::valueChanged, this, &TFormMain::sliderMoved);
    connect(m_sliderN, &QSlider::sliderReleased, this, &TFormMain::drawWaitingSliderN);
    connect(EditN(), &QLineEdit::textEdited, this, [this](const QString &text) {
        if (const std::optional<int> n = LiveNOfText(ToUtf8(text))) {
            const QSignalBlocker quiet(m_sliderN);
            m_sliderN->setValue(*n);
        } else {
            sliderToDrawnN();
        }
    });
    PanelBottom()->installEventFilter(this);
    placeSlider();

    // The plot over the picture's top right, with a menu of its own.
    m_convergenceView = new TConvergenceView(this);
    m_actions->FillPlotMenu(m_convergenceView->Menu());
    connect(m_convergenceView->Menu(), &QMenu::aboutToShow, this, &TFormMain::renderEntries);
    m_exports->SetPlotSource(
        [this] { return TExportDialogs::TPlot{m_convergenceView->Plot(), m_convergenceView->PlotSize()}; });
    m_explanation = new QTextEdit(this);
    m_explanation->setObjectName(QStringLiteral("ExplanationBox"));
    m_explanation->setReadOnly(true);
    m_explanation->setFocusPolicy(Qt::NoFocus);
    m_explanation->setAccessibleName(ToQString(view.Names.Why));
    m_explanation->hide();
    MemoTejun()->installEventFilter(this);
    m_displaySizes = std::make_unique<TDisplaySizes>(MemoTejun(), m_procedureFit, m_explanation);
    followSystemContrast();

    // Once started, a step's line clicked or tapped goes to its step through
    // the lesson's table, and no click moves the highlight off the step's
    // line; before, the procedure text takes clicks as it always has.
    connect(this, &TFormMain::StepShown, MemoTejun(), [this](int step) { MemoTejun()->setLineClicks(step >= 1); });
    connect(MemoTejun(), &TMemo::LineClicked, this, [this](int line) {
        if (const int step = stepOfLine(line))
            RunCommand(TCommand::GoToStep, step);
    });
}

bool TFormMain::eventFilter(QObject *watched, QEvent *event)
{
    if (event->type() == QEvent::Resize || event->type() == QEvent::Move) {
        if (watched == PanelBottom())
            placeSlider();
        else if (watched == m_image)
            placeConvergence();
        else if (watched == MemoTejun())
            placeExplanation();
    }
    return TForm::eventFilter(watched, event);
}

void TFormMain::changeEvent(QEvent *event)
{
    TForm::changeEvent(event);
    if (event->type() == QEvent::PaletteChange || event->type() == QEvent::ApplicationPaletteChange)
        followSystemContrast();
}

void TFormMain::followSystemContrast()
{
    const QPalette palette = QApplication::palette();
    const auto colour = [&](QPalette::ColorRole role) {
        const QColor c = palette.color(role);
        return TColor{std::uint8_t(c.red()), std::uint8_t(c.green()), std::uint8_t(c.blue())};
    };
    const bool high = IsHighContrastTheme(colour(QPalette::Window), colour(QPalette::WindowText));
    if (high == m_lesson->Lesson().HighContrast())
        return;
    m_lesson->SetHighContrast(high);
    if (m_lesson->Lesson().Started())
        RedrawPicture();
}

// Right of 次 with a gap, up to 200 pixels wide, short of the panel with 終了;
// hidden where there is no room for it.
void TFormMain::placeSlider()
{
    const int left = ButtonNext()->geometry().right() + 14;
    const int right = PanelBottom()->width() - PanelClose()->width() - 10;
    const int width = std::min(200, right - left);
    m_sliderN->setGeometry(left, 8, std::max(0, width), 25);
    m_sliderN->setVisible(width >= 80);
}

// Beside the procedure: the procedure box keeps the left part (its font
// shrinks to keep its lines whole), the explanation takes the rest.
void TFormMain::placeExplanation()
{
    if (!m_explanation || !m_explanation->isVisible() || m_ui->FormLayout->indexOf(m_explanation) >= 0)
        return;
    const QRect memo = MemoTejun()->geometry();
    m_explanation->setGeometry(memo.right() + 1, memo.top(), width() - memo.right() - 1, memo.height());
}

void TFormMain::showExplanation(bool on)
{
    auto *layout = m_ui->FormLayout;
    m_whyPlace.reset();
    if (on) {
        m_explanation->show();
        layOutExplanation();
        m_explanation->raise();
    } else {
        m_explanation->hide();
        if (layout->indexOf(m_explanation) >= 0)
            layout->removeWidget(m_explanation);
        MemoTejun()->setMinimumWidth(0);
        MemoTejun()->setMaximumWidth(QWIDGETSIZE_MAX);
        layout->setAlignment(MemoTejun(), Qt::Alignment());
        layout->activate();
    }
    followLesson();
}

// なぜ？ where the core's rule places it for the window's size and the
// procedure's widest line: beside the procedure, or under it across the
// window (the picture above gives up the room). Laid out anew only when
// the place changes.
void TFormMain::layOutExplanation()
{
    if (!m_explanation->isVisible())
        return;
    auto *layout = m_ui->FormLayout;
    const TWhyPlace place = PlaceWhy(width(), height(), int(std::ceil(m_procedureFit->WidestLine())),
                                     int(std::ceil(m_procedureFit->WidestLineAtLeast())),
                                     QFontMetrics(m_explanation->font()).lineSpacing(),
                                     m_displaySizes->Shown().TextPixels > 0);
    if (m_whyPlace == place) {
        placeExplanation();
        return;
    }
    m_whyPlace = place;
    const bool below = layout->indexOf(m_explanation) >= 0;
    if (place.Beside) {
        if (below) {
            layout->removeWidget(m_explanation);
            m_explanation->setMinimumHeight(0);
            m_explanation->setMaximumHeight(QWIDGETSIZE_MAX);
        }
        // Its whole part, not its size hint's: there its font shrinks only
        // as far as its widest line needs.
        MemoTejun()->setFixedWidth(place.ProcedureWidth);
        layout->setAlignment(MemoTejun(), Qt::AlignLeft);
    } else {
        MemoTejun()->setMinimumWidth(0);
        MemoTejun()->setMaximumWidth(QWIDGETSIZE_MAX);
        layout->setAlignment(MemoTejun(), Qt::Alignment());
        if (!below)
            layout->insertWidget(layout->indexOf(MemoTejun()) + 1, m_explanation);
        m_explanation->setFixedHeight(place.Height);
    }
    layout->activate();
    placeExplanation();
}

void TFormMain::resizeEvent(QResizeEvent *event)
{
    TForm::resizeEvent(event);
    if (m_explanation && m_explanation->isVisible())
        layOutExplanation();
}

void TFormMain::showConvergence(bool on)
{
    if (on) {
        ensureImage();
        followLesson();
        m_convergenceView->show();
        placeConvergence();
    } else {
        m_convergenceView->hide();
    }
}

// Over the picture where the core's rule puts it, above the surface.
void TFormMain::placeConvergence()
{
    if (!m_image || !m_convergenceView->isVisible())
        return;
    const QRect image = m_image->geometry();
    const TPixelRect place = ConvergencePlace({image.width(), image.height()});
    m_convergenceView->setGeometry(image.left() + place.Left, image.top() + place.Top, place.Width, place.Height);
    m_convergenceView->raise();
}

// The slider and the plot show the lesson's n; the explanation is the step's.
void TFormMain::followLesson()
{
    const TLessonState state = State();
    if (state.N != 0 && m_sliderN->value() != state.N) {
        const QSignalBlocker quiet(m_sliderN);
        m_sliderN->setValue(state.N);
    }
    m_convergenceView->SetPlot(ShownConvergence(m_lesson->Lesson()));
    if (m_explanation->isVisible()) {
        const int step = std::max(1, state.Step);
        const QString text = ToQString(Explanation(step, state.N));
        if (m_explanation->toPlainText() != text) // kept where it is read
            m_explanation->setPlainText(text);
    }
}

// The box holds no n the slider has (a text being typed, an n refused):
// the slider shows the n drawn, once there is one.
void TFormMain::sliderToDrawnN()
{
    const int drawn = State().N;
    if (drawn != 0 && m_sliderN->value() != drawn) {
        const QSignalBlocker quiet(m_sliderN);
        m_sliderN->setValue(drawn);
    }
}

void TFormMain::OpenLink(const TLessonLink &link)
{
    if (link.N != 0) {
        EditN()->setText(QString::number(link.N));
        const QSignalBlocker quiet(m_sliderN);
        m_sliderN->setValue(link.N);
    }
    for (const TLinkCommand &command : LinkCommands(link, m_lesson->Lesson()))
        RunCommand(command.Command, command.Pixels);
}

TFormMain::~TFormMain() = default;

TPanel *TFormMain::PanelBottom() const { return m_ui->PanelBottom; }
QPushButton *TFormMain::ButtonDraw() const { return m_ui->ButtonDraw; }
TPanel *TFormMain::PanelClose() const { return m_ui->PanelClose; }
QPushButton *TFormMain::ButtonClose() const { return m_ui->ButtonClose; }
TMemo *TFormMain::MemoTejun() const { return m_ui->MemoTejun; }
QPushButton *TFormMain::ButtonNext() const { return m_ui->ButtonNext; }
QLineEdit *TFormMain::EditN() const { return m_ui->EditN; }
QLabel *TFormMain::RangeN() const { return m_rangeN; }
QMenu *TFormMain::PictureMenu() const { return m_actions->PictureMenu(); }

// ------------------------------------------------------------ the window

void TFormMain::ButtonCloseClick()
{
    close();
}

TLessonState TFormMain::State() const
{
    return m_lesson->State(faceState());
}

TFaceState TFormMain::faceState() const
{
    TFaceState face;
    face.Rolling = m_rollingCircle && m_rollingCircle->Running();
    face.RollingPaused = m_rollingCircle && m_rollingCircle->Paused();
    face.Now = double(m_clock.elapsed()) / 1000;
    return face;
}

// The entries as the lesson stands, with the rolling circle as it is now.
void TFormMain::renderEntries()
{
    m_actions->Render(LessonView(m_lesson->Lesson(), FaceDesktop, faceState()));
}

// From the keyboard: at the drawing's centre, or the window's before there is one.
void TFormMain::openPictureMenu()
{
    QWidget *at = m_image ? static_cast<QWidget *>(m_image) : this;
    PictureMenu()->popup(at->mapToGlobal(at->rect().center()));
}

// A drag gives values faster than the picture at n = 50 is drawn: while
// the slider is held, one value is drawn a frame, always the last one.
// Set otherwise (keys, a click beside the handle, a program) each is drawn at once.
void TFormMain::sliderMoved(int n)
{
    if (m_sliderN->isSliderDown() && m_sliderFrame->isActive()) {
        m_sliderWaiting = n;
        return;
    }
    m_sliderWaiting = 0;
    RunCommand(TCommand::SetN, n);
    if (m_sliderN->isSliderDown())
        m_sliderFrame->start();
}

void TFormMain::drawWaitingSliderN()
{
    if (!m_sliderWaiting)
        return;
    const int n = m_sliderWaiting;
    m_sliderWaiting = 0;
    RunCommand(TCommand::SetN, n);
    if (m_sliderN->isSliderDown())
        m_sliderFrame->start();
}

// The one entry of every command: from a key, a click, a menu entry, the
// slider or a timer, to the core's table, then the core's view of the
// answer rendered once.
void TFormMain::RunCommand(TCommand command, int value)
{
    // A value the slider was moved to goes first: commands keep their order.
    if (m_sliderWaiting && command != TCommand::SetN)
        drawWaitingSliderN();
    runChanges([this, command, value] { return m_lesson->Do(command, faceState(), value); }, command);
}

void TFormMain::RunInput(TCommand command, const TCommandInput &input)
{
    if (m_sliderWaiting)
        drawWaitingSliderN();
    runChanges([this, command, &input] { return m_lesson->Do(command, faceState(), input); }, command);
}

void TFormMain::runChanges(const std::function<TChanges()> &command, TCommand)
{
    TApplication::Instance().Guard([this, &command] {
        const TChanges changes = command();
        if (changes.Flags == ChangeNone && !changes.Error)
            return; // nothing changed, nothing to do
        render(LessonView(m_lesson->Lesson(), FaceDesktop, faceState(), changes));
        if (changes.Error) {
            sliderToDrawnN(); // not the n refused
            throw *changes.Error; // reported by the guard, once the rest is done
        }
    });
}

// Shows one view of the lesson: the box for n, the picture as the view says
// to draw it, the step's line, Next, the entries, the description, what is
// shown beside the picture and auto-play's clock; then does what the view
// leaves to the window.
void TFormMain::render(const TLessonView &view)
{
    if (view.Has(TEffect::StopRolling))
        m_rollingCircle->Stop();
    if (view.Language != m_language)
        showLanguage(view);
    if (view.NumberBox) {
        const QString n = QString::number(*view.NumberBox);
        if (EditN()->text() != n)
            EditN()->setText(n);
        const QSignalBlocker quiet(m_sliderN);
        m_sliderN->setValue(*view.NumberBox);
    }
    if (view.NewConstruction) {
        // As Start sets the surface up: the written mapping of its size.
        TMyImage &image = ensureImage();
        image.ResetMatrix();
        image.SetScale(ScaleForHeight(image.height()));
        m_writtenScale = image.Scale();
    }
    if (view.Remap)
        applyScale(ensureImage());
    // The step's line marked, once: a step drawn alone marks its own. The
    // procedure's line takes the focus with its step; while practising
    // from the keyboard the drawing keeps it, for the cross-hair.
    const bool drawingFocused = m_image && m_image->hasFocus() && view.Practice.On;
    const bool drawsStepAlone = view.Redraw == TRedraw::LatestStep && view.State.Step >= 2;
    if (view.StepChanged && !drawsStepAlone)
        Highlight(view.State.Step);
    if (drawingFocused && !m_image->hasFocus())
        m_image->setFocus();
    if (view.Redraw == TRedraw::Whole) {
        RedrawPicture();
    } else if (view.Redraw == TRedraw::LatestStep) {
        switch (view.State.Step) {
        case 2: DrawStep2(); break;
        case 3: DrawStep3(); break;
        case 4: DrawStep4(); break;
        case 5: DrawStep5(); break;
        }
        drawCompanions();
    }
    ButtonNext()->setEnabled(view.Of(TCommand::Next).Enabled);
    if (view.StepChanged || view.NewConstruction)
        emit StepShown(view.State.Step);
    m_actions->Render(view);
    m_practice->Render(view);
    if (m_image)
        m_image->setAccessibleDescription(ToQString(view.Description));
    if (view.State.Convergence != m_convergenceView->isVisible())
        showConvergence(view.State.Convergence);
    if (view.State.Why != m_explanation->isVisible())
        showExplanation(view.State.Why);
    if (view.Display != m_displaySizes->Shown()) {
        m_displaySizes->Follow(view.Display);
        m_ui->FormLayout->activate();
        layOutExplanation();
    }
    // After the display's sizes, which the readings' room is added to.
    m_procedureReadings->Follow(view.ProcedureReadings);
    followLesson();
    m_autoPlayClock->Follow(view.State.AutoPlaying);

    for (TEffect effect : view.Effects) {
        switch (effect) {
        case TEffect::StopRolling: break; // done first
        case TEffect::PauseRolling: m_rollingCircle->TogglePause(); break;
        case TEffect::StartRolling: m_rollingCircle->Roll(); break;
        case TEffect::Copy: m_exports->Copy(); break;
        case TEffect::Save: m_exports->SaveAs(); break;
        case TEffect::Print: m_exports->Print(); break;
        case TEffect::Handout: m_exports->PrintHandout(); break;
        case TEffect::SavePlot: m_exports->SavePlotAs(); break;
        case TEffect::PrintPlot: m_exports->PrintPlot(); break;
        case TEffect::KeyList: m_keyList->Show(view); break;
        case TEffect::PictureMenu: openPictureMenu(); break;
        case TEffect::Quit: close(); break;
        case TEffect::SaveRecord: m_exports->SaveRecordAs(); break;
        case TEffect::CopyLink:
        case TEffect::FullScreen: break; // the browser's
        }
    }
}

void TFormMain::TimerCreateTimer()
{
    if (!m_image)
        createImage();
    m_image->Clear();
    m_timerCreate->stop();
}

// The window system may maximise the window at any time after show(), and
// the options may have drawn before it does: the surface follows the free
// client area whatever it holds. Blank, it takes the new size with its
// origin at the centre; drawn on, the lesson is drawn again on it at the
// step shown.
void TFormMain::createImage()
{
    m_image = new TMyImage(this);
    m_image->setObjectName(QStringLiteral("Image"));
    m_image->installEventFilter(this);
    m_practice->WatchDrawing(m_image);
    m_writtenOrigin = m_image->Origin();
    m_image->setContextMenuPolicy(Qt::CustomContextMenu);
    connect(m_image, &QWidget::customContextMenuRequested, this,
            [this](QPoint at) { PictureMenu()->popup(m_image->mapToGlobal(at)); });
    SetAccessibleRole(m_image, QAccessible::Graphic);
    m_image->setAccessibleName(ToQString(LessonView(m_lesson->Lesson(), FaceDesktop, {}).Names.Drawing));
    m_image->SetFollowSizeWhileBlank(true);
    connect(m_image, &TImage::BlankReshaped, this, [this] {
        m_image->SetOrigin(m_image->width() / 2, m_image->height() / 2);
        m_writtenOrigin = m_image->Origin();
    });
    m_image->SetFollowSizeWhenDrawn(true);
    connect(m_image, &TImage::DrawnReshaped, this,
            [this] { TApplication::Instance().Guard([this] { surfaceReshaped(); }); });
    DescribeImage();
    placeConvergence();
}

// The surface has taken a new size after something was drawn: the written
// mapping is now that of the new size, as a Start there sets it, and the
// picture is drawn anew at the step shown through the lesson's rule (that
// mapping where it holds the whole construction, else the whole view).
void TFormMain::surfaceReshaped()
{
    TMyImage &image = *m_image;
    const TCanvas &canvas = image.Canvas();
    const TWorldMapping written = TLesson::WrittenMapping({canvas.Width(), canvas.Height()});
    m_writtenOrigin = ToQPoint(written.Origin);
    m_writtenScale = written.Scale;
    image.SetOrigin(written.Origin.X, written.Origin.Y);
    if (!m_lesson->Lesson().Started())
        return;
    applyScale(image);
    RedrawPicture();
}

TPicture TFormMain::Picture() const
{
    if (!m_image)
        return {};
    const TCanvas &canvas = m_image->Canvas();
    TPicture picture{Construction(), Step(), m_image->Mapping(), QSize(canvas.Width(), canvas.Height()), TrueCycloidShown()};
    picture.LabelSize = m_lesson->LabelSize();
    picture.LabelsThinned = m_lesson->LabelsThinned();
    picture.Why = m_lesson->Lesson().WhyShown();
    picture.Display = m_lesson->Lesson().Display();
    picture.Practice = m_lesson->Lesson().Practice();
    return picture;
}

void TFormMain::DescribeImage()
{
    if (!m_image)
        return;
    m_image->setAccessibleDescription(ToQString(m_lesson->Lesson().Description()));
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
    qsizetype lineStart = 0;
    for (int i = 0; i < lines.size(); ++i) {
        const int step = (i + 1) / 2;
        if (i % 2 == 1 && step >= 1 && step <= 5) {
            // The written box's sides are full-width bars, the core's box
            // of translated lines draws them with box-drawing ones.
            const QChar bar = lines[i].contains(u'｜') ? QChar(u'｜') : QChar(u'│');
            const int first = int(lineStart + lines[i].indexOf(bar) + 1);
            const int last = int(lineStart + lines[i].lastIndexOf(bar));
            m_stepSpans[step] = {first, last};
        }
        lineStart += lines[i].size() + 1;
    }
}

// As findStepSpans reads the text: line 2k - 1 is step k's; 0 for a line
// of the frame or a blank one.
int TFormMain::stepOfLine(int line) const
{
    const int step = (line + 1) / 2;
    return line % 2 == 1 && step >= 1 && step <= TLesson::LastStep ? step : 0;
}

void TFormMain::Highlight(int step)
{
    TMemo *memo = MemoTejun();
    const auto [first, last] = m_stepSpans.at(step);
    QTextCursor cursor(memo->document());
    cursor.setPosition(first);
    cursor.setPosition(last, QTextCursor::KeepAnchor);
    // The box fits the memo from its top line down: the selection scrolls
    // into view from there, so the box's top is never pushed out.
    memo->verticalScrollBar()->setValue(0);
    memo->setTextCursor(cursor);
    memo->setFocus();
}

// ------------------------------------------------------------ Start and step 1

void TFormMain::ButtonDrawClick()
{
    RunCommand(TCommand::Start);
}

// The lesson checks n before anything changes: a rejected n leaves the
// construction, the step, the surface and Next exactly as they were.
void TFormMain::StartConstruction()
{
    RunCommand(TCommand::Start);
}

// Sets the surface's origin and scale by the lesson's rule (as written where
// the whole construction with its labels fits, else the whole view), from
// the size of its raster (what is drawn on), whatever the widget's size is
// now.
void TFormMain::applyScale(TMyImage &image)
{
    // The raster follows the widget, but a window shrunk to nothing above
    // the procedure keeps the last.
    const TWorldMapping written{ToPixelPoint(m_writtenOrigin), m_writtenScale, TWorldMapping::Identity};
    const TWorldMapping mapping = m_lesson->Lesson().Mapping(
        {image.Canvas().Width(), image.Canvas().Height()}, written, TLabelMetrics(m_lesson->LabelSize()));
    image.SetOrigin(mapping.Origin.X, mapping.Origin.Y);
    image.SetScale(mapping.Scale);
}

void TFormMain::RedrawPicture()
{
    drawLabelled([this](TPlotTarget &target) { m_lesson->Lesson().DrawPicture(target); });
}

// Labels (and the caption) at the size chosen, and only those kept when
// thinned out; at the written size, unthinned, the surface draws as it is.
void TFormMain::drawLabelled(const std::function<void(TPlotTarget &)> &draw)
{
    TMyImage &image = ensureImage();
    applyLabelFont(image);
    m_lesson->Lesson().DrawThinned(image, image.Mapping(), TLabelMetrics(m_lesson->LabelSize()), draw);
}

// What is shown beside the steps goes over them, after every drawing.
void TFormMain::drawCompanions()
{
    drawLabelled([this](TPlotTarget &target) { m_lesson->Lesson().DrawCompanions(target); });
}

void TFormMain::applyLabelFont(TMyImage &image)
{
    const int size = m_lesson->LabelSize();
    if (size != WrittenLabelSize || image.Canvas().Font().pixelSize() != WrittenLabelSize)
        image.Canvas().SetFont(LabelFont(size));
}

void TFormMain::DrawStep1()
{
    Highlight(1);
    drawLabelled([this](TPlotTarget &target) { m_lesson->Lesson().DrawStep(target, 1); });
}

// ------------------------------------------------------------ Next, steps 2 to 5

void TFormMain::ButtonNextClick()
{
    RunCommand(TCommand::Next);
}

void TFormMain::DrawStep2()
{
    Highlight(2);
    drawLabelled([this](TPlotTarget &target) { m_lesson->Lesson().DrawStep(target, 2); });
}

void TFormMain::DrawStep3()
{
    Highlight(3);
    m_lesson->Lesson().DrawStep(ensureImage(), 3);
}

void TFormMain::DrawStep4()
{
    Highlight(4);
    m_lesson->Lesson().DrawStep(ensureImage(), 4);
}

void TFormMain::DrawStep5()
{
    Highlight(5);
    m_lesson->Lesson().DrawStep(ensureImage(), 5);
}

// The window's own texts in the view's language: its title, the caption
// of the box for n, the buttons, the procedure box (the written one for
// Japanese, else the core's box of the translated lines, its step's line
// highlighted again), and the names screen readers are told.
void TFormMain::showLanguage(const TLessonView &view)
{
    if (m_writtenProcedure.isEmpty())
        m_writtenProcedure = MemoTejun()->toPlainText();
    m_language = view.Language;
    if (QtTextsFollowLanguage())
        (void)FollowQtTextsLanguage(m_lesson->Lesson().Language());
    setWindowTitle(ToQString(view.Static.WindowTitle));
    PanelBottom()->setCaption(ToQString(view.Static.PanelCaption));
    EditN()->setAccessibleName(PanelBottom()->caption().trimmed());
    ButtonDraw()->setText(ToQString(view.Static.StartButton));
    ButtonNext()->setText(ToQString(view.Static.NextButton));
    ButtonClose()->setText(ToQString(view.Static.QuitButton));
    ButtonDraw()->setToolTip(ToQString(view.Of(TCommand::Start).Tooltip));
    ButtonNext()->setToolTip(ToQString(view.Of(TCommand::Next).Tooltip));
    m_rangeN->setText(ToQString(view.NRange));
    m_sliderN->setAccessibleName(ToQString(view.Names.Slider));
    m_sliderN->setToolTip(ToQString(view.Names.SliderTooltip));
    m_explanation->setAccessibleName(ToQString(view.Names.Why));
    MemoTejun()->setAccessibleName(ToQString(view.Names.Procedure));
    m_convergenceView->setAccessibleName(ToQString(view.Names.Convergence));
    if (m_image)
        m_image->setAccessibleName(ToQString(view.Names.Drawing));
    QString box = m_writtenProcedure;
    if (!view.Language.empty()) {
        QStringList lines;
        for (const std::string &line : ProcedureBoxLines())
            lines << ToQString(line);
        box = lines.join(QLatin1Char('\n'));
    }
    if (MemoTejun()->toPlainText() != box) {
        MemoTejun()->setPlainText(box);
        findStepSpans();
        if (view.State.Step >= 1)
            Highlight(view.State.Step);
    }
    m_convergenceView->update();
}
