// SPDX-FileCopyrightText: 2026 The Калорина developers
// SPDX-License-Identifier: GPL-3.0-or-later
#include "access.h"

#include <QAbstractItemView>
#include <QAccessible>
#include <QAccessibleWidget>
#include <QComboBox>
#include <QLineEdit>
#include <QRadioButton>
#include <QStringList>
#include <QVariant>

#include "controls.h"

namespace {

// The property of a content area that holds its reading order (control names).
constexpr char kOrderProperty[] = "kalorinaReadingOrder";

// The faces made here, told from stock faces.
class OwnFace : public QAccessibleWidget {
 public:
  using QAccessibleWidget::QAccessibleWidget;
};

// A label: a static text that says its text, and offers it as text to read by words.
class LabelFace : public OwnFace, public QAccessibleTextInterface {
 public:
  explicit LabelFace(VclLabel* label) : OwnFace(label, QAccessible::StaticText) {}

  void* interface_cast(QAccessible::InterfaceType type) override {
    if (type == QAccessible::TextInterface) return static_cast<QAccessibleTextInterface*>(this);
    return QAccessibleWidget::interface_cast(type);
  }
  QString text(QAccessible::Text t) const override {
    if (t == QAccessible::Name) return Said();
    return QAccessibleWidget::text(t);
  }
  QAccessible::State state() const override {
    QAccessible::State s = QAccessibleWidget::state();
    s.readOnly = true;
    return s;
  }

  // The text interface: the said text, without caret or selection.
  void selection(int, int* start, int* end) const override { *start = *end = 0; }
  int selectionCount() const override { return 0; }
  void addSelection(int, int) override {}
  void removeSelection(int) override {}
  void setSelection(int, int, int) override {}
  int cursorPosition() const override { return 0; }
  void setCursorPosition(int) override {}
  QString text(int start, int end) const override { return Said().mid(start, end - start); }
  int characterCount() const override { return int(Said().size()); }
  QRect characterRect(int) const override { return {}; }
  int offsetAtPoint(const QPoint&) const override { return -1; }
  void scrollToSubstring(int, int) override {}
  QString attributes(int, int* start, int* end) const override {
    *start = 0;
    *end = characterCount();
    return {};
  }

 private:
  QString Said() const { return static_cast<const VclLabel*>(object())->SpokenText(); }
};

// A picture that shows text: an image that says what it shows.
class PictureFace : public OwnFace {
 public:
  explicit PictureFace(PictureBox* picture) : OwnFace(picture, QAccessible::Graphic) {}
};

// What a screen reader does not meet: a label that another label speaks for, and a picture
// that only decorates (one without a name).
bool IsPiece(const QWidget* widget) {
  if (const auto* label = dynamic_cast<const VclLabel*>(widget)) return label->Voice() != label;
  return dynamic_cast<const PictureBox*>(widget) != nullptr && widget->accessibleName().isEmpty();
}

// A content area or panel: its children in the window's reading order, pieces left out.
class ReadingFace : public OwnFace {
 public:
  explicit ReadingFace(QWidget* widget) : OwnFace(widget) {}

  int childCount() const override { return int(Ordered().size()); }
  QAccessibleInterface* child(int index) const override {
    const QList<QWidget*> order = Ordered();
    if (index < 0 || index >= order.size()) return nullptr;
    return QAccessible::queryAccessibleInterface(order[index]);
  }
  int indexOfChild(const QAccessibleInterface* child) const override {
    if (child == nullptr) return -1;
    return int(Ordered().indexOf(qobject_cast<QWidget*>(child->object())));
  }

 private:
  QList<QWidget*> Ordered() const {
    QWidget* self = widget();
    QList<QWidget*> order;
    for (const QWidget* area = self; area != nullptr && !area->isWindow();
         area = area->parentWidget()) {
      const QVariant names = area->property(kOrderProperty);
      if (!names.isValid()) continue;
      for (const QString& name : names.toStringList()) {
        // The stop itself, or the panel of this area it lies on.
        QWidget* stop = area->findChild<QWidget*>(name);
        while (stop != nullptr && stop->parentWidget() != self) stop = stop->parentWidget();
        if (stop != nullptr && !order.contains(stop)) order.append(stop);
      }
      break;
    }
    for (QObject* child : self->children()) {
      auto* w = qobject_cast<QWidget*>(child);
      if (w != nullptr && !w->isWindow() && !order.contains(w)) order.append(w);
    }
    order.removeIf(IsPiece);
    return order;
  }
};

// The substance list: its name is its own, the text in its field is its value.
class ListFace : public OwnFace {
 public:
  explicit ListFace(QComboBox* list) : OwnFace(list, QAccessible::ComboBox) {}

  QString text(QAccessible::Text t) const override {
    if (t == QAccessible::Value)
      return List()->isEditable() ? List()->lineEdit()->text() : List()->currentText();
    return QAccessibleWidget::text(t);
  }
  QAccessible::State state() const override {
    QAccessible::State s = QAccessibleWidget::state();
    s.expandable = true;
    s.expanded = List()->view() != nullptr && List()->view()->isVisible();
    s.editable = List()->isEditable();
    return s;
  }
  // Its drop-down list, then its text field.
  int childCount() const override { return List()->isEditable() ? 2 : 1; }
  QAccessibleInterface* child(int index) const override {
    if (index == 0) return QAccessible::queryAccessibleInterface(List()->view());
    if (index == 1 && List()->isEditable())
      return QAccessible::queryAccessibleInterface(List()->lineEdit());
    return nullptr;
  }
  int indexOfChild(const QAccessibleInterface* child) const override {
    if (child == nullptr) return -1;
    if (child->object() == List()->view()) return 0;
    if (List()->isEditable() && child->object() == List()->lineEdit()) return 1;
    return -1;
  }
  QAccessibleInterface* childAt(int x, int y) const override {
    const QLineEdit* field = List()->lineEdit();
    if (field != nullptr && QRect(field->mapToGlobal(QPoint(0, 0)), field->size()).contains(x, y))
      return child(1);
    return nullptr;
  }
  QStringList actionNames() const override { return {showMenuAction(), pressAction()}; }
  void doAction(const QString& action) override {
    if (action != showMenuAction() && action != pressAction()) return;
    if (List()->view()->isVisible())
      List()->hidePopup();
    else
      List()->showPopup();
  }
  QStringList keyBindingsForAction(const QString&) const override { return {}; }

 private:
  QComboBox* List() const { return static_cast<QComboBox*>(object()); }
};

// A choice: selecting it through a screen reader clicks it, as the mouse and the keyboard
// do (the stock face only toggles it, which a choice that opens a window ignores).
class ChoiceFace : public OwnFace {
 public:
  explicit ChoiceFace(QRadioButton* choice) : OwnFace(choice, QAccessible::RadioButton) {}

  QString text(QAccessible::Text t) const override {
    const QString text = QAccessibleWidget::text(t);
    return t == QAccessible::Name && text.isEmpty() ? Choice()->text() : text;
  }
  QAccessible::State state() const override {
    QAccessible::State s = QAccessibleWidget::state();
    s.checkable = true;
    s.checked = Choice()->isChecked();
    s.pressed = Choice()->isDown();
    return s;
  }
  QStringList actionNames() const override {
    return QStringList{toggleAction()} + QAccessibleWidget::actionNames();
  }
  void doAction(const QString& action) override {
    if (action == toggleAction() || action == pressAction()) {
      if (Choice()->isEnabled()) Choice()->click();
      return;
    }
    QAccessibleWidget::doAction(action);
  }

 private:
  QRadioButton* Choice() const { return static_cast<QRadioButton*>(object()); }
};

QAccessibleInterface* MakeFace(const QString&, QObject* object) {
  if (auto* label = dynamic_cast<VclLabel*>(object)) return new LabelFace(label);
  if (auto* list = qobject_cast<QComboBox*>(object)) return new ListFace(list);
  if (auto* choice = qobject_cast<QRadioButton*>(object)) return new ChoiceFace(choice);
  if (auto* picture = dynamic_cast<PictureBox*>(object)) return new PictureFace(picture);
  if (auto* panel = dynamic_cast<BevelPanel*>(object)) return new ReadingFace(panel);
  auto* widget = qobject_cast<QWidget*>(object);
  if (widget != nullptr && widget->objectName() == QLatin1String("client"))
    return new ReadingFace(widget);
  return nullptr;
}

// Makes sure `widget` is met through a face made here (when one is made for it), not
// through a stock face made before its window was complete.
void Refresh(QWidget* widget) {
  QAccessibleInterface* face = QAccessible::queryAccessibleInterface(widget);
  if (face == nullptr || dynamic_cast<OwnFace*>(face) != nullptr) return;
  QAccessibleInterface* own = MakeFace({}, widget);
  if (own == nullptr) return;
  QAccessible::deleteAccessibleInterface(QAccessible::uniqueId(face));
  QAccessible::registerAccessibleInterface(own);
}

}  // namespace

void UseAccessibleFaces() {
  // The application installs the stock faces when it starts; the factory installed last is
  // asked first.
  static bool installed = false;
  if (installed) return;
  installed = true;
  QAccessible::installFactory(MakeFace);
}

void SetReadingOrder(QWidget* client, std::span<const Reading> order) {
  QStringList names;
  for (const Reading& stop : order) {
    const QString name = QString::fromLatin1(stop.Name);
    names.append(name);
    QWidget* widget = client->findChild<QWidget*>(name);
    auto* label = dynamic_cast<VclLabel*>(widget);
    if (label == nullptr) {
      // A picture that shows text says what it shows.
      if (widget != nullptr && stop.Said != nullptr)
        widget->setAccessibleName(QString::fromUtf8(stop.Said));
      continue;
    }
    if (stop.Said != nullptr) label->SetSpoken(QString::fromUtf8(stop.Said));
    if (stop.Pieces == nullptr) continue;
    for (const QString& pieceName :
         QString::fromLatin1(stop.Pieces).split(QLatin1Char(' '), Qt::SkipEmptyParts)) {
      if (auto* piece = dynamic_cast<VclLabel*>(client->findChild<QWidget*>(pieceName)))
        label->SpeakFor(*piece);
    }
  }
  client->setProperty(kOrderProperty, names);
  Refresh(client);
  for (QWidget* widget : client->findChildren<QWidget*>()) Refresh(widget);
}

void AnnounceTextChange(QObject* object, const QString& before, const QString& after) {
  if (before == after || !QAccessible::isActive()) return;
  QAccessibleEvent renamed(object, QAccessible::NameChanged);
  QAccessible::updateAccessibility(&renamed);
  QAccessibleTextUpdateEvent changed(object, 0, before, after);
  QAccessible::updateAccessibility(&changed);
}
