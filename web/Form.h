#pragma once
// What every window of the program shares: a fixed client area, a dialog frame
// with the system menu and the close box only, the 宋体 font of 13 pixels, and
// the place where it opens.

#include <QFont>
#include <QWidget>

namespace tamsel::web {

// 宋体 at the given pixel height; the desktop's CJK font stands in where
// 宋体 is not installed.
QFont SongFont(int pixelSize);

class Form : public QWidget {
    Q_OBJECT
public:
    enum class Placement { Desktop, MainWindow };

    Form(const QString& caption, QSize clientSize, Placement placement = Placement::Desktop,
         QWidget* parent = nullptr);

    // The window secondary windows open centred on.
    static void SetMainWindow(QWidget* mainWindow);

protected:
    void showEvent(QShowEvent* event) override;

private:
    Placement placement_;
    bool placed_ = false;
};

} // namespace tamsel::web
