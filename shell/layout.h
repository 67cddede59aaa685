// SPDX-FileCopyrightText: 2026 The Калорина developers
// SPDX-License-Identifier: GPL-3.0-or-later
// A window's layout as fixed data: one row per control, turned into widgets by one builder,
// and each control bound once to the window's member of its name.
#pragma once

#include <QHash>
#include <QString>
#include <QStringList>
#include <QWidget>
#include <functional>
#include <optional>
#include <span>
#include <string_view>
#include <type_traits>
#include <typeinfo>
#include <variant>

#include "look.h"
#include "result.h"

class BevelPanel;
class DropList;
class PictureBox;
class PictureButton;
class QComboBox;
class QLineEdit;
class QRadioButton;
class VclLabel;

enum class Kind { Label, Image, Button, Edit, Combo, Radio, Panel };

enum ControlFlag : unsigned {
  Transparent = 1u << 0,   // label: draws only its text
  WordWrap = 1u << 1,      // label: breaks its text within its stored width
  Centred = 1u << 2,       // label: each line centred on the label's width
  FixedSize = 1u << 3,     // label: keeps its stored size instead of taking its text's
  ReadOnly = 1u << 4,      // edit box: can be focused and copied from, not typed into
  Proportional = 1u << 5,  // picture: kept in proportion from the top-left corner
  Later = 1u << 6,         // list: left out by BuildControls, made when needed (BuildLater)
};

// A control's place and size in pixels, in client coordinates or its panel's.
struct Rect {
  int Left, Top, Width, Height;
};

// Everything a row can set. Text is a label's text, or a picture's or button face's
// resource path.
struct ControlFields {
  Kind Type;
  const char* Name;
  Rect Place;
  const char* Text = "";
  FontStyle Font = kWindowFont;
  Colour Ink = Colour::Default;  // text colour; a panel's fill
  unsigned Flags = 0;
  int TabOrder = -1;                  // place in the tab order (windowed controls)
  Colour Back = Colour::Default;      // an opaque label's colour when not the window's
  const char* Parent = nullptr;       // the panel it sits on
  const char* SpokenName = nullptr;   // the name a screen reader says (Ukrainian)
  const char* Description = nullptr;  // and its longer description
};

// One control of a layout. A row is made by the maker of its kind below and shows only
// what differs from the defaults, each setter returning a changed copy:
//   Label("Label9", {208, 112, 27, 37}, "Q").Font(kLetterFont).Ink(Colour::Blue)
class ControlRow {
 public:
  constexpr ControlRow(Kind type, const char* name, Rect place, const char* text = "")
      : fields_{type, name, place, text} {}

  constexpr ControlRow Font(FontStyle font) const { return With(&ControlFields::Font, font); }
  constexpr ControlRow Ink(Colour ink) const { return With(&ControlFields::Ink, ink); }
  constexpr ControlRow Back(Colour back) const { return With(&ControlFields::Back, back); }
  constexpr ControlRow Flags(unsigned flags) const { return With(&ControlFields::Flags, flags); }
  constexpr ControlRow Tab(int order) const { return With(&ControlFields::TabOrder, order); }
  constexpr ControlRow Parent(const char* panel) const {
    return With(&ControlFields::Parent, panel);
  }
  // What a screen reader says of the control: its name and its longer description.
  constexpr ControlRow Spoken(const char* name, const char* description) const {
    return With(&ControlFields::SpokenName, name).With(&ControlFields::Description, description);
  }

  constexpr const ControlFields& Fields() const { return fields_; }

 private:
  template <class T>
  constexpr ControlRow With(T ControlFields::*field, T value) const {
    ControlRow changed = *this;
    changed.fields_.*field = value;
    return changed;
  }

  ControlFields fields_;
};

constexpr ControlRow Label(const char* name, Rect place, const char* text) {
  return {Kind::Label, name, place, text};
}
constexpr ControlRow Image(const char* name, Rect place, const char* path) {
  return {Kind::Image, name, place, path};
}
constexpr ControlRow Button(const char* name, Rect place, const char* face) {
  return {Kind::Button, name, place, face};
}
constexpr ControlRow Edit(const char* name, Rect place) { return {Kind::Edit, name, place}; }
constexpr ControlRow Combo(const char* name, Rect place) { return {Kind::Combo, name, place}; }
constexpr ControlRow Radio(const char* name, Rect place) { return {Kind::Radio, name, place}; }
constexpr ControlRow Panel(const char* name, Rect place, Colour fill) {
  return ControlRow(Kind::Panel, name, place).Ink(fill);
}

// The controls a builder made, by name.
class Controls {
 public:
  void Add(const QString& name, QWidget* widget);
  // The control named `name` as a T, or why there is none: "no control Edit9",
  // "Edit1 is a QLineEdit, not a QComboBox".
  template <class T>
  Result<T*, QString> Find(const char* name) const;
  // Why binding controls to members by these names leaves a control bound to none or to
  // more than one ("Label9 is bound to no member"), or nothing when each is bound once.
  std::optional<QString> Unbound(const QStringList& bound) const;

 private:
  QHash<QString, QWidget*> byName_;
  QStringList names_;  // in the order they were made
};

// Makes the controls on `client` in table order, later rows over earlier ones; edit boxes,
// lists, radio buttons and panels over every picture, label and picture button; the tab
// order as the rows give it.
Controls BuildControls(QWidget* client, std::span<const ControlRow> rows);

// Makes the row named `name` that BuildControls left for later (flag Later) on `client`, as
// BuildControls would have made it: over every other control, in its place in the tab
// order, shown when the window is. The row must be the layout's last windowed row, on no panel.
QWidget* BuildLater(QWidget* client, std::span<const ControlRow> rows, const char* name);

// Told of every control BuildControls and BuildLater make, with its row, once it is named
// and placed: what attaches to the controls from above takes its part of the row here.
using ControlWatcher = void (*)(QWidget* control, const ControlFields& row);
void WatchControlsMade(ControlWatcher watcher);

// Runs `make` once, when it is first needed: as `window` is first shown (before it is
// drawn), or while first needs are made at once (MakeFirstNeedsAtOnce), whichever comes
// first. Nothing runs once the window is gone.
void MakeOnFirstNeed(QWidget* window, std::function<void()> make);
// From now on (`atOnce`) everything waiting on MakeOnFirstNeed is made at once, and so is
// what is given to it later; or, again, only when first shown.
void MakeFirstNeedsAtOnce(bool atOnce);

// A window's member that holds a control, and the control's name.
template <class Form>
struct Binding {
  std::variant<VclLabel * Form::*, PictureBox * Form::*, PictureButton * Form::*,
               QLineEdit * Form::*, QComboBox * Form::*, DropList * Form::*, QRadioButton * Form::*,
               BevelPanel * Form::*>
      Member;
  const char* Name;
};

// The binding of `Form`'s member `member` to the control of the same name, the name written
// once: BINDING(TForm4, Edit1) is {&TForm4::Edit1, "Edit1"}.
#define BINDING(Form, member) \
  Binding<Form> { &Form::member, #member }

// Checks of a window's tables against its layout, made while the program is compiled: used
// as static_assert(MatchesLayout(kLayout, kControls, kReading)), a name no row has, a member
// that cannot hold its row's kind of control, a row made with the window bound to no member or
// to two, or a row made later bound at all stops the compilation. The compiler's trace then
// shows which of the functions below was reached, and from which table (the binding or the
// reading stop); making the window at run time names the control as well (BindControls).
namespace layout_check {

// None of these is a constant expression: reaching one fails the check.
inline void NoRowNamed(std::string_view) {}
inline void MemberHoldsAnotherKind(std::string_view) {}
inline void RowBoundToNoMember(std::string_view) {}
inline void RowBoundTwice(std::string_view) {}
inline void RowMadeLaterIsBound(std::string_view) {}
inline void RowNotMadeLater(std::string_view) {}

constexpr Kind KindHeld(const VclLabel*) { return Kind::Label; }
constexpr Kind KindHeld(const PictureBox*) { return Kind::Image; }
constexpr Kind KindHeld(const PictureButton*) { return Kind::Button; }
constexpr Kind KindHeld(const QLineEdit*) { return Kind::Edit; }
constexpr Kind KindHeld(const QComboBox*) { return Kind::Combo; }
constexpr Kind KindHeld(const DropList*) { return Kind::Combo; }
constexpr Kind KindHeld(const QRadioButton*) { return Kind::Radio; }
constexpr Kind KindHeld(const BevelPanel*) { return Kind::Panel; }

consteval const ControlFields& Row(std::span<const ControlRow> rows, std::string_view name) {
  for (const ControlRow& row : rows)
    if (name == row.Fields().Name) return row.Fields();
  NoRowNamed(name);
  return rows.front().Fields();
}

}  // namespace layout_check

// Whether `bindings` bind every row of `rows` that BuildControls makes exactly once, each to a
// member that holds its kind of control, and every stop of `reading` (its name and the names
// of its pieces) is a row; false is never returned, a failure stops the compilation.
template <class Form, std::size_t B, class Stop, std::size_t S>
consteval bool MatchesLayout(std::span<const ControlRow> rows, const Binding<Form> (&bindings)[B],
                             const Stop (&reading)[S]) {
  using namespace layout_check;
  for (const Binding<Form>& binding : bindings) {
    const ControlFields& row = Row(rows, binding.Name);
    if (row.Flags & Later) RowMadeLaterIsBound(binding.Name);
    const Kind held =
        std::visit([]<class T>(T* Form::*) { return KindHeld(static_cast<const T*>(nullptr)); },
                   binding.Member);
    if (held != row.Type) MemberHoldsAnotherKind(binding.Name);
  }
  for (const ControlRow& control : rows) {
    const ControlFields& row = control.Fields();
    if (row.Flags & Later) continue;
    int times = 0;
    for (const Binding<Form>& binding : bindings)
      times += row.Name == std::string_view(binding.Name);
    if (times == 0) RowBoundToNoMember(row.Name);
    if (times > 1) RowBoundTwice(row.Name);
  }
  for (const Stop& stop : reading) {
    Row(rows, stop.Name);
    for (std::string_view pieces = stop.Pieces != nullptr ? stop.Pieces : ""; !pieces.empty();) {
      const std::size_t blank = pieces.find(' ');
      if (blank != 0) Row(rows, pieces.substr(0, blank));
      pieces = blank == std::string_view::npos ? std::string_view() : pieces.substr(blank + 1);
    }
  }
  return true;
}

// The name of the row `name` of `rows`, which a window makes later: a name no row has, or a
// row BuildControls makes, stops the compilation.
consteval const char* LaterRow(std::span<const ControlRow> rows, std::string_view name) {
  const ControlFields& row = layout_check::Row(rows, name);
  if (!(row.Flags & Later)) layout_check::RowNotMadeLater(name);
  return row.Name;
}

// Sets each member of `form` to the control of its name, and checks that every control is
// bound once. Returns what went wrong first (the control named), or nothing.
template <class Form>
std::optional<QString> TryBindControls(Form& form, const Controls& made,
                                       std::span<const Binding<std::type_identity_t<Form>>> all) {
  QStringList bound;
  for (const Binding<Form>& binding : all) {
    std::optional<QString> problem;
    std::visit(
        [&]<class T>(T* Form::*member) {
          const Result<T*, QString> found = made.Find<T>(binding.Name);
          if (found)
            form.*member = *found;
          else
            problem = found.error();
        },
        binding.Member);
    if (problem) return problem;
    bound << QString::fromLatin1(binding.Name);
  }
  return made.Unbound(bound);
}

// The name of a class as written in the code ("TForm4").
QString ClassName(const std::type_info& type);

// Stops the program: a window cannot be made as its code says.
[[noreturn]] void FailToBuild(const QString& window, const QString& problem);

// TryBindControls for a window being made: a problem stops the program at once, naming the
// window and the control ("TForm4: no control Edit9"), so that every test that makes the
// window catches a misspelt name or a member of the wrong type.
template <class Form>
void BindControls(Form& form, const Controls& made,
                  std::span<const Binding<std::type_identity_t<Form>>> all) {
  if (const std::optional<QString> problem = TryBindControls(form, made, all))
    FailToBuild(ClassName(typeid(Form)), *problem);
}
