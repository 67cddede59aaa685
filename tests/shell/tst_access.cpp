// SPDX-FileCopyrightText: 2026 The Калорина developers
// SPDX-License-Identifier: GPL-3.0-or-later
// What a screen reader and a keyboard user meet: every window a frame that says what it is
// about, every box, list, choice and button with a Ukrainian name and description said in
// words, every label heard in reading order, every text answering every piece query at
// every offset, results announced (and an old result not announced again), the substance
// list's items with their r, the failure box described by its message, picture buttons and
// the first menu within the keyboard's reach while a reader runs and never without one,
// Escape closing a window only while one runs, and Enter in an entry box calculates.
#include <QAbstractButton>
#include <QAccessible>
#include <QComboBox>
#include <QFile>
#include <QJsonArray>
#include <QJsonDocument>
#include <QJsonObject>
#include <QLineEdit>
#include <QMenu>
#include <QMenuBar>
#include <QMessageBox>
#include <QRadioButton>
#include <QScopeGuard>
#include <QScrollArea>
#include <QSignalSpy>
#include <QTest>
#include <QTimer>

#include "Unit1.h"
#include "Unit21.h"
#include "Unit3.h"
#include "Unit4.h"
#include "Unit7.h"
#include "Unit8.h"
#include "cards.h"
#include "controls.h"
#include "registry.h"
#include "spoken.h"
#include "support.h"

namespace {

VclForm* Window(const QString& title) {
  for (VclForm* form : Registry::Forms())
    if (form->windowTitle() == title) return form;
  return nullptr;
}

QWidget* Control(VclForm* form, const QString& name) {
  return form->Client()->findChild<QWidget*>(name);
}

// Shows the calculator of this title with the substance of row `substance` picked (none for
// -1) and `entries` (control, text, control, text...) typed; returns the box typed last.
QLineEdit* FillCalculator(VclForm* form, const QStringList& entries, int substance) {
  form->Show();
  if (substance >= 0)
    qobject_cast<QComboBox*>(Control(form, QStringLiteral("ComboBox1")))
        ->setCurrentIndex(substance);
  QLineEdit* last = nullptr;
  for (qsizetype i = 0; i + 1 < entries.size(); i += 2) {
    last = qobject_cast<QLineEdit*>(Control(form, entries[i]));
    if (last != nullptr) last->setText(entries[i + 1]);
  }
  return last;
}

// What a screen reader reaches from `face` down, in its order: each shown object's name,
// with the object it belongs to.
struct Heard {
  QStringList Names;
  QList<QObject*> Objects;
};
void Walk(QAccessibleInterface* face, Heard& heard) {
  if (face == nullptr || face->state().invisible) return;
  const QString name = face->text(QAccessible::Name);
  if (!name.trimmed().isEmpty()) {
    heard.Names.append(name);
    heard.Objects.append(face->object());
  }
  for (int i = 0; i < face->childCount(); ++i) Walk(face->child(i), heard);
}
Heard HeardIn(VclForm* form) {
  Heard heard;
  Walk(QAccessible::queryAccessibleInterface(form), heard);
  return heard;
}

// The phrases each window must say, by its title (shared with the test on the real bus).
QJsonObject Phrases() {
  QFile file(QStringLiteral(KALORINA_PHRASES));
  if (!file.open(QIODevice::ReadOnly)) return {};
  return QJsonDocument::fromJson(file.readAll())
      .object()
      .value(QLatin1String("windows"))
      .toObject();
}

QString Words(const QString& text) {
  return QString::fromStdString(SpokenWords(text.toStdString()));
}

// Every object under `face` that offers text.
void TextFaces(QAccessibleInterface* face, QList<QAccessibleInterface*>& found) {
  if (face == nullptr) return;
  if (face->textInterface() != nullptr) found.append(face);
  for (int i = 0; i < face->childCount(); ++i) TextFaces(face->child(i), found);
}

// The tab stop after `w`: the next widget in its window's focus chain that takes the focus
// from Tab itself (not through another widget, as a list's own text field does).
QWidget* NextTabStop(QWidget* w) {
  for (QWidget* next = w->nextInFocusChain(); next != w; next = next->nextInFocusChain())
    if ((next->focusPolicy() & Qt::TabFocus) && next->focusProxy() == nullptr) return next;
  return nullptr;
}

// The notifications a window has made to announce something, shown or not.
QList<QWidget*> Notices(VclForm* form) {
  QList<QWidget*> found;
  for (QWidget* w : form->Client()->findChildren<QWidget*>())
    if (QAccessible::queryAccessibleInterface(w)->role() == QAccessible::Notification)
      found.append(w);
  return found;
}
QList<QWidget*> Shown(QList<QWidget*> widgets) {
  widgets.removeIf([](const QWidget* w) { return !w->isVisible(); });
  return widgets;
}

// A reader runs for the life of this object.
struct ReaderOn {
  ReaderOn() { QAccessible::setActive(true); }
  ~ReaderOn() { QAccessible::setActive(false); }
};

}  // namespace

class AccessTest : public QObject {
  Q_OBJECT

 private slots:
  void initTestCase() {
    testing::StartProgram();
    QVERIFY2(!Phrases().isEmpty(), KALORINA_PHRASES);
  }
  void cleanupTestCase() { testing::EndProgram(); }

  void namesAndRoles_data() {
    QTest::addColumn<QString>("window");
    QTest::addColumn<QString>("control");
    QTest::addColumn<QString>("name");
    QTest::addColumn<int>("role");
    const int edit = QAccessible::EditableText;
    const QString heat = QStringLiteral("Визначення кількості теплоти");
    const QString mass = QStringLiteral("Визначення маси");
    const QString specific = QStringLiteral("Визначення питомої теплоти пароутворення");
    // clang-format off
    QTest::newRow("heat: mass entry")      << heat << "Edit1" << "Маса, у кілограмах" << edit;
    QTest::newRow("heat: result")          << heat << "Edit2" << "Кількість теплоти, у кілоджоулях (результат)" << edit;
    QTest::newRow("heat: r")               << heat << "Edit3" << "Питома теплота пароутворення, у кілоджоулях на кілограм" << edit;
    QTest::newRow("heat: list")            << heat << "ComboBox1" << "Назва речовини" << int(QAccessible::ComboBox);
    QTest::newRow("mass: result")          << mass << "Edit1" << "Маса, у кілограмах (результат)" << edit;
    QTest::newRow("mass: heat entry")      << mass << "Edit2" << "Кількість теплоти, у кілоджоулях" << edit;
    QTest::newRow("specific heat: result") << specific << "Edit1" << "Питома теплота пароутворення, у кілоджоулях на кілограм (результат)" << edit;
    QTest::newRow("specific heat: mass")   << specific << "Edit3" << "Маса, у кілограмах" << edit;
    QTest::newRow("question: Q")           << "Питання" << "RadioButton2" << "Знайти кількість теплоти ку" << int(QAccessible::RadioButton);
    QTest::newRow("main: continue")        << "Калорина." << "SpeedButton2" << "Продовжити" << int(QAccessible::Button);
    QTest::newRow("heat: calculate")       << heat << "SpeedButton1" << "Обчислити" << int(QAccessible::Button);
    // clang-format on
  }
  void namesAndRoles() {
    QFETCH(QString, window);
    QFETCH(QString, control);
    QFETCH(QString, name);
    QFETCH(int, role);
    const ReaderOn reader;  // what a reader meets is there once one runs
    QWidget* widget = Control(Window(window), control);
    QVERIFY(widget);
    QAccessibleInterface* face = QAccessible::queryAccessibleInterface(widget);
    QVERIFY(face);
    QCOMPARE(face->text(QAccessible::Name), name);
    QVERIFY(!face->text(QAccessible::Description).isEmpty());
    QCOMPARE(int(face->role()), role);
  }

  // No box, list, choice or picture button of any window is left without a name.
  void everyControlIsNamed() {
    const ReaderOn reader;
    for (VclForm* form : Registry::Forms()) {
      for (QWidget* w : form->Client()->findChildren<QWidget*>()) {
        const bool control = qobject_cast<QLineEdit*>(w) || qobject_cast<QComboBox*>(w) ||
                             qobject_cast<QAbstractButton*>(w);
        if (!control || qobject_cast<QLineEdit*>(w->parentWidget())) continue;
        QAccessibleInterface* face = QAccessible::queryAccessibleInterface(w);
        QVERIFY2(face && !face->text(QAccessible::Name).isEmpty(),
                 qPrintable(form->windowTitle() + QLatin1Char('/') + w->objectName()));
      }
    }
  }

  // Each window read as a pupil reads it: these texts are heard, in this order (other
  // objects may be heard between them).
  void heardInOrder_data() {
    QTest::addColumn<QString>("window");
    QTest::addColumn<QStringList>("phrases");
    const QJsonObject windows = Phrases();
    for (auto it = windows.begin(); it != windows.end(); ++it) {
      QStringList phrases;
      for (const QJsonValue& phrase : it.value().toArray()) phrases.append(phrase.toString());
      QTest::newRow(qPrintable(it.key())) << it.key() << phrases;
    }
  }
  void heardInOrder() {
    QFETCH(QString, window);
    QFETCH(QStringList, phrases);
    VclForm* form = Window(window);
    QVERIFY2(form, qPrintable(window));
    form->Show();
    const QStringList heard = HeardIn(form).Names;
    if (!form->IsMain()) form->close();  // closing the main window would end the program
    qsizetype at = 0;
    for (const QString& phrase : phrases) {
      while (at < heard.size() && heard[at] != phrase) ++at;
      QVERIFY2(at < heard.size(), qPrintable(QStringLiteral("«%1» not heard in order; heard: %2")
                                                 .arg(phrase, heard.join(QStringLiteral(" | ")))));
      ++at;
    }
  }

  // Every window is a frame that says its title; what it is about is said once, by the panel
  // of its content where the focus enters it (read as the focus enters, also where a reader
  // presents a window that is its first focus by its name alone), by the frame otherwise.
  void windowsSayWhatTheyAreAbout_data() {
    QTest::addColumn<QString>("window");
    QTest::addColumn<bool>("focusEnters");  // a control takes the focus (no reader runs)
    QTest::addColumn<QString>("about");
    // clang-format off
    QTest::newRow("main")     << "Калорина."       << false << "Задача. Рідина (або пара) масою ем,";
    QTest::newRow("question") << "Питання"         << true  << "Що вам необхідно знайти?";
    QTest::newRow("heat")     << "Визначення кількості теплоти" << true << "Кількість теплоти визначається за формулою. ку дорівнює ем помножити на ер.";
    QTest::newRow("mass")     << "Визначення маси" << true  << "Маса рідини (пари) визначається за формулою. ем дорівнює ку поділити на ер.";
    QTest::newRow("card")     << "Конденсація"     << false << "Конденсація, це процес перетворення пари в рідину.";
    QTest::newRow("about")    << "Про програму"    << false << "Калорина. Version 2.0. Команда. Калорини. розробники.";
    QTest::newRow("triangle") << "Магічний трикутник" << false << "\"Магічний трикутник\". Це метод, що допомагає виводити формули.";
    // clang-format on
  }
  void windowsSayWhatTheyAreAbout() {
    QFETCH(QString, window);
    QFETCH(bool, focusEnters);
    QFETCH(QString, about);
    QAccessibleInterface* face = QAccessible::queryAccessibleInterface(Window(window));
    QVERIFY(face);
    QCOMPARE(int(face->role()), int(QAccessible::Window));
    QCOMPARE(face->text(QAccessible::Name), Words(window));
    auto* form = Window(window);
    QAccessibleInterface* content = QAccessible::queryAccessibleInterface(form->Client());
    QVERIFY(content);
    const QString framed = face->text(QAccessible::Description);
    const QString entered = content->text(QAccessible::Name);
    const QString said = focusEnters ? entered : framed;
    QVERIFY2(said.startsWith(about), qPrintable(said));
    QVERIFY2((focusEnters ? framed : entered).isEmpty(), "said twice");
    if (!focusEnters) return;
    QCOMPARE(int(content->role()), int(QAccessible::Pane));
    // The stops it is named by label it, and so are no text that labels nothing.
    int labelling = 0;
    for (QWidget* widget : form->Client()->findChildren<QWidget*>()) {
      QAccessibleInterface* stop = QAccessible::queryAccessibleInterface(widget);
      if (stop == nullptr || stop->relations(QAccessible::Labelled).isEmpty()) continue;
      QCOMPARE(stop->relations(QAccessible::Labelled).front().first->object(), form->Client());
      QVERIFY2(about.startsWith(stop->text(QAccessible::Name).left(8)) ||
                   entered.contains(stop->text(QAccessible::Name)),
               qPrintable(stop->text(QAccessible::Name)));
      ++labelling;
    }
    QVERIFY(labelling > 0);
  }

  // No label of any window is silent: each is heard itself, or within the text of the label
  // that speaks for it (a sentence with its letters, a formula with its pieces).
  void everyLabelIsHeard() {
    for (VclForm* form : Registry::Forms()) {
      form->Show();
      const Heard heard = HeardIn(form);
      if (!form->IsMain()) form->close();
      for (QWidget* widget : form->Client()->findChildren<QWidget*>()) {
        auto* label = dynamic_cast<VclLabel*>(widget);
        if (label == nullptr || label->Text().trimmed().isEmpty()) continue;
        auto* speaker = const_cast<VclLabel*>(label->SpokenBy());
        const qsizetype at = heard.Objects.indexOf(speaker);
        QVERIFY2(at >= 0, qPrintable(form->windowTitle() + QLatin1Char('/') + label->objectName()));
        QCOMPARE(heard.Names[at], Words(speaker->SpokenText()));
        QCOMPARE(int(QAccessible::queryAccessibleInterface(speaker)->role()),
                 int(QAccessible::StaticText));
      }
    }
  }

  // Every text object of every window answers every piece query at every offset, the ends
  // and beyond included, with a piece of its own text that holds, precedes or follows the
  // offset; the word at the end of a text and the first word after leading blanks included.
  void textPiecesAtEveryOffset() {
    QLineEdit* result = qobject_cast<QLineEdit*>(Control(Form4, QStringLiteral("Edit2")));
    result->setText(QStringLiteral("      1128.500000"));
    const QList<QAccessible::TextBoundaryType> types = {
        QAccessible::CharBoundary,      QAccessible::WordBoundary, QAccessible::SentenceBoundary,
        QAccessible::ParagraphBoundary, QAccessible::LineBoundary, QAccessible::NoBoundary};
    int queries = 0;
    for (VclForm* form : Registry::Forms()) {
      QList<QAccessibleInterface*> faces;
      TextFaces(QAccessible::queryAccessibleInterface(form), faces);
      for (QAccessibleInterface* face : faces) {
        QAccessibleTextInterface* text = face->textInterface();
        const int n = text->characterCount();
        const QString all = text->text(0, n);
        for (QAccessible::TextBoundaryType type : types) {
          for (int offset = -1; offset <= n + 1; ++offset) {
            int s = -2, e = -2;
            const QString at = text->textAtOffset(offset, type, &s, &e);
            const QString where = QStringLiteral("%1/%2 «%3» type %4 offset %5")
                                      .arg(form->windowTitle(), face->object()->objectName(), all)
                                      .arg(int(type))
                                      .arg(offset);
            QVERIFY2(0 <= s && s <= e && e <= n && at == all.mid(s, e - s), qPrintable(where));
            if (n > 0 && offset >= 0 && offset < n)
              QVERIFY2(s <= offset && offset < e, qPrintable(where));
            int bs = -2, be = -2, as = -2, ae = -2;
            const QString before = text->textBeforeOffset(offset, type, &bs, &be);
            const QString after = text->textAfterOffset(offset, type, &as, &ae);
            QVERIFY2(0 <= bs && bs <= be && be <= s && before == all.mid(bs, be - bs),
                     qPrintable(where));
            QVERIFY2(e <= as && as <= ae && ae <= n && after == all.mid(as, ae - as),
                     qPrintable(where));
            queries += 3;
          }
        }
      }
    }
    QVERIFY(queries > 10000);
    // The cases that hang the stock faces.
    QAccessibleTextInterface* box = QAccessible::queryAccessibleInterface(result)->textInterface();
    int s = -1, e = -1;
    QCOMPARE(box->text(0, box->characterCount()), QStringLiteral("1128,5"));
    QCOMPARE(box->textAtOffset(box->characterCount(), QAccessible::WordBoundary, &s, &e),
             QStringLiteral("1128,5"));
    auto* entry = qobject_cast<QLineEdit*>(Control(Form4, QStringLiteral("Edit1")));
    entry->setText(QStringLiteral("   2.5"));
    QAccessibleTextInterface* typed = QAccessible::queryAccessibleInterface(entry)->textInterface();
    QCOMPARE(typed->textAtOffset(0, QAccessible::WordBoundary, &s, &e), QStringLiteral("   "));
    QCOMPARE(typed->textAfterOffset(0, QAccessible::WordBoundary, &s, &e), QStringLiteral("2.5"));
    QCOMPARE(typed->textAtOffset(6, QAccessible::SentenceBoundary, &s, &e),
             QStringLiteral("   2.5"));
    entry->clear();
    result->clear();
  }

  // A result box's caret, as a reader is told it, stands in the number as said: wherever the
  // box's own caret goes (Home, End, Ctrl+Right, Ctrl+Left, Right), the character and the word
  // at the caret told are the ones the reader says, and a caret a reader sets lands there.
  void resultCaretInTheSpokenNumber_data() {
    QTest::addColumn<QString>("shown");
    QTest::addColumn<QString>("spoken");
    QTest::addColumn<QList<int>>("told");  // for each caret on the screen, 0 to the end
    QTest::newRow("blanks, trailing zero") << "  1805.60"
                                           << "1805,6" << QList<int>{0, 0, 0, 1, 2, 3, 4, 5, 6, 6};
    QTest::newRow("whole") << "  2257.00"
                           << "2257" << QList<int>{0, 0, 0, 1, 2, 3, 4, 4, 4, 4};
    QTest::newRow("full width") << "1234567.8"
                                << "1234567,8" << QList<int>{0, 1, 2, 3, 4, 5, 6, 7, 8, 9};
    QTest::newRow("negative") << " -12.50"
                              << "мінус 12,5" << QList<int>{0, 0, 6, 7, 8, 9, 10, 10};
  }
  void resultCaretInTheSpokenNumber() {
    QFETCH(QString, shown);
    QFETCH(QString, spoken);
    QFETCH(QList<int>, told);
    const ReaderOn reader;
    auto* box = qobject_cast<QLineEdit*>(Control(Form7, QStringLiteral("Edit1")));
    box->setText(shown);
    QAccessibleTextInterface* text = QAccessible::queryAccessibleInterface(box)->textInterface();
    QCOMPARE(text->text(0, text->characterCount()), spoken);
    QCOMPARE(told.size(), shown.size() + 1);
    for (int caret = 0; caret <= shown.size(); ++caret) {
      box->setCursorPosition(caret);
      QCOMPARE(text->cursorPosition(), told[caret]);
    }
    // Ctrl+Right from Home to End: the stretches the reader says between one caret and the
    // next make up the number as said, and none ends between two of its digits.
    box->home(false);
    QStringList stretches;
    for (int from = text->cursorPosition(), steps = 0; box->cursorPosition() < shown.size();
         ++steps) {
      QVERIFY(steps < shown.size());
      box->cursorWordForward(false);
      const int to = text->cursorPosition();
      QVERIFY(to >= from);
      if (to > from) stretches.append(text->text(from, to));
      if (to > 0 && to < spoken.size())
        QVERIFY2(!(spoken[to - 1].isDigit() && spoken[to].isDigit()),
                 qPrintable(stretches.join(QLatin1Char('|'))));
      from = to;
    }
    QCOMPARE(stretches.join(QString()), spoken);
    // A caret set by the reader lands where it is said.
    for (int at = 0; at <= spoken.size(); ++at) {
      text->setCursorPosition(at);
      QVERIFY2(text->cursorPosition() >= at, qPrintable(QString::number(at)));
    }
    box->clear();
  }

  // A picture button that held its window's focus while a reader ran holds none once the
  // reader has ended, also where its window was not the active one as the reader ended.
  void buttonFocusEndsWithTheReader() {
    Form1->Show();
    QVERIFY(QTest::qWaitForWindowActive(Form1));
    {
      ReaderOn reader;
      Form1->SpeedButton2->setFocus();
      QVERIFY(Form1->SpeedButton2->hasFocus());
      Form8->Show();  // the About window: the main window is no longer the active one
      QVERIFY(QTest::qWaitForWindowActive(Form8));
    }
    Form8->close();
    Form1->activateWindow();
    QVERIFY(QTest::qWaitForWindowActive(Form1));
    QCOMPARE(dynamic_cast<PictureButton*>(QApplication::focusWidget()), nullptr);
  }

  // A window with no control of its own (a card) is read as a document while a reader runs:
  // its content area takes the focus as it opens and reads the card in full, one stop a line,
  // which Up and Down walk; the frame says what the card is about. Without a reader the
  // content takes no focus.
  void cardIsADocumentWhileReading() {
    VclForm* card = Window(QStringLiteral("Теплообмін"));
    QVERIFY(card);
    QWidget* client = card->Client();
    {
      ReaderOn reader;
      card->Show();
      QVERIFY(QTest::qWaitForWindowActive(card));
      QTRY_VERIFY(client->hasFocus());
      QAccessibleInterface* face = QAccessible::queryAccessibleInterface(client);
      QCOMPARE(int(face->role()), int(QAccessible::Document));
      QCOMPARE(face->text(QAccessible::Name), Words(card->windowTitle()));
      QAccessibleTextInterface* text = face->textInterface();
      QVERIFY(text);
      const QString all = text->text(0, text->characterCount());
      QVERIFY2(all.contains(QStringLiteral("без виконанням роботи над тілом або самим тілом")),
               qPrintable(all));
      const QString about =
          QAccessible::queryAccessibleInterface(card)->text(QAccessible::Description);
      QVERIFY2(about.startsWith(QStringLiteral("Теплообмін")), qPrintable(about));
      // Down from the first line moves the caret to the next line's start, Up back.
      QCOMPARE(text->cursorPosition(), 0);
      QTest::keyClick(client, Qt::Key_Down);
      const int second = text->cursorPosition();
      const qsizetype lines = all.count(QLatin1Char('\n')) + 1;
      QCOMPARE(second, lines > 1 ? int(all.indexOf(QLatin1Char('\n'))) + 1 : 0);
      QTest::keyClick(client, Qt::Key_Up);
      QCOMPARE(text->cursorPosition(), 0);
      card->close();
    }
    QCOMPARE(client->focusPolicy(), Qt::NoFocus);
    card->Show();
    QVERIFY(QTest::qWaitForWindowActive(card));
    QVERIFY(!client->hasFocus());
    card->close();
  }

  // Without a reader no picture button takes the focus, from the keyboard or otherwise;
  // while one runs, each joins the tab order after its window's own stops, in reading order,
  // shows where the focus is, and Enter and space work it; when the reader ends they leave.
  void buttonsReachableOnlyWhileReading_data() {
    QTest::addColumn<QString>("window");
    QTest::addColumn<QString>("lastStop");  // the window's own last tab stop, or none
    QTest::addColumn<QStringList>("buttons");
    // clang-format off
    QTest::newRow("main")  << "Калорина."    << ""          << QStringList{"SpeedButton2", "SpeedButton1"};
    QTest::newRow("heat")  << "Визначення кількості теплоти" << "ComboBox1" << QStringList{"SpeedButton1", "SpeedButton2"};
    QTest::newRow("specific heat") << "Визначення питомої теплоти пароутворення" << "Edit3" << QStringList{"SpeedButton1", "SpeedButton2"};
    QTest::newRow("about") << "Про програму" << ""          << QStringList{"SpeedButton1"};
    // clang-format on
  }
  void buttonsReachableOnlyWhileReading() {
    QFETCH(QString, window);
    QFETCH(QString, lastStop);
    QFETCH(QStringList, buttons);
    VclForm* form = Window(window);
    form->Show();
    QVERIFY(QTest::qWaitForWindowActive(form));
    auto tabsReachButton = [form] {
      for (int i = 0; i < 12; ++i) {
        QWidget* focused = QApplication::focusWidget();
        QTest::keyClick(focused != nullptr ? focused : form, Qt::Key_Tab);
        if (dynamic_cast<PictureButton*>(QApplication::focusWidget()) != nullptr) return true;
      }
      return false;
    };
    for (const QString& name : buttons) QCOMPARE(Control(form, name)->focusPolicy(), Qt::NoFocus);
    QVERIFY(!tabsReachButton());
    // The face as it is without a reader, pixel for pixel.
    const QImage unfocused = Control(form, buttons.front())->grab().toImage();
    {
      ReaderOn reader;
      QWidget* previous = lastStop.isEmpty() ? form : Control(form, lastStop);
      for (const QString& name : buttons) {
        auto* button = dynamic_cast<PictureButton*>(Control(form, name));
        QCOMPARE(button->focusPolicy(), Qt::TabFocus);
        QCOMPARE(NextTabStop(previous), button);
        previous = button;
      }
      auto* first = dynamic_cast<PictureButton*>(Control(form, buttons.front()));
      first->setFocus();
      QVERIFY(first->hasFocus());
      const QImage focused = first->grab().toImage();
      testing::SaveShot(form,
                        QStringLiteral("reader-focus-") + QLatin1String(QTest::currentDataTag()));
      QVERIFY2(focused != unfocused, "no focus mark");
      // Only counted here: the button's own handler would end the program or calculate.
      QObject::disconnect(first, &PictureButton::clicked, nullptr, nullptr);
      QSignalSpy clicked(first, &PictureButton::clicked);
      QTest::keyClick(first, Qt::Key_Return);
      QCOMPARE(clicked.count(), 1);
      QTest::keyClick(first, Qt::Key_Space);
      QCOMPARE(clicked.count(), 2);
      first->clearFocus();
      QCOMPARE(first->grab().toImage(), unfocused);
      QVERIFY(tabsReachButton());
    }
    QVERIFY(!tabsReachButton());
    for (const QString& name : buttons) QCOMPARE(Control(form, name)->focusPolicy(), Qt::NoFocus);
    if (form != Form1) form->close();
  }

  // F10, and Alt tapped then Down, open the first menu with its first item highlighted,
  // every time, with or without a reader.
  void menuFromKeyboard_data() {
    QTest::addColumn<bool>("reader");
    QTest::addColumn<bool>("f10");
    QTest::newRow("F10") << false << true;
    QTest::newRow("Alt, Down") << false << false;
    QTest::newRow("F10, reader") << true << true;
    QTest::newRow("Alt, Down, reader") << true << false;
  }
  void menuFromKeyboard() {
    QFETCH(bool, reader);
    QFETCH(bool, f10);
    if (reader) QAccessible::setActive(true);
    Form1->Show();
    QVERIFY(QTest::qWaitForWindowActive(Form1));
    QMenu* first = Form1->N1;
    for (int round = 0; round < 5; ++round) {
      QWidget* target = QApplication::focusWidget() ? QApplication::focusWidget() : Form1;
      if (f10) {
        QTest::keyClick(target, Qt::Key_F10);
      } else {
        QTest::keyPress(target, Qt::Key_Alt, Qt::AltModifier);
        QTest::keyRelease(target, Qt::Key_Alt);
        QTest::keyClick(target, Qt::Key_Down);
      }
      QTRY_VERIFY(first->isVisible());
      QCOMPARE(first->activeAction(), Form1->N21);
      // On both roads the menu bar holds the focus while its menus are open.
      QCOMPARE(QApplication::focusWidget(), Form1->MainMenu1);
      // The menus beside it are a Right away, as from any menu of the bar.
      QTest::keyClick(first, Qt::Key_Right);
      QTRY_VERIFY(Form1->N4->isVisible());
      QVERIFY(!first->isVisible());
      // Escape closes the menu, a second Escape leaves the bar: the focus is back where it was
      // (Qt's own road from Alt keeps it on the bar when nothing had it).
      QTest::keyClick(Form1->N4, Qt::Key_Escape);
      QTRY_VERIFY(!Form1->N4->isVisible());
      QTRY_VERIFY(QApplication::activePopupWidget() == nullptr);
      QCOMPARE(Form1->MainMenu1->activeAction(), Form1->N4->menuAction());
      // (The offscreen platform leaves a closed menu the active window.)
      Form1->activateWindow();
      QVERIFY(QTest::qWaitForWindowActive(Form1));
      QTest::keyClick(Form1->MainMenu1, Qt::Key_Escape);
      if (f10 || target != Form1)
        QTRY_COMPARE(QApplication::focusWidget(), target == Form1 ? nullptr : target);
    }
    if (reader) QAccessible::setActive(false);
  }

  // While a reader runs, Escape closes the window the pupil is in, as its close box does; the
  // main window ignores it. Without a reader Escape closes nothing.
  void escapeClosesWhileReading_data() {
    QTest::addColumn<QString>("window");
    QTest::addColumn<bool>("closes");
    QTest::newRow("main") << "Калорина." << false;
    QTest::newRow("question") << "Питання" << true;
    QTest::newRow("heat") << "Визначення кількості теплоти" << true;
    QTest::newRow("card") << "Конденсація" << true;
    QTest::newRow("about") << "Про програму" << true;
    QTest::newRow("triangle") << "Магічний трикутник" << true;
  }
  void escapeClosesWhileReading() {
    QFETCH(QString, window);
    QFETCH(bool, closes);
    VclForm* form = Window(window);
    form->Show();
    QVERIFY(QTest::qWaitForWindowActive(form));
    auto escape = [form] {
      QWidget* focused = QApplication::focusWidget();
      QTest::keyClick(focused != nullptr && focused->window() == form ? focused : form,
                      Qt::Key_Escape);
    };
    escape();
    QVERIFY(form->isVisible());
    {
      const ReaderOn reader;
      escape();
      if (closes)
        QTRY_VERIFY(!form->isVisible());
      else
        QVERIFY(form->isVisible());
    }
    if (form != Form1) form->close();
  }

  // Enter in an entry box calculates: the result box shows the result, and a reader gets its
  // value as said in words. While a reader runs, a notification with the worked substitution in
  // words appears (and the guessed substance in the specific-heat window); it draws nothing, is
  // no stop of the reading order and leaves the keyboard focus in the box. Nothing appears
  // without a reader.
  void enterCalculatesAndAnnounces_data() {
    QTest::addColumn<QString>("window");
    QTest::addColumn<QStringList>("entries");  // control, text, control, text...
    QTest::addColumn<int>("substance");        // row picked in the list, or -1
    QTest::addColumn<QString>("result");
    QTest::addColumn<QString>("value");
    QTest::addColumn<QString>("spoken");  // the result box's value as a reader gets it
    QTest::addColumn<QString>("said");    // the notification
    // clang-format off
    QTest::newRow("heat") << "Визначення кількості теплоти" << QStringList{"Edit1", "1"} << 0 << "Edit2" << "      2257.000000" << "2257"
        << "ку дорівнює ер помножити на ем. 2257 кілоджоулів на кілограм помножити на 1 кілограм дорівнює 2257 кілоджоулів";
    QTest::newRow("heat, a fraction") << "Визначення кількості теплоти" << QStringList{"Edit1", "0.5"} << 0 << "Edit2" << "      1128.500000" << "1128,5"
        << "ку дорівнює ер помножити на ем. 2257 кілоджоулів на кілограм помножити на 0,5 кілограма дорівнює 1128,5 кілоджоуля";
    QTest::newRow("mass") << "Визначення маси" << QStringList{"Edit2", "2257"} << 0 << "Edit1" << "         1.000000" << "1"
        << "ем дорівнює ку поділити на ер. 2257 кілоджоулів поділити на 2257 кілоджоулів на кілограм дорівнює 1 кілограм";
    QTest::newRow("specific heat, Enter in the mass") << "Визначення питомої теплоти пароутворення" << QStringList{"Edit2", "590", "Edit3", "2"} << -1 << "Edit1" << "   295.00" << "295"
        << "ер дорівнює ку поділити на ем. 590 кілоджоулів поділити на 2 кілограми дорівнює 295 кілоджоулів на кілограм. Можливо ця речовина Ртуть.";
    QTest::newRow("specific heat, water") << "Визначення питомої теплоти пароутворення" << QStringList{"Edit2", "2257", "Edit3", "1"} << -1 << "Edit1" << "  2257.00" << "2257"
        << "ер дорівнює ку поділити на ем. 2257 кілоджоулів поділити на 1 кілограм дорівнює 2257 кілоджоулів на кілограм. Можливо ця речовина Вода.";
    QTest::newRow("specific heat, no substance near") << "Визначення питомої теплоти пароутворення" << QStringList{"Edit2", "1234567.891", "Edit3", "1"} << -1 << "Edit1" << "1234567.8" << "1234567,8"
        << "ер дорівнює ку поділити на ем. 1234567,891 кілоджоуля поділити на 1 кілограм дорівнює 1234567,8 кілоджоуля на кілограм. У таблиці немає речовини з такою питомою теплотою пароутворення.";
    // clang-format on
  }
  void enterCalculatesAndAnnounces() {
    QFETCH(QString, window);
    QFETCH(QStringList, entries);
    QFETCH(int, substance);
    QFETCH(QString, result);
    QFETCH(QString, value);
    QFETCH(QString, spoken);
    QFETCH(QString, said);
    // Opened from the main window, as the pupil opens it (a window shown again straight after
    // it was closed, no other active in between, the offscreen platform does not activate).
    Form1->Show();
    QTRY_COMPARE(QApplication::activeWindow(), Form1);
    VclForm* form = Window(window);
    QLineEdit* last = FillCalculator(form, entries, substance);
    QVERIFY(last);
    // Left as found, whatever fails.
    const auto tidy = qScopeGuard([&] {
      for (qsizetype i = 0; i + 1 < entries.size(); i += 2)
        qobject_cast<QLineEdit*>(Control(form, entries[i]))->clear();
      form->close();
    });
    QTRY_COMPARE(QApplication::activeWindow(), form);
    last->setFocus();
    QVERIFY(last->hasFocus());
    auto* shown = qobject_cast<QLineEdit*>(Control(form, result));
    shown->clear();
    auto notices = [form] { return Notices(form); };
    QTest::keyClick(last, Qt::Key_Return);
    QCOMPARE(shown->text(), value);
    QCOMPARE(QAccessible::queryAccessibleInterface(shown)->text(QAccessible::Value), spoken);
    QVERIFY(Shown(notices()).isEmpty());
    const QImage before = testing::GrabClient(form);
    {
      ReaderOn reader;
      QTest::keyClick(last, Qt::Key_Return);
      QCOMPARE(notices().size(), 1);
      QWidget* notice = notices().front();
      QVERIFY(notice->isVisible());
      QCOMPARE(QAccessible::queryAccessibleInterface(notice)->text(QAccessible::Name), said);
      QCOMPARE(testing::GrabClient(form), before);
      QVERIFY(!HeardIn(form).Objects.contains(notice));
      QVERIFY(form->isActiveWindow());
      QCOMPARE(QApplication::focusWidget(), last);
    }
  }

  // A calculator shown again tells no old result as news: the notice of its last calculation
  // went with the window, the cursor is in a box the pupil types into, and the next
  // calculation is news again.
  void shownAgainTellsNoOldNews() {
    const ReaderOn reader;
    VclForm* form = Window(QStringLiteral("Визначення питомої теплоти пароутворення"));
    QLineEdit* last = FillCalculator(form, {"Edit2", "2257", "Edit3", "1"}, -1);
    QVERIFY(QTest::qWaitForWindowActive(form));
    QTest::keyClick(last, Qt::Key_Return);
    QCOMPARE(Shown(Notices(form)).size(), 1);
    form->close();
    QTRY_VERIFY(!form->isVisible());
    form->Show();
    QVERIFY(QTest::qWaitForWindowActive(form));
    QVERIFY(Shown(Notices(form)).isEmpty());
    const auto* cursor = qobject_cast<QLineEdit*>(form->focusWidget());
    QVERIFY(cursor != nullptr && !cursor->isReadOnly());
    QTest::keyClick(form->focusWidget(), Qt::Key_Return);
    QCOMPARE(Shown(Notices(form)).size(), 1);
    for (const char* name : {"Edit2", "Edit3"})
      qobject_cast<QLineEdit*>(Control(form, QLatin1String(name)))->clear();
    form->close();
  }

  // Each item of a substance list says the substance and its r, as the calculators say a
  // quantity; the list shows the names alone.
  void listItemsSayTheirR_data() {
    QTest::addColumn<QString>("window");
    QTest::newRow("heat") << "Визначення кількості теплоти";
    QTest::newRow("mass") << "Визначення маси";
  }
  void listItemsSayTheirR() {
    QFETCH(QString, window);
    const ReaderOn reader;
    auto* list = qobject_cast<QComboBox*>(Control(Window(window), QStringLiteral("ComboBox1")));
    QVERIFY(list);
    const QStringList shown = {"Вода", "Ефір", "Ртуть", "Скипидар", "Спирт"};
    const QStringList said = {
        "Вода, 2257 кілоджоулів на кілограм", "Ефір, 355 кілоджоулів на кілограм",
        "Ртуть, 290 кілоджоулів на кілограм", "Скипидар, 300 кілоджоулів на кілограм",
        "Спирт, 900 кілоджоулів на кілограм"};
    QAccessibleInterface* items = QAccessible::queryAccessibleInterface(list)->child(0);
    QVERIFY(items);
    QCOMPARE(items->childCount(), int(said.size()));
    for (int i = 0; i < items->childCount(); ++i) {
      QCOMPARE(items->child(i)->text(QAccessible::Name), said[i]);
      QCOMPARE(list->itemText(i), shown[i]);
    }
  }

  // While a reader runs, the failure box and its button are described by the message, so that
  // asking where the focus is (on the button) says it again.
  void failureBoxDescribedByItsMessage() {
    const ReaderOn reader;
    VclForm* form = Window(QStringLiteral("Визначення питомої теплоти пароутворення"));
    QLineEdit* last = FillCalculator(form, {"Edit2", "1", "Edit3", "0"}, -1);
    QString text, boxSaid, buttonSaid;
    // Looks at the box once it is up, then closes it.
    QTimer look;
    look.setInterval(0);
    connect(&look, &QTimer::timeout, this, [&] {
      auto* box = qobject_cast<QMessageBox*>(QApplication::activeModalWidget());
      if (box == nullptr || !box->isVisible()) return;
      look.stop();
      text = box->text();
      boxSaid = QAccessible::queryAccessibleInterface(box)->text(QAccessible::Description);
      QAbstractButton* ok = box->button(QMessageBox::Ok);
      buttonSaid = QAccessible::queryAccessibleInterface(ok)->text(QAccessible::Description);
      box->done(QMessageBox::Ok);
    });
    look.start();
    QTest::keyClick(last, Qt::Key_Return);
    look.stop();
    QVERIFY(!text.isEmpty());
    QCOMPARE(boxSaid, text);
    QCOMPARE(buttonSaid, text);
    for (const char* name : {"Edit2", "Edit3"})
      qobject_cast<QLineEdit*>(Control(form, QLatin1String(name)))->clear();
    form->close();
  }

  // The substance list keeps its name when a substance is picked; the substance is its value.
  void listKeepsItsName() {
    auto* list = qobject_cast<QComboBox*>(Control(Form4, QStringLiteral("ComboBox1")));
    list->setCurrentIndex(0);
    QAccessibleInterface* face = QAccessible::queryAccessibleInterface(list);
    QCOMPARE(face->text(QAccessible::Name), QStringLiteral("Назва речовини"));
    QCOMPARE(face->text(QAccessible::Value), QStringLiteral("Вода"));
    QCOMPARE(int(face->role()), int(QAccessible::ComboBox));
  }

  // The magic triangle has no control of its own: its scrolled view, which takes the focus, is
  // a document of everything the window says, one stop of its reading order a line, each a
  // sentence; Down and Up move a reader's caret from line to line and tell it.
  void triangleReadAsDocument() {
    const ReaderOn reader;
    Form21->Show();
    QVERIFY(QTest::qWaitForWindowActive(Form21));
    QScrollArea* view = Form21->Scroller();
    QAccessibleInterface* face = QAccessible::queryAccessibleInterface(view);
    QCOMPARE(face->role(), QAccessible::Document);
    QCOMPARE(face->text(QAccessible::Name), QStringLiteral("Магічний трикутник"));
    QAccessibleTextInterface* text = face->textInterface();
    QVERIFY(text != nullptr);
    const QStringList lines = text->text(0, text->characterCount()).split(QLatin1Char('\n'));
    QCOMPARE(lines.size(), 11);
    QCOMPARE(lines.first(), Words(QStringLiteral("\"Магічний трикутник\".")));
    QCOMPARE(lines[2], QStringLiteral("Це метод, що допомагає виводити формули."));
    QCOMPARE(lines.last(),
             Words(QStringLiteral("m дорівнює Q поділити на добуток с на різницю t2 і t1.")));
    for (const QString& line : lines)
      QVERIFY2(QStringLiteral(".:").contains(line.back()), qPrintable(line));
    text->setCursorPosition(0);
    int start = 0;
    for (int line = 1; line < lines.size(); ++line) {
      start += int(lines[line - 1].size()) + 1;
      QTest::keyClick(view, Qt::Key_Down);
      QCOMPARE(text->cursorPosition(), start);
    }
    QTest::keyClick(view, Qt::Key_Down);  // the last line stays
    QCOMPARE(text->cursorPosition(), start);
    QTest::keyClick(view, Qt::Key_Up);
    QCOMPARE(text->cursorPosition(), start - int(lines[lines.size() - 2].size()) - 1);
    int s = 0, e = 0;
    QCOMPARE(text->textAtOffset(text->cursorPosition(), QAccessible::LineBoundary, &s, &e),
             lines[lines.size() - 2] + QLatin1Char('\n'));
    Form21->close();
  }
};

QTEST_MAIN(AccessTest)
#include "tst_access.moc"
