// SPDX-FileCopyrightText: 2026 The Калорина developers
// SPDX-License-Identifier: GPL-3.0-or-later
#include "Unit8.h"

#include "access/order.h"
#include "controls.h"
#include "layout.h"

TForm8* Form8 = nullptr;

namespace {

constexpr FontStyle kTitleFont{13, true};
constexpr FontStyle kNameFont{16, true};
constexpr FontStyle kLineFont{13};

// The panel and everything on it; the labels' places are relative to the panel, bevels
// included. Read from the top: title, version, the team, its role, how to reach it, what
// the program is, for whom, and when this version was made.
// clang-format off
constexpr ControlRow kLayout[] = {
    Button("SpeedButton1", {104, 229, 89, 33}, ":/assets/face_ok.png")
        .Spoken("OK", "Закриває вікно «Про програму»"),
    Panel("Panel2", {8, 8, 273, 209}, Colour::HighlightText),
    Image("Image1", {8, 8, 81, 97}, ":/assets/emblem.jpg").Parent("Panel2"),
    Label("Label6", {112, 5, 134, 16}, "Калорина")
        .Font(kTitleFont).Ink(Colour::WindowText).Flags(WordWrap | Centred).Parent("Panel2"),
    Label("Label7", {152, 56, 53, 13}, "Version 2.0").Parent("Panel2"),
    Label("Label8", {103, 93, 162, 20}, "Калорини")
        .Font(kNameFont).Ink(Colour::Navy).Flags(WordWrap).Parent("Panel2"),
    Label("Comments", {64, 183, 167, 13}, "Версію зроблено 15.12.2026").Parent("Panel2"),
    Label("Label9", {128, 72, 102, 20}, "Команда")
        .Font(kNameFont).Ink(Colour::Navy).Flags(WordWrap).Parent("Panel2"),
    Label("Label10", {28, 148, 228, 13}, "Навчальна програма з фізики")
        .Ink(Colour::Teal).Parent("Panel2"),
    Label("Label11", {31, 161, 209, 13}, "для 8 класу: теплові процеси")
        .Ink(Colour::Teal).Parent("Panel2"),
    Label("Label12", {131, 112, 102, 16}, "розробники")
        .Font(kLineFont).Ink(Colour::Red).Parent("Panel2"),
    Label("Label13", {83, 129, 117, 16}, "проєкт «Калорина»")
        .Font(kLineFont).Ink(Colour::Blue).Parent("Panel2"),
};

constexpr Binding<TForm8> kControls[] = {
    BINDING(TForm8, SpeedButton1), BINDING(TForm8, Panel2), BINDING(TForm8, Image1),
    BINDING(TForm8, Label6), BINDING(TForm8, Label7), BINDING(TForm8, Label8),
    BINDING(TForm8, Comments), BINDING(TForm8, Label9), BINDING(TForm8, Label10),
    BINDING(TForm8, Label11), BINDING(TForm8, Label12), BINDING(TForm8, Label13),
};
// clang-format on

// Read from the top of the panel, then its button; the texts are what the window is about.
constexpr Reading kReading[] = {
    {"Image1", "Емблема: чайник на вогні, над ним формула Q = r · m"},
    {.Name = "Label6", .Opening = true},
    {.Name = "Label7", .Opening = true},
    {.Name = "Label9", .Opening = true},
    {.Name = "Label8", .Opening = true},
    {.Name = "Label12", .Opening = true},
    {.Name = "Label13", .Opening = true},
    {.Name = "Label10", .Opening = true},
    {.Name = "Label11", .Opening = true},
    {.Name = "Comments", .Opening = true},
    {"SpeedButton1"},
};
static_assert(MatchesLayout(kLayout, kControls, kReading));

}  // namespace

TForm8::TForm8() : VclForm({.Caption = "Про програму", .ClientWidth = 291, .ClientHeight = 272}) {
  BindControls(*this, BuildControls(Client(), kLayout), kControls);
  SetReadingOrder(Client(), kReading);
  connect(SpeedButton1, &PictureButton::clicked, this, &TForm8::SpeedButton1Click);
}

void TForm8::SpeedButton1Click() { close(); }
