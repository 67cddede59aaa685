// SPDX-FileCopyrightText: 2026 The Калорина developers
// SPDX-License-Identifier: GPL-3.0-or-later
#include "access.h"

#include <QAbstractItemView>
#include <QAccessible>
#include <QAccessibleWidget>
#include <QApplication>
#include <QComboBox>
#include <QKeyEvent>
#include <QLineEdit>
#include <QMenu>
#include <QMenuBar>
#include <QPointer>
#include <QRadioButton>
#include <QStringList>
#include <QTimer>
#include <QVariant>
#include <algorithm>
#include <utility>
#include <vector>

#include "controls.h"
#include "form.h"
#include "spoken.h"

namespace {

// The properties of a content area that hold its reading order and the stops said when its
// window opens (control names).
constexpr char kOrderProperty[] = "kalorinaReadingOrder";
constexpr char kOpeningProperty[] = "kalorinaOpening";
// The properties of a control that hold its spoken name and description.
constexpr char kNameProperty[] = "kalorinaSpokenName";
constexpr char kDescriptionProperty[] = "kalorinaSpokenDescription";
// The name of the notice a window announces with.
constexpr char kNoticeName[] = "kalorinaNotice";

// Whether a reader runs, as the accessibility bridge last told.
bool readerRunning = false;

QString Words(const QString& text) {
  return QString::fromStdString(SpokenWords(text.toStdString()));
}

// ---------------------------------------------------------------------------------------
// Text read by characters, words, sentences and lines. Every query answers at once for any
// offset: the text is cut into consecutive pieces and the piece at, before or after the
// offset is taken; an offset past either end counts as that end.

enum class Side { At, Before, After };

bool Blank(QChar c) { return c.isSpace(); }

// The offsets where the pieces of `text` begin, the text's length last.
QList<int> PieceStarts(const QString& text, QAccessible::TextBoundaryType type) {
  const int n = int(text.size());
  QList<int> starts{0};
  switch (type) {
    case QAccessible::CharBoundary:
      for (int i = 1; i < n; ++i)
        if (!text[i].isLowSurrogate()) starts.append(i);
      break;
    case QAccessible::WordBoundary:
      // A word and the blanks after it; blanks before the first word are a piece of their own.
      for (int i = 1; i < n; ++i)
        if (Blank(text[i - 1]) && !Blank(text[i])) starts.append(i);
      break;
    case QAccessible::SentenceBoundary:
      // A sentence ends with its full stop, question or exclamation mark and the blanks after.
      for (int i = 1; i < n; ++i)
        if (Blank(text[i - 1]) && !Blank(text[i])) {
          int j = i - 1;
          while (j > 0 && Blank(text[j])) --j;
          if (QStringLiteral(".!?").contains(text[j])) starts.append(i);
        }
      break;
    case QAccessible::LineBoundary:
    case QAccessible::ParagraphBoundary:
      for (int i = 1; i < n; ++i)
        if (text[i - 1] == QLatin1Char('\n')) starts.append(i);
      break;
    case QAccessible::NoBoundary: break;
  }
  if (n > 0) starts.append(n);
  return starts;
}

QString TextPiece(const QString& text, int offset, QAccessible::TextBoundaryType type, Side side,
                  int* start, int* end) {
  const int n = int(text.size());
  offset = std::clamp(offset, 0, n);
  *start = *end = offset;
  if (n == 0) return {};
  const QList<int> starts = PieceStarts(text, type);  // at least {0, n}
  // The piece holding the offset; the end of the text belongs to the last piece.
  qsizetype at = std::upper_bound(starts.begin(), starts.end(), offset) - starts.begin() - 1;
  at = std::min(at, starts.size() - 2);
  const qsizetype piece = side == Side::At ? at : side == Side::Before ? at - 1 : at + 1;
  if (piece < 0) {
    *start = *end = 0;
    return {};
  }
  if (piece > starts.size() - 2) {
    *start = *end = n;
    return {};
  }
  *start = starts[piece];
  *end = starts[piece + 1];
  return text.mid(*start, *end - *start);
}

// A text read by the pieces above at every offset, without attributes: what every text object
// of the program answers (Qt's own answers hang on some offsets).
class PieceText : public QAccessibleTextInterface {
 public:
  // The text as it is read.
  virtual QString Read() const = 0;

  void scrollToSubstring(int, int) override {}
  QString attributes(int, int* start, int* end) const override {
    *start = 0;
    *end = characterCount();
    return {};
  }
  QString textBeforeOffset(int offset, QAccessible::TextBoundaryType type, int* start,
                           int* end) const override {
    return TextPiece(Read(), offset, type, Side::Before, start, end);
  }
  QString textAfterOffset(int offset, QAccessible::TextBoundaryType type, int* start,
                          int* end) const override {
    return TextPiece(Read(), offset, type, Side::After, start, end);
  }
  QString textAtOffset(int offset, QAccessible::TextBoundaryType type, int* start,
                       int* end) const override {
    return TextPiece(Read(), offset, type, Side::At, start, end);
  }
};

// A text to read: no caret, no selection.
class ReadOnlyText : public PieceText {
 public:
  void selection(int, int* start, int* end) const override { *start = *end = 0; }
  int selectionCount() const override { return 0; }
  void addSelection(int, int) override {}
  void removeSelection(int) override {}
  void setSelection(int, int, int) override {}
  int cursorPosition() const override { return 0; }
  void setCursorPosition(int) override {}
  QString text(int start, int end) const override { return Read().mid(start, end - start); }
  int characterCount() const override { return int(Read().size()); }
  QRect characterRect(int) const override { return {}; }
  int offsetAtPoint(const QPoint&) const override { return -1; }
};

// ---------------------------------------------------------------------------------------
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
    s.selectableText = true;
    return s;
  }
  QStringList actionNames() const override { return {}; }

  // The text interface.
  void selection(int index, int* start, int* end) const override {
    *start = *end = 0;
    if (index != 0 || !Box()->hasSelectedText() || Spoken()) return;
    *start = Box()->selectionStart();
    *end = *start + int(Box()->selectedText().size());
  }
  int selectionCount() const override { return Box()->hasSelectedText() && !Spoken() ? 1 : 0; }
  void addSelection(int start, int end) override { setSelection(0, start, end); }
  void removeSelection(int) override { Box()->deselect(); }
  void setSelection(int, int start, int end) override {
    if (Spoken()) return;
    Box()->setSelection(start, end - start);
  }
  int cursorPosition() const override {
    return std::min(Box()->cursorPosition(), int(Read().size()));
  }
  void setCursorPosition(int position) override {
    if (!Spoken()) Box()->setCursorPosition(position);
  }
  QString text(int start, int end) const override { return Read().mid(start, end - start); }
  int characterCount() const override { return int(Read().size()); }
  QRect characterRect(int offset) const override {
    // Where the character stands when the box's text is not scrolled.
    const QFontMetrics fm(Box()->font());
    const QString shown = Box()->text();
    if (offset < 0 || offset >= shown.size()) return {};
    const QRect inside = Box()->contentsRect().marginsRemoved(Box()->textMargins());
    const QRect r(inside.left() + 2 + fm.horizontalAdvance(shown.left(offset)),
                  inside.top() + (inside.height() - fm.height()) / 2,
                  fm.horizontalAdvance(shown[offset]), fm.height());
    return QRect(Box()->mapToGlobal(r.topLeft()), r.size());
  }
  int offsetAtPoint(const QPoint& point) const override {
    return std::min(Box()->cursorPositionAt(Box()->mapFromGlobal(point)), int(Read().size()));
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

// What a screen reader does not meet: a label that another label speaks for, and a picture
// that only decorates (one without a name).
bool IsPiece(const QWidget* widget) {
  if (const auto* label = dynamic_cast<const VclLabel*>(widget)) return label->SpokenBy() != label;
  return dynamic_cast<const PictureBox*>(widget) != nullptr && SpokenName(widget).isEmpty();
}

// The reading order of a content area or panel: its children in the window's reading order,
// pieces left out.
QList<QWidget*> Ordered(QWidget* self) {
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
  order.removeIf([](const QWidget* w) { return w->objectName() == QLatin1String(kNoticeName); });
  return order;
}

// A content area or panel: its children in the window's reading order.
class ReadingFace : public SpokenFace {
 public:
  explicit ReadingFace(QWidget* widget) : SpokenFace(widget) {}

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

// A window: a frame that says its title, then what it is about.
class WindowFace : public SpokenFace {
 public:
  explicit WindowFace(VclForm* form) : SpokenFace(form, QAccessible::Window) {}

  QString text(QAccessible::Text t) const override {
    if (t == QAccessible::Name) return Words(widget()->windowTitle());
    if (t != QAccessible::Description) return SpokenFace::text(t);
    QStringList said;
    QWidget* client = static_cast<VclForm*>(widget())->Client();
    for (const QString& name : client->property(kOpeningProperty).toStringList()) {
      QWidget* stop = client->findChild<QWidget*>(name);
      if (stop == nullptr) continue;
      QAccessibleInterface* face = QAccessible::queryAccessibleInterface(stop);
      const QString words = face != nullptr ? face->text(QAccessible::Name) : QString();
      if (words.isEmpty()) continue;
      // Each stop a sentence of its own.
      const bool ends = QStringLiteral(".!?:").contains(words.back());
      said.append(ends ? words : words + QLatin1Char('.'));
    }
    return said.join(QLatin1Char(' '));
  }
};

// The substance list: its name is its own, the text in its field is its value.
class ListFace : public SpokenFace {
 public:
  explicit ListFace(QComboBox* list) : SpokenFace(list, QAccessible::ComboBox) {}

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

// ---------------------------------------------------------------------------------------
// Announcements: a notice, an empty widget that draws nothing, shown with its words. A
// reader speaks a notification as it appears, wherever the focus is; the description or name
// of the focused object cannot serve, as their change events carry no text from this toolkit.

class Notice : public QWidget {
 public:
  explicit Notice(QWidget* parent) : QWidget(parent) {
    setObjectName(QLatin1String(kNoticeName));
    setAttribute(Qt::WA_TransparentForMouseEvents);
    setFocusPolicy(Qt::NoFocus);
    setGeometry(0, 0, 0, 0);
  }
  QString Words;
};

class NoticeFace : public QAccessibleWidget {
 public:
  explicit NoticeFace(Notice* notice) : QAccessibleWidget(notice, QAccessible::Notification) {}
  QString text(QAccessible::Text t) const override {
    return t == QAccessible::Name ? static_cast<Notice*>(object())->Words : QString();
  }
};

QAccessibleInterface* MakeFace(const QString&, QObject* object) {
  if (auto* notice = dynamic_cast<Notice*>(object)) return new NoticeFace(notice);
  if (auto* label = dynamic_cast<VclLabel*>(object)) return new LabelFace(label);
  if (auto* box = qobject_cast<QLineEdit*>(object)) return new BoxFace(box);
  if (auto* list = qobject_cast<QComboBox*>(object)) return new ListFace(list);
  if (auto* choice = qobject_cast<QRadioButton*>(object)) return new ChoiceFace(choice);
  if (auto* button = dynamic_cast<PictureButton*>(object)) return new ButtonFace(button);
  if (auto* picture = dynamic_cast<PictureBox*>(object))
    return new SpokenFace(picture, QAccessible::Graphic);
  if (auto* panel = dynamic_cast<BevelPanel*>(object)) return new ReadingFace(panel);
  if (auto* form = dynamic_cast<VclForm*>(object)) return new WindowFace(form);
  auto* widget = qobject_cast<QWidget*>(object);
  if (widget != nullptr && widget->objectName() == QLatin1String("client"))
    return new ReadingFace(widget);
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

// ---------------------------------------------------------------------------------------
// Picture buttons within the keyboard's reach while a reader runs.

QList<QPointer<PictureButton>>& ReachableButtons() {
  static QList<QPointer<PictureButton>> buttons;
  return buttons;
}

// The picture buttons of `window` join the tab order after its own tab stops, in its
// reading order.
void JoinTabOrder(QWidget* window, const QList<PictureButton*>& buttons) {
  QWidget* last = nullptr;
  for (QWidget* w = window->nextInFocusChain(); w != window; w = w->nextInFocusChain()) {
    if (dynamic_cast<PictureButton*>(w) == nullptr && (w->focusPolicy() & Qt::TabFocus) &&
        window->isAncestorOf(w) && w->focusProxy() == nullptr)
      last = w;
  }
  QList<PictureButton*> ordered = buttons;
  if (auto* form = dynamic_cast<VclForm*>(window)) {
    const QList<QWidget*> reading = Ordered(form->Client());
    std::ranges::stable_sort(ordered, {}, [&reading](PictureButton* b) {
      const qsizetype at = reading.indexOf(b);
      return at < 0 ? reading.size() : at;
    });
  }
  // With no stop of its own, the window's content area stands in as the stop before the
  // buttons for as long as they are ordered: Qt leaves two neighbours in the chain as they
  // are when asked to swap them.
  QWidget* borrowed = nullptr;
  if (last == nullptr) {
    if (auto* form = dynamic_cast<VclForm*>(window);
        form != nullptr && form->Client()->focusPolicy() == Qt::NoFocus) {
      borrowed = form->Client();
      borrowed->setFocusPolicy(Qt::TabFocus);
      last = borrowed;
    }
  }
  for (PictureButton* button : ordered) {
    if (last != nullptr) QWidget::setTabOrder(last, button);
    last = button;
  }
  if (borrowed != nullptr) borrowed->setFocusPolicy(Qt::NoFocus);
}

void SetButtonsReachable(bool reachable) {
  QHash<QWidget*, QList<PictureButton*>> byWindow;
  for (const QPointer<PictureButton>& button : ReachableButtons()) {
    if (button == nullptr) continue;
    button->setFocusPolicy(reachable ? Qt::TabFocus : Qt::NoFocus);
    if (!reachable && button->hasFocus()) button->clearFocus();
    byWindow[button->window()].append(button);
  }
  if (!reachable) return;
  for (auto it = byWindow.cbegin(); it != byWindow.cend(); ++it) {
    JoinTabOrder(it.key(), it.value());
    // A window the pupil is in already, with nothing focused, focuses its first stop.
    QWidget* window = it.key();
    if (!window->isActiveWindow() || window->focusWidget() != nullptr) continue;
    for (QWidget* w = window->nextInFocusChain(); w != window; w = w->nextInFocusChain()) {
      if ((w->focusPolicy() & Qt::TabFocus) && w->isVisibleTo(window) && w->isEnabled()) {
        w->setFocus(Qt::TabFocusReason);
        break;
      }
    }
  }
}

// A box or list that takes the focus selects its text as the focus arrives, before the focus
// itself is told to a reader; a reader that hears of the selection first takes the box as
// focused already and then says nothing of it. While a reader runs, a box learns of its focus
// just after the reader has been told.
class FocusFirst : public QObject {
 public:
  bool eventFilter(QObject* watched, QEvent* event) override {
    if (event->type() != QEvent::FocusIn || passing_ || !ReaderRunning()) return false;
    auto* box = qobject_cast<QWidget*>(watched);
    if (qobject_cast<QLineEdit*>(box) == nullptr && qobject_cast<QComboBox*>(box) == nullptr)
      return false;
    const Qt::FocusReason reason = static_cast<QFocusEvent*>(event)->reason();
    QTimer::singleShot(0, box, [this, box, reason] {
      if (!box->hasFocus()) return;
      QFocusEvent late(QEvent::FocusIn, reason);
      passing_ = true;
      QCoreApplication::sendEvent(box, &late);
      passing_ = false;
    });
    return true;
  }

 private:
  bool passing_ = false;  // the focus told late goes through
};

void SetReaderRunning(bool running) {
  static FocusFirst* focusFirst = nullptr;
  if (running && focusFirst == nullptr) {
    focusFirst = new FocusFirst;
    qApp->installEventFilter(focusFirst);
  } else if (!running && focusFirst != nullptr) {
    qApp->removeEventFilter(focusFirst);
    delete focusFirst;
    focusFirst = nullptr;
  }
  SetButtonsReachable(running);
}

// What is made once a reader is active, each with the object it is made for.
std::vector<std::pair<QPointer<QObject>, std::function<void()>>>& WaitingForReader() {
  static std::vector<std::pair<QPointer<QObject>, std::function<void()>>> waiting;
  return waiting;
}

class ReachWatch : public QAccessible::ActivationObserver {
 public:
  void accessibilityActiveChanged(bool active) override {
    readerRunning = active;
    if (active) {
      auto waiting = std::exchange(WaitingForReader(), {});
      for (const auto& [context, make] : waiting)
        if (context != nullptr) make();
    }
    SetReaderRunning(active);
  }
};

// ---------------------------------------------------------------------------------------
// Menus from the keyboard.

class MenuKeys : public QObject {
 public:
  explicit MenuKeys(QMenuBar* menu) : QObject(menu), menu_(menu) { qApp->installEventFilter(this); }

 protected:
  bool eventFilter(QObject*, QEvent* event) override {
    const QEvent::Type type = event->type();
    if (type == QEvent::MouseButtonPress || type == QEvent::WindowDeactivate) {
      altTapped_ = altDown_ = false;
      return false;
    }
    if (type != QEvent::KeyPress && type != QEvent::KeyRelease) return false;
    if (QApplication::activeWindow() != menu_->window()) return false;
    const auto* key = static_cast<QKeyEvent*>(event);
    if (key->isAutoRepeat()) return false;
    if (type == QEvent::KeyRelease) {
      if (key->key() == Qt::Key_Alt && altDown_) altTapped_ = true;
      altDown_ = false;
      return false;
    }
    const bool tapped = altTapped_;
    altTapped_ = false;
    if (key->key() == Qt::Key_Alt) {
      altDown_ = true;
      return false;
    }
    altDown_ = false;
    const bool f10 = key->key() == Qt::Key_F10 && key->modifiers() == Qt::NoModifier;
    const bool down = tapped && key->key() == Qt::Key_Down && key->modifiers() == Qt::NoModifier;
    if (!f10 && !down) return false;
    OpenFirst();
    return true;
  }

 private:
  void OpenFirst() {
    const QList<QAction*> headings = menu_->actions();
    if (headings.isEmpty()) return;
    menu_->setActiveAction(headings.front());
    QMenu* first = headings.front()->menu();
    if (first == nullptr) return;
    if (!first->isVisible())
      first->popup(menu_->mapToGlobal(menu_->actionGeometry(headings.front()).bottomLeft()));
    if (!first->actions().isEmpty()) first->setActiveAction(first->actions().front());
  }

  QMenuBar* menu_;
  bool altDown_ = false;    // Alt is held and nothing else was pressed since
  bool altTapped_ = false;  // Alt was pressed and let go alone just now
};

}  // namespace

void SetSpoken(QWidget* control, const QString& name, const QString& description) {
  control->setProperty(kNameProperty, name);
  control->setProperty(kDescriptionProperty, description);
}

QString SpokenName(const QWidget* control) { return control->property(kNameProperty).toString(); }

QString SpokenDescription(const QWidget* control) {
  return control->property(kDescriptionProperty).toString();
}

bool ReaderRunning() { return readerRunning || QAccessible::isActive(); }

void UseAccessibleFaces() {
  // The application installs the stock faces when it starts; the factory installed last is
  // asked first.
  static bool installed = false;
  if (installed) return;
  installed = true;
  QAccessible::installFactory(MakeFace);
  static ReachWatch watch;
  QAccessible::installActivationObserver(&watch);
}

void SetReadingOrder(QWidget* client, std::span<const Reading> order) {
  QStringList names, opening;
  for (const Reading& stop : order) {
    const QString name = QString::fromLatin1(stop.Name);
    names.append(name);
    if (stop.Opening) opening.append(name);
    QWidget* widget = client->findChild<QWidget*>(name);
    auto* label = dynamic_cast<VclLabel*>(widget);
    if (label == nullptr) {
      // A picture that shows text says what it shows.
      if (widget != nullptr && stop.Spoken != nullptr)
        SetSpoken(widget, QString::fromUtf8(stop.Spoken), SpokenDescription(widget));
      continue;
    }
    if (stop.Spoken != nullptr) label->SetSpokenText(QString::fromUtf8(stop.Spoken));
    if (stop.Pieces == nullptr) continue;
    for (const QString& pieceName :
         QString::fromLatin1(stop.Pieces).split(QLatin1Char(' '), Qt::SkipEmptyParts)) {
      if (auto* piece = dynamic_cast<VclLabel*>(client->findChild<QWidget*>(pieceName)))
        label->AddSpokenPiece(*piece);
    }
  }
  client->setProperty(kOrderProperty, names);
  client->setProperty(kOpeningProperty, opening);
  // Faces are made when a reader first asks; only one made while the window was being built
  // (a reader already running) is made again.
  if (!ReaderRunning()) return;
  SetReaderRunning(true);
  Refresh(client);
  for (QWidget* widget : client->findChildren<QWidget*>()) Refresh(widget);
  Refresh(client->window());
}

void AnnounceTextChange(QObject* object, const QString& before, const QString& after) {
  if (before == after || !ReaderRunning()) return;
  QAccessibleEvent renamed(object, QAccessible::NameChanged);
  QAccessible::updateAccessibility(&renamed);
  QAccessibleTextUpdateEvent changed(object, 0, before, after);
  QAccessible::updateAccessibility(&changed);
}

void Announce(QWidget* window, const QString& spoken) {
  if (!ReaderRunning() || spoken.isEmpty()) return;
  auto* form = dynamic_cast<VclForm*>(window);
  QWidget* area = form != nullptr ? form->Client() : window;
  // Looked up as a QWidget: Notice has no meta-object of its own to look up by.
  auto* notice = dynamic_cast<Notice*>(
      area->findChild<QWidget*>(QLatin1String(kNoticeName), Qt::FindDirectChildrenOnly));
  if (notice == nullptr) notice = new Notice(area);
  notice->Words = spoken;
  // Shown anew each time, so that the same words are said again too.
  notice->hide();
  notice->show();
}

void WhenReaderActive(QObject* context, std::function<void()> make) {
  UseAccessibleFaces();
  if (ReaderRunning()) {
    make();
    return;
  }
  std::erase_if(WaitingForReader(), [](const auto& waiting) { return waiting.first == nullptr; });
  WaitingForReader().emplace_back(context, std::move(make));
}

void ReachWhileReading(PictureButton* button) {
  UseAccessibleFaces();
  ReachableButtons().removeIf([](const QPointer<PictureButton>& b) { return b == nullptr; });
  ReachableButtons().append(button);
  button->setFocusPolicy(ReaderRunning() ? Qt::TabFocus : Qt::NoFocus);
}

void OpenMenusFromKeyboard(QMenuBar* menu) { new MenuKeys(menu); }
