#pragma once

#include "lesson/Commands.h"
#include "lesson/Lesson.h"
#include "platform/Form.h"
#include "app/LessonModel.h"
#include "app/PictureExport.h"
#include "lesson/WhyPlace.h"

#include <QElapsedTimer>

#include <array>
#include <utility>

#include <cstdint>
#include <functional>
#include <memory>
#include <optional>

namespace Ui {
class FormMain;
}
class QLabel;
class QLineEdit;
class QPushButton;
class QSlider;
class QTextEdit;
class TConvergenceView;
class TDisplaySizes;
struct TLessonLink;
struct TLessonView;
class QTimer;
class TMemo;
class TMyImage;
class TPanel;
class TPlotTarget;
class QMenu;
class TAutoPlayClock;
class TCommandActions;
class TExportDialogs;
class TKeyList;
class TProcedureFit;
class TProcedureReadings;
class TRollingCircle;
class TWindowInput;
class TPracticePanel;

// The program's only window: the surface, the procedure text, the box for n
// and the Start, Next and Quit buttons. It is a view of the lesson, which
// holds the construction and the step: commands go to the lesson, and the
// window draws what the lesson says has changed.
class TFormMain : public TForm {
    Q_OBJECT

public:
    explicit TFormMain(QWidget *parent = nullptr);
    ~TFormMain() override;

    // Components, as the form description names them.
    TPanel *PanelBottom() const;
    QPushButton *ButtonDraw() const;
    TPanel *PanelClose() const;
    QPushButton *ButtonClose() const;
    TMemo *MemoTejun() const;
    QPushButton *ButtonNext() const;
    QLineEdit *EditN() const;
    QTimer *TimerCreate() const { return m_timerCreate; }
    // n live: the slider beside the buttons (1 to 50; it takes no focus, ↑
    // and ↓ in the box do the same from the keyboard).
    QSlider *SliderN() const { return m_sliderN; }
    // The range of n (1〜50), shown right of the box for n.
    QLabel *RangeN() const;
    // 収束の様子 (G): the plot over the picture's top right; なぜ？ (W): the
    // explanation beside the procedure. Both hidden until switched on.
    TConvergenceView *ConvergenceView() const { return m_convergenceView; }
    QTextEdit *ExplanationBox() const { return m_explanation; }
    // Opens the lesson as a link says (the program's options): the box for
    // n set, then the link's commands given one by one as from the keys.
    void OpenLink(const TLessonLink &link);
    // The drawing surface; null until the start-up timer has made it.
    TMyImage *Image() const { return m_image; }

    // The lesson this window shows.
    TLessonModel *Lesson() const { return m_lesson; }
    std::uint8_t Step() const { return static_cast<std::uint8_t>(m_lesson->Step()); }
    const TConstruction &Construction() const { return m_lesson->Construction(); }
    // What the surface shows, as a value that redraws it anywhere.
    TPicture Picture() const;
    // One action per command, shared by the picture's menu, the plot's
    // menu and the buttons; the picture's menu built from the core's layout.
    TCommandActions *Actions() const { return m_actions; }
    // The surface's context menu.
    QMenu *PictureMenu() const;
    // Copy, save and print of the picture and the plot, with their dialogs.
    TExportDialogs *Exports() const { return m_exports; }
    // Auto-play's clock.
    TAutoPlayClock *AutoPlayClock() const { return m_autoPlayClock; }
    // The rolling circle over the surface.
    TRollingCircle *RollingCircle() const { return m_rollingCircle; }
    // The list of keys (F1).
    TKeyList *KeyList() const { return m_keyList; }
    // Keeps the procedure box's lines whole at any width.
    TProcedureFit *ProcedureFit() const { return m_procedureFit; }
    // ふりがな over the procedure box's kanji.
    TProcedureReadings *ProcedureReadings() const { return m_procedureReadings; }

    // Gives a command of the lesson's table (from a key, an entry or a
    // button, the slider or a timer) to the lesson and renders the core's
    // view of the answer; `value` for the commands that take one (a label
    // size, n, a step). Errors are reported.
    void RunCommand(TCommand command, int value = 0);
    // The same for a command that takes more (練習's placements, the name).
    void RunInput(TCommand command, const TCommandInput &input);
    // 練習's lines and form by the drawing.
    TPracticePanel *PracticePanel() const { return m_practice; }
    // The lesson's state as the commands see it.
    TLessonState State() const;

    // Event handlers.
    void ButtonCloseClick();
    void ButtonDrawClick();
    void TimerCreateTimer();
    void ButtonNextClick();

    // Start: n read and the lesson started, then step 1 drawn and highlighted.
    void StartConstruction();
    // Each highlights its step's line and draws the step over the picture.
    void DrawStep1();
    void DrawStep2();
    void DrawStep3();
    void DrawStep4();
    void DrawStep5();

    // Selects the inside of step k's line in the procedure text.
    void Highlight(int step);

    // Shows step k (1 to 5) of the current construction: highlights it and
    // redraws steps 1 ... k; Next is enabled below step 5. Needs a Start.
    void GoToStep(int step) { RunCommand(TCommand::GoToStep, step); }
    // Draws the lesson's picture again (steps 1 ... Step() and what is laid
    // under and over them) with the surface's current mapping.
    void RedrawPicture();
    // The whole construction with its labels fitted to the surface, centred;
    // off, the scale is a quarter of the height and the origin at the
    // centre of the surface. Redraws what is drawn.
    bool WholeView() const { return m_lesson->WholeView(); }
    void SetWholeView(bool on)
    {
        if (on != WholeView())
            RunCommand(TCommand::WholeView);
    }
    // The true cycloid and how far the curve strays from it, over whatever
    // steps are drawn; off, the picture is the steps alone again.
    bool TrueCycloidShown() const { return m_lesson->TrueCycloidShown(); }
    void SetTrueCycloidShown(bool on)
    {
        if (on != TrueCycloidShown())
            RunCommand(TCommand::TrueCycloid);
    }

    // Tells screen readers what the surface shows: which step is drawn for
    // which n. Runs whenever the steps drawn change.
    void DescribeImage();

protected:
    bool eventFilter(QObject *watched, QEvent *event) override;
    // The application's palette changed: the picture follows a
    // high-contrast theme (followSystemContrast).
    void changeEvent(QEvent *event) override;

signals:
    // After Start, Next or a jump has changed the steps drawn.
    void StepShown(int step);

private:
    // Shows the core's view of the lesson after a command.
    void render(const TLessonView &view);
    void runChanges(const std::function<TChanges()> &command, TCommand given);
    TFaceState faceState() const;
    void renderEntries();
    void openPictureMenu();
    void applyScale(TMyImage &image);
    void drawCompanions();
    void drawLabelled(const std::function<void(TPlotTarget &)> &draw);
    void applyLabelFont(TMyImage &image);
    void findStepSpans();
    int stepOfLine(int line) const;
    void placeSlider();
    void sliderMoved(int n);
    void drawWaitingSliderN();
    void placeExplanation();
    void layOutExplanation();
    void resizeEvent(QResizeEvent *event) override;
    void placeConvergence();
    // Tells the lesson whether the application's palette is a
    // high-contrast theme's (IsHighContrastTheme of its window and text),
    // and draws the picture anew when that changed.
    void followSystemContrast();
    void followLesson();
    void sliderToDrawnN();
    void showConvergence(bool on);
    void showExplanation(bool on);
    void showLanguage(const TLessonView &view);
    void createImage();
    void surfaceReshaped();
    TMyImage &ensureImage();

    std::unique_ptr<Ui::FormMain> m_ui;
    QTimer *m_timerCreate = nullptr;
    TMyImage *m_image = nullptr;
    TLessonModel *m_lesson = nullptr;
    TCommandActions *m_actions = nullptr;
    TExportDialogs *m_exports = nullptr;
    TAutoPlayClock *m_autoPlayClock = nullptr;
    TRollingCircle *m_rollingCircle = nullptr;
    TKeyList *m_keyList = nullptr;
    TWindowInput *m_input = nullptr;
    TPracticePanel *m_practice = nullptr;
    // The practice's clock: seconds since the window was made.
    QElapsedTimer m_clock;
    TProcedureFit *m_procedureFit = nullptr;
    TProcedureReadings *m_procedureReadings = nullptr;
    std::unique_ptr<TDisplaySizes> m_displaySizes;
    QSlider *m_sliderN = nullptr;
    QLabel *m_rangeN = nullptr;
    // The language the window's texts are in ("" Japanese), and the
    // procedure box as the window was written, for Japanese.
    std::string m_language;
    QString m_writtenProcedure;
    // A drag's values drawn at most once a frame: the first at once, the
    // last one moved to while a frame's drawing was shown (0: none) when
    // the frame is over or the slider let go.
    QTimer *m_sliderFrame = nullptr;
    int m_sliderWaiting = 0;
    TConvergenceView *m_convergenceView = nullptr;
    QTextEdit *m_explanation = nullptr;
    std::optional<TWhyPlace> m_whyPlace; // where なぜ？ was laid out last
    // The written mapping: the origin the surface was made with and the
    // scale Start drew with, or both for the size the surface took since.
    QPoint m_writtenOrigin;
    std::int32_t m_writtenScale = 0;
    // Where the inside of each step's box line lies in the procedure text:
    // (start, end) in characters, for steps 1 to 5.
    std::array<std::pair<int, int>, 6> m_stepSpans{};
};
