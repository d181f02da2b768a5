// The dialog of the wall-kind table on in-memory widgets: what it shows of
// the table file, and what OK, Cancel, Esc and the close box leave in it.
#include <gtest/gtest.h>

#include <functional>

#include "TestFiles.h"
#include "app/LineSettings.h"
#include "app/SettingsDialog.h"
#include "app/ToolRun.h"
#include "app/WallKindDialog.h"
#include "platform/widgets/MemoryWidgets.h"

namespace {

using widgets::InMemory;

std::string U8(const String& s) { return TextToUtf8(s); }

constexpr int32_t kCurrent = WallKindDialog::kCurrentItem;
constexpr int32_t kSkip = WallKindDialog::kSkipItem;
constexpr int32_t kErase = WallKindDialog::kEraseItem;
// Where setting n stands in the lists when settings 1 and 2 are set and the
// others never were: after the three choices that are no setting, in order.
constexpr int32_t Item(int32_t n) { return kErase + n; }

// The key list's items.
enum KeyItem { kNone = 0, kColour = 1, kLineType = 2, kLayer = 3 };

// The file as the tool writes it: a byte-order mark, and CR LF after each line.
std::string TableBytes(const std::vector<std::string>& lines) {
  std::string bytes = "\xEF\xBB\xBF";
  for (const std::string& l : lines) bytes += l + "\r\n";
  return bytes;
}

// The dialog on its own, on a table file in a folder of its own; `user`
// plays the user while it is shown.
class WallKindRun {
 public:
  // Settings 1 and 2 set, the others never, unless `names` says otherwise.
  WallKindDialog::Outcome Show(const std::function<void(WallKindControls&)>& user,
                               std::vector<WallKindSettingName> names = {}) {
    auto kit = std::make_unique<widgets::MemoryKit>();
    widgets::MemoryKit& memory = *kit;
    if (names.empty()) {
      names.resize(kSettingCount);
      names[0] = {u"外壁 150", true};
      names[1] = {u"内壁 100", true};
    }
    dialog_ = std::make_unique<WallKindDialog>(dir_.Text("korvel.wal"), names, std::move(kit));
    memory.WhenShown = [&] { user(dialog_->Controls()); };
    return dialog_->Run(40, 30);
  }
  std::filesystem::path Path() const { return dir_ / "korvel.wal"; }
  std::string Bytes() const { return ReadBytes(Path()); }

 private:
  TempDir dir_;
  std::unique_ptr<WallKindDialog> dialog_;
};

// The rows the user sees: the name of each value and the item its list shows.
std::vector<std::pair<std::string, int32_t>> ShownRows(const WallKindControls& c) {
  std::vector<std::pair<std::string, int32_t>> rows;
  for (size_t v = 0; v < c.targets.size(); ++v) {
    EXPECT_EQ(c.valueNames[v]->Visible(), c.targets[v]->Visible()) << v;
    if (c.targets[v]->Visible()) rows.emplace_back(U8(c.valueNames[v]->Caption()), c.targets[v]->ItemIndex());
  }
  return rows;
}

// Each key shows one row per value, named as the host names it, and the
// file's targets in them; a missing file, or one that reads as none, shows
// no row at all.
TEST(WallKindDialog, OpensOnTheTableInTheFile) {
  struct Case {
    const char* name;
    const char* file;  // null: no file
    int32_t key;
    std::vector<std::pair<std::string, int32_t>> rows;
  } cases[] = {
      {"no file", nullptr, kNone, {}},
      {"none", "key=none\r\n1=3\r\n", kNone, {}},
      {"colours",
       "\xEF\xBB\xBFkey=colour\r\n1=2\r\n2=1\r\n9=skip\r\nother=skip\r\n",
       kColour,
       {{"線色1", Item(2)},
        {"線色2", Item(1)},
        {"線色3", kCurrent},
        {"線色4", kCurrent},
        {"線色5", kCurrent},
        {"線色6", kCurrent},
        {"線色7", kCurrent},
        {"線色8", kCurrent},
        {"補助線色", kSkip},
        {"その他の線色", kSkip}}},
      {"line types, by hand",
       "key = linetype\n2 = 45\n5=current\nother=7\n",
       kLineType,
       {{"実線", kCurrent},
        {"点線1", Item(45)},
        {"点線2", kCurrent},
        {"点線3", kCurrent},
        {"一点鎖線1", kCurrent},
        {"一点鎖線2", kCurrent},
        {"二点鎖線1", kCurrent},
        {"二点鎖線2", kCurrent},
        {"補助線種", kCurrent},
        {"その他の線種", Item(7)}}},
      {"layers",
       "key=layer\r\n0=skip\r\nb=3\r\nF=12\r\n",
       kLayer,
       {{"レイヤ 0", kSkip},
        {"レイヤ 1", kCurrent},
        {"レイヤ 2", kCurrent},
        {"レイヤ 3", kCurrent},
        {"レイヤ 4", kCurrent},
        {"レイヤ 5", kCurrent},
        {"レイヤ 6", kCurrent},
        {"レイヤ 7", kCurrent},
        {"レイヤ 8", kCurrent},
        {"レイヤ 9", kCurrent},
        {"レイヤ A", kCurrent},
        {"レイヤ B", Item(3)},
        {"レイヤ C", kCurrent},
        {"レイヤ D", kCurrent},
        {"レイヤ E", kCurrent},
        {"レイヤ F", Item(12)}}},
  };
  for (const Case& k : cases) {
    SCOPED_TRACE(k.name);
    WallKindRun run;
    if (k.file) WriteBytes(run.Path(), k.file);
    run.Show([&](WallKindControls& c) {
      EXPECT_EQ(c.key->ItemIndex(), k.key);
      EXPECT_EQ(ShownRows(c), k.rows);
      InMemory(*c.window).UserPressEscape();
    });
  }
}

// Every list offers first what is no setting (the current setting, no
// wall, erase), then the settings in use by number and comment, then those
// never set, marked so.
TEST(WallKindDialog, ListsOfferTheChoicesFirstThenTheSettingsInUseThenTheOthers) {
  WallKindRun run;
  run.Show([](WallKindControls& c) {
    EXPECT_EQ(U8(InMemory(*c.window).Style().caption), "範囲作図の壁種");
    EXPECT_EQ(InMemory(*c.key).Items(), (std::vector<String>{u"しない", u"線色", u"線種", u"レイヤ"}));
    for (widgets::ComboBox* list : c.targets) {
      const std::vector<String>& items = InMemory(*list).Items();
      ASSERT_EQ(items.size(), 48u);
      EXPECT_EQ(U8(items[kCurrent]), "現在の設定");
      EXPECT_EQ(U8(items[kSkip]), "壁にしない");
      EXPECT_EQ(U8(items[kErase]), "消す（前に描いた壁）");
      EXPECT_EQ(U8(items[3]), "1 外壁 150");
      EXPECT_EQ(U8(items[4]), "2 内壁 100");
      EXPECT_EQ(U8(items[5]), "3 （未設定）");
      EXPECT_EQ(U8(items[47]), "45 （未設定）");
      EXPECT_FALSE(InMemory(*list).Style().editable);
    }
    EXPECT_EQ(U8(InMemory(*c.ok).Caption()), "ＯＫ (&Y)");
    EXPECT_EQ(U8(InMemory(*c.cancel).Caption()), "キャンセル (&N)");
    InMemory(*c.window).UserCloseBox();
  });

  // A setting in use without a comment goes by its number alone, before
  // every setting never set; a table naming a setting never set shows it.
  WallKindRun sparse;
  WriteBytes(sparse.Path(), TableBytes({"key=colour", "1=40", "2=7", "3=erase"}));
  std::vector<WallKindSettingName> names(kSettingCount);
  names[6] = {u"", true};
  names[39] = {u"間仕切 60", true};
  sparse.Show(
      [&](WallKindControls& c) {
        const std::vector<String>& items = InMemory(*c.targets[0]).Items();
        ASSERT_EQ(items.size(), 48u);
        EXPECT_EQ(U8(items[3]), "7");
        EXPECT_EQ(U8(items[4]), "40 間仕切 60");
        EXPECT_EQ(U8(items[5]), "1 （未設定）");
        EXPECT_EQ(U8(items[10]), "6 （未設定）");
        EXPECT_EQ(U8(items[11]), "8 （未設定）");
        EXPECT_EQ(c.targets[0]->ItemIndex(), 4);
        EXPECT_EQ(c.targets[1]->ItemIndex(), 3);
        EXPECT_EQ(c.targets[2]->ItemIndex(), kErase);
        InMemory(*c.window).UserPressEscape();
      },
      names);
}

// The notes under the key say what the key does (the layer key: that the
// layer group is not looked at), what no wall and erase do, and that OK
// writes the file at once. The key しない shows no rows, and the window ends
// under its notes; a key with values is tall enough for all its rows.
TEST(WallKindDialog, NotesSayWhatTheKeyDoesAndThatOkSavesAtOnce) {
  WallKindRun run;
  run.Show([](WallKindControls& c) {
    widgets::MemoryForm& window = InMemory(*c.window);
    EXPECT_EQ(U8(c.keyNote->Caption()), "範囲選択したすべての線・円弧・円を、現在の設定で壁にします。");
    EXPECT_EQ(U8(c.saveNote->Caption()), "ＯＫを押すと、すぐに korvel.wal に保存します。");
    EXPECT_TRUE(c.saveNote->Visible());
    EXPECT_FALSE(c.targetNote->Visible());
    EXPECT_FALSE(c.problem->Visible());
    const int32_t noneHeight = window.Style().clientHeight;
    const widgets::Bounds save = c.saveNote->GetBounds();
    EXPECT_LT(noneHeight, save.top + save.height + 60) << "no empty pane under the notes";
    EXPECT_GT(c.ok->GetBounds().top, save.top + save.height);

    InMemory(*c.key).UserPick(kLayer);
    EXPECT_NE(U8(c.keyNote->Caption()).find("レイヤグループは見ません"), std::string::npos);
    EXPECT_TRUE(c.targetNote->Visible());
    EXPECT_NE(U8(c.targetNote->Caption()).find("「消す」"), std::string::npos);
    const widgets::Bounds lastRow = c.targets[7]->GetBounds();
    EXPECT_GT(c.ok->GetBounds().top, lastRow.top + lastRow.height);
    EXPECT_GE(window.Style().clientHeight, c.ok->GetBounds().top + c.ok->GetBounds().height);
    EXPECT_GT(c.targets[0]->GetBounds().top, c.saveNote->GetBounds().top);

    InMemory(*c.key).UserPick(kNone);
    EXPECT_EQ(window.Style().clientHeight, noneHeight);
    window.UserPressEscape();
  });
}

// A file that does not read opens on the lines that do, says which line did
// not, and OK writes the table whole again.
TEST(WallKindDialog, ATableThatDoesNotReadOpensOnWhatDoesAndOkRewritesIt) {
  WallKindRun run;
  WriteBytes(run.Path(), "key=colour\r\n1=2\r\n2=46\r\n3=erase\r\n");
  const WallKindDialog::Outcome outcome = run.Show([](WallKindControls& c) {
    EXPECT_TRUE(c.problem->Visible());
    EXPECT_EQ(U8(c.problem->Caption()),
              "korvel.wal の 3 行目「2=46」が読めないため、読めた行だけを表示しています。ＯＫで、この表に書き直します。");
    EXPECT_EQ(c.key->ItemIndex(), kColour);
    EXPECT_EQ(c.targets[0]->ItemIndex(), Item(2));
    EXPECT_EQ(c.targets[1]->ItemIndex(), kCurrent);
    EXPECT_EQ(c.targets[2]->ItemIndex(), kErase);
    EXPECT_GT(c.targets[0]->GetBounds().top, c.problem->GetBounds().top + c.problem->GetBounds().height);
    InMemory(*c.window).UserPressEnter();
  });
  EXPECT_EQ(outcome, WallKindDialog::Outcome::Saved);
  EXPECT_EQ(run.Bytes(), TableBytes({"key=colour", "1=2", "2=current", "3=erase", "4=current", "5=current", "6=current",
                                     "7=current", "8=current", "9=current", "other=current"}));
}

// OK writes the whole table of the key shown: every value of it in order,
// those not picked as current; the targets picked under another key are
// kept while the dialog is open but not saved.
TEST(WallKindDialog, OkWritesTheWholeTableOfTheKeyShown) {
  WallKindRun run;
  const WallKindDialog::Outcome outcome = run.Show([](WallKindControls& c) {
    InMemory(*c.key).UserPick(kColour);
    EXPECT_EQ(ShownRows(c).size(), 10u);
    InMemory(*c.targets[0]).UserPick(Item(2));
    InMemory(*c.targets[1]).UserPick(Item(1));
    InMemory(*c.targets[9]).UserPick(kSkip);
    InMemory(*c.key).UserPick(kLayer);
    EXPECT_EQ(ShownRows(c).size(), 16u);
    EXPECT_EQ(c.targets[0]->ItemIndex(), kCurrent) << "a layer's target is no colour's";
    InMemory(*c.targets[10]).UserPick(Item(45));
    InMemory(*c.key).UserPick(kColour);
    EXPECT_EQ(c.targets[0]->ItemIndex(), Item(2)) << "back to colours, as they were left";
    EXPECT_EQ(c.targets[9]->ItemIndex(), kSkip);
    InMemory(*c.targets[4]).UserPick(kSkip);
    InMemory(*c.targets[5]).UserPick(kErase);
    InMemory(*c.window).UserPressEnter();
    EXPECT_FALSE(InMemory(*c.window).Running());
  });
  EXPECT_EQ(outcome, WallKindDialog::Outcome::Saved);
  EXPECT_EQ(run.Bytes(), TableBytes({"key=colour", "1=2", "2=1", "3=current", "4=current", "5=skip", "6=erase",
                                     "7=current", "8=current", "9=current", "other=skip"}));

  // Back to none: only the key line.
  WallKindRun none;
  WriteBytes(none.Path(), TableBytes({"key=layer", "0=skip"}));
  none.Show([](WallKindControls& c) {
    InMemory(*c.key).UserPick(kNone);
    EXPECT_EQ(ShownRows(c).size(), 0u);
    InMemory(*c.ok).UserClick();
  });
  EXPECT_EQ(none.Bytes(), TableBytes({"key=none"}));
}

TEST(WallKindDialog, CancelEscAndTheCloseBoxLeaveTheFileAsItWas) {
  // Not as the tool writes it: any save would show.
  const char* const files[] = {nullptr, "key = layer\n3=skip\n"};
  const std::function<void(WallKindControls&)> ways[] = {
      [](WallKindControls& c) { InMemory(*c.cancel).UserClick(); },
      [](WallKindControls& c) { InMemory(*c.window).UserPressEscape(); },
      [](WallKindControls& c) { InMemory(*c.window).UserCloseBox(); },
  };
  for (const char* file : files) {
    for (const auto& leave : ways) {
      SCOPED_TRACE(file ? file : "no file");
      WallKindRun run;
      if (file) WriteBytes(run.Path(), file);
      const WallKindDialog::Outcome outcome = run.Show([&](WallKindControls& c) {
        InMemory(*c.key).UserPick(kColour);
        InMemory(*c.targets[0]).UserPick(Item(3));
        leave(c);
        EXPECT_FALSE(InMemory(*c.window).Running());
      });
      EXPECT_EQ(outcome, WallKindDialog::Outcome::Cancelled);
      if (file) {
        EXPECT_EQ(run.Bytes(), file);
      } else {
        EXPECT_FALSE(std::filesystem::exists(run.Path()));
      }
    }
  }
}

// OK that cannot write says so and why, and keeps the dialog open with
// what was picked; the old file stays whole. With the cause removed, OK
// writes; cancelled instead, the outcome says the table was not saved.
TEST(WallKindDialog, OkThatCannotWriteSaysSoAndKeepsTheDialog) {
  for (const bool removeCause : {false, true}) {
    SCOPED_TRACE(removeCause ? "the cause removed, OK" : "then Esc");
    WallKindRun run;
    const std::string before = TableBytes({"key=linetype"});
    WriteBytes(run.Path(), before);
    // The new file cannot be made where it would be written first.
    const std::filesystem::path inTheWay = run.Path().string() + ".new";
    std::filesystem::create_directory(inTheWay);
    const WallKindDialog::Outcome outcome = run.Show([&](WallKindControls& c) {
      widgets::MemoryForm& window = InMemory(*c.window);
      InMemory(*c.targets[2]).UserPick(kSkip);
      window.UserPressEnter();
      EXPECT_TRUE(window.Running());
      ASSERT_EQ(window.Messages().size(), 1u);
      EXPECT_EQ(U8(window.Messages()[0].title), "Korvel");
      const std::string said = U8(window.Messages()[0].text);
      EXPECT_EQ(said.rfind("設定を korvel.wal に保存できませんでした。", 0), 0u) << said;
      EXPECT_EQ(run.Bytes(), before);
      EXPECT_EQ(c.targets[2]->ItemIndex(), kSkip);
      if (!removeCause) return window.UserPressEscape();
      std::filesystem::remove(inTheWay);
      window.UserPressEnter();
      EXPECT_FALSE(window.Running());
    });
    if (removeCause) {
      EXPECT_EQ(outcome, WallKindDialog::Outcome::Saved);
      EXPECT_EQ(run.Bytes(), TableBytes({"key=linetype", "1=current", "2=current", "3=skip", "4=current", "5=current",
                                         "6=current", "7=current", "8=current", "9=current", "other=current"}));
    } else {
      EXPECT_EQ(outcome, WallKindDialog::Outcome::NotSaved);
      EXPECT_EQ(run.Bytes(), before);
    }
  }
}

// The settings dialog's button opens the table in front of it, its lists
// naming the settings as the settings dialog shows them, the comment being
// typed included. The table's own OK saves it; the settings dialog's Esc
// afterwards leaves the settings file, not the table.
TEST(WallKindDialog, OpensFromTheSettingsDialogAndSavesWhateverTheSettingsDialogDoes) {
  TempDir dir;
  {
    LineSettings s;
    WriteBytes(dir / "korvel.dat", "");
    s.Load(dir.Text("korvel.dat"));
    s.current = 2;
    s.Entry(1).Comment = u"外壁 150";
    s.Entry(2).Comment = u"内壁 100";
    s.Save(dir.Text("korvel.dat"));
  }
  const std::string settingsBefore = ReadBytes(dir / "korvel.dat");
  ToolRun tool(dir.Text("korvel.exe"));
  auto kit = std::make_unique<widgets::MemoryKit>();
  widgets::MemoryKit& memory = *kit;
  tool.DialogKit = std::move(kit);
  bool shown = false;
  memory.WhenShown = [&] {
    DialogControls& c = tool.Dialog()->Controls();
    EXPECT_EQ(U8(InMemory(*c.wallKinds).Caption()), "範囲作図の壁種 (&W)…");
    EXPECT_EQ(InMemory(*c.wallKinds).Role(), widgets::ButtonRole::Plain);
    InMemory(*c.comment).UserType(u"内壁 120");
    InMemory(*c.window).UserMove(200, 100);
    memory.WhenModalShown = [&] {
      shown = true;
      ASSERT_NE(tool.Dialog()->WallKinds(), nullptr);
      WallKindControls& w = tool.Dialog()->WallKinds()->Controls();
      widgets::MemoryForm& window = InMemory(*w.window);
      EXPECT_GT(window.Left(), 200);
      EXPECT_GT(window.Top(), 100);
      EXPECT_EQ(U8(w.targets[0]->Item(Item(1))), "1 外壁 150");
      EXPECT_EQ(U8(w.targets[0]->Item(Item(2))), "2 内壁 120");
      InMemory(*w.key).UserPick(kColour);
      InMemory(*w.targets[0]).UserPick(Item(2));
      InMemory(*w.targets[1]).UserPick(Item(1));
      window.UserPressEnter();
    };
    InMemory(*c.wallKinds).UserClick();
    EXPECT_EQ(tool.Dialog()->WallKinds(), nullptr) << "gone once it ends";
    EXPECT_TRUE(InMemory(*c.window).Running());
    EXPECT_TRUE(c.wallKinds->Focused());
    InMemory(*c.window).UserPressEscape();
  };
  EXPECT_EQ(tool.Start({}), 0);
  EXPECT_TRUE(shown);
  EXPECT_EQ(ReadBytes(dir / "korvel.dat"), settingsBefore);
  EXPECT_EQ(ReadBytes(dir / "korvel.wal"),
            TableBytes({"key=colour", "1=2", "2=1", "3=current", "4=current", "5=current", "6=current", "7=current",
                        "8=current", "9=current", "other=current"}));
  // What the next range run finds.
  WallKindTable want;
  want.key = WallKindTable::Key::Colour;
  want.targets[0] = {WallKindTable::Target::Kind::Setting, 2};
  want.targets[1] = {WallKindTable::Target::Kind::Setting, 1};
  EXPECT_EQ(LoadWallKindTable(dir.Text("korvel.wal")).table, want);
}

}  // namespace
