#pragma once
// The sliding pop-up notice: a small frameless box that slides open at a
// fixed place of the screen, stays a while and closes; a click closes it at
// once. The main window's offline notice is one.

#include <QPoint>
#include <QWidget>

class QLabel;
class QPropertyAnimation;
class QTimer;

namespace tamsel::web {

class SlidingNotice : public QWidget {
    Q_OBJECT
public:
    explicit SlidingNotice(QWidget* parent = nullptr);

    // The settings of the main window's notice.
    int animationMs = 400;
    int shownMs = 2000;
    QPoint position{300, 100};

    // Shows text (carriage returns break lines), sliding open from the top
    // edge; closes itself after the animation and the shown time.
    void ShowMessage(const QString& text);
    QString text() const;
    QSize fullSize() const { return fullSize_; }

signals:
    void Closed();

protected:
    void mousePressEvent(QMouseEvent* event) override;
    void paintEvent(QPaintEvent* event) override;

private:
    void Close();

    QLabel* label_;
    QPropertyAnimation* slide_;
    QTimer* stay_;
    QSize fullSize_{200, 110};
};

} // namespace tamsel::web
