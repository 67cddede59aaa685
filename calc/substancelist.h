// SPDX-FileCopyrightText: 2026 The Калорина developers
// SPDX-License-Identifier: GPL-3.0-or-later
// The substance list of a calculator window: the five names in table order, rows of 13
// pixels when dropped, and completion of its text field while the pupil types.
#pragma once

#include <QObject>
#include <QStringView>
#include <cstdint>
#include <functional>
#include <optional>
#include <span>

#include "layout.h"

class DropList;
class QComboBox;
class QLineEdit;

// Appends the name of every substance, in table order: item i is row i. A screen reader
// meets each item as the name and the substance's r in words.
void FillSubstanceList(QComboBox* list);

// Makes `list` a substance list: completion while typing (SubstanceCompletion) and
// `onSelect` run, in `context`, whenever the selected item changes to an item (a click in
// the dropped list, the arrow keys, the wheel, completion, a name the field comes to hold).
// Clearing the selection runs nothing but empties `rBox`, so that no r is shown for a name
// the field does not hold.
void InstallSubstanceList(DropList* list, QLineEdit* rBox, QObject* context,
                          std::function<void()> onSelect);

// Makes the substance list laid out as `name` among `rows` of `client`, when first needed:
// a substance list (InstallSubstanceList) filled with every substance, on which Enter in
// the field runs `onEnter`, as "Обчислити" does.
DropList* MakeSubstanceList(QWidget* client, std::span<const ControlRow> rows, const char* name,
                            QLineEdit* rBox, QObject* context, std::function<void()> onSelect,
                            std::function<void()> onEnter);

// The R of the list's selected row, also written into the r box in plain digits; nothing
// when no row is selected (the r box is left as it is).
std::optional<std::int32_t> ShowPickedR(const QComboBox* list, QLineEdit* rBox);

// A field's text as the pupil sees it: without the blanks, tabs, line breaks and invisible
// formatting characters before and after it.
QStringView VisibleText(QStringView text);

// Completion of a list's text field. After each typed character the first item, in list
// order, that begins with the text up to the cursor (letter case and blanks before it
// ignored, Latin letters that look like Cyrillic ones read as those: CyrillicLookAlikes)
// becomes the selected item, the field shows it whole, and its letters beyond the
// typed ones are selected, so that the next character replaces them. A character that
// begins no item is typed plainly and leaves no item selected. After any other change of
// the text, by whatever means (Backspace, Delete, cutting, pasting with keys, menu or middle
// button, dropping, an input method, assistive technology), and after a typed blank, a
// field whose visible text (VisibleText) is an item's text, letter case ignored and Latin
// look-alikes read as Cyrillic, selects that item and shows it as the item spells it; any other
// text clears the selected item and stays as it is.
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
  bool busy_ = false;      // a key is being handled by the field
  bool edited_ = false;    // and it changed the field's text
  bool settling_ = false;  // the text is being changed here, not by the pupil
};
