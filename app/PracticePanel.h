#pragma once

#include "app/CommandActions.h"
#include "lesson/Commands.h"

#include <QWidget>

#include <functional>

class QLabel;
class QLineEdit;
class QPushButton;
class TMyImage;
struct TLessonView;

// 練習 on the desktop, by the drawing: the prompt (課題) and the judgement
// (判定) as two status lines read by screen readers as they change; the
// form for exact work (boxes x and y, 置く), 答えを見る, the name box (名前)
// and 記録を保存 once the practice has ended. Shown only while 練習 is on.
// It also reads the drawing's clicks and taps while a point is asked: a
// placement where the button or finger lifts, given to the core with the
// pixel and the mapping the drawing is drawn at. It decides nothing: every
// text and enabled state is the core's view.
class TPracticePanel : public QWidget {
    Q_OBJECT

public:
    // Gives a command with what it takes beside its value (a pixel, typed texts).
    using TInputRunner = std::function<void(TCommand command, const TCommandInput &input)>;

    TPracticePanel(QWidget *parent, TCommandActions *actions, TInputRunner runInput, TCommandRunner run);

    // The drawing whose clicks place points; it takes the focus while 練習
    // is on, so that the arrows and Enter reach the cross-hair.
    void WatchDrawing(TMyImage *image);
    void Render(const TLessonView &view);

    QLabel *Prompt() const { return m_prompt; }
    QLabel *Judgement() const { return m_judgement; }
    QLineEdit *X() const { return m_x; }
    QLineEdit *Y() const { return m_y; }
    QLineEdit *Name() const { return m_name; }
    QPushButton *PlaceButton() const { return m_place; }
    QPushButton *ShowAnswerButton() const { return m_showAnswer; }
    QPushButton *SaveRecordButton() const { return m_saveRecord; }

protected:
    bool eventFilter(QObject *watched, QEvent *event) override;

private:
    void placeTyped();
    static void setStatus(QLabel *label, const QString &text);

    TInputRunner m_runInput;
    TCommandRunner m_run;
    TMyImage *m_image = nullptr;
    bool m_asking = false;
    bool m_on = false;
    QLabel *m_prompt = nullptr;
    QLabel *m_judgement = nullptr;
    QLineEdit *m_x = nullptr;
    QLineEdit *m_y = nullptr;
    QLineEdit *m_name = nullptr;
    QPushButton *m_place = nullptr;
    QPushButton *m_showAnswer = nullptr;
    QPushButton *m_saveRecord = nullptr;
};
