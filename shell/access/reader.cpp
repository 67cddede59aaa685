// SPDX-FileCopyrightText: 2027 The Калорина developers
// SPDX-License-Identifier: GPL-3.0-or-later
#include "reader.h"

#include <QAccessible>
#include <functional>
#include <utility>

namespace {

// Qt's own news: its accessibility bridge turned on or off.
class BridgeWatch : public QAccessible::ActivationObserver {
 public:
  explicit BridgeWatch(std::function<void(bool)> tell) : tell_(std::move(tell)) {
    QAccessible::installActivationObserver(this);
  }
  void accessibilityActiveChanged(bool active) override { tell_(active); }

 private:
  std::function<void(bool)> tell_;
};

}  // namespace

Reader& Reader::Instance() {
  static Reader reader;
  return reader;
}

Reader::Reader() {
  static BridgeWatch bridge([this](bool active) { Follow(active); });
}

bool Reader::Running() const { return told_ || QAccessible::isActive(); }

void Reader::Follow(bool running) {
  // Qt's bridge is on already when it tells so: the news, not Running, says what changed.
  if (running == told_) return;
  told_ = running;
  emit RunningChanged(Running());
}
