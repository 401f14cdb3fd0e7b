#pragma once
// The click of the feature buttons: "sound.wav" from the delivered files,
// played in the background. The handler goes on at once; without the file
// the desktop's bell sounds instead; a machine without sound plays nothing.
// Nothing is ever reported.

#include <QObject>

class QSoundEffect;

namespace tamsel::app {

class ClickSound : public QObject {
    Q_OBJECT
public:
    explicit ClickSound(QObject* parent = nullptr);
    void Play();
    // How many times Play was asked, for tests.
    int playCount() const { return plays_; }

private:
    QSoundEffect* effect_ = nullptr;
    int plays_ = 0;
};

} // namespace tamsel::app
