// SPDX-FileCopyrightText: 2026 The Калорина developers
// SPDX-License-Identifier: GPL-3.0-or-later
#include "Unit8.h"

#include "access.h"
#include "controls.h"
#include "layout.h"

TForm8* Form8 = nullptr;

namespace {

constexpr FontSpec kTitleFont{13, true};
constexpr FontSpec kNameFont{16, true};
constexpr FontSpec kLineFont{13};

// The panel and everything on it; the labels' places are relative to the panel, bevels
// included. Read from the top: title, version, the team, its role, how to reach it, what
// the program is, for whom, and when this version was made.
constexpr ControlSpec kLayout[] = {
    {Kind::Button, "SpeedButton1", 104, 229, 89, 33, ":/assets/face_ok.png", kWindowFont,
     Colour::Default, 0, -1, Colour::Default, nullptr, "OK", "Закриває вікно «Про програму»"},
    {Kind::Panel, "Panel2", 8, 8, 273, 209, "", kWindowFont, Colour::HighlightText},
    {Kind::Picture, "Image1", 8, 8, 81, 97, ":/assets/emblem.jpg", kWindowFont, Colour::Default, 0,
     -1, Colour::Default, "Panel2"},
    {Kind::Label, "Label6", 112, 5, 134, 16, "Калорина", kTitleFont, Colour::WindowText,
     WordWrap | Centred, -1, Colour::Default, "Panel2"},
    {Kind::Label, "Label7", 152, 56, 53, 13, "Version 2.0", kWindowFont, Colour::Default, 0, -1,
     Colour::Default, "Panel2"},
    {Kind::Label, "Label8", 103, 93, 162, 20, "Калорини", kNameFont, Colour::Navy, WordWrap, -1,
     Colour::Default, "Panel2"},
    {Kind::Label, "Comments", 64, 183, 167, 13, "Версію зроблено 15.12.2026", kWindowFont,
     Colour::Default, 0, -1, Colour::Default, "Panel2"},
    {Kind::Label, "Label9", 128, 72, 102, 20, "Команда", kNameFont, Colour::Navy, WordWrap, -1,
     Colour::Default, "Panel2"},
    {Kind::Label, "Label10", 28, 148, 228, 13, "Навчальна програма з фізики", kWindowFont,
     Colour::Teal, 0, -1, Colour::Default, "Panel2"},
    {Kind::Label, "Label11", 31, 161, 209, 13, "для 8 класу: теплові процеси", kWindowFont,
     Colour::Teal, 0, -1, Colour::Default, "Panel2"},
    {Kind::Label, "Label12", 131, 112, 102, 16, "розробники", kLineFont, Colour::Red, 0, -1,
     Colour::Default, "Panel2"},
    {Kind::Label, "Label13", 83, 129, 117, 16, "проєкт «Калорина»", kLineFont, Colour::Blue, 0, -1,
     Colour::Default, "Panel2"},
};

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

}  // namespace

TForm8::TForm8() : VclForm({"Про програму", 291, 272}) {
  const Controls c = BuildControls(Client(), kLayout);
  SpeedButton1 = c.Get<PictureButton>("SpeedButton1");
  Panel2 = c.Get<BevelPanel>("Panel2");
  Image1 = c.Get<PictureBox>("Image1");
  Label6 = c.Get<VclLabel>("Label6");
  Label7 = c.Get<VclLabel>("Label7");
  Label8 = c.Get<VclLabel>("Label8");
  Comments = c.Get<VclLabel>("Comments");
  Label9 = c.Get<VclLabel>("Label9");
  Label10 = c.Get<VclLabel>("Label10");
  Label11 = c.Get<VclLabel>("Label11");
  Label12 = c.Get<VclLabel>("Label12");
  Label13 = c.Get<VclLabel>("Label13");
  SetReadingOrder(Client(), kReading);
  connect(SpeedButton1, &PictureButton::clicked, this, &TForm8::SpeedButton1Click);
}

void TForm8::SpeedButton1Click() { close(); }
