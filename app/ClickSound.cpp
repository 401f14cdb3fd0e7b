#include "ClickSound.h"

#include "data/DataPaths.h"

#include <QApplication>
#include <QFileInfo>
#include <QSoundEffect>
#include <QUrl>

namespace tamsel::app {

ClickSound::ClickSound(QObject* parent) : QObject(parent) {}

void ClickSound::Play() {
    ++plays_;
    if (qEnvironmentVariableIntValue("TAMSEL_SILENT") == 1) return;
    const QString path = DataFile(QStringLiteral("sound.wav"));
    if (!QFileInfo::exists(path)) {
        QApplication::beep();
        return;
    }
    if (!effect_) { // prepared at the first click: start-up stays quick
        effect_ = new QSoundEffect(this);
        effect_->setSource(QUrl::fromLocalFile(path));
        effect_->setVolume(0.6f);
    }
    effect_->stop();
    effect_->play();
}

} // namespace tamsel::app
