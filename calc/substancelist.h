// SPDX-FileCopyrightText: 2026 The Калорина developers
// SPDX-License-Identifier: GPL-3.0-or-later
// The substance list of a calculator window: the five names in table order, rows of 13
// pixels when dropped, and completion of its text field while the pupil types.
#pragma once

#include <QObject>
#include <cstdint>
#include <functional>
#include <optional>

class QComboBox;
class QLineEdit;

// Appends the name of every substance, in table order: item i is row i.
void FillSubstanceList(QComboBox* list);

// Makes `list` a substance list: completion while typing (SubstanceCompletion) and
// `onSelect` run, in `context`, whenever the selected item changes to an item (a click in
// the dropped list, the arrow keys, the wheel, completion, a name pasted or dropped whole).
// Clearing the selection runs nothing.
void InstallSubstanceList(QComboBox* list, QObject* context, std::function<void()> onSelect);

// The R of the list's selected row, also written into the r box in plain digits; nothing
// when no row is selected (the r box is left as it is).
std::optional<std::int32_t> ShowPickedR(const QComboBox* list, QLineEdit* rBox);

// Completion of a list's text field. After each typed character the first item, in list
// order, that begins with the text up to the cursor (letter case ignored) becomes the
// selected item, the field shows it whole, and its letters beyond the typed ones are
// selected, so that the next character replaces them. A character that begins no item is
// typed plainly and leaves no item selected. After any other edit (Backspace, Delete,
// cutting, pasting with keys, menu or middle button, dropping) a field that holds an item's
// text whole, letter case ignored, selects that item and shows it as the item spells it;
// any other text clears the selected item and stays as edited.
class SubstanceCompletion : public QObject {
 public:
  explicit SubstanceCompletion(QComboBox* list);

 protected:
  bool eventFilter(QObject* watched, QEvent* event) override;

 private:
  void Complete();
  void Settle();  // selects the item the field holds whole, or clears the selection
  void ClearSelection();

  QComboBox* list_;
  bool busy_ = false;    // a key is being handled by the field
  bool edited_ = false;  // and it changed the field's text
};
