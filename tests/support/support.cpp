// SPDX-FileCopyrightText: 2026 The Калорина developers
// SPDX-License-Identifier: GPL-3.0-or-later
#include "support.h"

#include <QApplication>
#include <QDir>
#include <QFile>
#include <QTest>
#include <cstdio>
#include <cstdlib>
#include <typeinfo>

#include "access/access.h"
#include "failure.h"
#include "form.h"
#include "layout.h"
#include "look.h"
#include "registry.h"

namespace testing {

namespace {
// The offscreen platform warns about every raise and size hint; nothing else is dropped.
QtMessageHandler g_previous = nullptr;
bool g_quiet = false;
void QuietPlatform(QtMsgType type, const QMessageLogContext& context, const QString& message) {
  if (message.startsWith(QLatin1String("This plugin does not support"))) return;
  if (g_previous)
    g_previous(type, context, message);
  else
    fprintf(stderr, "%s\n", qPrintable(qFormatLogMessage(type, context, message)));
}
}  // namespace

void StartProgram() {
  if (!g_quiet) {
    g_quiet = true;
    g_previous = qInstallMessageHandler(QuietPlatform);
  }
  PrepareApplication();
  AttachAccessibility();
  Registry::CreateForms();
}

void EndProgram() { Registry::DestroyForms(); }

// The dereference makes typeid give the form's own class rather than VclForm, so "Form4" finds the
// window of class TForm4.
VclForm* FormNamed(const QString& name) {
  // Each window is the one instance of its class, named after it without the T.
  for (VclForm* form : Registry::Forms())
    if (ClassName(typeid(*form)) == QLatin1Char('T') + name) return form;
  return nullptr;
}

QStringList Mapped(const QString& part) {
  QFile maps(QStringLiteral("/proc/self/maps"));
  if (!maps.open(QIODevice::ReadOnly)) return {QStringLiteral("(no /proc/self/maps)")};
  QStringList found;
  // Files under /proc report a size of zero, so the text is read in one go rather than by testing
  // for the end.
  for (const QByteArray& line : maps.readAll().split('\n')) {
    const QString path = QString::fromUtf8(line.mid(line.indexOf('/')));
    // Mappings with no slash, such as [heap], are dropped here; a library mapped in several
    // segments is listed once.
    if (line.contains('/') && path.contains(part) && !found.contains(path)) found.append(path);
  }
  return found;
}

bool Near(const QColor& a, const QColor& b, int tolerance) {
  // Alpha is ignored. With a tolerance of 3, reds of 100 and 103 match but 100 and 104 do not.
  return std::abs(a.red() - b.red()) <= tolerance && std::abs(a.green() - b.green()) <= tolerance &&
         std::abs(a.blue() - b.blue()) <= tolerance;
}

void Type(QWidget* widget, const QString& text) {
  for (const QChar ch : text) {
    // Qt key codes for Latin letters equal the upper-case character, so 'a' gives Key_A, while the
    // event's text keeps the original case.
    const auto key = Qt::Key(ch.toUpper().unicode());
    QTest::sendKeyEvent(QTest::Click, widget, key, QString(ch), Qt::NoModifier);
  }
}

QImage GrabClient(VclForm* form) { return form->Client()->grab().toImage(); }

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

// The observer holds a pointer to this object, so it must be cleared before reports_ is destroyed.
FailureCatcher::~FailureCatcher() { SetFailureObserver({}); }

}  // namespace testing
