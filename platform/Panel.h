#pragma once

#include <QFrame>
#include <QString>

// A panel: a raised box whose caption sits at its left edge, vertically
// centred, in the panel's font.
class TPanel : public QFrame {
    Q_OBJECT
    Q_PROPERTY(QString caption READ caption WRITE setCaption)
    Q_PROPERTY(bool outerBevel READ outerBevel WRITE setOuterBevel)

public:
    explicit TPanel(QWidget *parent = nullptr);

    QString caption() const { return m_caption; }
    void setCaption(const QString &caption);
    bool outerBevel() const { return m_outerBevel; }
    void setOuterBevel(bool bevel);

protected:
    void paintEvent(QPaintEvent *event) override;

private:
    QString m_caption;
    bool m_outerBevel = true;
};
