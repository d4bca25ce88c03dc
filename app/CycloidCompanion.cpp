#include "CycloidCompanion.h"

#include "Application.h"
#include "LessonModel.h"
#include "MyImageU.h"
#include "PictureMenu.h"
#include "RollingView.h"

#include <QAction>
#include <QApplication>
#include <QKeyEvent>
#include <QLineEdit>
#include <QMenu>

TCycloidCompanion::TCycloidCompanion(QWidget *window, TLessonModel *lesson, TPictureMenu *pictureMenu,
                                     SurfaceSource surface)
    : TWindowInput(window), m_lesson(lesson), m_surface(std::move(surface))
{
    QMenu *menu = pictureMenu->Menu();
    menu->addSeparator();
    m_trueCycloid = menu->addAction(QStringLiteral("本当のサイクロイドを重ねる"));
    m_trueCycloid->setCheckable(true);
    m_roll = menu->addAction(QStringLiteral("円を転がす"));
    connect(m_trueCycloid, &QAction::triggered, this,
            [this] { TApplication::Instance().Guard([this] { ToggleTrueCycloid(); }); });
    connect(m_roll, &QAction::triggered, this, [this] { TApplication::Instance().Guard([this] { Roll(); }); });
    connect(menu, &QMenu::aboutToShow, this, &TCycloidCompanion::updateEntries);
    connect(lesson, &TLessonModel::Changed, this, &TCycloidCompanion::updateEntries);
    connect(lesson, &TLessonModel::Starting, this, &TCycloidCompanion::StopRolling);
    updateEntries();
}

void TCycloidCompanion::ToggleTrueCycloid()
{
    m_lesson->SetTrueCycloidShown(!m_lesson->TrueCycloidShown());
    updateEntries();
}

void TCycloidCompanion::Roll()
{
    TMyImage *image = m_surface();
    if (!image || m_lesson->Step() == 0)
        return;
    if (!m_rolling)
        m_rolling = new TRollingView(image);
    m_rolling->Start(m_lesson->Construction());
}

void TCycloidCompanion::StopRolling()
{
    if (m_rolling)
        m_rolling->Stop();
}

void TCycloidCompanion::updateEntries()
{
    const bool drawn = m_lesson->Step() >= 1;
    m_trueCycloid->setChecked(m_lesson->TrueCycloidShown());
    m_roll->setEnabled(drawn);
}

bool TCycloidCompanion::KeyPressed(QWidget *target, const QKeyEvent &key)
{
    if (!Plain(key))
        return false;
    const bool rolling = m_rolling && m_rolling->Running();
    if (key.key() == Qt::Key_Escape && rolling) {
        StopRolling();
        return true;
    }
    if (qobject_cast<QLineEdit *>(target))
        return false; // the box for n types these
    switch (key.key()) {
    case Qt::Key_C:
        TApplication::Instance().Guard([this] { ToggleTrueCycloid(); });
        return true;
    case Qt::Key_R:
        TApplication::Instance().Guard([this] { Roll(); });
        return true;
    case Qt::Key_Space:
        if (!rolling)
            return false;
        m_rolling->TogglePause();
        return true;
    default:
        return false;
    }
}
