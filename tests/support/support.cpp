#include "support.h"

#include <QApplication>
#include <QDir>
#include <QTest>

#include "failure.h"
#include "form.h"
#include "look.h"
#include "registry.h"

namespace testing {

void StartProgram() {
  PrepareApplication();
  Registry::CreateForms();
}

void EndProgram() { Registry::DestroyForms(); }

void Type(QWidget* widget, const QString& text) {
  for (const QChar ch : text) {
    const auto key = Qt::Key(ch.toUpper().unicode());
    QTest::sendKeyEvent(QTest::Click, widget, key, QString(ch), Qt::NoModifier);
  }
}

QImage GrabClient(VclForm* form) { return form->Client()->grab().toImage(); }

QColor ClientPixel(VclForm* form, QPoint at) { return GrabClient(form).pixelColor(at); }

void SaveShot(QWidget* window, const QString& name) {
  const QString folder = qEnvironmentVariable("KALORINA_SHOTS");
  if (folder.isEmpty()) return;
  QDir().mkpath(folder);
  window->grab().save(folder + QLatin1Char('/') + name + QStringLiteral(".png"));
}

FailureCatcher::FailureCatcher() {
  SetFailureObserver([this](const QString& caption, const QString& text) {
    reports_.append({caption, text});
    return true;
  });
}

FailureCatcher::~FailureCatcher() { SetFailureObserver({}); }

}  // namespace testing
