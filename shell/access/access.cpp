// SPDX-FileCopyrightText: 2027 The Калорина developers
// SPDX-License-Identifier: GPL-3.0-or-later
#include "access.h"

#include <QObject>

#include "controls.h"
#include "faces.h"
#include "form.h"
#include "keys.h"
#include "layout.h"
#include "names.h"
#include "notices.h"
#include "reach.h"
#include "reader.h"

namespace {

// What changes as a reader starts or ends, in this order: what windows make on first need is
// there before the picture buttons join the tab order, and when a reader first asks.
void ReaderChanged(bool running) {
  MakeFirstNeedsAtOnce(running);
  FollowReaderKeys(running);
  DescribeMessageBoxes(running);
  FollowEntering(running);
  SetButtonsReachable(running);
  SetContentReachable(running);
  // Every activation is then the pupil's own: a window closed as the pupil turns to another
  // hides once that one is active, so that the reader announces no window in between.
  VclForm::AwaitActivationOnHandOver(running);
}

// A control just made from its layout row.
void ControlMade(QWidget* control, const ControlFields& row) {
  if (row.SpokenName != nullptr || row.Description != nullptr)
    SetSpoken(control, QString::fromUtf8(row.SpokenName), QString::fromUtf8(row.Description));
  if (auto* button = dynamic_cast<PictureButton*>(control)) ReachWhileReading(button);
}

}  // namespace

void PrepareAccessibility() { Reader::BeforeApplication(); }

void AttachAccessibility() {
  static bool attached = false;
  if (attached) return;
  attached = true;
  InstallFaces();
  WatchControlsMade(ControlMade);
  VclLabel::WatchSpokenText([](VclLabel& voice, const QString& before, const QString& after) {
    AnnounceTextChange(&voice, before, after);
  });
  Reader& reader = Reader::Instance();
  QObject::connect(&reader, &Reader::RunningChanged, &reader, ReaderChanged);
  if (reader.Running()) ReaderChanged(true);
}
