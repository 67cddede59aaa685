// SPDX-FileCopyrightText: 2027 The Калорина developers
// SPDX-License-Identifier: GPL-3.0-or-later
#include "faces.h"

#include <QAbstractItemView>
#include <QAccessible>
#include <QAccessibleTableInterface>
#include <QAccessibleWidget>
#include <QApplication>
#include <QComboBox>
#include <QLineEdit>
#include <QMenu>
#include <QMenuBar>
#include <QMessageBox>
#include <QPointer>
#include <QRadioButton>
#include <QScrollArea>
#include <QStringList>
#include <algorithm>

#include "controls.h"
#include "form.h"
#include "names.h"
#include "notices.h"
#include "order.h"
#include "pieces.h"
#include "reach.h"
#include "reader.h"
#include "spoken.h"

namespace {

// The stops said when a window opens, as widgets of its content area.
QList<QWidget*> Opening(const QWidget* client) {
  QList<QWidget*> stops;
  for (const QString& name : OpeningStops(client))
    if (QWidget* stop = client->findChild<QWidget*>(name)) stops.append(stop);
  return stops;
}

// Whether a content area scrolls in a view (the view, which takes the focus, reads it).
bool InView(const QWidget* client) {
  const QWidget* viewport = client->parentWidget();
  const auto* view =
      qobject_cast<const QScrollArea*>(viewport != nullptr ? viewport->parentWidget() : nullptr);
  return view != nullptr && view->widget() == client;
}

// Whether the focus last came into the window of a content area from elsewhere than the
// window's own menus (set while a reader runs; see FollowEntering).
constexpr char kEnteredProperty[] = "kalorinaEntered";
bool Entered(const QWidget* client) {
  const QVariant entered = client->property(kEnteredProperty);
  return !entered.isValid() || entered.toBool();
}

// Whether the focus enters a content area that does not scroll as its window opens, to one
// of its controls.
bool FocusEnters(const QWidget* client) { return !InView(client) && HasOwnStop(client); }

// The content area that `widget` labels: one that does not scroll, when `widget` is among
// the stops said as its window opens.
QWidget* LabelledContent(const QWidget* widget) {
  for (QWidget* area = widget->parentWidget(); area != nullptr && !area->isWindow();
       area = area->parentWidget()) {
    if (area->objectName() != QLatin1String("client")) continue;
    return FocusEnters(area) && Opening(area).contains(const_cast<QWidget*>(widget)) ? area
                                                                                     : nullptr;
  }
  return nullptr;
}

// The faces made here. Names and descriptions are said in words; a control that announces
// something describes itself with it while it keeps the focus.

class SpokenFace : public QAccessibleWidget {
 public:
  explicit SpokenFace(QWidget* widget, QAccessible::Role role = QAccessible::Client)
      : QAccessibleWidget(widget, role) {}

  QString text(QAccessible::Text t) const override {
    if (t == QAccessible::Name || t == QAccessible::Description) {
      const QString given =
          t == QAccessible::Name ? SpokenName(widget()) : SpokenDescription(widget());
      return Words(given.isEmpty() ? QAccessibleWidget::text(t) : given);
    }
    return QAccessibleWidget::text(t);
  }
  QList<QPair<QAccessibleInterface*, QAccessible::Relation>> relations(
      QAccessible::Relation match) const override {
    auto related = QAccessibleWidget::relations(match);
    if (match & QAccessible::Labelled)
      if (QWidget* content = LabelledContent(widget()))
        if (QAccessibleInterface* face = QAccessible::queryAccessibleInterface(content))
          related.append({face, QAccessible::Labelled});
    return related;
  }
};

// A label: a static text that says its spoken text, and offers it as text to read.
class LabelFace : public SpokenFace, public ReadOnlyText {
 public:
  explicit LabelFace(VclLabel* label) : SpokenFace(label, QAccessible::StaticText) {}

  void* interface_cast(QAccessible::InterfaceType type) override {
    if (type == QAccessible::TextInterface) return static_cast<QAccessibleTextInterface*>(this);
    return QAccessibleWidget::interface_cast(type);
  }
  QString text(QAccessible::Text t) const override {
    if (t == QAccessible::Name) return Read();
    return SpokenFace::text(t);
  }
  QAccessible::State state() const override {
    QAccessible::State s = QAccessibleWidget::state();
    s.readOnly = true;
    return s;
  }
  QString Read() const override {
    return Words(static_cast<const VclLabel*>(object())->SpokenText());
  }
  using ReadOnlyText::text;
};

// An entry or result box. An entry offers its text as typed; a result box offers the number
// it shows as it is said ("1128,5" for "      1128.500000").
class BoxFace : public SpokenFace, public PieceText, public QAccessibleEditableTextInterface {
 public:
  explicit BoxFace(QLineEdit* box) : SpokenFace(box, QAccessible::EditableText) {}

  void* interface_cast(QAccessible::InterfaceType type) override {
    if (type == QAccessible::TextInterface) return static_cast<QAccessibleTextInterface*>(this);
    if (type == QAccessible::EditableTextInterface && !Box()->isReadOnly())
      return static_cast<QAccessibleEditableTextInterface*>(this);
    return QAccessibleWidget::interface_cast(type);
  }
  QString text(QAccessible::Text t) const override {
    if (t == QAccessible::Value) return Read();
    if (t == QAccessible::Name && SpokenName(Box()).isEmpty()) {
      // The text field of the substance list is named after the list.
      if (const auto* list = qobject_cast<QComboBox*>(Box()->parentWidget()))
        return Words(SpokenName(list));
    }
    return SpokenFace::text(t);
  }
  QAccessible::State state() const override {
    QAccessible::State s = QAccessibleWidget::state();
    s.editable = !Box()->isReadOnly();
    s.readOnly = Box()->isReadOnly();
    // The field of a list is a part of the list, which holds the focus. Qt 6.4 and 6.8 differ
    // here: under Qt 6.4 the field tells the list's focus as its own, under Qt 6.8 it does not.
    // A reader that takes the field as focused says the text an item puts into it (the
    // substance alone) as well as the item the list tells (TellCurrentItem).
    if (qobject_cast<QComboBox*>(Box()->parentWidget()) != nullptr) s.focused = false;
    s.selectableText = true;
    return s;
  }
  QStringList actionNames() const override { return {}; }

  // The text interface.
  // Offsets are those of the text offered: a result box's caret and selection, which stand in
  // the number as shown, are told where they fall in the number as said, so that the
  // characters and words a reader walks are the ones it says.
  void selection(int index, int* start, int* end) const override {
    *start = *end = 0;
    if (index != 0 || !Box()->hasSelectedText()) return;
    *start = Offered(Box()->selectionStart());
    *end = Offered(Box()->selectionStart() + int(Box()->selectedText().size()));
  }
  int selectionCount() const override { return Box()->hasSelectedText() ? 1 : 0; }
  void addSelection(int start, int end) override { setSelection(0, start, end); }
  void removeSelection(int) override { Box()->deselect(); }
  void setSelection(int, int start, int end) override {
    const int from = OnScreen(start);
    Box()->setSelection(from, OnScreen(end) - from);
  }
  int cursorPosition() const override { return Offered(Box()->cursorPosition()); }
  void setCursorPosition(int position) override { Box()->setCursorPosition(OnScreen(position)); }
  QString text(int start, int end) const override { return Read().mid(start, end - start); }
  int characterCount() const override { return int(Read().size()); }
  QRect characterRect(int offset) const override {
    // Where the character stands when the box's text is not scrolled.
    const QFontMetrics fm(Box()->font());
    const QString shown = Box()->text();
    if (offset < 0 || offset >= characterCount()) return {};
    offset = OnScreen(offset + 1) - 1;  // the character on the screen said as this one
    if (offset < 0 || offset >= shown.size()) return {};
    const QRect inside = Box()->contentsRect().marginsRemoved(Box()->textMargins());
    const QRect r(inside.left() + 2 + fm.horizontalAdvance(shown.left(offset)),
                  inside.top() + (inside.height() - fm.height()) / 2,
                  fm.horizontalAdvance(shown[offset]), fm.height());
    return QRect(Box()->mapToGlobal(r.topLeft()), r.size());
  }
  int offsetAtPoint(const QPoint& point) const override {
    return Offered(Box()->cursorPositionAt(Box()->mapFromGlobal(point)));
  }

  // The editable text interface (entries only).
  void deleteText(int start, int end) override {
    QString t = Box()->text();
    t.remove(start, end - start);
    Box()->setText(t);
  }
  void insertText(int offset, const QString& text) override {
    QString t = Box()->text();
    t.insert(offset, text);
    Box()->setText(t);
  }
  void replaceText(int start, int end, const QString& text) override {
    QString t = Box()->text();
    t.replace(start, end - start, text);
    Box()->setText(t);
  }

 private:
  QLineEdit* Box() const { return static_cast<QLineEdit*>(object()); }
  // A result box says its number in words.
  bool Spoken() const { return Box()->isReadOnly(); }
  QString Read() const override {
    if (!Spoken()) return Box()->text();
    return QString::fromStdString(SpokenNumber(Box()->text().toStdString()));
  }
  // An offset of the text on the screen in the text offered, and back.
  int Offered(int shown) const {
    if (!Spoken()) return std::min(shown, int(Box()->text().size()));
    return SpokenOffset(Box()->text(), Read(), shown);
  }
  int OnScreen(int offered) const {
    if (!Spoken()) return offered;
    return ShownOffset(Box()->text(), Read(), offered);
  }
};

// A picture button: a push button said by its name.
class ButtonFace : public SpokenFace {
 public:
  explicit ButtonFace(PictureButton* button) : SpokenFace(button, QAccessible::Button) {}

  QAccessible::State state() const override {
    QAccessible::State s = QAccessibleWidget::state();
    s.pressed = Button()->isDown();
    return s;
  }
  QStringList actionNames() const override { return {pressAction()}; }
  void doAction(const QString& action) override {
    if (action == pressAction() && Button()->isEnabled()) Button()->click();
  }
  QStringList keyBindingsForAction(const QString&) const override { return {}; }

 private:
  PictureButton* Button() const { return static_cast<PictureButton*>(object()); }
};

// A content area or panel: its children in the window's reading order.
class ReadingFace : public SpokenFace {
 public:
  explicit ReadingFace(QWidget* widget, QAccessible::Role role = QAccessible::Client)
      : SpokenFace(widget, role) {}

  int childCount() const override { return int(Ordered(widget()).size()); }
  QAccessibleInterface* child(int index) const override {
    const QList<QWidget*> order = Ordered(widget());
    if (index < 0 || index >= order.size()) return nullptr;
    return QAccessible::queryAccessibleInterface(order[index]);
  }
  int indexOfChild(const QAccessibleInterface* child) const override {
    if (child == nullptr) return -1;
    return int(Ordered(widget()).indexOf(qobject_cast<QWidget*>(child->object())));
  }
};

// What a window is about: the stops said when it opens, each a sentence.
QString About(const QWidget* client) {
  QStringList said;
  for (QWidget* stop : Opening(client)) {
    QAccessibleInterface* face = QAccessible::queryAccessibleInterface(stop);
    const QString words = face != nullptr ? face->text(QAccessible::Name) : QString();
    if (words.isEmpty()) continue;
    const bool ends = QStringLiteral(".!?:").contains(words.back());
    said.append(ends ? words : words + QLatin1Char('.'));
  }
  return said.join(QLatin1Char(' '));
}

// Each stop of a content area's reading order as it is said, panels read through.
void ReadStops(QWidget* area, QStringList& lines) {
  for (QWidget* stop : Ordered(area)) {
    if (dynamic_cast<BevelPanel*>(stop) != nullptr) {
      ReadStops(stop, lines);
      continue;
    }
    QAccessibleInterface* face = QAccessible::queryAccessibleInterface(stop);
    if (face == nullptr) continue;
    QString line = face->text(QAccessible::Name).trimmed();
    const QString value = face->text(QAccessible::Value);
    if (!value.isEmpty() && value != line) line += QLatin1Char(' ') + value;
    if (line.isEmpty()) continue;
    // Each line a sentence of its own.
    if (!QStringLiteral(".!?:").contains(line.back())) line += QLatin1Char('.');
    lines.append(line);
  }
}

// A document that reads a whole content area, one stop of its reading order a line, from the
// first to the last (said all at once, or line by line). Its caret stands at the start of a
// line (the kalorinaReadingLine of the widget that holds the focus); Up and Down move it
// (keys.h).
class LinesText : public ReadOnlyText {
 public:
  LinesText(QWidget* holder, QWidget* area) : holder_(holder), area_(area) {}

  QString Read() const override {
    QStringList lines;
    if (area_ != nullptr) ReadStops(area_, lines);
    return lines.join(QLatin1Char('\n'));
  }
  int cursorPosition() const override {
    const QString all = Read();
    int start = 0;
    for (int line = holder_->property(kReadingLine).toInt(); line > 0; --line) {
      const int next = int(all.indexOf(QLatin1Char('\n'), start));
      if (next < 0) break;
      start = next + 1;
    }
    return start;
  }
  void setCursorPosition(int position) override {
    const QString all = Read();
    holder_->setProperty(kReadingLine,
                         int(all.left(std::max(0, position)).count(QLatin1Char('\n'))));
  }

  static constexpr char kReadingLine[] = "kalorinaReadingLine";

 private:
  QWidget* holder_;
  QPointer<QWidget> area_;
};

// The scrolled view of a sizeable window, which takes the focus in a window that has no control
// of its own: a document of the whole window, named after the window.
class ViewFace : public SpokenFace, public LinesText {
 public:
  explicit ViewFace(QScrollArea* view)
      : SpokenFace(view, QAccessible::Document), LinesText(view, view->widget()) {}

  void* interface_cast(QAccessible::InterfaceType type) override {
    if (type == QAccessible::TextInterface) return static_cast<QAccessibleTextInterface*>(this);
    return QAccessibleWidget::interface_cast(type);
  }
  QString text(QAccessible::Text t) const override {
    if (t == QAccessible::Name) return Words(widget()->window()->windowTitle());
    if (t == QAccessible::Description) return {};
    return SpokenFace::text(t);
  }
  QAccessible::State state() const override {
    QAccessible::State s = QAccessibleWidget::state();
    s.readOnly = true;
    s.multiLine = true;
    return s;
  }
  using LinesText::text;
};

// The content area of a window: a panel, named by what the window is about when the focus
// enters one of its controls as the window opens, so that a reader says that once, after the
// window's title, as the focus enters (and not again as the focus comes back from the window's
// menus). Said by the frame, it would be lost where a reader presents a window that is its
// first focus by the window's name alone, as Orca 48 does. The stops it is named by label it,
// so that no reader says them again as text that labels nothing. In a window with no control
// of its own, the frame says what the window is about, and the content area is a document of
// the whole window (Orca 48 reads nothing of a frame with Say All).
class ContentFace : public ReadingFace, public LinesText {
 public:
  explicit ContentFace(QWidget* client)
      : ReadingFace(client, QAccessible::Pane), LinesText(client, client) {}

  // With no control of its own, the content area takes the focus itself while a reader runs
  // (reach.h): it is then a document of the whole window, as a scrolled view is.
  QAccessible::Role role() const override {
    return Document() ? QAccessible::Document : QAccessible::Pane;
  }
  void* interface_cast(QAccessible::InterfaceType type) override {
    if (type == QAccessible::TextInterface && Document())
      return static_cast<QAccessibleTextInterface*>(this);
    return ReadingFace::interface_cast(type);
  }
  QString text(QAccessible::Text t) const override {
    if (t == QAccessible::Name) {
      if (Document()) return Words(widget()->window()->windowTitle());
      return FocusEnters(widget()) && Entered(widget()) ? About(widget()) : QString();
    }
    if (t == QAccessible::Description) return {};
    return ReadingFace::text(t);
  }
  QAccessible::State state() const override {
    QAccessible::State s = ReadingFace::state();
    if (Document()) {
      s.readOnly = true;
      s.multiLine = true;
    }
    return s;
  }
  using LinesText::text;

 private:
  bool Document() const { return (widget()->focusPolicy() & Qt::TabFocus) != 0; }
};

// A window: a frame that says its title, then what it is about unless its content says it.
class WindowFace : public SpokenFace {
 public:
  explicit WindowFace(VclForm* form) : SpokenFace(form, QAccessible::Window) {}

  QString text(QAccessible::Text t) const override {
    if (t == QAccessible::Name) return Words(widget()->windowTitle());
    if (t != QAccessible::Description) return SpokenFace::text(t);
    QWidget* client = static_cast<VclForm*>(widget())->Client();
    // Content that the focus enters says it itself (ContentFace).
    return FocusEnters(client) ? QString() : About(client);
  }
};

// The item a list that holds the focus has just made current, with its drop-down list closed,
// is told to a reader as the object the pupil is on: it says the item's own spoken text (the
// substance and its r), which the text put into the field does not.
void TellCurrentItem(QComboBox* list) {
  if (!Reader::Instance().Running() || !list->hasFocus() || list->currentIndex() < 0) return;
  QAbstractItemView* view = list->view();
  if (view == nullptr || view->isVisible()) return;  // an open list tells its items itself
  QAccessibleInterface* shown = QAccessible::queryAccessibleInterface(view);
  QAccessibleTableInterface* items = shown != nullptr ? shown->tableInterface() : nullptr;
  QAccessibleInterface* item = items != nullptr ? items->cellAt(list->currentIndex(), 0) : nullptr;
  if (item == nullptr) return;
  QAccessibleEvent focus(item, QAccessible::Focus);
  QAccessible::updateAccessibility(&focus);
}

// The substance list: its name is its own, the text in its field is its value.
class ListFace : public SpokenFace {
 public:
  explicit ListFace(QComboBox* list) : SpokenFace(list, QAccessible::ComboBox) {
    static constexpr char kFollowed[] = "kalorinaItemTold";
    if (list->property(kFollowed).toBool()) return;
    list->setProperty(kFollowed, true);
    QObject::connect(list, &QComboBox::currentIndexChanged, list,
                     [list] { TellCurrentItem(list); });
  }

  QString text(QAccessible::Text t) const override {
    if (t == QAccessible::Value)
      return List()->isEditable() ? List()->lineEdit()->text() : List()->currentText();
    return SpokenFace::text(t);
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
class ChoiceFace : public SpokenFace {
 public:
  explicit ChoiceFace(QRadioButton* choice) : SpokenFace(choice, QAccessible::RadioButton) {}

  QString text(QAccessible::Text t) const override {
    const QString text = SpokenFace::text(t);
    return t == QAccessible::Name && text.isEmpty() ? Words(Choice()->text()) : text;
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
  if (QAccessibleInterface* notice = NoticeFace(object)) return notice;
  if (auto* label = dynamic_cast<VclLabel*>(object)) return new LabelFace(label);
  if (auto* box = qobject_cast<QLineEdit*>(object)) return new BoxFace(box);
  if (auto* list = qobject_cast<QComboBox*>(object)) return new ListFace(list);
  if (auto* choice = qobject_cast<QRadioButton*>(object)) return new ChoiceFace(choice);
  if (auto* button = dynamic_cast<PictureButton*>(object)) return new ButtonFace(button);
  if (auto* picture = dynamic_cast<PictureBox*>(object))
    return new SpokenFace(picture, QAccessible::Graphic);
  if (auto* panel = dynamic_cast<BevelPanel*>(object)) return new ReadingFace(panel);
  if (auto* form = dynamic_cast<VclForm*>(object)) return new WindowFace(form);
  if (auto* view = qobject_cast<QScrollArea*>(object);
      view != nullptr && view->widget() != nullptr &&
      view->widget()->objectName() == QLatin1String("client"))
    return new ViewFace(view);
  auto* widget = qobject_cast<QWidget*>(object);
  if (widget != nullptr && widget->objectName() == QLatin1String("client"))
    return InView(widget) ? new ReadingFace(widget) : new ContentFace(widget);
  return nullptr;
}

// Makes sure `widget` is met through a face made here (when one is made for it), not
// through a stock face made before its window was complete.
void Refresh(QWidget* widget) {
  QAccessibleInterface* face = QAccessible::queryAccessibleInterface(widget);
  if (face == nullptr || dynamic_cast<SpokenFace*>(face) != nullptr) return;
  QAccessibleInterface* own = MakeFace({}, widget);
  if (own == nullptr) return;
  QAccessible::deleteAccessibleInterface(QAccessible::uniqueId(face));
  QAccessible::registerAccessibleInterface(own);
}

// A message box, as it is shown, is described by its message, and so is its default button:
// the focus is on the button, and asking where it is says the message again.
class MessageDescribed : public QObject {
 public:
  bool eventFilter(QObject* watched, QEvent* event) override {
    if (event->type() != QEvent::Show) return false;
    auto* box = qobject_cast<QMessageBox*>(watched);
    if (box == nullptr) return false;
    const QString message = box->text();
    if (box->accessibleDescription() != message) box->setAccessibleDescription(message);
    for (QAbstractButton* button : box->buttons())
      if (button->accessibleDescription() != message) button->setAccessibleDescription(message);
    return false;
  }
};

}  // namespace

void DescribeMessageBoxes(bool running) {
  static MessageDescribed* describe = nullptr;
  if (running && describe == nullptr) {
    describe = new MessageDescribed;
    qApp->installEventFilter(describe);
  } else if (!running && describe != nullptr) {
    qApp->removeEventFilter(describe);
    delete describe;
    describe = nullptr;
  }
}

void FollowEntering(bool running) {
  static QMetaObject::Connection following;
  QObject::disconnect(following);
  if (!running) return;
  following =
      QObject::connect(qApp, &QApplication::focusChanged, qApp, [](QWidget* old, QWidget* now) {
        auto* form = now != nullptr ? dynamic_cast<VclForm*>(now->window()) : nullptr;
        if (form == nullptr) return;
        // The window's own menu bar, or one of its menus (each opened from the bar or another).
        const auto ownMenus = [form](QWidget* w) {
          while (qobject_cast<QMenu*>(w) != nullptr) w = w->parentWidget();
          return qobject_cast<QMenuBar*>(w) != nullptr && w->window() == form;
        };
        const bool fromMenus = old != nullptr && ownMenus(old);
        QWidget* client = form->Client();
        if (Entered(client) == !fromMenus) return;
        client->setProperty(kEnteredProperty, !fromMenus);
        QAccessibleEvent named(client, QAccessible::NameChanged);
        QAccessible::updateAccessibility(&named);
      });
}

void InstallFaces() {
  // The application installs the stock faces when it starts; the factory installed last is
  // asked first.
  static bool installed = false;
  if (installed) return;
  installed = true;
  QAccessible::installFactory(MakeFace);
}

void RefreshFaces(QWidget* client) {
  Refresh(client);
  for (QWidget* widget : client->findChildren<QWidget*>()) Refresh(widget);
  Refresh(client->window());
}
