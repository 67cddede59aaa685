// SPDX-FileCopyrightText: 2026 The Калорина developers
// SPDX-License-Identifier: GPL-3.0-or-later
#include "substancelist.h"

#include <QComboBox>
#include <QKeyEvent>
#include <QLineEdit>
#include <QScopedValueRollback>
#include <QSignalBlocker>
#include <algorithm>

#include "calculator.h"
#include "controls.h"
#include "core.h"
#include "spoken.h"

namespace {

constexpr int kItemHeight = 13;

// A key that types a character into the field (not a command such as Ctrl+V).
bool TypesCharacter(const QKeyEvent& key) {
  if (key.modifiers() & (Qt::ControlModifier | Qt::AltModifier | Qt::MetaModifier)) return false;
  const QString text = key.text();
  return text.size() == 1 && text.front().isPrint();
}

// Characters that show nothing at the ends of a field: blanks, tabs, line breaks, and
// formatting characters such as the zero-width space.
bool Invisible(QChar ch) { return ch.isSpace() || ch.category() == QChar::Other_Format; }

// The text the list is searched with: Latin letters that look like Cyrillic ones read as
// those, as a pupil writes with the keyboard still in the Latin layout. Of the same length.
QString AsCyrillic(QStringView text) {
  return QString::fromStdString(CyrillicLookAlikes(text.toString().toStdString()));
}

}  // namespace

QStringView VisibleText(QStringView text) {
  while (!text.isEmpty() && Invisible(text.front())) text = text.sliced(1);
  while (!text.isEmpty() && Invisible(text.back())) text.chop(1);
  return text;
}

void FillSubstanceList(QComboBox* list) {
  // Filling is no selection, although the list makes its first item current on its own when
  // it has no placeholder text. Qt 6.4 and 6.8 differ here: from Qt 6.5 on, every change of
  // the current item also selects it in the drop-down list, which makes that list at once.
  // With a placeholder the first item is not made current, so filling makes no drop-down list
  // on either version. An editable list never draws its placeholder; the field stays empty.
  list->setPlaceholderText(QStringLiteral(" "));
  const QSignalBlocker quiet(list);
  for (std::size_t row = 0; row < Substances.size(); ++row) {
    list->addItem(SubstanceName(row));
    // A screen reader meets an item as the substance and its r, said as the calculators say
    // a quantity ("Вода, 2257 кілоджоулів на кілограм"); the list shows the name alone.
    const std::string r =
        SpokenQuantity(SpokenNumber(RText(Substances[row].R)), Unit::KiloJoulePerKiloGram);
    list->setItemData(int(row),
                      SubstanceName(row) + QStringLiteral(", ") + QString::fromStdString(r),
                      Qt::AccessibleTextRole);
  }
  // The text field starts empty with nothing selected.
  list->setCurrentIndex(-1);
}

void InstallSubstanceList(DropList* list, QLineEdit* rBox, QObject* context,
                          std::function<void()> onSelect) {
  list->SetRowHeight(kItemHeight);
  new SubstanceCompletion(list);
  QObject::connect(list, &QComboBox::currentIndexChanged, context,
                   [rBox, onSelect = std::move(onSelect)](int index) {
                     if (index >= 0) {
                       onSelect();
                     } else {
                       rBox->clear();
                     }
                   });
}

std::optional<std::int32_t> ShowPickedR(const QComboBox* list, QLineEdit* rBox) {
  const int row = list->currentIndex();
  if (row < 0) return std::nullopt;
  const std::int32_t r = Substances.at(static_cast<std::size_t>(row)).R;
  rBox->setText(QString::fromStdString(RText(r)));
  return r;
}

SubstanceCompletion::SubstanceCompletion(QComboBox* list) : QObject(list), list_(list) {
  // Keys reach the field through the list (its focus proxy); a key sent to the field
  // itself is handled the same way.
  list_->installEventFilter(this);
  list_->lineEdit()->installEventFilter(this);
  // A change that comes by no key (the middle button's paste, a drop, the field's context
  // menu, an input method, assistive technology, the list itself) is settled at once; one
  // made by a key after the key is handled.
  connect(list_->lineEdit(), &QLineEdit::textChanged, this, [this] {
    if (settling_) return;
    if (busy_) {
      edited_ = true;
    } else {
      Settle();
    }
  });
}

bool SubstanceCompletion::eventFilter(QObject* watched, QEvent* event) {
  if (event->type() != QEvent::KeyPress || busy_) return false;
  const bool typed = TypesCharacter(*static_cast<QKeyEvent*>(event));
  // Let the field (or the list, for the arrow keys) handle the key first, then look at
  // what it did to the text.
  busy_ = true;
  edited_ = false;
  static_cast<QObject*>(watched)->event(event);
  busy_ = false;
  if (edited_) {
    if (typed) {
      Complete();
    } else {
      Settle();
    }
  }
  return true;
}

void SubstanceCompletion::Complete() {
  QLineEdit* field = list_->lineEdit();
  const QString text = field->text();
  const int cursor = field->cursorPosition();
  const QStringView typed = VisibleText(QStringView(text).left(cursor));
  // A blank typed after the letters begins no name; the whole text may still be one.
  const bool blankTyped =
      typed.isEmpty() || typed.data() + typed.size() != text.constData() + cursor;
  const QString begun = AsCyrillic(typed);
  int found = -1;
  for (int i = 0; i < list_->count() && found < 0 && !blankTyped; ++i)
    if (list_->itemText(i).startsWith(begun, Qt::CaseInsensitive)) found = i;
  if (found < 0) {
    Settle();  // typed into the middle, the whole text may still be a name
    return;
  }
  const QScopedValueRollback quiet(settling_, true);
  if (found != list_->currentIndex()) list_->setCurrentIndex(found);  // runs the handler
  const QString name = list_->itemText(found);
  field->setText(name);
  field->setSelection(static_cast<int>(typed.size()), static_cast<int>(name.size() - typed.size()));
}

void SubstanceCompletion::Settle() {
  QLineEdit* field = list_->lineEdit();
  const QString text = field->text();
  const QStringView visible = VisibleText(text);
  const int found =
      visible.isEmpty() ? -1 : list_->findText(AsCyrillic(visible), Qt::MatchFixedString);
  if (found < 0) {
    ClearSelection();
    return;
  }
  const QString name = list_->itemText(found);
  if (found == list_->currentIndex() && text == name) return;
  // The cursor stays where it was among the name's letters.
  const auto cursor = std::clamp<qsizetype>(
      field->cursorPosition() - (visible.data() - text.data()), 0, name.size());
  const QScopedValueRollback quiet(settling_, true);
  if (found != list_->currentIndex()) list_->setCurrentIndex(found);  // runs the handler
  if (field->text() != name) field->setText(name);  // spelled as the table spells it
  field->setCursorPosition(static_cast<int>(cursor));
}

void SubstanceCompletion::ClearSelection() {
  if (list_->currentIndex() < 0) return;
  QLineEdit* field = list_->lineEdit();
  const QString text = field->text();
  const int cursor = field->cursorPosition();
  const QScopedValueRollback quiet(settling_, true);
  list_->setCurrentIndex(-1);  // also empties the field and the r box
  field->setText(text);
  field->setCursorPosition(cursor);
}

DropList* MakeSubstanceList(QWidget* client, std::span<const ControlRow> rows, const char* name,
                            QLineEdit* rBox, QObject* context, std::function<void()> onSelect,
                            std::function<void()> onEnter) {
  auto* list = static_cast<DropList*>(BuildLater(client, rows, name));
  InstallSubstanceList(list, rBox, context, std::move(onSelect));
  QObject::connect(list->lineEdit(), &QLineEdit::returnPressed, context, std::move(onEnter));
  FillSubstanceList(list);
  return list;
}
