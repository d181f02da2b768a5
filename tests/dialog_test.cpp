// The settings dialog on in-memory widgets: what the user sees of each entry,
// what OK, Cancel and the colour picker make of it, and what reaches the file.
#include <gtest/gtest.h>

#include <cmath>
#include <functional>
#include <optional>

#include "StoreProbe.h"
#include "TestFiles.h"
#include "app/LineSettings.h"
#include "app/Messages.h"
#include "app/SettingPicture.h"
#include "app/SettingsDialog.h"
#include "app/ToolRun.h"
#include "platform/widgets/MemoryWidgets.h"

namespace {

using widgets::InMemory;

std::string U8(const String& s) { return TextToUtf8(s); }

// A tool installed in a folder of its own, whose dialog runs on in-memory
// widgets; `user` plays the user while the dialog is shown.
class DialogRun {
 public:
  DialogRun() {
    auto kit = std::make_unique<widgets::MemoryKit>();
    kit_ = kit.get();
    tool_.DialogKit = std::move(kit);
  }

  // The settings file as a tool would save it after `edit`, from the
  // defaults of every field (an empty file, not a new installation's).
  void WriteSettings(const std::function<void(LineSettings&)>& edit) {
    LineSettings s;
    if (!std::filesystem::exists(DatPath())) WriteBytes(DatPath(), "");
    s.Load(DatFile());
    edit(s);
    s.Save(DatFile());
  }

  // The program's exit status.
  int Show(const std::function<void(DialogControls&)>& user) {
    kit_->WhenShown = [&] { user(tool_.Dialog()->Controls()); };
    return tool_.Start({});
  }

  // What the next run finds in the settings file.
  LineSettings& Saved() {
    saved_.Load(DatFile());
    return saved_;
  }

  String DatFile() const { return dir_.Text("korvel.dat"); }
  std::filesystem::path DatPath() const { return dir_ / "korvel.dat"; }
  DialogControls& Controls() { return tool_.Dialog()->Controls(); }
  // Whether the user confirmed the dialog with OK.
  bool Confirmed() const { return tool_.Dialog()->Confirmed(); }
  widgets::MemoryKit& kit() { return *kit_; }

 private:
  TempDir dir_;
  ToolRun tool_{dir_.Text("korvel.exe")};
  widgets::MemoryKit* kit_ = nullptr;
  LineSettings saved_;
};

void SelectTab(DialogControls& c, int32_t number) { InMemory(*c.settingTabs).UserSelect(number - 1); }

TEST(SettingsDialog, ListsHoldTheHostsColoursLineTypesAndWidths) {
  DialogRun run;
  run.Show([](DialogControls&) {});
  const DialogControls& c = run.Controls();

  const std::vector<String>& colors = InMemory(*c.lineColour).Items();
  ASSERT_EQ(colors.size(), 266u);
  const std::pair<int, const char16_t*> colorItems[] = {
      {0, u"現在線色"},  {1, u"線色1"},     {8, u"線色8"},     {9, u"補助線色"},  {10, u"SXF/黒色"}, {11, u"SXF/赤色"},
      {12, u"SXF/緑色"}, {13, u"SXF/青色"}, {14, u"SXF/黄色"}, {15, u"SXF/紫色"}, {16, u"SXF/水色"}, {17, u"SXF/白色"},
      {18, u"S/濃紫色"}, {19, u"SXF/茶色"}, {20, u"SXF/橙色"}, {21, u"S/明緑色"}, {22, u"S/明青色"}, {23, u"S/薄紫色"},
      {24, u"S/明灰色"}, {25, u"S/暗灰色"}, {26, u"SXF-17"},   {100, u"SXF-91"},  {265, u"SXF-256"}};
  for (auto [pos, text] : colorItems) EXPECT_EQ(U8(colors[pos]), U8(text)) << pos;
  EXPECT_EQ(InMemory(*c.fillColour).Items(), colors);

  const std::vector<String>& types = InMemory(*c.lineType).Items();
  ASSERT_EQ(types.size(), 51u);
  const std::pair<int, const char16_t*> typeItems[] = {
      {0, u"現在線種"},     {1, u"実線"},          {2, u"点線1"},       {3, u"点線2"},         {4, u"点線3"},
      {5, u"一点鎖線1"},    {6, u"一点鎖線2"},     {7, u"二点鎖線1"},   {8, u"二点鎖線2"},     {9, u"補助線種"},
      {10, u"ランダム線1"}, {14, u"ランダム線5"},  {15, u"倍長線種1"},  {18, u"倍長線種4"},    {19, u"SXF/実線"},
      {20, u"SXF/破線"},    {21, u"跳び破線"},     {22, u"一点長鎖線"}, {23, u"二点長鎖線"},   {24, u"三点長鎖線"},
      {25, u"点線"},        {26, u"一点鎖線"},     {27, u"二点鎖線"},   {28, u"一点短鎖線"},   {29, u"一点二短鎖線"},
      {30, u"二点短鎖線"},  {31, u"二点二短鎖線"}, {32, u"三点短鎖線"}, {33, u"三点二短鎖線"}, {34, u"(予約)"},
      {35, u"SXF-17"},      {50, u"SXF-32"}};
  for (auto [pos, text] : typeItems) EXPECT_EQ(U8(types[pos]), U8(text)) << pos;

  EXPECT_EQ(InMemory(*c.lineWidth).Items(),
            (std::vector<String>{u"-1", u"0",  u"10",  u"20",  u"30",  u"40",  u"50",  u"60",  u"70",
                                 u"80", u"90", u"100", u"120", u"150", u"200", u"250", u"300", u"13",
                                 u"18", u"25", u"35",  u"50",  u"70",  u"100", u"140", u"200"}));

  ASSERT_EQ(c.settingTabs->TabCount(), 45);
  EXPECT_EQ(U8(c.settingTabs->TabCaption(0)), "１");
  EXPECT_EQ(U8(c.settingTabs->TabCaption(8)), "９");
  EXPECT_EQ(U8(c.settingTabs->TabCaption(9)), "10");
  EXPECT_EQ(U8(c.settingTabs->TabCaption(44)), "45");

  std::vector<String> help = c.help->Lines();
  ASSERT_EQ(help.size(), 17u);
  EXPECT_EQ(U8(help[0]), "◆現在のレイヤグループ");
  EXPECT_EQ(U8(help[7]), "　");
  EXPECT_EQ(U8(help[13]), "　Jw_cadのインストール・");
  EXPECT_EQ(U8(help[16]), "　場合があります。");
  for (const String& line : help) EXPECT_TRUE(line[0] == u'◆' || line[0] == u'\u3000') << U8(line);

  EXPECT_EQ(U8(InMemory(*c.ok).Caption()), "ＯＫ (&Y)");
  EXPECT_EQ(U8(InMemory(*c.cancel).Caption()), "キャンセル (&N)");
  // The title carries the version, as the executable's version resource does.
  EXPECT_EQ(U8(InMemory(*c.window).Style().caption), std::string("Korvel ") + KORVEL_VERSION);
}

// A number box, by the control that shows it: an edit box, or (null) the width.
using NumberBox = widgets::Edit* DialogControls::*;

String BoxText(const DialogControls& c, NumberBox box) { return box ? (c.*box)->GetText() : c.lineWidth->GetText(); }
String BoxProblem(const DialogControls& c, NumberBox box) {
  return box ? (c.*box)->Problem() : c.lineWidth->Problem();
}
void TypeInto(DialogControls& c, NumberBox box, const String& text) {
  if (box)
    InMemory(*(c.*box)).UserType(text);
  else
    InMemory(*c.lineWidth).UserType(text);
}

// What is typed into a number box, seen again when its tab is shown again:
// a number in the form the file keeps; full-width digits, signs and points
// and spaces around count. A text that is no number the box can take stays
// as it was typed, and the box is marked with the reason.
TEST(SettingsDialog, TypedNumbersComeBackNormalisedOrAsTypedAndMarkedWhenTheTabIsShownAgain) {
  struct Case {
    NumberBox box;
    const char16_t* typed;
    const char* shown;
    bool marked;
  } cases[] = {
      {&DialogControls::secondDistance, u"1.50", "1.5", false},
      {&DialogControls::runOn, u"-2.5e1", "-25", false},
      {&DialogControls::firstDistance, u"", "0", false},
      {&DialogControls::firstDistance, u"７５", "75", false},
      {&DialogControls::secondDistance, u"－３７．５", "-37.5", false},
      {&DialogControls::firstDistance, u"\u3000１５０ ", "150", false},
      {&DialogControls::firstDistance, u"abc", "abc", true},
      {&DialogControls::secondDistance, u"12.5.3", "12.5.3", true},
      {&DialogControls::runOn, u"1,000", "1,000", true},
      {&DialogControls::firstDistance, u"1e999", "1e999", true},
      {nullptr, u"5000", "5000", false},
      {nullptr, u"30000", "30000", false},
      {nullptr, u"-1", "-1", false},
      {nullptr, u"", "0", false},
      {nullptr, u"２５", "25", false},
      {nullptr, u"30001", "30001", true},
      {nullptr, u"99999", "99999", true},
      {nullptr, u"-2", "-2", true},
      {nullptr, u"abc", "abc", true},
      {nullptr, u"0.5", "0.5", true},
  };
  for (const Case& k : cases) {
    SCOPED_TRACE(U8(k.typed));
    DialogRun run;
    run.Show([&](DialogControls& c) {
      TypeInto(c, k.box, k.typed);
      SelectTab(c, 2);
      SelectTab(c, 1);
      EXPECT_EQ(U8(BoxText(c, k.box)), k.shown);
      EXPECT_EQ(!BoxProblem(c, k.box).empty(), k.marked);
      InMemory(*c.cancel).UserClick();
    });
  }
}

// Once the focus leaves a box, its number stands in ASCII, and a box that
// cannot take its text is marked at once with the reason; the mark goes as
// soon as the text is mended.
TEST(SettingsDialog, ABoxLeftShowsItsNumberInAsciiOrIsMarkedWithTheReason) {
  DialogRun run;
  run.Show([](DialogControls& c) {
    InMemory(*c.firstDistance).UserType(u" －７５．５ ");
    EXPECT_EQ(U8(c.firstDistance->GetText()), " －７５．５ ") << "as typed while the box has the focus";
    InMemory(*c.secondDistance).UserType(u"１,５００");
    EXPECT_EQ(U8(c.firstDistance->GetText()), "-75.5");
    EXPECT_EQ(c.firstDistance->Problem(), u"");
    InMemory(*c.lineWidth).UserType(u"40000");
    EXPECT_EQ(U8(c.secondDistance->GetText()), "1,500");
    EXPECT_EQ(U8(c.secondDistance->Problem()), "数値を入力してください（例：75、-37.5）。");
    c.comment->SetFocus();
    EXPECT_EQ(U8(c.lineWidth->Problem()), "線幅は -1～30000 の整数で入力してください（-1 は現在の線幅）。");
    InMemory(*c.secondDistance).UserType(u"1500");
    EXPECT_EQ(c.secondDistance->Problem(), u"") << "mended";
    InMemory(*c.lineWidth).UserPick(3);
    EXPECT_EQ(c.lineWidth->Problem(), u"") << "mended";
    InMemory(*c.cancel).UserClick();
  });
}

// OK refuses to close while a box holds what it cannot take, on any
// setting: the message names the setting and the box, the setting is shown
// and the box has the focus. Esc then leaves the file as it was; mended, OK
// saves.
TEST(SettingsDialog, OkRefusesNumbersItCannotTakeAndNamesTheSettingAndTheBox) {
  struct Case {
    const char* name;
    NumberBox box;
    const char16_t* typed;
    const char* message;
  } cases[] = {
      {"a distance", &DialogControls::firstDistance, u"abc",
       "線設定 3 の「間隔１」に入力された「abc」は数値として読めません。数値を入力してください（例：75、-37.5）。"},
      {"the run-on", &DialogControls::runOn, u"1,000",
       "線設定 3 の「留線出」に入力された「1,000」は数値として読めません。数値を入力してください（例：75、-37.5）。"},
      {"a width out of range", nullptr, u"99999",
       "線設定 3 の「線幅」に入力された「99999」は -1～30000 の範囲にありません。"
       "線幅は -1～30000 の整数で入力してください（-1 は現在の線幅）。"},
  };
  const std::string ending = "\n\n直してからもう一度 OK を押すか、キャンセルで変更を取り消してください。";
  for (const Case& k : cases) {
    for (const bool mend : {false, true}) {
      SCOPED_TRACE(std::string(k.name) + (mend ? ", mended" : ", then Esc"));
      DialogRun run;
      run.WriteSettings([](LineSettings& f) { f.Entry(3).dist1 = 10; });
      const std::string before = ReadBytes(run.DatPath());
      run.Show([&](DialogControls& c) {
        widgets::MemoryForm& window = InMemory(*c.window);
        SelectTab(c, 3);
        TypeInto(c, k.box, k.typed);
        SelectTab(c, 5);  // it is not the shown setting that holds it
        InMemory(*c.comment).UserType(u"five");
        window.UserPressEnter();
        EXPECT_TRUE(window.Running());
        ASSERT_EQ(window.Messages().size(), 1u);
        EXPECT_EQ(U8(window.Messages()[0].text), k.message + ending);
        EXPECT_EQ(c.settingTabs->TabIndex(), 2);
        EXPECT_EQ(U8(BoxText(c, k.box)), U8(k.typed));
        EXPECT_FALSE(BoxProblem(c, k.box).empty());
        EXPECT_TRUE(k.box ? (c.*k.box)->Focused() : c.lineWidth->Focused());
        if (!mend) return window.UserPressEscape();
        TypeInto(c, k.box, u"７５");
        window.UserPressEnter();
        EXPECT_FALSE(window.Running());
      });
      if (!mend) {
        EXPECT_EQ(ReadBytes(run.DatPath()), before);
        continue;
      }
      const TLineTable& e = run.Saved().Entry(3);
      EXPECT_EQ(k.box == &DialogControls::firstDistance ? e.dist1 : k.box ? e.dist3 : e.wid, 75);
      EXPECT_EQ(U8(run.Saved().Entry(5).Comment), "five");
      EXPECT_EQ(run.Saved().current, 3);
    }
  }
}

TEST(SettingsDialog, ColourPickerChangesOnlyTheColourBoxAndHandsTheFocusToFreeColour) {
  const widgets::Color before = widgets::Rgb(0x12, 0x34, 0x56);
  const std::optional<widgets::Color> answers[] = {std::nullopt, widgets::Rgb(0, 255, 0)};
  for (const std::optional<widgets::Color>& answer : answers) {
    DialogRun run;
    run.WriteSettings([&](LineSettings& f) { f.Entry(1).sldd = before; });
    run.Show([&](DialogControls& c) {
      InMemory(*c.colourPicker).answer = answer;
      InMemory(*c.freeColour).UserClick();
      EXPECT_EQ(InMemory(*c.colourPicker).opened, std::vector<widgets::Color>{before});
      EXPECT_EQ(c.freeColour->GetColor(), answer.value_or(before));
      EXPECT_TRUE(c.useFreeColour->Focused());
      EXPECT_FALSE(c.useFreeColour->Checked());
      InMemory(*c.ok).UserClick();
    });
    EXPECT_EQ(run.Saved().Entry(1).sldd, answer.value_or(before));
    EXPECT_FALSE(run.Saved().Entry(1).sldn);
  }
}

TEST(SettingsDialog, OkSavesTheChangesOfEveryTabAndMakesTheShownTabCurrent) {
  DialogRun run;
  run.WriteSettings([](LineSettings& f) { f.Entry(4).Comment = u"untouched"; });
  run.Show([](DialogControls& c) {
    SelectTab(c, 3);
    InMemory(*c.comment).UserType(u" three, as typed ");
    InMemory(*c.stopLines).UserClick();
    InMemory(*c.lineColour).UserPick(265);  // "SXF-256", the last colour
    InMemory(*c.lineType).UserPick(19);     // "SXF/実線"
    SelectTab(c, 5);
    InMemory(*c.secondDistance).UserType(u"1.50");
    InMemory(*c.lineWidth).UserPick(2);  // "10"
    InMemory(*c.fill).UserClick();
    InMemory(*c.fillColour).UserPick(10);
    InMemory(*c.freeColour).UserClick();  // the picker is cancelled
    InMemory(*c.window).UserMove(120, 80);
    InMemory(*c.ok).UserClick();
  });
  EXPECT_TRUE(run.Confirmed());

  LineSettings& saved = run.Saved();
  EXPECT_EQ(saved.current, 5);
  EXPECT_EQ(saved.windowLeft, 120);
  EXPECT_EQ(saved.windowTop, 80);
  const TLineTable& t3 = saved.Entry(3);
  EXPECT_EQ(U8(t3.Comment), " three, as typed ");
  EXPECT_TRUE(t3.tome);
  EXPECT_EQ(t3.col, 265);
  EXPECT_EQ(t3.ltp, 19);
  const TLineTable& t5 = saved.Entry(5);
  EXPECT_EQ(t5.dist2, 1.5);
  EXPECT_EQ(t5.wid, 10);
  EXPECT_TRUE(t5.sldf);
  EXPECT_EQ(t5.sldc, 10);
  EXPECT_EQ(U8(saved.Entry(4).Comment), "untouched");
  EXPECT_EQ(saved.Entry(1).wid, -1);

  // The positions as the host receives them.
  TJGdata jg;
  TJGdataProbe probe(jg);
  EXPECT_EQ(probe.ColNo(t3.col), 356);
  EXPECT_EQ(probe.LtpNo(t3.ltp), 31);
  EXPECT_EQ(probe.ColNo(t5.sldc), 101);
  EXPECT_EQ(probe.LtpNo(10), 11);  // the first "ランダム線"
}

TEST(SettingsDialog, CancelEscAndTheCloseBoxLeaveTheSettingsFileAsItWas) {
  // Not as the tool writes it: any save would show.
  const std::string file = "70\r\n80\r\n3\r\nkept\r\n0.50\r\n";
  const std::function<void(widgets::MemoryForm&, DialogControls&)> ways[] = {
      [](widgets::MemoryForm&, DialogControls& c) { InMemory(*c.cancel).UserClick(); },
      [](widgets::MemoryForm& form, DialogControls&) { form.UserPressEscape(); },
      [](widgets::MemoryForm& form, DialogControls&) { form.UserCloseBox(); },
  };
  for (const auto& leave : ways) {
    DialogRun run;
    WriteBytes(run.DatPath(), file);
    run.Show([&](DialogControls& c) {
      EXPECT_EQ(U8(c.comment->GetText()), "");  // entry 3 was shown; the file ends in entry 1
      SelectTab(c, 1);
      InMemory(*c.comment).UserType(u"changed");
      SelectTab(c, 5);
      InMemory(*c.paperSizes).UserClick();
      InMemory(*c.window).UserMove(300, 300);
      leave(InMemory(*c.window), c);
      EXPECT_FALSE(InMemory(*c.window).Running());
    });
    EXPECT_FALSE(run.Confirmed());
    EXPECT_EQ(ReadBytes(run.DatPath()), file);
  }
}

TEST(SettingsDialog, ListPositionsOutsideTheListsShowNoSelectionAndAreStoredAsMinusOne) {
  DialogRun run;
  run.WriteSettings([](LineSettings& f) {
    f.Entry(1).col = 300;
    f.Entry(1).ltp = 50;  // the last line type
    f.Entry(1).sldc = -5;
  });
  run.Show([](DialogControls& c) {
    EXPECT_EQ(c.lineColour->ItemIndex(), -1);
    EXPECT_EQ(c.lineType->ItemIndex(), 50);
    EXPECT_EQ(c.fillColour->ItemIndex(), -1);
    InMemory(*c.ok).UserClick();
  });
  const TLineTable& t = run.Saved().Entry(1);
  EXPECT_EQ(t.col, -1);
  EXPECT_EQ(t.ltp, 50);
  EXPECT_EQ(t.sldc, -1);
}

TEST(SettingsDialog, OpensOnTheCurrentSettingWithoutStoringAnyTab) {
  DialogRun run;
  run.WriteSettings([](LineSettings& f) {
    f.current = 7;
    f.Entry(1).Comment = u"one";
    f.Entry(1).dist1 = 2.5;
    f.Entry(7).Comment = u"seven";
    f.Entry(7).wid = 30000;
    f.Entry(7).sldd = widgets::Rgb(1, 2, 3);
  });
  run.Show([](DialogControls& c) {
    EXPECT_EQ(c.settingTabs->TabIndex(), 6);
    EXPECT_EQ(U8(c.comment->GetText()), "seven");
    EXPECT_EQ(U8(c.firstDistance->GetText()), "0");
    EXPECT_EQ(U8(c.lineWidth->GetText()), "30000");
    EXPECT_EQ(c.freeColour->GetColor(), widgets::Rgb(1, 2, 3));
    EXPECT_EQ(c.lineColour->ItemIndex(), 0);
    InMemory(*c.window).UserPressEnter();
  });
  LineSettings& saved = run.Saved();
  EXPECT_EQ(saved.current, 7);
  EXPECT_EQ(U8(saved.Entry(1).Comment), "one");
  EXPECT_EQ(saved.Entry(1).dist1, 2.5);
  EXPECT_EQ(U8(saved.Entry(7).Comment), "seven");
  EXPECT_EQ(saved.Entry(7).wid, 30000);
}

// A new installation opens on the starter settings and keeps them only
// through OK.
TEST(SettingsDialog, WithoutASettingsFileTheStarterSettingsAreShownAndSavedOnlyThroughOk) {
  for (bool ok : {false, true}) {
    SCOPED_TRACE(ok ? "OK" : "Esc");
    DialogRun run;
    run.Show([ok](DialogControls& c) {
      EXPECT_EQ(c.settingTabs->TabIndex(), 0);
      EXPECT_EQ(U8(c.comment->GetText()), "壁 150 芯振分");
      EXPECT_EQ(U8(c.firstDistance->GetText()), "75");
      EXPECT_EQ(U8(c.secondDistance->GetText()), "-75");
      EXPECT_TRUE(c.stopLines->Checked());
      EXPECT_FALSE(c.fill->Checked());
      SelectTab(c, 4);
      EXPECT_EQ(U8(c.comment->GetText()), "RC壁 180 塗り");
      EXPECT_TRUE(c.fill->Checked());
      EXPECT_TRUE(c.useFreeColour->Checked());
      EXPECT_EQ(c.freeColour->GetColor(), widgets::Rgb(192, 192, 192));
      SelectTab(c, 1);
      if (ok) {
        InMemory(*c.window).UserPressEnter();
      } else {
        InMemory(*c.window).UserPressEscape();
      }
    });
    EXPECT_EQ(std::filesystem::exists(run.DatPath()), ok);
    if (!ok) continue;
    LineSettings& saved = run.Saved();
    EXPECT_EQ(saved.current, 1);
    EXPECT_EQ(U8(saved.Entry(7).Comment), "片側 -150");
    EXPECT_EQ(saved.Entry(7).dist2, -150);
    EXPECT_EQ(saved.Entry(4).sldd, 12632256);
    EXPECT_TRUE(saved.Entry(8).Comment.empty());
  }
}

// OK that cannot save says so and why, and keeps the dialog open with every
// edit; the old file stays whole. Cancelled then, the run's exit status
// tells whoever started the dialog; with the cause removed, OK saves.
TEST(SettingsDialog, OkWhoseSettingsCannotBeSavedSaysSoAndKeepsTheDialogAndItsEdits) {
  struct Case {
    const char* name;
    bool ok;
    bool fixedThenOk;
    int status;
  } cases[] = {{"OK, then Esc", true, false, 1}, {"OK, the cause removed, OK", true, true, 0}, {"Esc", false, false, 0}};
  for (const Case& k : cases) {
    SCOPED_TRACE(k.name);
    DialogRun run;
    run.WriteSettings([](LineSettings& f) { f.Entry(1).Comment = u"kept"; });
    const std::string before = ReadBytes(run.DatPath());
    // The new file cannot be made where it would be written first.
    const std::filesystem::path inTheWay = run.DatPath().string() + ".new";
    std::filesystem::create_directory(inTheWay);
    int status = run.Show([&](DialogControls& c) {
      widgets::MemoryForm& window = InMemory(*c.window);
      SelectTab(c, 3);
      InMemory(*c.comment).UserType(u"edited");
      if (!k.ok) return window.UserPressEscape();
      window.UserPressEnter();
      EXPECT_TRUE(window.Running()) << "the dialog stays open";
      ASSERT_EQ(window.Messages().size(), 1u);
      EXPECT_EQ(window.Messages()[0].title, u"Korvel");
      // Why depends on the system (a folder in the way is no permission on Windows).
      const std::string said = U8(window.Messages()[0].text);
      EXPECT_EQ(said.rfind("設定を korvel.dat に保存できませんでした。", 0), 0u) << said;
      EXPECT_EQ(ReadBytes(run.DatPath()), before);
      EXPECT_EQ(c.settingTabs->TabIndex(), 2);
      EXPECT_EQ(c.comment->GetText(), u"edited");
      if (!k.fixedThenOk) return window.UserPressEscape();
      std::filesystem::remove(inTheWay);
      window.UserPressEnter();
      EXPECT_FALSE(window.Running());
      EXPECT_EQ(window.Messages().size(), 1u);
    });
    EXPECT_EQ(status, k.status);
    if (k.fixedThenOk) {
      EXPECT_EQ(run.Saved().current, 3);
      EXPECT_EQ(run.Saved().Entry(3).Comment, u"edited");
      EXPECT_EQ(run.Saved().Entry(1).Comment, u"kept");
    } else {
      EXPECT_EQ(ReadBytes(run.DatPath()), before);
    }
  }
}

// Every setting is found by its name: the list above the tabs names each by
// its number and comment, selects the tab and follows it; each tab's tooltip
// is its comment; a comment typed shows in both at once.
TEST(SettingsDialog, SettingsAreFoundByTheirNames) {
  DialogRun run;
  run.WriteSettings([](LineSettings& f) {
    f.current = 2;
    f.Entry(1).Comment = u"外壁 150";
    f.Entry(2).Comment = u"間仕切 60";
    f.Entry(17).Comment = u"RC 180";
    f.Entry(17).dist1 = 90;
  });
  run.Show([](DialogControls& c) {
    widgets::MemoryComboBox& list = InMemory(*c.settingList);
    ASSERT_EQ(list.Count(), 45);
    EXPECT_EQ(U8(list.Item(0)), "1  外壁 150");
    EXPECT_EQ(U8(list.Item(16)), "17  RC 180");
    EXPECT_EQ(U8(list.Item(44)), "45  ");
    EXPECT_EQ(list.ItemIndex(), 1);
    EXPECT_EQ(U8(c.settingTabs->TabTip(0)), "外壁 150");
    EXPECT_EQ(U8(c.settingTabs->TabTip(16)), "RC 180");
    EXPECT_EQ(c.settingTabs->TabTip(3), u"");

    // Picked from the list: the tab follows, the setting shows, and the one
    // left keeps its edits.
    InMemory(*c.secondDistance).UserType(u"-30");
    list.UserPick(16);
    EXPECT_EQ(c.settingTabs->TabIndex(), 16);
    EXPECT_EQ(U8(c.firstDistance->GetText()), "90");
    // A tab clicked: the list follows.
    SelectTab(c, 2);
    EXPECT_EQ(list.ItemIndex(), 1);
    EXPECT_EQ(U8(c.secondDistance->GetText()), "-30");

    InMemory(*c.comment).UserType(u"間仕切 70");
    EXPECT_EQ(U8(list.Item(1)), "2  間仕切 70");
    EXPECT_EQ(U8(list.GetText()), "2  間仕切 70");
    EXPECT_EQ(U8(c.settingTabs->TabTip(1)), "間仕切 70");
    list.UserPick(16);
    InMemory(*c.window).UserPressEnter();
  });
  LineSettings& saved = run.Saved();
  EXPECT_EQ(saved.current, 17);
  EXPECT_EQ(U8(saved.Entry(2).Comment), "間仕切 70");
  EXPECT_EQ(saved.Entry(2).dist2, -30);
}

// Ctrl+Tab and Ctrl+PageDown move to the next setting, Ctrl+Shift+Tab and
// Ctrl+PageUp to the previous one, round from 45 to 1 and back; Enter then
// makes the setting moved to the current one.
TEST(SettingsDialog, CtrlTabAndCtrlPageKeysMoveBetweenSettings) {
  struct Case {
    const char* keys;
    int32_t from;
    std::function<void(widgets::MemoryForm&)> press;
    int32_t to;
  } cases[] = {
      {"Ctrl+Tab", 3, [](widgets::MemoryForm& w) { w.UserPressCtrlTab(false); }, 4},
      {"Ctrl+Shift+Tab", 3, [](widgets::MemoryForm& w) { w.UserPressCtrlTab(true); }, 2},
      {"Ctrl+PageDown", 3, [](widgets::MemoryForm& w) { w.UserPressCtrlPage(true); }, 4},
      {"Ctrl+PageUp", 3, [](widgets::MemoryForm& w) { w.UserPressCtrlPage(false); }, 2},
      {"Ctrl+Tab on the last", 45, [](widgets::MemoryForm& w) { w.UserPressCtrlTab(false); }, 1},
      {"Ctrl+PageUp on the first", 1, [](widgets::MemoryForm& w) { w.UserPressCtrlPage(false); }, 45},
  };
  for (const Case& k : cases) {
    SCOPED_TRACE(k.keys);
    DialogRun run;
    run.WriteSettings([&](LineSettings& f) {
      f.current = k.from;
      f.Entry(k.to).Comment = u"to";
    });
    run.Show([&](DialogControls& c) {
      InMemory(*c.comment).UserType(u"from, edited");
      k.press(InMemory(*c.window));
      EXPECT_EQ(c.settingTabs->TabIndex(), k.to - 1);
      EXPECT_EQ(c.settingList->ItemIndex(), k.to - 1);
      EXPECT_EQ(U8(c.comment->GetText()), "to");
      InMemory(*c.window).UserPressEnter();
    });
    EXPECT_EQ(run.Saved().current, k.to);
    EXPECT_EQ(U8(run.Saved().Entry(k.from).Comment), "from, edited");
  }
}

// The picture follows every edit of the shown setting at once, before its
// tab is left: it shows what the setting would draw with the values in the
// boxes (a box that holds no number shows no value), to the scale of the
// widest setting shown in the run, and its note says whether the distances
// are paper sizes. A tab shown draws its own. The solid's colour list is
// greyed while the free colour is ticked.
TEST(SettingsDialog, ThePictureFollowsEveryEditOfTheShownSetting) {
  DialogRun run;
  run.WriteSettings([](LineSettings& f) {
    f.Entry(1).dist1 = 75;
    f.Entry(1).dist2 = -75;
    f.Entry(2).dist1 = 10;
    f.Entry(2).dist2 = 10;
    f.Entry(2).zusu = true;
  });
  TLineTable one = run.Saved().Entry(1);
  const TLineTable two = run.Saved().Entry(2);
  struct Step {
    const char* what;
    std::function<void(DialogControls&)> user;
    std::function<void(TLineTable&)> shows;  // what becomes of the setting shown
  } steps[] = {
      {"shown", [](DialogControls&) {}, [](TLineTable&) {}},
      {"間隔１ typed", [](DialogControls& c) { InMemory(*c.firstDistance).UserType(u"１５０"); },
       [](TLineTable& e) { e.dist1 = 150; }},
      {"間隔２ no number", [](DialogControls& c) { InMemory(*c.secondDistance).UserType(u"abc"); },
       [](TLineTable&) {}},
      {"留線 ticked", [](DialogControls& c) { InMemory(*c.stopLines).UserClick(); },
       [](TLineTable& e) { e.tome = true; }},
      {"留線出 typed", [](DialogControls& c) { InMemory(*c.runOn).UserType(u"20"); },
       [](TLineTable& e) { e.dist3 = 20; }},
      {"a line colour picked", [](DialogControls& c) { InMemory(*c.lineColour).UserPick(11); },
       [](TLineTable& e) { e.col = 11; }},
      {"a line type picked", [](DialogControls& c) { InMemory(*c.lineType).UserPick(20); },
       [](TLineTable& e) { e.ltp = 20; }},
      {"the solid ticked", [](DialogControls& c) { InMemory(*c.fill).UserClick(); },
       [](TLineTable& e) { e.sldf = true; }},
      {"its colour picked", [](DialogControls& c) { InMemory(*c.fillColour).UserPick(13); },
       [](TLineTable& e) { e.sldc = 13; }},
      {"a free colour picked and used",
       [](DialogControls& c) {
         InMemory(*c.colourPicker).answer = widgets::Rgb(1, 2, 3);
         InMemory(*c.freeColour).UserClick();
         InMemory(*c.useFreeColour).UserClick();
       },
       [](TLineTable& e) {
         e.sldd = widgets::Rgb(1, 2, 3);
         e.sldn = true;
       }},
      {"paper sizes ticked", [](DialogControls& c) { InMemory(*c.paperSizes).UserClick(); },
       [](TLineTable& e) { e.zusu = true; }},
  };
  run.Show([&](DialogControls& c) {
    widgets::MemoryPicture& picture = InMemory(*c.picture);
    PictureUnknowns unknown;
    // Setting 1 is the widest until 間隔１ becomes 150.
    double span = 150;
    auto expectPicture = [&](const TLineTable& e, PictureUnknowns u) {
      span = std::max(span, PictureSpan(e, u));
      EXPECT_EQ(picture.Shapes(),
                PictureShapes(SettingPicture(e, picture.Place().width, picture.Place().height, span, u)));
      EXPECT_EQ(c.distanceKind->Caption(), DistanceKindNote(e));
      EXPECT_EQ(c.fillColour->Enabled(), !e.sldn);
    };
    for (const Step& step : steps) {
      SCOPED_TRACE(step.what);
      step.user(c);
      step.shows(one);
      if (std::string(step.what) == "間隔２ no number") unknown.second = true;
      expectPicture(one, unknown);
    }
    std::string labels;
    for (const widgets::Shape& shape : picture.Shapes()) labels += U8(shape.text) + "|";
    EXPECT_EQ(labels.find("間隔２ -75"), std::string::npos) << labels;
    EXPECT_NE(labels.find("間隔２ （数値でない）"), std::string::npos) << labels;
    SelectTab(c, 2);
    expectPicture(two, {});
    SelectTab(c, 1);
    expectPicture(one, unknown);
    InMemory(*c.cancel).UserClick();
  });
}

// Several boxes that hold what they cannot take are named in one message,
// the shown setting's first; the first of them is shown, with the focus.
TEST(SettingsDialog, OkNamesEveryBoxItCannotTakeInOneMessage) {
  DialogRun run;
  run.Show([&](DialogControls& c) {
    widgets::MemoryForm& window = InMemory(*c.window);
    SelectTab(c, 5);
    InMemory(*c.lineWidth).UserType(u"99999");
    SelectTab(c, 3);
    InMemory(*c.firstDistance).UserType(u"abc");
    InMemory(*c.runOn).UserType(u"1,5");
    SelectTab(c, 7);
    window.UserPressEnter();
    EXPECT_TRUE(window.Running());
    ASSERT_EQ(window.Messages().size(), 1u);
    EXPECT_EQ(U8(window.Messages()[0].text),
              "3 か所の値を直してください。\n"
              "・線設定 3 の「間隔１」に入力された「abc」は数値として読めません。数値を入力してください（例：75、-37.5）。\n"
              "・線設定 3 の「留線出」に入力された「1,5」は数値として読めません。数値を入力してください（例：75、-37.5）。\n"
              "・線設定 5 の「線幅」に入力された「99999」は -1～30000 の範囲にありません。"
              "線幅は -1～30000 の整数で入力してください（-1 は現在の線幅）。\n\n"
              "直してからもう一度 OK を押すか、キャンセルで変更を取り消してください。");
    EXPECT_EQ(c.settingTabs->TabIndex(), 2);
    EXPECT_TRUE(c.firstDistance->Focused());
    window.UserPressEscape();
  });
}

// Settings shown in one run are drawn to one scale: a 60 partition's band is
// a third as high as a 180 wall's, whichever is shown first.
TEST(SettingsDialog, ThePictureDrawsEverySettingOfARunToOneScale) {
  DialogRun run;
  run.WriteSettings([](LineSettings& f) {
    f.Entry(1).dist1 = 30;
    f.Entry(1).dist2 = -30;
    f.Entry(2).dist1 = 90;
    f.Entry(2).dist2 = -90;
  });
  run.Show([&](DialogControls& c) {
    auto bandHeight = [&] {
      std::vector<double> ys;
      for (const widgets::Shape& shape : InMemory(*c.picture).Shapes())
        if (shape.kind == widgets::ShapeKind::Line && shape.points[0].y == shape.points[1].y && shape.dashes.empty())
          ys.push_back(shape.points[0].y);
      EXPECT_EQ(ys.size(), 2u);
      return ys.size() == 2 ? std::fabs(ys[0] - ys[1]) : 0.0;
    };
    const double partition = bandHeight();
    SelectTab(c, 2);
    const double wall = bandHeight();
    EXPECT_NEAR(partition * 3, wall, 0.5);
    InMemory(*c.cancel).UserClick();
  });
}

// What the user reads when OK cannot save: the file, what keeps it from
// being written, and that nothing typed is lost.
TEST(SettingsDialog, ASaveThatFailsIsExplainedByItsCause) {
  struct Case {
    platform::WriteResult why;
    const char* says;
  } cases[] = {
      {platform::WriteResult::ReadOnly, "読み取り専用"},
      {platform::WriteResult::InUse, "ほかのプログラムがファイルを開いています"},
      {platform::WriteResult::DiskFull, "ディスクの空きが足りません"},
      {platform::WriteResult::Failed, "ファイルに書き込めませんでした"},
  };
  for (const Case& k : cases) {
    const std::string text = U8(SettingsNotSavedText(u"tool.dat", k.why));
    EXPECT_EQ(text.rfind("設定を tool.dat に保存できませんでした。", 0), 0u) << text;
    EXPECT_NE(text.find(k.says), std::string::npos) << text;
    EXPECT_NE(text.find("変更はそのまま残っています"), std::string::npos) << text;
  }
}

#ifndef _WIN32
TEST(SettingsDialog, WithoutAWindowSystemNothingIsShownOrSaved) {
  TempDir dir;
  ToolRun run(dir.Text("korvel.exe"));
  EXPECT_EQ(run.Start({}), 0);
  EXPECT_EQ(run.Dialog(), nullptr);
  EXPECT_FALSE(std::filesystem::exists(dir / "korvel.dat"));
}
#endif

}  // namespace
