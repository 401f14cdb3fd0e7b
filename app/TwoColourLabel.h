#pragma once
// A caption drawn in two colours: its letters run from colour 1 on the left to
// colour 2 on the right. Used for the captions and the link of the name panel.

#include <QColor>
#include <QWidget>

namespace tamsel::app {

class TwoColourLabel : public QWidget {
    Q_OBJECT
public:
    TwoColourLabel(const QString& caption, const QColor& colour1, const QColor& colour2,
                   QWidget* parent = nullptr);

    QString text() const { return caption_; }
    QColor colour1() const { return colour1_; }
    QColor colour2() const { return colour2_; }
    void setColours(const QColor& colour1, const QColor& colour2);

signals:
    // The pointer moved over the caption.
    void mouseMoved();
    // The pointer left the caption.
    void mouseLeft();
    void clicked();

protected:
    void paintEvent(QPaintEvent* event) override;
    void mouseMoveEvent(QMouseEvent* event) override;
    void leaveEvent(QEvent* event) override;
    void mouseReleaseEvent(QMouseEvent* event) override;

private:
    QString caption_;
    QColor colour1_;
    QColor colour2_;
};

} // namespace tamsel::app
